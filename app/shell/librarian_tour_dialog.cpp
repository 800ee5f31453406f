#include "shell/librarian_tour_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/core/clock.h"
#include "shell/shell_log.h"
#include "services/services_preference_keys.h"
#include "services/user_role.h"
#include "platform/core/brand_colors.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/flat_button.h"
#include "platform/ui/icons.h"
#include "platform/ui/narrator_portrait.h"
#include "platform/ui/page_dots.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/sliding_pages.h"
#include "platform/ui/text_role.h"
#include "platform/ui/tile_look.h"
#include "shell/library_shell.h"
#include "platform/ui/style_role.h"

namespace {

constexpr int kPageCount = 5;

struct TourPoint {
  const char16_t *icon;
  const char16_t *title;
  const char16_t *description;
};

struct TourPage {
  const char16_t *badge;
  const char16_t *title;
  const char16_t *subtitle;
  QList<TourPoint> points;
};

const QList<TourPage> &tourPages() {
  static const QList<TourPage> pages{
      {u"الترحيب والتعارف",
       u"أهلاً بك في Tarnavelo!",
       u"أنا «أمين المكتبة»، رفيقك ومساعدك الشخصي في رحلتك التعليمية. تم تصميم التطبيق خصيصاً ليجمع لك كل ما تحتاجه في مناهج اللغة الإنجليزية مجاناً وبأعلى جودة.",
       {{u"🏫", u"شامل لجميع المراحل الدراسية", u"من رياض الأطفال وحتى الثانوية العامة وفق أحدث المناهج المصرية."},
        {u"📴", u"يعمل أوفلاين بدون إنترنت", u"حمّل مذكراتك وكتبك واقرأها في أي وقت ومكان بدون استهلاك الباقة."}}},
      {u"المكتبة والمستودع",
       u"المكتبة الشاملة ومستودع الامتحانات",
       u"آلاف المذكرات والكتب المدرسية والملخصات لجميع الصفوف الدراسية مع روابط تحميل سريعة ومباشرة.",
       {{u"📝", u"مستودع الامتحانات الشامل", u"امتحانات مصنفة حسب الصف والوحدة ومراجعات نهائية مع نماذج الإجابة."},
        {u"📖", u"قارئ كتب ومعاينة احترافية",
         u"قراءة سلسة مع حفظ تلقائي لآخر صفحة توقفت عندها لاستئناف القراءة فوراً."}}},
      {u"المساعد الذكي",
       u"اسألني وسأشرح لك أو أحضر لك أي مذكرة",
       u"مدعوم بأحدث تقنيات Google Gemini للذكاء الاصطناعي، يفهمك بدقة وسرعة ويساعدك في المذاكرة والبحث.",
       {{u"🧠", u"شرح فوري لقواعد اللغة والكلمات",
         u"شرح تربوي مبسط يفصل العربي عن الإنجليزي مع إمكانية الاستماع لنطق الأمثلة صوتياً."},
        {u"🔎", u"جلب أي مذكرة أو كتاب بالاسم",
         u"اطلب مني مذكرة أي معلم أو كتاب لأي صف وسأبحث لك وأجلبه لك بضغطة زر."}}},
      {u"أدوات تفاعلية متقدمة",
       u"أدوات مخصصة للطلاب والمعلمين وأولياء الأمور",
       u"باقة أدوات ذكية تجعل التعلم والمتابعة أكثر سهولة وتنظيماً:",
       {{u"🗓", u"مخطط وجدول المذاكرة الأسبوعي", u"نظّم ساعات مذاكرتك لكل وحدة وتابع إنجازك الدراسي بسهولة."},
        {u"✅", u"اختبارات إلكترونية تفاعلية", u"اختبر نفسك بأسئلة متنوعة مع تصحيح وشرح تفصيلي فوري للإجابات."},
        {u"👥", u"دليل المعلمين وصفحات مخصصة", u"صفحة خاصة لكل معلم لعرض مذكراته وأعماله وأغلفة مذكراته بدقة وسرعة."}}},
      {u"جاهزون للانطلاق",
       u"أخبرني: كيف تحب أن نبدأ رحلتنا؟",
       u"اختر صفتك لنخصص لك الأقسام والأدوات والرسائل الترحيبية الأنسب لك داخل التطبيق:",
       {}},
  };
  return pages;
}

struct RoleCard {
  QRgb color;
  const char16_t *title;
  const char16_t *description;
  const char16_t *role;
  UserRole kind;  // names the card's button
};

const RoleCard kRoleCards[] = {
    {ThemeAccents::navy, u"حساب طالب", u"تخصيص التطبيق على صفك الدراسي، المذكرات، الألعاب، ومتابعة ولي الأمر", u"طالب",
     UserRole::student},
    {ThemeAccents::skyBlue, u"حساب معلم", u"استوديو المعلم، مولّد الامتحانات والتحضير، وتطبيقك الخاص لطلابك", u"معلم",
     UserRole::teacher},
};

}  // namespace

LibrarianTourDialog::LibrarianTourDialog(FinishCallback onFinish, QWidget *parent)
    : QDialog(parent), onFinish_(std::move(onFinish)) {
  setObjectName(QStringLiteral("librarianTourDialog"));
  setLayoutDirection(Qt::RightToLeft);
  setWindowTitle(QStringLiteral(u"أمين المكتبة"));
  setMaximumSize(500, 660);
  resize(500, 640);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(22, 16, 22, 16);
  auto *header = new QHBoxLayout;
  stepChip_ = new QLabel(this);
  stepChip_->setObjectName(QStringLiteral("tourStepChip"));
  header->addWidget(stepChip_);
  header->addStretch();
  auto *skip = new QPushButton(QStringLiteral(u"تخطي"), this);
  skip->setObjectName(QStringLiteral("tourSkipButton"));
  setStyleRole(skip, StyleRole::text);
  skip->setIcon(Icons::icon(QStringLiteral("close"), AppTheme::current().onSurfaceVariant, 16));
  connect(skip, &QPushButton::clicked, this, [this] { finishTour(); });
  header->addWidget(skip);
  layout->addLayout(header);

  auto *picture = new QLabel(this);
  picture->setPixmap(narratorPortrait(96));
  layout->addWidget(picture, 0, Qt::AlignHCenter);
  badge_ = new QLabel(this);
  badge_->setObjectName(QStringLiteral("tourBadge"));
  setTextRole(badge_, TextRole::label);
  setAccentText(badge_, QColor(BrandColors::red));
  layout->addWidget(badge_, 0, Qt::AlignHCenter);

  pages_ = new SlidingPages(this);
  pages_->setObjectName(QStringLiteral("tourPages"));
  for (int i = 0; i < kPageCount; ++i) pages_->addWidget(buildPage(i));
  // A drag across the page turns it as the buttons do.
  pages_->setSwipeHandler([this](int index) { showPage(index); });
  layout->addWidget(pages_, 1);

  dots_ = new PageDots(kPageCount, this);
  layout->addWidget(dots_, 0, Qt::AlignHCenter);

  auto *buttons = new QHBoxLayout;
  prev_ = new QPushButton(QStringLiteral(u"السابق"), this);
  prev_->setObjectName(QStringLiteral("tourPrevButton"));
  connect(prev_, &QPushButton::clicked, this, [this] { prevPage(); });
  next_ = new QPushButton(this);
  next_->setObjectName(QStringLiteral("tourNextButton"));
  connect(next_, &QPushButton::clicked, this, [this] { nextPage(); });
  buttons->addWidget(prev_);
  buttons->addWidget(next_, 1);
  layout->addLayout(buttons);
  AppTheme::follow(this, [this] { showPage(current_); });
  showPage(0);
}

QWidget *LibrarianTourDialog::buildPage(int index) {
  const TourPage &page = tourPages()[index];
  auto *widget = new QWidget;
  auto *column = new QVBoxLayout(widget);
  auto *title = new QLabel(QString::fromUtf16(page.title), widget);
  title->setObjectName(QStringLiteral("tourTitle"));
  title->setAlignment(Qt::AlignCenter);
  title->setWordWrap(true);
  setTextRole(title, TextRole::headline);
  column->addWidget(title);
  auto *subtitle = new QLabel(QString::fromUtf16(page.subtitle), widget);
  subtitle->setAlignment(Qt::AlignCenter);
  subtitle->setWordWrap(true);
  setStyleRole(subtitle, StyleRole::secondaryText);
  column->addWidget(subtitle);
  for (const TourPoint &point : page.points) {
    auto *card = new QWidget(widget);
    setStyleRole(card, StyleRole::card);
    card->setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(card);
    QLabel *icon = glyphLabel(QString::fromUtf16(point.icon), 18, card);
    icon->setFixedSize(36, 36);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    auto *heading = new QLabel(QString::fromUtf16(point.title), card);
    setTextRole(heading, TextRole::label);
    auto *text = new QLabel(QString::fromUtf16(point.description), card);
    text->setWordWrap(true);
    setStyleRole(text, StyleRole::secondaryText);
    texts->addWidget(heading);
    texts->addWidget(text);
    row->addLayout(texts, 1);
    column->addWidget(card);
  }
  if (index == kPageCount - 1) {
    roleBox_ = new QWidget(widget);
    new QVBoxLayout(roleBox_);
    column->addWidget(roleBox_);
  }
  column->addStretch();
  return widget;
}

QWidget *LibrarianTourDialog::roleCards() {
  auto *layout = roleBox_->layout();
  clearLayout(layout);
  for (const RoleCard &card : kRoleCards) {
    const QString role = QString::fromUtf16(card.role);
    const bool chosen = role == chosenRole_;
    const QColor color(card.color);
    auto *button = new QPushButton(roleBox_);
    button->setObjectName(QStringLiteral("tourRole_") + user_role::toStored(card.kind));
    button->setCheckable(true);
    button->setChecked(chosen);
    button->setMinimumHeight(72);
    button->setText(QString::fromUtf16(card.title) + QStringLiteral("\n") + QString::fromUtf16(card.description));
    applyTileLook(button, chosen, color, 14);
    button->setIcon(Icons::icon(chosen ? QStringLiteral("check_circle") : QStringLiteral("radio_unchecked"),
                                readableAccent(AppTheme::current(), color), 22));
    button->setIconSize(QSize(22, 22));
    setTextOnReadingSide(button);
    connect(button, &QPushButton::clicked, this, [this, role] { chooseRole(role); });
    layout->addWidget(button);
  }
  return roleBox_;
}

void LibrarianTourDialog::chooseRole(const QString &role) {
  chosenRole_ = role;
  roleCards();
}

void LibrarianTourDialog::showPage(int index) {
  current_ = std::clamp(index, 0, kPageCount - 1);
  pages_->slideTo(current_);
  stepChip_->setText(QStringLiteral(u"الخطوة %1 من %2").arg(current_ + 1).arg(kPageCount));
  badge_->setText(QString::fromUtf16(tourPages()[current_].badge));
  prev_->setVisible(current_ > 0);
  applyAccentLook(prev_, QColor(BrandColors::navy), AccentLook::outlined, {}, 14, AccentPadding::roomy);
  const bool last = current_ == kPageCount - 1;
  next_->setText(last ? QStringLiteral(u"ابدأ استخدام التطبيق الآن") : QStringLiteral(u"التالي"));
  const QColor fill = last ? QColor(ThemeAccents::mint) : QColor(BrandColors::navy);
  applyAccentLook(next_, fill, AccentLook::filled, last ? QStringLiteral("rocket") : QStringLiteral("arrow_left"), 14,
                  AccentPadding::roomy);
  dots_->setCurrent(current_);
  if (last) roleCards();
}

void LibrarianTourDialog::nextPage() {
  if (current_ > 3) {
    finishTour();
    return;
  }
  showPage(current_ + 1);
}

void LibrarianTourDialog::prevPage() {
  if (current_ > 0) showPage(current_ - 1);
}

void LibrarianTourDialog::finishTour() {
  const QString role = chosenRole_;
  FinishCallback callback = onFinish_;
  accept();
  if (callback) callback(role);
}

namespace librarian_tour {

void open(QWidget *shell) {
  if (!shell) return;
  auto *dialog = new LibrarianTourDialog([](const QString &) { services_preferences::seenLibrarianTour.set(true); },
                                         shell->window());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::WindowModal);
  dialog->show();
}

void checkOnboardingTour(LibraryShell *shell) {
  try {
    if (services_preferences::seenLibrarianTour.get() || !shell) return;
  } catch (const std::exception &e) {
    qCWarning(lcShell).noquote() << QStringLiteral("LibrarianTourDialog checkOnboardingTour error: ") +
                                        QString::fromUtf8(e.what());
    return;
  }
  QPointer<LibraryShell> guarded(shell);
  QTimer::singleShot(Clock::scaled(450), shell, [guarded] {
    if (guarded) open(guarded);
  });
}

}  // namespace librarian_tour

#include "moc_librarian_tour_dialog.cpp"
