/*
 * Shows one teacher's academy as a single widget whose content is chosen from its state and built
 * anew when that state changes. The constructor starts two coroutines: one picks the starting
 * academy and loads it, the other fetches the teachers' directory. A change goes into the member
 * fields first, then rebuild() asks view() which screen fits and fills the root layout with it.
 * Typed text lives in members rather than in the inputs, so it survives a rebuild. The coroutines
 * hold a QPointer to the page, because it can be closed while a load is still running.
 */
#include "academy_screens/teacher_academy_portal_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "academy/academy_link.h"
#include "academy/academy_loader.h"
#include "academy_screens/academy_portal_hooks.h"
#include "academy_screens/academy_tool_frame.h"
#include "academy_screens/academy_widgets.h"
#include "booking/marketplace_text.h"
#include "platform/core/number_forms.h"
#include "platform/core/theme_accents.h"
#include "platform/core/bidi_text.h"
#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "platform/core/typed_link.h"
#include "platform/ui/link_opener.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/busy_view.h"
#include "platform/core/brand_colors.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/checked_accent.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/divider.h"
#include "platform/ui/icons.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/gradient_card.h"
#include "platform/ui/note_label.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/scroll_column.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/surface_look.h"
#include "platform/ui/text_role.h"
#include "teacher_accounts_ui/teacher_avatar_widget.h"
#include "teacher_groups/student_portal_link.h"
#include "platform/ui/style_role.h"

namespace {
const QColor kPortalNavy(BrandColors::navy);
const QColor kPortalGreen(ThemeAccents::emerald);

// The teacher's text: opened only as an https address, and a stored one that is none says why.
void portalOpenVideo(const QString &text) {
  link_opener::open(typed_link::web(QStringLiteral(u"رابط الفيديو التعريفي"), text),
                    QStringLiteral(u"تعذر فتح الفيديو"));
}

// Fills the input with text kept from before, so a rebuilt screen shows what the user had typed.
// The caller must connect textEdited back to the matching member; without that the next rebuild
// would bring the older text back.
QLineEdit *portalField(const QString &hint, const QString &text, bool ltr, QWidget *parent) {
  auto *field = new QLineEdit(text, parent);
  field->setPlaceholderText(hint);
  // A code such as ST-4821 is Latin text in a right-to-left interface, so its field is set
  // left-to-right. The dynamic property marks the field as one that keeps its own direction.
  if (ltr) {
    field->setLayoutDirection(Qt::LeftToRight);
    field->setProperty("keepsDirection", true);
  }
  return field;
}
}  // namespace

// Builds the screen once before any loading starts. loading_ is true from its initialiser, so this
// first build shows the busy view, and bootstrap() is what later turns it into a join view or a
// loaded academy. The two coroutines run independently: the directory may arrive before or after
// the academy.
TeacherAcademyPortalPage::TeacherAcademyPortalPage(TeacherAcademyPortalInputs inputs, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("teacherAcademyPortalPage"));
  root_ = new QVBoxLayout(this);
  root_->setContentsMargins(0, 0, 0, 0);
  root_->setSpacing(0);
  rebuild();
  AppTheme::onSwitch(this, [this] { rebuild(); });
  runDetached(bootstrap());
  runDetached(loadDirectory());
}

// Derives the screen from loading_ and state_ at each call, so there is no stored view that could
// fall out of step. The order of the tests matters: a running load hides whatever state is held, a
// state without a teacher leads to the join view, and the code gate comes before the expiry gate.
// A student who is both unregistered and expired is therefore asked for a code first.
TeacherAcademyPortalPage::View TeacherAcademyPortalPage::view() const {
  if (loading_) return View::loading;
  if (!state_.hasTeacher()) return View::join;
  if (state_.isLockedForUnregisteredStudent()) return View::codeGate;
  if (state_.isSubscriptionExpired(Clock::now())) return View::expiredGate;
  return View::body;
}

void TeacherAcademyPortalPage::setSelectedTab(int tab) {
  // Out-of-range values are pulled to the nearest page instead of being refused: -1 becomes 0 and
  // 5 becomes 2.
  selectedTab_ = std::clamp(tab, 0, 2);
  rebuild();
}

// Decides what the page opens on. The slug and code given by the opener are handed to
// startingAcademy, and what comes back is also put into the text fields, so the join view is
// already filled in if the load fails. With no slug to start from, it ends the busy state itself,
// since loadAcademy, which otherwise does that, is not called.
QCoro::Task<> TeacherAcademyPortalPage::bootstrap() {
  QPointer<TeacherAcademyPortalPage> self(this);
  const RememberedAcademy start =
      academy_loader::startingAcademy(inputs_.teacherSlug.value_or(QString()), inputs_.studentCode.value_or(QString()));
  slugText_ = start.slug;
  codeText_ = start.code;
  if (!start.slug.isEmpty()) {
    co_await loadAcademy(start.slug, start.code, true);
    co_return;
  }
  if (!self) co_return;
  loading_ = false;
  rebuild();
}

// Loads an academy and swaps it in when it has arrived. The text arguments are taken by value
// because the coroutine is suspended while the caller's members, such as slugText_, can still be
// edited. Until the load succeeds state_ is left alone, so a failure returns to the screen that
// the earlier state calls for.
QCoro::Task<> TeacherAcademyPortalPage::loadAcademy(QString input, QString code, bool remember) {
  QPointer<TeacherAcademyPortalPage> self(this);
  // Input without a usable slug stops here, before the busy view is shown or a request is made.
  // loading_ is cleared too, because bootstrap() can arrive here with it still true from
  // construction.
  if (academy_link::parseJoinInput(input, code).slug.isEmpty()) {
    loading_ = false;
    message_ = QStringLiteral(u"يرجى إدخال رابط أو كود المعلم أولاً (مثال: mr-ahmed).");
    rebuild();
    co_return;
  }
  // Both messages belong to the previous attempt and are dropped before the busy view appears, so
  // an old error does not return beside a new result.
  loading_ = true;
  message_.clear();
  codeMessage_.clear();
  rebuild();
  AcademyLoad load = co_await academy_loader::loadAcademy(input, code, remember);
  // The page may have been destroyed during the wait. Members must not be touched before this
  // test.
  if (!self) co_return;
  loading_ = false;
  if (load.outcome != AcademyLoad::Outcome::loaded) {
    message_ = load.message;
    rebuild();
    co_return;
  }
  state_ = std::move(load.state);
  message_ = load.message;
  // A successful load can carry a message as well. It is kept for the join view and for the code
  // gate, because which of the screens follows depends on the state that was just stored.
  codeMessage_ = load.message;
  rebuild();
  // Called after the rebuild, so the owner finds the page already showing the new academy.
  // switchAcademy() sends the opposite value.
  if (inputs_.onLoaded) inputs_.onLoaded(true);
  const QString tool = inputs_.initialTool.value_or(QString()).trimmed();
  // The requested tool opens once in the life of the page, and not while a gate is shown. If the
  // first load ends at the code gate, the flag stays false, and the tool opens after the load that
  // gets past the gate.
  if (view() == View::body && !initialToolOpened_ && !tool.isEmpty()) {
    initialToolOpened_ = true;
    // The zero timer lets this coroutine and the rebuild finish before another screen is pushed.
    // With the page as context object, the call is dropped if the page is destroyed first; the
    // tool id is captured by value because the local ends with the coroutine.
    QTimer::singleShot(0, this, [this, tool] { openLearningTool(tool); });
  }
}

// Goes back to the join view by forgetting the remembered academy and replacing state_ with an
// empty one, which view() answers with join when no load is running. slugText_ and codeText_ are
// kept, so the inputs still hold their text. initialToolOpened_ is kept too, so entering another
// academy does not open the starting tool again.
void TeacherAcademyPortalPage::switchAcademy() {
  academy_loader::forgetAcademy();
  state_ = AcademyState();
  message_.clear();
  rebuild();
  if (inputs_.onLoaded) inputs_.onLoaded(false);
}

// Fetches the directory and stores it apart from the widgets. The result may arrive while a
// different screen is shown; fillDirectoryList() then does nothing, and the join view reads
// directory_ when it is next built.
QCoro::Task<> TeacherAcademyPortalPage::loadDirectory() {
  // A second call returns at once while a fetch is running or when entries are already held. An
  // empty result does not count as held, so a later call would fetch again.
  if (directoryLoading_ || !directory_.isEmpty()) co_return;
  QPointer<TeacherAcademyPortalPage> self(this);
  directoryLoading_ = true;
  QList<AcademyDirectoryEntry> entries = co_await academy_directory::load();
  if (!self) co_return;
  directory_ = std::move(entries);
  directoryLoading_ = false;
  directoryLoaded_ = true;
  fillDirectoryList();
}

// The test trims but the text is returned as it was typed: a field holding just spaces falls back
// to the teacher id of the loaded state, while a slug with a space after it comes back with that
// space.
QString TeacherAcademyPortalPage::reloadSlug() const {
  if (!slugText_.trimmed().isEmpty()) return slugText_;
  return state_.teacherId;
}

// Two things can stop the opening, and both give null: the teacher's settings do not enable the
// tool, or the hook has no screen for its key. The request carries the student's grade, unit,
// lesson and name from state_, so the tool starts at that student's place in the course.
QWidget *TeacherAcademyPortalPage::openLearningTool(const QString &toolId) {
  const std::optional<AcademyTool> tool = state_.enabledTool(toolId);
  if (!tool) return nullptr;
  const AcademyToolRequest request{state_.studentGradeId(), state_.studentUnitNumber(), state_.studentLessonNumber(),
                                   state_.studentName()};
  QWidget *screen = academy_portal_hooks::toolScreen(tool->key, request);
  if (!screen) return nullptr;
  auto *frame = new AcademyToolFrame(screen, state_.screenColor(), state_.appName(), state_.teacherText("photoUrl"),
                                     state_.studentName());
  if (Navigator::root()) Navigator::root()->push(frame);
  return frame;
}

// Takes the whole page down and builds it again from the members. Callers must store their change
// before calling, and must not hold on to widgets of the old screen afterwards.
void TeacherAcademyPortalPage::rebuild() {
  // The list layout belongs to the join view that is about to be removed. Clearing the pointer
  // first means that fillDirectoryList() finds null instead of a dead layout; joinView() sets it
  // again if that screen is built.
  directoryList_ = nullptr;
  clearLayout(root_);
  if (QWidget *bar = topBar()) root_->addWidget(bar);
  // Read once, so the screen and the decision to add the bottom bar rest on the same answer.
  const View shown = view();
  QWidget *body = nullptr;
  switch (shown) {
    case View::loading:
      body = busyView(QStringLiteral("academyLoading"), this);
      break;
    case View::join:
      body = joinView();
      break;
    case View::codeGate:
      body = codeGate();
      break;
    case View::expiredGate:
      body = expiredGate();
      break;
    case View::body:
      body = academyBody();
      break;
  }
  root_->addWidget(body, 1);
  if (shown == View::body) root_->addWidget(bottomNav());
}

// Returns null in one case: embedded with no teacher loaded, where the surrounding screen stays
// without a second bar. rebuild() tests for it. Embedded with a teacher gives a slim bar with the
// app's name and the switch button; standing alone gives a full app bar, which gets the switch
// action once there is a teacher to switch from.
QWidget *TeacherAcademyPortalPage::topBar() {
  const QColor color = state_.screenColor();
  if (inputs_.embedded) {
    if (!state_.hasTeacher()) return nullptr;
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("academyCompactBar"));
    bar->setFixedHeight(46);
    styleSurface(bar, {.fill = [color](const ThemeColors &) { return color; },
                       .text = [](const ThemeColors &c) { return c.onBrand; }});
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 0, 8, 0);
    auto *title = new ElidedLabel(state_.appName(), bar);
    setTextRole(title, TextRole::label);
    row->addWidget(title, 1);
    auto *swap = new QToolButton(bar);
    swap->setObjectName(QStringLiteral("academySwitch"));
    swap->setText(QStringLiteral(u"تبديل"));
    swap->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    applyAccentLook(swap, Qt::white, AccentLook::overlay, QStringLiteral("swap_horiz"));
    connect(swap, &QToolButton::clicked, this, [this] { switchAcademy(); });
    row->addWidget(swap);
    return bar;
  }
  auto *bar =
      new PageAppBar(state_.hasTeacher() ? state_.appName() : QStringLiteral(u"أكاديمية معلمي (تطبيق المستر)"), this);
  bar->setFill(color);
  if (state_.hasTeacher()) {
    QToolButton *swap = bar->addIconAction(QStringLiteral("swap_horiz"), QStringLiteral(u"تبديل المعلم أو كود الطالب"),
                                           QStringLiteral("academySwitch"));
    connect(swap, &QToolButton::clicked, this, [this] { switchAcademy(); });
  }
  return bar;
}

// Lays out the join form, the booking card and the directory from top to bottom. The inputs write
// into members at each keystroke, and the buttons read those members when pressed, not the
// widgets.
QWidget *TeacherAcademyPortalPage::joinView() {
  const ScrollingPage scroll = scrollingPage(this, QMargins(16, 16, 16, 16));
  QWidget *page = scroll.page;
  scroll.column->setSpacing(12);
  QVBoxLayout *column = scroll.column;

  GradientCard *header = academy_ui::colorHeader(kPortalNavy, page, 18);
  header->setObjectName(QStringLiteral("academyJoinHeader"));
  auto *head = new QVBoxLayout(header);
  head->setContentsMargins(18, 16, 18, 16);
  head->addWidget(textLabel(QStringLiteral(u"🎓 ادخل أكاديمية معلمك الخاصة"), TextRole::title, header, true));
  head->addWidget(textLabel(
      QStringLiteral(
          u"احصل على حضورك ودرجاتك ومذكرات واختبارات صفك فقط مع كل الألعاب والقاموس الناطق والتسميع الصوتي في مكان واحد."),
      TextRole::body, header, true));
  column->addWidget(header);

  column->addWidget(textLabel(QStringLiteral(u"رابط أو كود تطبيق المعلم *"), TextRole::label, page));
  QString host = student_portal_link::webBase();
  // The hint shows the host without its scheme, followed by /t/..., to match what a shared link
  // looks like. That part is isolated as left-to-right, since its slashes and dots would otherwise
  // be reordered inside the Arabic sentence.
  host.remove(QStringLiteral("https://"));
  QLineEdit *slug = portalField(bidi::rightToLeftLine(QStringLiteral(u"مثال: mr-ahmed أو الصق رابط ") +
                                                      bidi::isolateLeftToRight(host + QStringLiteral("/t/..."))),
                                slugText_, false, page);
  slug->setObjectName(QStringLiteral("academySlugInput"));
  connect(slug, &QLineEdit::textEdited, this, [this](const QString &t) { slugText_ = t; });
  column->addWidget(slug);
  column->addWidget(textLabel(QStringLiteral(u"كود الطالب الشخصي (اختياري للمتابعة الشخصية)"), TextRole::label, page));
  QLineEdit *code = portalField(QStringLiteral(u"مثال: ST-4821"), codeText_, true, page);
  code->setObjectName(QStringLiteral("academyCodeInput"));
  connect(code, &QLineEdit::textEdited, this, [this](const QString &t) { codeText_ = t; });
  column->addWidget(code);
  if (!message_.isEmpty()) column->addWidget(academy_ui::messageBox(message_, false, page));
  auto *enter = new QPushButton(QStringLiteral(u"دخول أكاديمية المعلم الآن"), page);
  enter->setObjectName(QStringLiteral("academyEnter"));
  applyAccentLook(enter, kPortalNavy, AccentLook::filled, QStringLiteral("school"));
  // One handler serves the button and the Enter key in both inputs. It reads the two members at
  // the moment of the call, so it sends what is in the fields then.
  const auto go = [this] { runDetached(loadAcademy(slugText_, codeText_, true)); };
  connect(enter, &QPushButton::clicked, this, go);
  connect(slug, &QLineEdit::returnPressed, this, go);
  connect(code, &QLineEdit::returnPressed, this, go);
  column->addWidget(enter);

  auto *booking = new CardFrame(page, 14);
  booking->setFill(CardFrame::fixed(kPortalGreen, 0.10));
  booking->setBorder(CardFrame::fixed(kPortalGreen, 0.5));
  auto *bookingColumn = new QVBoxLayout(booking);
  bookingColumn->addWidget(
      textLabel(QStringLiteral(u"تبحث عن معلم جديد لحجز حصة؟"), TextRole::subtitle, booking, true));
  bookingColumn->addWidget(
      captionLabel(QStringLiteral(u"تصفّح المعلمين المفعّلين للحجز بالصف والمحافظة واحجز فوراً"), booking, true));
  auto *book = new QPushButton(QStringLiteral(u"احجز الآن"), booking);
  book->setObjectName(QStringLiteral("academyBookNow"));
  applyAccentLook(book, kPortalGreen, AccentLook::filled, QStringLiteral("event"));
  connect(book, &QPushButton::clicked, this, [] { academy_portal_hooks::openBooking(); });
  bookingColumn->addWidget(book, 0, Qt::AlignLeading);
  column->addWidget(booking);

  column->addWidget(new Divider(page));
  column->addWidget(
      textLabel(QStringLiteral(u"🧭 دليل معلمي الإنجليزية الموثقين (اعثر على معلمك)"), TextRole::subtitle, page, true));
  QLineEdit *search =
      portalField(QStringLiteral(u"ابحث باسم المعلم أو المحافظة أو المدرسة..."), searchText_, false, page);
  search->setObjectName(QStringLiteral("academyDirectorySearch"));
  // Refilling the list alone, rather than calling rebuild(), leaves this input in place, so focus
  // and cursor are kept while the user types.
  connect(search, &QLineEdit::textEdited, this, [this](const QString &t) {
    searchText_ = t;
    fillDirectoryList();
  });
  column->addWidget(search);
  // The order must match the chip labels below, because a chip's index is used to look up its mode
  // here: index 1 is the second label and gives "online".
  const QStringList modes{QStringLiteral("all"), QStringLiteral("online"), QStringLiteral("in_person")};
  auto *modeChips =
      new ChoiceChips({QStringLiteral(u"الكل"), QStringLiteral(u"أونلاين"), QStringLiteral(u"حضوري / سنتر")},
                      ChoiceChips::Mode::single, page);
  modeChips->setObjectName(QStringLiteral("academyDirectoryModes"));
  modeChips->setSelected({static_cast<int>(modes.indexOf(directoryMode_))});
  connect(modeChips, &ChoiceChips::selectionChanged, this, [this, modes](const QList<int> &indexes) {
    // An empty selection leaves the mode as it was, and first() must not be called on an empty
    // list.
    if (indexes.isEmpty()) return;
    directoryMode_ = modes[indexes.first()];
    fillDirectoryList();
  });
  column->addWidget(modeChips);
  // The layout is put into the column before it is filled, so the cards added without a parent are
  // adopted by the page.
  directoryList_ = new QVBoxLayout;
  directoryList_->setSpacing(8);
  column->addLayout(directoryList_);
  column->addStretch(1);
  fillDirectoryList();
  return page;
}

// Redraws the directory from directory_, the chosen mode and the search text. It is called when
// the join view is built, on each search edit, on a mode change and when the fetch ends, so it has
// to cope with being called while no join view exists.
void TeacherAcademyPortalPage::fillDirectoryList() {
  if (!directoryList_) return;
  clearLayout(directoryList_);
  // The busy indicator stands in for entries that have not come yet. Once the fetch is over, an
  // empty list or a search without matches leaves the area blank.
  if (directoryLoading_ && directory_.isEmpty()) {
    directoryList_->addWidget(busyView(QStringLiteral("academyDirectoryLoading"), nullptr));
    return;
  }
  for (const AcademyDirectoryEntry &entry : academy_directory::filter(directory_, directoryMode_, searchText_)) {
    const QColor color = marketplace_text::parseHexColor(entry.themeColor);
    auto *card = new CardFrame(nullptr, 14);
    card->setObjectName(QStringLiteral("academyDirectoryEntry"));
    card->setBorder(CardFrame::fixed(color, 0.22));
    auto *row = new QHBoxLayout(card);
    row->addWidget(new TeacherAvatarWidget(entry.photoUrl, 23, false, card));
    auto *texts = new QVBoxLayout;
    auto *name = new ElidedLabel(entry.name + (entry.isVerified ? QStringLiteral(" ✔") : QString()), card);
    setTextRole(name, TextRole::label);
    texts->addWidget(name);
    if (!entry.tagline.trimmed().isEmpty()) {
      auto *tagline = new ElidedLabel(entry.tagline, card);
      setStyleRole(tagline, StyleRole::secondaryText);
      texts->addWidget(tagline);
    }
    // Facts that are missing drop out along with their separator. With a governorate, an average
    // of 4.66 and 12 ratings the line is the mode label, the governorate and "★ 4.7 (12)", joined
    // by dots; with no ratings the star part is left out rather than shown as zero.
    QStringList parts{academy_directory::modeLabel(entry.teachingMode)};
    if (!entry.governorate.isEmpty()) parts << entry.governorate;
    if (entry.ratingCount > 0)
      parts << QStringLiteral("★ ") + QString::number(entry.ratingAvg, 'f', 1) + QStringLiteral(" (") +
                   QString::number(entry.ratingCount) + QStringLiteral(")");
    QLabel *facts = textLabel(parts.join(QStringLiteral(" • ")), TextRole::caption, card);
    // The teacher's own colour is used on the light theme; on the dark one the theme's muted text
    // colour replaces it.
    setLabelColor(facts, [color](const ThemeColors &c) { return c.dark ? c.onSurfaceVariant : color; });
    texts->addWidget(facts);
    row->addLayout(texts, 1);
    auto *enter = new QPushButton(QStringLiteral(u"دخول"), card);
    enter->setObjectName(QStringLiteral("academyDirectoryEnter"));
    applyAccentLook(enter, color, AccentLook::filled);
    // The slug is copied because the entry is gone once the loop ends, while the button lives on.
    // codeText_ is read at the click, so a student code typed above goes along with the chosen
    // teacher.
    const QString slug = entry.slug;
    connect(enter, &QPushButton::clicked, this, [this, slug] { runDetached(loadAcademy(slug, codeText_, true)); });
    row->addWidget(enter);
    directoryList_->addWidget(card);
  }
}

// Serves two screens. With gate true it adds the places and the introduction video, for a visitor
// who does not know the teacher yet; with gate false it adds the announcement instead.
QWidget *TeacherAcademyPortalPage::teacherHeader(bool gate) {
  const QColor color = state_.screenColor();
  GradientCard *header = academy_ui::colorHeader(color, this, 18);
  header->setObjectName(QStringLiteral("academyTeacherHeader"));
  auto *column = new QVBoxLayout(header);
  column->setContentsMargins(16, 14, 16, 14);
  auto *row = new QHBoxLayout;
  row->addWidget(new TeacherAvatarWidget(state_.teacherText("photoUrl"), gate ? 30 : 28, true, header));
  auto *texts = new QVBoxLayout;
  const bool verified = state_.isTeacherVerified();
  QLabel *name =
      textLabel(state_.appName() + (verified ? QStringLiteral(" ✔") : QString()), TextRole::title, header, true);
  name->setObjectName(QStringLiteral("academyTeacherName"));
  // AlignAbsolute stops Qt from mirroring the alignment. In a right-to-left layout AlignRight
  // alone would put the name on the left.
  name->setAlignment(Qt::AlignAbsolute | Qt::AlignRight);
  texts->addWidget(name);
  if (const QString tagline = state_.configText("tagline"); !tagline.isEmpty())
    texts->addWidget(textLabel(tagline, TextRole::body, header, true));
  if (gate) {
    QStringList places;
    for (const char *key : {"governorate", "schoolName"}) {
      if (const QString place = state_.teacherText(key); !place.isEmpty()) places << place;
    }
    if (!places.isEmpty())
      texts->addWidget(textLabel(places.join(QStringLiteral(" • ")), TextRole::caption, header, true));
  }
  row->addLayout(texts, 1);
  column->addLayout(row);
  if (!gate) {
    if (const QString note = state_.configText("announcement"); !note.isEmpty()) {
      auto *band = new NoteLabel(QStringLiteral("📣 ") + note, header);
      band->setObjectName(QStringLiteral("academyAnnouncement"));
      band->setOnFill();
      column->addWidget(band);
    }
  }
  if (gate) {
    const QString video = state_.configText("introVideoUrl");
    if (!video.isEmpty()) {
      auto *watch = new QPushButton(QStringLiteral(u"مشاهدة الفيديو التعريفي للمعلم"), header);
      watch->setObjectName(QStringLiteral("academyIntroVideo"));
      applyAccentLook(watch, Qt::white, AccentLook::outlined);
      connect(watch, &QPushButton::clicked, this, [video] { portalOpenVideo(video); });
      column->addWidget(watch);
    }
  }
  return header;
}

// Shown when a teacher is loaded but the student is not registered with them. A code entered here
// reloads the same teacher through state_.gateSlug(), so the slug need not be typed again; below
// the gate stand the teacher's details and a way to booking.
QWidget *TeacherAcademyPortalPage::codeGate() {
  const ScrollingPage scroll = scrollingPage(this, QMargins(16, 16, 16, 16));
  QWidget *page = scroll.page;
  scroll.column->setSpacing(12);
  scroll.column->addWidget(teacherHeader(true));
  const QColor color = state_.screenColor();

  auto *gate = new CardFrame(page, 16);
  gate->setObjectName(QStringLiteral("academyCodeGate"));
  auto *column = new QVBoxLayout(gate);
  column->addWidget(textLabel(QStringLiteral(u"🔒 بوابة متابعة طلاب المعلم المسجّلين"), TextRole::subtitle, gate, true));
  column->addWidget(textLabel(
      QStringLiteral(u"أدخل كود القيد (ST-xxxx) الذي سلّمه لك معلمك في الفصل أو المجموعة لمتابعة حضورك وواجباتك"),
      TextRole::body, gate, true));
  column->addWidget(textLabel(QStringLiteral(u"كود الطالب الشخصي"), TextRole::label, gate));
  QLineEdit *code = portalField(QStringLiteral("ST-1024"), codeText_, true, gate);
  code->setObjectName(QStringLiteral("academyGateCode"));
  code->setAlignment(Qt::AlignCenter);
  setTextRole(code, TextRole::label);
  // The field's own font is copied and changed, so size and weight stay and just 1.2 pixels are
  // added between characters to make the code easier to check.
  QFont spaced = code->font();
  spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
  code->setFont(spaced);
  connect(code, &QLineEdit::textEdited, this, [this](const QString &t) { codeText_ = t; });
  connect(code, &QLineEdit::returnPressed, this,
          [this] { runDetached(loadAcademy(state_.gateSlug(), codeText_, true)); });
  column->addWidget(code);
  if (!codeMessage_.isEmpty()) column->addWidget(academy_ui::messageBox(codeMessage_, false, gate));
  auto *open = new QPushButton(QStringLiteral(u"فتح تطبيق المعلم بالكود"), gate);
  open->setObjectName(QStringLiteral("academyGateOpen"));
  applyAccentLook(open, color, AccentLook::filled, QStringLiteral("check"));
  connect(open, &QPushButton::clicked, this, [this] {
    // A blank code is answered on the spot, without the busy view and a request. The text goes
    // through codeMessage_ and a rebuild because the message box is created as the gate is built.
    if (codeText_.trimmed().isEmpty()) {
      codeMessage_ = QStringLiteral(u"يرجى إدخال كود الطالب (مثال: ST-1024) أولاً.");
      rebuild();
      return;
    }
    runDetached(loadAcademy(state_.gateSlug(), codeText_.trimmed(), true));
  });
  column->addWidget(open);
  scroll.column->addWidget(gate);

  const QString bio = state_.teacherText("bio");
  const QString places = state_.teacherText("teachingLocations");
  const QString online = state_.configText("sessionPriceOnline");
  const QString monthly = state_.configText("monthlyPriceCenter");
  // One of the four texts is enough for the card to appear, and inside it each part is tested
  // again. A teacher with just a biography gets the title and the biography, with an empty row
  // where the price boxes would be.
  if (!bio.isEmpty() || !places.isEmpty() || !online.isEmpty() || !monthly.isEmpty()) {
    auto *about = new CardFrame(page, 16);
    auto *a = new QVBoxLayout(about);
    a->addWidget(textLabel(QStringLiteral(u"نبذة تعريفية عن المعلم"), TextRole::subtitle, about));
    if (!bio.isEmpty()) a->addWidget(textLabel(bio, TextRole::body, about, true));
    if (!places.isEmpty()) a->addWidget(textLabel(QStringLiteral("📍 ") + places, TextRole::body, about, true));
    auto *tiles = new QHBoxLayout;
    if (!online.isEmpty())
      tiles->addWidget(academy_ui::kpiBox(QStringLiteral(u"حصة أونلاين"), number_forms::price(online), color, about));
    if (!monthly.isEmpty())
      tiles->addWidget(
          academy_ui::kpiBox(QStringLiteral(u"اشتراك المجموعة"), number_forms::price(monthly), color, about));
    a->addLayout(tiles);
    scroll.column->addWidget(about);
  }
  auto *live = new CardFrame(page, 16);
  auto *l = new QVBoxLayout(live);
  l->addWidget(
      textLabel(QStringLiteral(u"تبحث عن حصص تقوية حية (أونلاين أو بالسنتر)؟"), TextRole::subtitle, live, true));
  l->addWidget(captionLabel(
      QStringLiteral(
          u"استعرض جدول المعلمين المتاحين لحصص التدريس الحية المباشرة ونسّق موعد الحصة مع المعلم بمساعدة ولي الأمر."),
      live, true));
  auto *browse = new QPushButton(QStringLiteral(u"استعراض مواعيد الحصص الحية للمعلمين"), live);
  applyAccentLook(browse, color, AccentLook::outlined, QStringLiteral("event"));
  connect(browse, &QPushButton::clicked, this, [] { academy_portal_hooks::openBooking(); });
  l->addWidget(browse);
  scroll.column->addWidget(live);
  scroll.column->addStretch(1);
  return page;
}

// Shown when the enrolment period has passed. The one action offered here leads back to the join
// view through switchAcademy(), where another code can be entered.
QWidget *TeacherAcademyPortalPage::expiredGate() {
  auto *page = new QWidget(this);
  auto *outer = new QVBoxLayout(page);
  outer->setContentsMargins(16, 16, 16, 16);
  auto *card = new CardFrame(page, 16);
  card->setObjectName(QStringLiteral("academyExpiredGate"));
  card->setBorder(CardFrame::fixed(QColor(ThemeAccents::amber)), 2);
  auto *column = new QVBoxLayout(card);
  column->addWidget(
      textLabel(QStringLiteral(u"ℹ️ انتهت فترة قيدك الحالية في المجموعة"), TextRole::subtitle, card, true));
  // The portal record may be absent or hold no name, so a general form of address takes its place.
  // Without a record the code in the brackets is empty.
  const QString name =
      state_.portal && !state_.portal->name.isEmpty() ? state_.portal->name : QStringLiteral(u"طالبنا");
  const QString code = state_.portal ? state_.portal->studentCode : QString();
  QString datePart;
  if (const auto until = state_.studentValidUntil()) {
    // A local time gives its own calendar day; other times are turned into UTC first. A value of
    // 01:00 at offset +02:00 is 23:00 UTC on the day before, so the day before is the one shown.
    const QDate day = until->timeSpec() == Qt::LocalTime ? until->date() : until->toUTC().date();
    datePart = QStringLiteral(u" بتاريخ ") + day.toString(QStringLiteral("yyyy/MM/dd"));
  }
  QLabel *text = textLabel(
      QStringLiteral(u"أهلاً يا ") + name + QStringLiteral(u"! انتهت فترة قيدك الدراسي الحالية بكود (") + code +
          QStringLiteral(")") + datePart +
          QStringLiteral(u". يُرجى مراجعة معلمك أو ولي الأمر لتحديث حالة قيدك في المجموعة، أو تبديل كود الطالب."),
      TextRole::body, card, true);
  text->setObjectName(QStringLiteral("academyExpiredText"));
  text->setAlignment(Qt::AlignCenter);
  column->addWidget(text);
  auto *swap = new QPushButton(QStringLiteral(u"تبديل كود الطالب أو المعلم"), card);
  swap->setObjectName(QStringLiteral("academyExpiredSwitch"));
  applyAccentLook(swap, QColor(ThemeAccents::amber), AccentLook::outlined, QStringLiteral("swap_horiz"));
  connect(swap, &QPushButton::clicked, this, [this] { switchAcademy(); });
  column->addWidget(swap);
  outer->addWidget(card);
  outer->addStretch(1);
  return page;
}

// Builds the three page tabs, with shorter names when the page is embedded. The chips are made
// anew with each rebuild, so the chosen tab is set from selectedTab_ and the accent from the
// teacher's colour.
QWidget *TeacherAcademyPortalPage::bottomNav() {
  const QColor color = state_.screenColor();
  const QStringList labels =
      inputs_.embedded
          ? QStringList{QStringLiteral(u"الرئيسية"), QStringLiteral(u"المذاكرة"), QStringLiteral(u"المحتوى")}
          : QStringList{QStringLiteral(u"الرئيسية"), QStringLiteral(u"الألعاب والمذاكرة"),
                        QStringLiteral(u"الاختبارات والمذكرات")};
  auto *bar = new ChoiceChips(labels, ChoiceChips::Mode::single, this);
  bar->setObjectName(QStringLiteral("academyBottomNav"));
  bar->fillWidthEqually();
  bar->setSelected({selectedTab_});
  if (inputs_.embedded) bar->setFixedHeight(62);
  for (int i = 0; i < bar->count(); ++i) setChipAccent(bar->chip(i), color);
  connect(bar, &ChoiceChips::selectionChanged, this, [this](const QList<int> &indexes) {
    if (indexes.isEmpty()) return;
    const int tab = indexes.first();
    // setSelectedTab() rebuilds the page and so removes the chips that are sending this signal.
    // Queuing the call lets them finish first, and Qt drops it if the page is destroyed before it
    // runs.
    QMetaObject::invokeMethod(
        this, [this, tab] { setSelectedTab(tab); }, Qt::QueuedConnection);
  });
  return bar;
}

#include "moc_teacher_academy_portal_page.cpp"
