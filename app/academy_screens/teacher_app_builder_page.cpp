/*
 * Lets a teacher set up the app their students open, and save, share, preview or print it. The
 * inputs write straight into draft_, and refreshPreview() or rebuild() redraws what depends on it;
 * nothing reaches the cloud before saveConfig(). Sharing, the browser preview and the poster save
 * first and go on only if that succeeded, so that they point at stored settings. saving_,
 * printing_ and syncing_ are flags that refreshBusy() turns into button states. Coroutines test a
 * QPointer after waiting, since the page may be closed meanwhile.
 */
#include "academy_screens/teacher_app_builder_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "academy/academy_link.h"
#include "academy/teacher_app_passcode.h"
#include "academy/teacher_app_poster.h"
#include "academy_screens/academy_widgets.h"
#include "academy_screens/teacher_app_preview_card.h"
#include "platform/core/arabic_count.h"
#include "platform/core/brand_colors.h"
#include "platform/core/theme_accents.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/core/clipboard.h"
#include "platform/core/detached_task.h"
#include "academy_screens/academy_screens_log.h"
#include "platform/core/platform_services.h"
#include "platform/core/typed_link.h"
#include "platform/core/url_launcher.h"
#include "platform/pdf/shared_pdf_fonts.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/checked_accent.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/filled_button.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/navigator.h"
#include "platform/ui/note_label.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/pdf_output_actions.h"
#include "platform/ui/scroll_column.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "platform/ui/choice_chips.h"
#include "services_ui/app_files_channel.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_groups/teacher_groups_service.h"
#include "platform/ui/style_role.h"

namespace {
namespace setting = teacher_app_settings;
constexpr int kBuilderMessageMs = 4000;
// Long enough to read which setting the link needs.
constexpr int kBuilderNoticeMs = 8000;
const QColor kBuilderGreen(ThemeAccents::emerald);

// The two ends of a scrolling tab: page is what the tab widget takes, and column is the layout
// inside the scroll area that receives the cards.
struct BuilderTab {
  QWidget *page;
  QVBoxLayout *column;
};

// The outer layout has no margins, so the scroll bar sits at the edge of the tab, while the 14
// pixel margins lie inside and scroll with the content. The page has no parent until addTab()
// adopts it.
BuilderTab scrollingTab() {
  auto *page = new QWidget;
  auto *outer = new QVBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);
  const ScrollColumn scroll = scrollColumn(page, QMargins(14, 14, 14, 14));
  scroll.column->setSpacing(14);
  outer->addWidget(scroll.area);
  return {page, scroll.column};
}

// The label is made without a parent and is adopted by the widget that the layout belongs to.
void builderCaption(QVBoxLayout *into, const QString &text) {
  into->addWidget(textLabel(text, TextRole::label, nullptr, true));
}

// Outside the coroutines: g++ 12 cannot take a braced initialiser inside one.
TeacherAppPosterTexts builderPosterTexts(const TeacherAppDraft &d, const QString &link) {
  // The poster's words come from the draft, not from the stored profile. printQrPoster() saves
  // before it calls this, so the two agree apart from edits made during the wait.
  return {.appName = d.text(setting::appName),
          .tagline = d.text(setting::tagline),
          .link = link,
          .passcode = d.text(setting::accessPasscode),
          .theme = d.themeColor()};
}

// Two fields side by side.
QHBoxLayout *builderPair(QVBoxLayout *into) {
  // The row joins the outer layout before it has content, so widgets added to it later find their
  // parent through it.
  auto *row = new QHBoxLayout;
  row->setSpacing(10);
  into->addLayout(row);
  return row;
}

// Equal stretch gives the two fields the same width, whatever their captions need.
QVBoxLayout *builderHalf(QHBoxLayout *row) {
  auto *half = new QVBoxLayout;
  row->addLayout(half, 1);
  return half;
}
}  // namespace

// Fills the draft from the signed-in teacher's profile, builds the page, and then fetches the
// passcode, which is not part of that profile. Without a profile the page shows the sign-in view
// and there is nothing to fetch.
TeacherAppBuilderPage::TeacherAppBuilderPage(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("teacherAppBuilderPage"));
  profile_ = TeacherAuthService::currentProfileNotifier().value();
  draft_ = TeacherAppDraft::hydrate(profile_);
  root_ = new QVBoxLayout(this);
  root_->setContentsMargins(0, 0, 0, 0);
  root_->setSpacing(0);
  rebuild();
  AppTheme::onSwitch(this, [this] { rebuild(); });
  // The passcode lives in the teacher's private document, read once the screen is open.
  if (profile_) {
    QPointer<TeacherAppBuilderPage> self(this);
    // The lambda captures nothing and takes what it needs as parameters. The lambda object is gone
    // once this statement ends, while the coroutine is still waiting; parameters are kept in the
    // coroutine's own frame, captures would not be.
    runDetached([](QPointer<TeacherAppBuilderPage> self, QString uid) -> QCoro::Task<> {
      const QString passcode = co_await teacher_app_passcode::load(uid);
      // The answer is used only if the page still exists, a code is stored and the field is still
      // empty. The last test protects a code that the teacher typed while the read was running.
      if (!self || passcode.isEmpty() || !self->draft_.text(setting::accessPasscode).isEmpty()) co_return;
      // The field on the content tab was built while the draft had no code, so the page is rebuilt
      // to show it.
      self->draft_.setText(setting::accessPasscode, passcode);
      self->rebuild();
      // A code stored before codes had their fewest characters opens nothing now: the teacher is
      // asked for a new one.
      const QString retired = co_await teacher_app_passcode::retiredCodeNotice(uid, passcode);
      // An empty notice means that the stored code still works. Otherwise the notice is kept in a
      // member, so that contentTab() repeats it under the field after the passing message has
      // gone; a successful save clears it.
      if (!self || retired.isEmpty()) co_return;
      self->retiredPasscode_ = retired;
      self->rebuild();
      SnackBar::show(retired, SnackBarKind::error, kBuilderNoticeMs);
    }(self, profile_->uid));
  }
}

// Gives a slug that can be put into a link at any moment, also while the teacher is still typing.
// If the cleaned text is too short the teacher's uid stands in, and without a profile a fixed word
// does: with a minimum of 3, "ab" gives the uid. saveConfig() does not use this fallback; it
// refuses a short slug.
QString TeacherAppBuilderPage::cleanSlug() const {
  QString slug = TeacherAuthService::sanitizeAppSlug(draft_.text(setting::slug));
  if (slug.size() >= teacher_app_config::kSlugMinChars) return slug;
  return profile_ ? profile_->uid : QStringLiteral("my-app");
}

// Built from the draft, so the link follows the slug field as it is edited, before anything is
// saved.
QString TeacherAppBuilderPage::appUrl() const { return academy_link::appUrl(cleanSlug()); }

// Tears the page down and builds it from draft_, profile_ and the flags. What the teacher sees of
// the old page has to be read before clearLayout(), because afterwards the tabs are gone.
void TeacherAppBuilderPage::rebuild() {
  // The tabs are built anew (after a save too): each opens where the teacher had scrolled it.
  QList<int> scrolled;
  // On the first build, and when coming from the sign-in view, there are no tabs: the list stays
  // empty and currentTab_ keeps its value.
  if (tabs_) {
    currentTab_ = tabs_->currentIndex();
    for (int i = 0; i < tabs_->count(); ++i) {
      // A position is stored for each tab, with 0 where no scroll area is found, so the indexes in
      // the list keep matching the tab indexes.
      const auto *area = tabs_->widget(i)->findChild<QScrollArea *>();
      scrolled << (area ? area->verticalScrollBar()->value() : 0);
    }
  }
  clearLayout(root_);
  // These members point into the page that was just cleared. refreshBusy() and refreshPreview()
  // test them for null, so they must be reset here; the sign-in view leaves them null for good,
  // and the tab builders fill them in again.
  tabs_ = nullptr;
  previewSlot_ = nullptr;
  saveButton_ = shareButton_ = posterButton_ = syncButton_ = nullptr;
  linkNotice_ = nullptr;
  browserButton_ = barPreview_ = nullptr;
  const QColor accent = draft_.themeColor();
  // Without a profile there is nothing to edit. The bar and the sign-in view make up the whole
  // page, and the early return skips the tabs and the save button.
  if (!profile_) {
    auto *bar = new PageAppBar(QStringLiteral(u"تطبيقي الخاص (مولّد التطبيق)"), this);
    bar->setFill(accent);
    root_->addWidget(bar);
    root_->addWidget(signInView(), 1);
    return;
  }
  auto *bar = new PageAppBar(QStringLiteral(u"تطبيقي الخاص"), this);
  bar->setFill(accent);
  barPreview_ = bar->addIconAction(QStringLiteral("visibility"), QStringLiteral(u"معاينة التطبيق في المتصفح"),
                                   QStringLiteral("builderBarPreview"));
  connect(barPreview_, &QToolButton::clicked, this, [this] { runDetached(openLivePreview()); });
  root_->addWidget(bar);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("builderTabs"));
  tabs_->addTab(identityTab(), QStringLiteral(u"الهوية والمشاركة"));
  tabs_->addTab(bookingTab(), QStringLiteral(u"الحجوزات والمباشر"));
  tabs_->addTab(contentTab(), QStringLiteral(u"المحتوى والطلاب"));
  // Set once all three tabs exist, since an index beyond the present count would be ignored.
  tabs_->setCurrentIndex(currentTab_);
  root_->addWidget(tabs_, 1);
  // The smaller of the two counts guards both lists. On a first build nothing was recorded, so the
  // loop does not run and the tabs open at the top.
  for (int i = 0; i < std::min<qsizetype>(scrolled.size(), tabs_->count()); ++i)
    restoreScrollValue(tabs_->widget(i)->findChild<QScrollArea *>(), scrolled.at(i));
  auto *saveBar = new QWidget(this);
  auto *saveRow = new QHBoxLayout(saveBar);
  saveRow->setContentsMargins(14, 8, 14, 10);
  saveButton_ = new QPushButton(saveBar);
  saveButton_->setObjectName(QStringLiteral("builderSave"));
  applyAccentLook(saveButton_, accent, AccentLook::filled, QStringLiteral("check"));
  // saveConfig() gives a Task<bool>, so this small coroutine awaits it and drops the result, which
  // is not needed: the method shows its own messages. The page travels as a QPointer parameter,
  // not as a capture, because the lambda object does not outlive the statement.
  connect(saveButton_, &QPushButton::clicked, this, [this] {
    runDetached([](QPointer<TeacherAppBuilderPage> self) -> QCoro::Task<> {
      if (self) co_await self->saveConfig(false);
    }(this));
  });
  saveRow->addWidget(saveButton_);
  root_->addWidget(saveBar);
  // The save and sync buttons were created without text. This call writes it, and it also disables
  // the buttons again if the rebuild happened in the middle of some work.
  refreshBusy();
}

// Stands in for the tabs when nobody is signed in. Its button leaves the page by popping it off
// the navigator, provided there is one.
QWidget *TeacherAppBuilderPage::signInView() {
  auto *view = new QWidget(this);
  auto *column = new QVBoxLayout(view);
  column->setAlignment(Qt::AlignCenter);
  auto *phone = new IconBadge(72, view);
  phone->setAccent([](const ThemeColors &c) { return c.dark ? c.onSurface : QColor(BrandColors::navy); },
                   IconBadge::Fill::tinted, 0.0);
  phone->setIconName(QStringLiteral("install_mobile"), 64);
  column->addWidget(phone, 0, Qt::AlignHCenter);
  QLabel *title = textLabel(QStringLiteral(u"سجّل الدخول بحساب المعلم أولاً"), TextRole::title, view);
  title->setAlignment(Qt::AlignCenter);
  setLabelColor(title, [](const ThemeColors &c) { return c.dark ? c.onSurface : QColor(BrandColors::navy); });
  column->addWidget(title);
  QLabel *text = textLabel(
      QStringLiteral(
          u"أنشئ تطبيقك الخاص باسمك وصورتك واختباراتك ومذكراتك خلال ثوانٍ، مع إمكانية تثبيته على هواتف طلابك (أندرويد وآيفون)."),
      TextRole::body, view, true);
  text->setAlignment(Qt::AlignCenter);
  // A centred column lays a wrapped text out at its own size hint, not at the height its lines
  // take: the width is fixed and the height is that of its lines at that width, so none is cut.
  text->setFixedWidth(460);
  text->setMinimumHeight(text->heightForWidth(460));
  column->addWidget(text, 0, Qt::AlignHCenter);
  auto *back = new QPushButton(QStringLiteral(u"العودة لتسجيل الدخول"), view);
  back->setObjectName(QStringLiteral("builderBackToSignIn"));
  applyAccentLook(back, AppTheme::current().brand, AccentLook::filled, QStringLiteral("arrow_right"));
  connect(back, &QPushButton::clicked, this, [] {
    if (Navigator::root()) Navigator::root()->pop();
  });
  column->addWidget(back, 0, Qt::AlignHCenter);
  return view;
}

// A card shows the draft as it is when the card is built. To bring it up to date, refreshPreview()
// puts a new one in its place. The copy button inside the card comes back here through the
// callback.
QWidget *TeacherAppBuilderPage::previewCard() {
  return new TeacherAppPreviewCard(
      draft_, profile_, appUrl(), [this] { copyLink(); }, this);
}

// Updates just the parts that mirror the draft. A full rebuild() would replace the input the
// teacher is typing in and take its focus away.
void TeacherAppBuilderPage::refreshPreview() {
  // The label exists only if the link lacked its host when the tab was built. From then on its
  // text is refreshed with the link, and is emptied if there is nothing to report.
  if (linkNotice_) {
    const std::optional<QString> notice = academy_link::missingHostNotice(appUrl());
    linkNotice_->setText(notice.value_or(QString()));
  }
  // previewSlot_ is the test for a living identity tab: rebuild() resets it, and identityTab()
  // sets it together with the card.
  if (!previewSlot_ || !preview_) return;
  QWidget *next = previewCard();
  previewSlot_->replaceWidget(preview_, next);
  // replaceWidget() takes the old card out of the layout but does not delete the widget. It is
  // deleted later rather than at once, so that a handler of the card that is still running can
  // finish.
  preview_->deleteLater();
  preview_ = next;
}

// The three ways to hand the app on. The handlers save first, and refreshBusy() disables the
// buttons while a save runs, so a second tap does not start another one.
QWidget *TeacherAppBuilderPage::shareRow() {
  auto *row = new QWidget;
  auto *line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  shareButton_ = new QPushButton(QStringLiteral(u"مشاركة لطلابي"), row);
  shareButton_->setObjectName(QStringLiteral("builderShareInvite"));
  applyAccentLook(shareButton_, kBuilderGreen, AccentLook::filled, QStringLiteral("share"));
  connect(shareButton_, &QPushButton::clicked, this, [this] { runDetached(shareInvite()); });
  line->addWidget(shareButton_, 1);
  posterButton_ = new QPushButton(QStringLiteral(u"بوستر QR PDF"), row);
  posterButton_->setObjectName(QStringLiteral("builderQrPoster"));
  applyAccentLook(posterButton_, draft_.themeColor(), AccentLook::outlined, QStringLiteral("qr_code"));
  connect(posterButton_, &QPushButton::clicked, this, [this] { runDetached(printQrPoster()); });
  line->addWidget(posterButton_, 1);
  browserButton_ = new QToolButton(row);
  browserButton_->setObjectName(QStringLiteral("builderBrowserPreview"));
  browserButton_->setToolTip(QStringLiteral(u"معاينة في المتصفح"));
  applyAccentLook(browserButton_, draft_.themeColor(), AccentLook::tinted, QStringLiteral("visibility"));
  connect(browserButton_, &QToolButton::clicked, this, [this] { runDetached(openLivePreview()); });
  line->addWidget(browserButton_);
  return row;
}

// Builds the tab with the preview card, the sharing buttons and the fields that make up the app's
// identity. The card and the link notice are remembered in members, because the fields below them
// change what they show.
QWidget *TeacherAppBuilderPage::identityTab() {
  const BuilderTab tab = scrollingTab();
  const QColor accent = draft_.themeColor();
  previewSlot_ = tab.column;
  preview_ = previewCard();
  tab.column->addWidget(preview_);
  tab.column->addWidget(shareRow());
  // Without the web host the link opens nothing: said where the link is shown and shared.
  if (const std::optional<QString> notice = academy_link::missingHostNotice(appUrl())) {
    linkNotice_ = new NoteLabel(*notice);
    linkNotice_->setObjectName(QStringLiteral("builderLinkNotice"));
    linkNotice_->setStatus(&StatusColors::warning);
    tab.column->addWidget(linkNotice_);
  }
  academy_ui::Section s = academy_ui::sectionCard(QStringLiteral(u"هوية التطبيق والرابط والشكل"),
                                                  QStringLiteral(u"تظهر باسمك وصورتك ولونك الخاص على شاشة هواتف طلابك"),
                                                  QStringLiteral("badge"), accent, tab.page);
  // These two helpers make the callback for a field from its key. The key is copied into the
  // callback, which lives as long as the field; the helper itself ends with this method. The
  // second argument tells whether a change also redraws the preview card: the app's name passes
  // true, the introduction video's link passes false.
  const auto flagSetter = [this](const TeacherAppFlag &key, bool preview) {
    return [this, key, preview](bool on) {
      draft_.setFlag(key, on);
      if (preview) refreshPreview();
    };
  };
  const auto textSetter = [this](const TeacherAppText &key, bool preview) {
    return [this, key, preview](const QString &value) {
      draft_.setText(key, value);
      if (preview) refreshPreview();
    };
  };
  academy_ui::featureToggle(s.column, QStringLiteral(u"تفعيل تطبيقي الخاص للطلاب"),
                            QStringLiteral(u"عند الإيقاف لن يتمكن الطلاب من فتح رابط التطبيق مؤقتاً"),
                            draft_.flag(setting::enabled), accent, flagSetter(setting::enabled, true), true);
  academy_ui::labelledField(s.column, QStringLiteral(u"اسم التطبيق (مثال: أكاديمية مستر أحمد)"), {},
                            draft_.text(setting::appName), false, textSetter(setting::appName, true));
  QLineEdit *shortName =
      academy_ui::labelledField(s.column, QStringLiteral(u"الاسم المختصر تحت الأيقونة على الهاتف"), {},
                                draft_.text(setting::shortName), false, textSetter(setting::shortName, true));
  // QLineEdit cuts text at this limit, so pasting 20 characters keeps the first 16. The name has
  // to fit under a phone icon.
  shortName->setMaxLength(16);
  academy_ui::labelledField(s.column, QStringLiteral(u"وصف مختصر (مثال: خبير الإنجليزية للثانوية العامة)"), {},
                            draft_.text(setting::tagline), false, textSetter(setting::tagline, true));
  QLineEdit *slug = academy_ui::labelledField(s.column, QStringLiteral(u"رابط التطبيق الدائم (حروف إنجليزية فقط)"), {},
                                              draft_.text(setting::slug), true, textSetter(setting::slug, true));
  slug->setObjectName(QStringLiteral("builderSlug"));
  // The fixed start of the link is a label laid over the slug field, made by asking for the link
  // of an empty slug. It is not part of the field's text, so the teacher cannot delete it and
  // draft_ receives the slug alone.
  auto *prefix = new QLabel(academy_link::appUrl(QString()), slug);
  setStyleRole(prefix, StyleRole::secondaryText);
  // Moves the typed text to the right of the label. With a label 180 pixels wide the text margin
  // is 188: the width plus the 8 pixels by which the layout below indents the label.
  slug->setTextMargins(prefix->sizeHint().width() + 8, 0, 0, 0);
  auto *inside = new QHBoxLayout(slug);
  inside->setContentsMargins(8, 0, 0, 0);
  inside->addWidget(prefix, 0, Qt::AlignVCenter);
  inside->addStretch(1);
  QLineEdit *announcement =
      academy_ui::labelledField(s.column, QStringLiteral(u"شريط إعلان مثبّت أعلى التطبيق (اختياري)"),
                                QStringLiteral(u"مثال: مراجعة ليلة الامتحان الجمعة الساعة 5 مساءً"),
                                draft_.text(setting::announcement), false, textSetter(setting::announcement, true));
  announcement->setObjectName(QStringLiteral("builderAnnouncement"));
  academy_ui::labelledField(s.column, QStringLiteral(u"رابط فيديو تعريفي للمعلم على يوتيوب (اختياري)"),
                            QStringLiteral("https://youtu.be/xxxxxxxx"), draft_.text(setting::introVideoUrl), true,
                            textSetter(setting::introVideoUrl, false));
  builderCaption(s.column, QStringLiteral(u"لون هوية التطبيق:"));
  QStringList names;
  // The first colour is the fallback, so one chip is marked even if the stored colour is not in
  // the palette. The draft is not changed by that; it takes a palette colour only when a chip is
  // tapped.
  int chosen = 0;
  for (int i = 0; i < teacher_app_config::palette().size(); ++i) {
    const TeacherAppPaletteColor &c = teacher_app_config::palette()[i];
    names << QStringLiteral("● ") + c.name;
    if (c.hex == draft_.themeHex()) chosen = i;
  }
  auto *colours = new ChoiceChips(names, ChoiceChips::Mode::single, s.card);
  colours->setObjectName(QStringLiteral("builderColours"));
  colours->setSelected({chosen});
  // Each colour's chip is written and checked in the colour it offers.
  for (int i = 0; i < colours->count(); ++i)
    setChipAccent(colours->chip(i), QColor(teacher_app_config::palette()[i].hex), ChipLook::swatch);
  connect(colours, &ChoiceChips::selectionChanged, this, [this](const QList<int> &indexes) {
    // Tapping can leave nothing selected. The draft then keeps its colour, and first() is not
    // called on an empty list.
    if (indexes.isEmpty()) return;
    draft_.setThemeHex(teacher_app_config::palette()[indexes.first()].hex);
    // The colour appears in the bar, in the cards and on the buttons, so the page is built again
    // as a whole. That removes the chips which are sending this signal, hence the queued call: it
    // runs once they have finished.
    QMetaObject::invokeMethod(
        this, [this] { rebuild(); }, Qt::QueuedConnection);
  });
  s.column->addWidget(colours);
  tab.column->addWidget(s.card);
  tab.column->addStretch(1);
  return tab.page;
}

// Builds the booking card and the live class card. The text fields here change only the draft,
// while the booking switches also redraw the preview card.
QWidget *TeacherAppBuilderPage::bookingTab() {
  const BuilderTab tab = scrollingTab();
  const QColor accent = draft_.themeColor();
  const auto setter = [this](const TeacherAppText &key) {
    return [this, key](const QString &value) { draft_.setText(key, value); };
  };
  const auto flagSetter = [this](const TeacherAppFlag &key) {
    return [this, key](bool on) {
      draft_.setFlag(key, on);
      refreshPreview();
    };
  };
  academy_ui::Section b =
      academy_ui::sectionCard(QStringLiteral(u"استقبال الحجوزات وأسعار الباقات"),
                              QStringLiteral(u"فعّل ظهورك في صفحة «احجز مع معلم» لاستقبال طلبات الطلاب الجدد"),
                              QStringLiteral("event"), accent, tab.page);
  academy_ui::featureToggle(
      b.column, QStringLiteral(u"تفعيل استقبال الحجوزات والظهور في صفحة الحجز"),
      QStringLiteral(
          u"عند التفعيل تظهر في صفحة «احجز مع معلم» (/book) وداخل التطبيق مع استقبال طلبات الحجز وإصدار كود ST-xxxx تلقائياً بعد قبولك"),
      draft_.flag(setting::showBooking), kBuilderGreen, flagSetter(setting::showBooking));
  academy_ui::featureToggle(b.column, QStringLiteral(u"الظهور في «دليل المعلمين الموثقين»"),
                            QStringLiteral(u"يتيح للطلاب العثور على تطبيقك من صفحة /teachers ومن داخل التطبيق"),
                            draft_.flag(setting::showInDirectory), accent, flagSetter(setting::showInDirectory), true);
  builderCaption(b.column, QStringLiteral(u"طريقة التدريس المتاحة للطلاب الجدد:"));
  // The order must follow the labels below, since a chip's index is used to find the mode: index 2
  // is the in-person label and gives "in_person".
  const QStringList modes{QStringLiteral("both"), QStringLiteral("online"), QStringLiteral("in_person")};
  auto *modeChips = new ChoiceChips(
      {QStringLiteral(u"أونلاين وحضوري"), QStringLiteral(u"أونلاين فقط"), QStringLiteral(u"حضوري / سنتر")},
      ChoiceChips::Mode::single, b.card);
  modeChips->setObjectName(QStringLiteral("builderModes"));
  modeChips->setSelected({static_cast<int>(modes.indexOf(draft_.teachingMode()))});
  connect(modeChips, &ChoiceChips::selectionChanged, this, [this, modes, modeChips](const QList<int> &indexes) {
    // Tapping the chosen chip again can empty the selection. The draft is left as it is in that
    // case, and the line below marks the chip again from the draft.
    if (!indexes.isEmpty()) draft_.setTeachingMode(modes[indexes.first()]);
    // The chosen mode stays chosen, also when its chip is tapped again.
    modeChips->setSelected({static_cast<int>(modes.indexOf(draft_.teachingMode()))});
  });
  b.column->addWidget(modeChips);
  QHBoxLayout *prices = builderPair(b.column);
  academy_ui::labelledField(builderHalf(prices), QStringLiteral(u"سعر الحصة أونلاين"), QStringLiteral(u"مثال: 100 ج.م"),
                            draft_.text(setting::sessionPriceOnline), false, setter(setting::sessionPriceOnline));
  academy_ui::labelledField(builderHalf(prices), QStringLiteral(u"اشتراك المجموعة الشهري"),
                            QStringLiteral(u"مثال: 250 ج.م"), draft_.text(setting::monthlyPriceCenter), false,
                            setter(setting::monthlyPriceCenter));
  QHBoxLayout *facts = builderPair(b.column);
  academy_ui::labelledField(builderHalf(facts), QStringLiteral(u"سنوات الخبرة"), QStringLiteral(u"مثال: +10 سنوات"),
                            draft_.text(setting::experienceYears), false, setter(setting::experienceYears));
  academy_ui::labelledField(builderHalf(facts), QStringLiteral(u"مدة الحصة"), QStringLiteral(u"مثال: 60 دقيقة"),
                            draft_.text(setting::sessionDuration), false, setter(setting::sessionDuration));
  academy_ui::labelledField(b.column, QStringLiteral(u"المؤهلات الأكاديمية والشهادات المهنية"),
                            QStringLiteral(u"مثال: ليسانس آداب وتربية إنجليزي • دبلوم تربوي • TESOL"),
                            draft_.text(setting::qualifications), false, setter(setting::qualifications));
  academy_ui::labelledField(b.column, QStringLiteral(u"سرعة الاستجابة للطلاب (تظهر في ملفك التعريفي)"),
                            QStringLiteral(u"مثال: يرد خلال ساعة"), draft_.text(setting::responseSpeed), false,
                            setter(setting::responseSpeed));
  // Makes a group of chips in which several can be chosen. The draft offers a toggle for a single
  // name, while the chips report that the selection as a whole has changed, so the callback has to
  // work out which names differ. Names, toggle and the starting selection are copied into it,
  // because it runs long after this method has returned.
  const auto multiChips = [this, &b](const QString &caption, const QStringList &names, const QStringList &chosen,
                                     const QString &objectName, const std::function<void(const QString &)> &toggle) {
    builderCaption(b.column, caption);
    auto *chips = new ChoiceChips(names, ChoiceChips::Mode::multi, b.card);
    chips->setObjectName(objectName);
    QList<int> selected;
    for (int i = 0; i < names.size(); ++i) {
      if (chosen.contains(names[i])) selected << i;
    }
    chips->setSelected(selected);
    connect(chips, &ChoiceChips::selectionChanged, this, [names, toggle, chips, selected]() mutable {
      const QList<int> now = chips->selected();
      for (int i = 0; i < names.size(); ++i) {
        // Toggles just the names whose state differs from last time. If 0 and 2 were chosen and 0,
        // 1 and 2 are now, only name 1 is toggled; toggling the others as well would remove them
        // from the draft.
        if (now.contains(i) != selected.contains(i)) toggle(names[i]);
      }
      // The new selection becomes the basis for the next comparison, which is why the lambda is
      // mutable. Without this step a second tap would toggle the earlier changes again.
      selected = now;
    });
    b.column->addWidget(chips);
  };
  multiChips(QStringLiteral(u"المناهج والمسارات التي تدرّسها:"), teacher_app_config::curriculumTrackNames(),
             draft_.curriculumTracks(), QStringLiteral("builderTracks"),
             [this](const QString &track) { draft_.toggleTrack(track); });
  multiChips(QStringLiteral(u"الصفوف الدراسية التي تستقبل فيها حجوزات (اتركها فارغة لكل الصفوف):"),
             teacher_app_config::gradeNames(), draft_.enabledGrades(), QStringLiteral("builderGrades"),
             [this](const QString &grade) { draft_.toggleGrade(grade); });
  tab.column->addWidget(b.card);

  academy_ui::Section live =
      academy_ui::sectionCard(QStringLiteral(u"الفصل الافتراضي والحصة المباشرة"),
                              QStringLiteral(u"بث مباشر (Zoom / Google Meet / YouTube) + مذكرة الحصة والسبورة"),
                              QStringLiteral("school"), accent, tab.page);
  // The live class fields share one container, so the switch can show or hide them with a single
  // call. Hiding does not clear them: their texts stay in the draft and are there again when the
  // switch is turned back on.
  auto *liveFields = new QWidget(live.card);
  auto *liveColumn = new QVBoxLayout(liveFields);
  liveColumn->setContentsMargins(0, 0, 0, 0);
  QCheckBox *liveSwitch = academy_ui::featureToggle(
      live.column, QStringLiteral(u"إظهار بطاقة \"الحصة المباشرة القادمة\" للطلاب"),
      QStringLiteral(u"تظهر مباشرةً في الصفحة الرئيسية لتطبيقك الخاص مع زر الانضمام"),
      draft_.flag(setting::enableLiveClass), accent,
      [this, liveFields](bool on) {
        draft_.setFlag(setting::enableLiveClass, on);
        liveFields->setVisible(on);
      },
      true);
  liveSwitch->setObjectName(QStringLiteral("builderLiveSwitch"));
  academy_ui::labelledField(liveColumn, QStringLiteral(u"عنوان الحصة المباشرة القادمة"),
                            QStringLiteral(u"مثال: مراجعة قواعد Unit 3 وحل تدريبات شاملة"),
                            draft_.text(setting::liveClassTitle), false, setter(setting::liveClassTitle));
  academy_ui::labelledField(liveColumn, QStringLiteral(u"موعد الحصة (اليوم والساعة)"),
                            QStringLiteral(u"مثال: الجمعة الساعة 8:00 مساءً"), draft_.text(setting::liveClassTime),
                            false, setter(setting::liveClassTime));
  academy_ui::labelledField(liveColumn, QStringLiteral(u"رابط البث المباشر (Zoom / Google Meet / YouTube)"),
                            QStringLiteral("https://meet.google.com/abc-defg-hij"), draft_.text(setting::liveClassUrl),
                            true, setter(setting::liveClassUrl))
      ->setObjectName(QStringLiteral("builderLiveUrl"));
  academy_ui::labelledField(liveColumn, QStringLiteral(u"رابط مذكرة الحصة PDF (اختياري)"),
                            QStringLiteral("https://drive.google.com/file/d/xxxx"),
                            draft_.text(setting::liveClassPdfUrl), true, setter(setting::liveClassPdfUrl));
  // The switch's callback runs on a change, so the starting state is applied here by hand from the
  // same flag.
  liveFields->setVisible(draft_.flag(setting::enableLiveClass));
  live.column->addWidget(liveFields);
  tab.column->addWidget(live.card);
  tab.column->addStretch(1);
  return tab.page;
}

// Builds the student portal card, the switches for content and tools, and the privacy card. The
// switches come from tables that pair a setting with its words, so a new one needs just a new row.
QWidget *TeacherAppBuilderPage::contentTab() {
  const BuilderTab tab = scrollingTab();
  const QColor accent = draft_.themeColor();
  const auto flagSetter = [this](const TeacherAppFlag &key) {
    return [this, key](bool on) {
      draft_.setFlag(key, on);
      refreshPreview();
    };
  };
  academy_ui::Section portal =
      academy_ui::sectionCard(QStringLiteral(u"بوابة الطالب الشخصية ومزامنة الطلاب"),
                              QStringLiteral(u"كل طالب يدخل بكوده فيرى حضوره ودرجاته ومذكرات صفه فقط"),
                              QStringLiteral("groups"), accent, tab.page);
  // Holds the sync button and the student switches, which have a meaning only while the portal is
  // on. The portal switch shows and hides them together, and the flags inside keep their values
  // meanwhile.
  auto *studentRows = new QWidget(portal.card);
  auto *rows = new QVBoxLayout(studentRows);
  rows->setContentsMargins(0, 0, 0, 0);
  academy_ui::featureToggle(portal.column, QStringLiteral(u"تفعيل دخول الطالب بكوده الشخصي (ST-xxxx)"),
                            QStringLiteral(u"تخصيص التطبيق باسم الطالب وتصفية المذكرات والاختبارات لصفه فقط"),
                            draft_.flag(setting::enableStudentPortal), accent,
                            [this, studentRows](bool on) {
                              draft_.setFlag(setting::enableStudentPortal, on);
                              studentRows->setVisible(on);
                            })
      ->setObjectName(QStringLiteral("builderPortalSwitch"));
  // No text is given here, because it depends on whether a sync is running and how many students
  // the last one covered. refreshBusy() writes it at the end of rebuild().
  syncButton_ = new QPushButton(studentRows);
  syncButton_->setObjectName(QStringLiteral("builderSync"));
  applyAccentLook(syncButton_, accent, AccentLook::tinted);
  connect(syncButton_, &QPushButton::clicked, this, [this] { runDetached(syncStudentsNow()); });
  rows->addWidget(syncButton_);
  // Rows point at the settings, so the loop can read the flag, make the callback and recognise the
  // fees row by comparing addresses. That row alone passes true as the last argument of
  // featureToggle().
  const struct {
    const TeacherAppFlag *setting;
    QString title, subtitle;
  } studentFlags[] = {
      {&setting::showStudentAttendance, QStringLiteral(u"نسبة الحضور وسجل الغياب بالتواريخ"),
       QStringLiteral(u"تظهر للطالب وولي أمره من سجل «المجموعات والحضور» تلقائياً")},
      {&setting::showStudentGrades, QStringLiteral(u"سجل الدرجات ومتوسط المستوى"),
       QStringLiteral(u"درجات التسميع والامتحانات الورقية مع شريط تطور المستوى")},
      {&setting::showStudentRank, QStringLiteral(u"ترتيب الطالب في مجموعته ونقاط التميز والأوسمة"),
       QStringLiteral(u"يشعل المنافسة الإيجابية داخل كل مجموعة")},
      {&setting::showStudentNote, QStringLiteral(u"ملاحظة المستر الخاصة للطالب وولي الأمر"),
       QStringLiteral(u"توجيه تربوي خاص تكتبه في بطاقة الطالب بالمجموعات")},
      {&setting::showStudentFees, QStringLiteral(u"حالة الاشتراك الشهري (مدفوع / متبقي)"),
       QStringLiteral(u"خيار إضافي لإطلاع ولي الأمر على حالة الشهر بهدوء")},
  };
  for (const auto &f : studentFlags) {
    academy_ui::featureToggle(rows, f.title, f.subtitle, draft_.flag(*f.setting), accent, flagSetter(*f.setting),
                              f.setting == &setting::showStudentFees);
  }
  studentRows->setVisible(draft_.flag(setting::enableStudentPortal));
  portal.column->addWidget(studentRows);
  tab.column->addWidget(portal.card);

  academy_ui::Section features = academy_ui::sectionCard(
      QStringLiteral(u"مفاتيح التفعيل السريعة للمحتوى والأدوات"),
      QStringLiteral(u"شغّل أو أخفِ أي قسم وسيظهر التعديل لطلابك لحظياً"), QStringLiteral("bolt"), accent, tab.page);
  // A row with a null setting is a heading within the list, not a switch. It marks where the tools
  // for students begin.
  const struct {
    const TeacherAppFlag *setting;
    QString title, subtitle;
  } featureFlags[] = {
      {&setting::showExams, QStringLiteral(u"الاختبارات الإلكترونية التفاعلية"),
       QStringLiteral(u"عرض جميع اختباراتك مع التصحيح الفوري")},
      {&setting::showLeaderboard, QStringLiteral(u"لوحة الشرف وأوائل الطلاب"),
       QStringLiteral(u"عرض أسماء المتصدرين على اختباراتك لتحفيز المنافسة")},
      {&setting::showNotes, QStringLiteral(u"المذكرات والملفات (PDF)"),
       QStringLiteral(u"عرض مذكراتك المرفقة في منشوراتك ومكتبة Tarnavelo")},
      {&setting::showPosts, QStringLiteral(u"المنشورات والتنبيهات اليومية"),
       QStringLiteral(u"عرض أحدث إعلان وتنبيهاتك للطلاب")},
      {&setting::showSchedules, QStringLiteral(u"جدول المواعيد والسناتر"),
       QStringLiteral(u"إظهار مواعيد مجموعاتك المسجلة في ملفك الشخصي")},
      {&setting::showContact, QStringLiteral(u"أزرار التواصل (واتساب / تيليجرام / يوتيوب)"),
       QStringLiteral(u"إتاحة قنوات التواصل المسجلة في صفحتك الشخصية")},
      {nullptr, QStringLiteral(u"ألعاب وأدوات «Tarnavelo» لطلابك (تفتح بصف ووحدة كل طالب تلقائياً):"), {}},
      {&setting::enableGames, QStringLiteral(u"الألعاب التعليمية التفاعلية"),
       QStringLiteral(u"ألعاب الكلمات والقواعد مخصّصة لصف ووحدة كل طالب")},
      {&setting::enableDictionary, QStringLiteral(u"القاموس الناطق للمنهج"),
       QStringLiteral(u"نطق كلمات الوحدة الحالية بصوت واضح للطلاب")},
      {&setting::enableDictation, QStringLiteral(u"التسميع الصوتي والإملاء التفاعلي"),
       QStringLiteral(u"يتدرب الطالب على تسميع كلمات وحدته ذاتياً")},
      {&setting::enableQuestionBank, QStringLiteral(u"بنك أسئلة المنهج والتدريبات"),
       QStringLiteral(u"تدريبات اختياري وتصحيح ومواقف لصف الطالب فقط")},
      {&setting::enableAiTutor, QStringLiteral(u"المعلم الذكي بالذكاء الاصطناعي (AI Tutor)"),
       QStringLiteral(u"مساعد ذكي يجيب عن أسئلة الطلاب في القواعد والكلمات")},
  };
  for (const auto &f : featureFlags) {
    // This test has to come first, since the code below dereferences the pointer. The heading's
    // second text is empty and is not used.
    if (!f.setting) {
      auto *band = new NoteLabel(f.title, features.card);
      setTextRole(band, TextRole::label);
      band->setAccent(accent);
      band->setCornerRadius(8);
      features.column->addWidget(band);
      continue;
    }
    academy_ui::featureToggle(features.column, f.title, f.subtitle, draft_.flag(*f.setting), accent,
                              flagSetter(*f.setting), f.setting == &setting::enableAiTutor);
  }
  tab.column->addWidget(features.card);

  academy_ui::Section privacy = academy_ui::sectionCard(
      QStringLiteral(u"خصوصية التطبيق وحماية المحتوى"),
      QStringLiteral(u"لا يمكن لأي طالب تحميل تطبيقك أو تصفح مذكراتك إلا بكود ST-xxxx بعد تسجيله معك"),
      QStringLiteral("verified_user"), accent, tab.page);
  academy_ui::featureToggle(
      privacy.column, QStringLiteral(u"قفل محتوى وتحميل التطبيق لطلابي المسجلين بكود ST-xxxx فقط"),
      QStringLiteral(
          u"الزائر الجديد يرى فقط ملفك التعريفي، الفيديو، المواعيد، ونموذج الحجز — وتُفتح المذكرات والاختبارات وتحميل التطبيق فوراً عند إدخال كود ST-xxxx"),
      draft_.flag(setting::requireStudentCode), accent, flagSetter(setting::requireStudentCode), true);
  // Typing changes the draft alone. The code is trimmed, checked and stored by saveConfig(), as a
  // separate write from the rest of the settings.
  academy_ui::labelledField(privacy.column, QStringLiteral(u"رمز دخول إضافي للتطبيق (اختياري)"),
                            QStringLiteral(u"اتركه فارغاً للاكتفاء بكود الطالب ST-xxxx"),
                            draft_.text(setting::accessPasscode), true,
                            [this](const QString &value) {
                              draft_.setText(setting::accessPasscode, value);
                              refreshPreview();
                            })
      ->setObjectName(QStringLiteral("builderPasscode"));
  // Repeats the notice about a code that has stopped working, next to the field where a new one is
  // entered. It stays through rebuilds until a save succeeds.
  if (!retiredPasscode_.isEmpty()) {
    QLabel *retired = textLabel(retiredPasscode_, TextRole::caption, privacy.card);
    retired->setObjectName(QStringLiteral("builderPasscodeRetired"));
    retired->setWordWrap(true);
    privacy.column->addWidget(retired);
  }
  tab.column->addWidget(privacy.card);
  tab.column->addStretch(1);
  return tab.page;
}

// Derives the buttons' state and wording from the three flags and lastSynced_. Code that changes
// one of them calls this afterwards, directly or through rebuild(). The buttons are tested for
// null because the sign-in view has none.
void TeacherAppBuilderPage::refreshBusy() {
  if (saveButton_) {
    saveButton_->setEnabled(!saving_);
    saveButton_->setText(saving_ ? QStringLiteral(u"جارٍ الحفظ والتفعيل...")
                                 : QStringLiteral(u"حفظ وتفعيل التعديلات فوراً"));
  }
  // The casts give the pointers one common type; a braced list of mixed button types would not
  // compile in this loop.
  for (QAbstractButton *button :
       {static_cast<QAbstractButton *>(shareButton_), static_cast<QAbstractButton *>(browserButton_),
        static_cast<QAbstractButton *>(barPreview_)}) {
    if (button) button->setEnabled(!saving_);
  }
  // Handled apart from the others, because the poster button is also blocked while a poster is
  // being made and shows that in its text.
  if (posterButton_) {
    posterButton_->setEnabled(!saving_ && !printing_);
    posterButton_->setText(printing_ ? QStringLiteral(u"⏳ بوستر QR PDF") : QStringLiteral(u"بوستر QR PDF"));
  }
  if (syncButton_) {
    // Depends on syncing_ alone: the sync button stays usable during a save.
    syncButton_->setEnabled(!syncing_);
    if (syncing_) {
      syncButton_->setText(QStringLiteral(u"جارٍ مزامنة بيانات الطلاب..."));
    } else if (lastSynced_ == 0) {
      syncButton_->setText(QStringLiteral(u"مزامنة بيانات طلاب المجموعات مع تطبيقي الآن"));
    } else {
      syncButton_->setText(QStringLiteral(u"مزامنة بيانات طلابي الآن (آخر مزامنة: ") +
                           arabicCount(lastSynced_, arabic_nouns::student) + u')');
    }
  }
}

// Checks the draft, writes the settings, then the passcode, and then sends the students' data if
// the portal is on. The result is true only when the settings were accepted, the passcode step
// raised no error and the page still exists; a failed student sync does not change it. With
// silentSuccess set the closing message is left out, for callers that go on to show their own
// result. Errors are shown in either case.
QCoro::Task<bool> TeacherAppBuilderPage::saveConfig(bool silentSuccess) {
  QPointer<TeacherAppBuilderPage> self(this);
  const QString slug = TeacherAuthService::sanitizeAppSlug(draft_.text(setting::slug));
  if (slug.size() < teacher_app_config::kSlugMinChars) {
    SnackBar::show(QStringLiteral(u"يرجى إدخال رابط إنجليزي من 3 أحرف على الأقل (مثال: mr-ahmed)"), SnackBarKind::error,
                   kBuilderMessageMs);
    co_return false;
  }
  // The links the students' app opens: one that would not open is refused here, where the
  // teacher typed it, rather than on a student's screen.
  const std::pair<const TeacherAppText *, QString> links[] = {
      {&setting::introVideoUrl, QStringLiteral(u"رابط الفيديو التعريفي")},
      {&setting::liveClassUrl, QStringLiteral(u"رابط البث المباشر")},
      {&setting::liveClassPdfUrl, QStringLiteral(u"رابط مذكرة الحصة")},
  };
  // The first link that is refused ends the save with its own message, so the teacher deals with
  // one at a time. Nothing has been written at this point.
  for (const auto &[key, what] : links)
    if (const QString refusal = typed_link::web(what, draft_.text(*key)).refusal; !refusal.isEmpty()) {
      SnackBar::show(refusal, SnackBarKind::error, kBuilderNoticeMs);
      co_return false;
    }
  // Trimmed once, and the same value is both checked and stored, so blanks around the code cannot
  // make the two differ.
  const QString passcode = draft_.text(setting::accessPasscode).trimmed();
  if (const QString refused = teacher_app_passcode::refusal(passcode); !refused.isEmpty()) {
    SnackBar::show(refused, SnackBarKind::error, kBuilderNoticeMs);
    co_return false;
  }
  // Set after the checks, so the early returns above have nothing to undo. From here on, each exit
  // with the page still alive must clear it, or the buttons would stay disabled.
  saving_ = true;
  refreshBusy();
  // Built before the first wait. Slug and passcode were taken before it too, so edits made while
  // the save is running do not mix into what is written.
  const TeacherAppConfig config = draft_.buildConfig(profile_);
  std::optional<QString> refusal;
  // The configuration and the passcode are two writes: a failure says which of them is stored.
  bool configSaved = false;
  try {
    refusal = co_await TeacherAuthService::saveTeacherAppConfig(config, slug);
    // The call gives a text if the settings were refused and nothing if they were stored. The flag
    // is declared outside the try block because the handler needs it: an error raised after this
    // line comes from the passcode step.
    configSaved = !refusal;
    if (!refusal) {
      if (const auto user = TeacherAuthService::currentUser())
        co_await teacher_app_passcode::store(user->uid, passcode);
    }
  } catch (const std::exception &) {
    // Called inside the handler, since it is given no exception and works on the current one. It
    // runs before the page is tested, because it needs nothing from the page.
    const QString why =
        cloud_error_text::forCurrentFailure(lcAcademyScreens(), QStringLiteral("TeacherAppBuilder saveConfig"));
    if (!self) co_return false;
    SnackBar::show(configSaved ? QStringLiteral(u"تم حفظ إعدادات تطبيقك، لكن تعذر حفظ رمز الدخول الإضافي: ") + why +
                                     QStringLiteral(u" — اضغط حفظ مرة أخرى لحفظه.")
                               : QStringLiteral(u"تعذر حفظ الإعدادات حالياً: ") + why,
                   SnackBarKind::error, kBuilderMessageMs);
    // The settings are stored although the passcode is not, so the draft's slug and the profile
    // are brought in line with them. Pressing save again then repeats both writes with the same
    // slug.
    if (configSaved) {
      draft_.setText(setting::slug, slug);
      profile_ = TeacherAuthService::currentProfileNotifier().value();
    }
    saving_ = false;
    refreshBusy();
    co_return false;
  }
  if (!self) co_return false;
  // A refusal is an answer, not an error: it arrives without an exception and carries the words to
  // show. The passcode was not touched in this case.
  if (refusal) {
    SnackBar::show(*refusal, SnackBarKind::error, kBuilderMessageMs);
    saving_ = false;
    refreshBusy();
    co_return false;
  }
  // The field may hold the slug as it was typed. It is replaced by the cleaned form that was
  // stored, and the rebuild below shows it.
  draft_.setText(setting::slug, slug);
  profile_ = TeacherAuthService::currentProfileNotifier().value();
  // Sends the groups' students along with a save, so the portal has their data without a separate
  // tap. An error here is logged and no more: the settings are already stored, and the sync button
  // can repeat this part.
  if (draft_.flag(setting::enableStudentPortal)) {
    try {
      const QList<TeacherGroup> groups = co_await TeacherGroupsService::loadGroups();
      if (!groups.isEmpty()) {
        const int pushed = co_await TeacherGroupsService::syncStudentsToTeacherApp(groups);
        // The page is tested inside the block because the two waits above may have outlived it.
        if (self) lastSynced_ = pushed;
      }
    } catch (const std::exception &e) {
      qCWarning(lcAcademyScreens).noquote() << "TeacherAppBuilder.syncAfterSave error:" << QString::fromUtf8(e.what());
    }
  }
  if (!self) co_return false;
  if (!silentSuccess)
    SnackBar::show(QStringLiteral(u"تم حفظ وتفعيل تطبيقك الخاص بنجاح — التعديلات تظهر للطلاب فوراً!"),
                   SnackBarKind::success, kBuilderMessageMs);
  // The flag must be cleared before rebuild(), whose refreshBusy() would otherwise leave the new
  // buttons disabled. The notice about the old passcode is dropped for the same rebuild, so the
  // new tab is made without it.
  saving_ = false;
  retiredPasscode_.clear();
  rebuild();
  co_return true;
}

// The sync button's own path, which reports its result, unlike the sync that is part of saving. It
// does not save the draft.
QCoro::Task<> TeacherAppBuilderPage::syncStudentsNow() {
  QPointer<TeacherAppBuilderPage> self(this);
  syncing_ = true;
  refreshBusy();
  try {
    const QList<TeacherGroup> groups = co_await TeacherGroupsService::loadGroups();
    // Adds up the students of the groups: groups of 12 and 8 give 20. Only zero matters here, and
    // it covers both having no groups and having groups that are empty; the teacher is then told
    // where to add students, and nothing is sent.
    int students = 0;
    for (const TeacherGroup &group : groups) students += static_cast<int>(group.students.size());
    if (students == 0) {
      if (self)
        SnackBar::show(
            QStringLiteral(u"لا يوجد طلاب مسجّلون في «المجموعات والحضور» بعد — أضف طلابك هناك ثم اضغط مزامنة."),
            SnackBarKind::info, kBuilderMessageMs);
    } else {
      const int pushed = co_await TeacherGroupsService::syncStudentsToTeacherApp(groups);
      if (self) {
        lastSynced_ = pushed;
        SnackBar::show(QStringLiteral(u"تمت مزامنة ملفات ") + arabicCount(pushed, arabic_nouns::student) +
                           QStringLiteral(u" بنجاح — كل طالب يرى حضوره ودرجاته ومذكرات صفه فقط بكوده الشخصي!"),
                       SnackBarKind::success, kBuilderMessageMs);
      }
    }
  } catch (const std::exception &) {
    const QString why =
        cloud_error_text::forCurrentFailure(lcAcademyScreens(), QStringLiteral("TeacherAppBuilder syncStudentsNow"));
    if (self)
      SnackBar::show(QStringLiteral(u"تعذرت مزامنة الطلاب حالياً: ") + why, SnackBarKind::error, kBuilderMessageMs);
  }
  // Success, nothing to send and failure all meet here, so the flag is cleared in one place.
  if (!self) co_return;
  syncing_ = false;
  refreshBusy();
}

// Copies the link of the present draft without saving it first. A link without its host is copied
// too, but the message then warns that it is incomplete instead of confirming it.
void TeacherAppBuilderPage::copyLink() {
  const QString link = appUrl();
  Clipboard::setText(link);
  if (const std::optional<QString> notice = academy_link::missingHostNotice(link)) {
    SnackBar::show(QStringLiteral(u"تم نسخ رابط تطبيقك، لكنه غير مكتمل: ") + *notice, SnackBarKind::warning,
                   kBuilderNoticeMs);
    return;
  }
  SnackBar::show(QStringLiteral(u"تم نسخ رابط تطبيقك: ") + link, SnackBarKind::info, kBuilderMessageMs);
}

// Saves, then passes the invitation to the platform's share function. If that raises an error, the
// text goes to the clipboard instead, so the teacher still has something to paste.
QCoro::Task<> TeacherAppBuilderPage::shareInvite() {
  QPointer<TeacherAppBuilderPage> self(this);
  // The order of the two tests matters: the page is checked after the wait for the save, which is
  // when it may have gone. The two calls below open with the same line for the same reason.
  if (!co_await saveConfig(true) || !self) co_return;
  // Composed while the page is known to exist. The handler further down uses this local text, so
  // it works even if the page closes during sharing.
  const QString message =
      teacher_app_poster::invitationText(draft_.text(setting::appName), appUrl(), draft_.text(setting::accessPasscode));
  try {
    co_await AppFilesChannel::shareText(message);
    // The invitation went out; without a host its link opens nothing, and the teacher hears so.
    if (const std::optional<QString> notice = academy_link::missingHostNotice(appUrl()); notice && self)
      SnackBar::show(QStringLiteral(u"تم نسخ رسالة الدعوة، لكن رابطها غير مكتمل: ") + *notice, SnackBarKind::warning,
                     kBuilderNoticeMs);
  } catch (const std::exception &e) {
    qCWarning(lcAcademyScreens).noquote() << "TeacherAppBuilder.share error:" << QString::fromUtf8(e.what())
                                          << "(shown: the invitation is copied instead)";
    Clipboard::setText(message);
    if (self)
      SnackBar::show(QStringLiteral(u"تم نسخ رسالة الدعوة ورابط التطبيق للمشاركة"), SnackBarKind::info,
                     kBuilderMessageMs);
  }
}

// Saves first, because the browser loads the stored settings, not the draft on this screen.
QCoro::Task<> TeacherAppBuilderPage::openLivePreview() {
  QPointer<TeacherAppBuilderPage> self(this);
  if (!co_await saveConfig(true) || !self) co_return;
  const QUrl url(appUrl());
  if (const std::optional<QString> notice = academy_link::missingHostNotice(appUrl())) {
    SnackBar::show(*notice, SnackBarKind::warning, kBuilderNoticeMs);
    co_return;
  }
  // The platform may provide no launcher, and the link has to be of a kind that can be launched;
  // if either is missing the call ends without opening anything.
  if (const auto launcher = Platform::services().urlLauncher; launcher && isLaunchableUrl(url)) launcher->open(url);
}

// Saves, loads the fonts, lays out the poster and hands the finished bytes on as a file. printing_
// is separate from saving_, which saveConfig() has already cleared by then, and it keeps the
// poster button disabled for the rest of the work.
QCoro::Task<> TeacherAppBuilderPage::printQrPoster() {
  QPointer<TeacherAppBuilderPage> self(this);
  if (!co_await saveConfig(true) || !self) co_return;
  // The poster is its QR code and the words that ask to scan it: without a host they would
  // lead nowhere, so no poster is made and the teacher is told which setting makes the link.
  if (const std::optional<QString> notice = academy_link::missingHostNotice(appUrl())) {
    SnackBar::show(QStringLiteral(u"لم يُجهَّز بوستر QR: ") + *notice, SnackBarKind::warning, kBuilderNoticeMs);
    co_return;
  }
  printing_ = true;
  refreshBusy();
  try {
    const PdfFontSet fonts = co_await SharedPdfFonts::load();
    if (!self) co_return;
    const std::shared_ptr<pdf::Document> document =
        teacher_app_poster::build(fonts, builderPosterTexts(draft_, appUrl()));
    // Into the workspace "PDFs" folder like every other paper, and said where; printing it is
    // the teacher's next step from there.
    const QByteArray bytes = document->toPdf();
    // An empty result is turned into an exception, so it takes the same path as the other
    // failures: the teacher gets a message and no empty file is passed on.
    if (bytes.isEmpty()) throw std::runtime_error("the PDF writer failed");
    // The file is named after the slug, which the save before has already checked and cleaned.
    pdf_output::share(bytes, teacher_app_poster::documentName(cleanSlug()));
  } catch (const std::exception &) {
    const QString why =
        cloud_error_text::forCurrentFailure(lcAcademyScreens(), QStringLiteral("TeacherAppBuilder printQrPoster"));
    if (self) SnackBar::show(QStringLiteral(u"تعذر تجهيز بوستر QR: ") + why, SnackBarKind::error, kBuilderMessageMs);
  }
  // Reached after success and after a failure that was caught, so the button becomes usable again
  // in both cases.
  if (!self) co_return;
  printing_ = false;
  refreshBusy();
}

#include "moc_teacher_app_builder_page.cpp"
