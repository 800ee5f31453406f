#include "shell/onboarding_role_selection_page.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "platform/core/clock.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/cloud/google_sign_in.h"
#include "platform/core/detached_task.h"
#include "platform/core/log.h"
#include "shell/shell_log.h"
#include "services/services_preference_keys.h"
#include "platform/core/brand_colors.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/icons.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/transparent_scroll.h"
#include "shell/desktop_content_container.h"
#include "services_ui/grade_option_tile.h"
#include "services/grade_preference_service.h"
#include "shell/onboarding_role_card.h"
#include "services/user_role_service.h"
#include "platform/ui/typed_length.h"
#include "platform/core/text_limits.h"

namespace {
constexpr int kCardMaxWidth = 680;
constexpr int kFadeMs = 240;
// Long enough to read the two clauses of the "not set up" sentence.
constexpr int kNotSetUpMs = 6000;
constexpr QRgb kGreen = ThemeAccents::emerald;
constexpr QRgb kBlue = ThemeAccents::blue;
const QString kBusyText = QStringLiteral(u"جارٍ تسجيل الدخول...");

OnboardingAccountHooks &hooks() {
  static OnboardingAccountHooks installed;
  return installed;
}

// The screen's text colours from the theme's roles: its titles are in the brand's navy in the
// light mode.
struct Look {
  QColor title, body, muted, navy;

  static Look of(bool dark) {
    const ThemeColors c = AppTheme::colors(dark);
    return {dark ? c.onSurface : c.primary, c.onPill, c.caption, c.primary};
  }
};

// Every text of this page wraps.
QLabel *wrappedLabel(const QString &value, int pixels, QFont::Weight weight, const QColor &color, QWidget *parent,
                     Qt::Alignment align = Qt::AlignLeading) {
  return styledLabel(value, pixels, weight, color, parent, align);
}

QPushButton *button(const QString &label, const QString &icon, AccentLook look, const QColor &color, QWidget *parent) {
  auto *b = new QPushButton(label, parent);
  b->setCursor(Qt::PointingHandCursor);
  b->setMinimumHeight(46);
  // The sign-in mark is set with the button's texts; other icons take the button's text colour.
  applyAccentLook(b, color, look, icon == QLatin1String("google") ? QString() : icon, 14, AccentPadding::roomy);
  b->setIconSize(QSize(20, 20));
  return b;
}

// A scroll area that shows its content on the card without a frame or a background of its own.
QScrollArea *plainScroll(QWidget *content, QWidget *parent) {
  auto *scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  makeScrollTransparent(scroll);
  scroll->setWidget(content);
  return scroll;
}

}  // namespace

void OnboardingRoleSelectionPage::setAccountHooks(OnboardingAccountHooks installed) { hooks() = std::move(installed); }

const OnboardingAccountHooks &OnboardingRoleSelectionPage::accountHooks() { return hooks(); }

OnboardingRoleSelectionPage::OnboardingRoleSelectionPage(std::function<void()> onCompleted, QWidget *parent)
    : QWidget(parent), onCompleted_(std::move(onCompleted)) {
  setObjectName(QStringLiteral("onboardingRoleSelectionPage"));
  setLayoutDirection(Qt::RightToLeft);
  if (hooks().currentStudentName) name_ = hooks().currentStudentName();
  // The preferred grade, else the third preparatory year (the fourth option).
  selectedGrade_ =
      GradePreferenceService::currentGradeNotifier().value().value_or(GradePreferenceService::allGrades()[3]);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  build();
}

void OnboardingRoleSelectionPage::changeEvent(QEvent *event) {
  // A theme switch re-applies the application palette; rebuild in the new colours, keeping
  // what the user entered.
  // Deferred: building widgets while the switch walks every widget is not safe.
  if (event->type() == QEvent::PaletteChange && root_ && AppTheme::isDark() != dark_) {
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (AppTheme::isDark() != dark_) build();
        },
        Qt::QueuedConnection);
  }
  QWidget::changeEvent(event);
}

void OnboardingRoleSelectionPage::build() {
  if (nameField_) name_ = nameField_->text();
  if (root_) {
    root_->hide();
    root_->deleteLater();
  }
  dark_ = AppTheme::isDark();
  // White around the card in the light mode, the page's dark background in the dark one.
  auto *root = new CardFrame(this, 0);
  root->setFill([](const ThemeColors &c) { return c.toolbar; });
  root->setBorder({});
  root_ = root;
  root_->setObjectName(QStringLiteral("onboardingRoot"));
  auto *column = new QVBoxLayout(root_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(buildTopBar());

  // The card floats on the desktop background with room around it for its shadow.
  auto *frame = new QWidget(root_);
  auto *frameLayout = new QVBoxLayout(frame);
  frameLayout->setContentsMargins(24, 16, 24, 24);
  auto *card = new CardFrame(frame, 22);
  card->setObjectName(QStringLiteral("onboardingCard"));
  card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  card->setBorder([](const ThemeColors &c) { return c.divider; });
  auto *shadow = new QGraphicsDropShadowEffect(card);
  shadow->setBlurRadius(32);
  shadow->setOffset(0, 8);
  shadow->setColor(withAlpha(QColor(BrandColors::navy), dark_ ? 0.35 : 0.10));
  card->setGraphicsEffect(shadow);
  auto *cardLayout = new QVBoxLayout(card);
  cardLayout->setContentsMargins(24, 22, 24, 22);
  steps_ = new QStackedWidget(card);
  steps_->addWidget(buildRoleStep());
  steps_->addWidget(buildStudentStep());
  steps_->addWidget(buildTeacherStep());
  cardLayout->addWidget(steps_);
  frameLayout->addWidget(card);
  column->addWidget(new DesktopContentContainer(frame, kCardMaxWidth + 48, root_), 1);
  layout()->addWidget(root_);
  root_->show();

  steps_->setCurrentIndex(step_);
  refreshLabels();
  setBusy(busy_);
}

QWidget *OnboardingRoleSelectionPage::buildTopBar() {
  const Look look = Look::of(dark_);
  auto *bar = new QWidget(root_);
  bar->setFixedHeight(56);
  auto *row = new QHBoxLayout(bar);
  row->setContentsMargins(12, 6, 12, 6);
  back_ = new QToolButton(bar);
  back_->setObjectName(QStringLiteral("onboardingBack"));
  // The back arrow points to the start edge: right, in a right-to-left screen.
  back_->setFixedSize(42, 42);
  back_->setAutoRaise(true);
  back_->setCursor(Qt::PointingHandCursor);
  applyAccentLook(back_, look.title, AccentLook::text, QStringLiteral("arrow_right"), 21);
  back_->setIconSize(QSize(24, 24));
  connect(back_, &QToolButton::clicked, this, [this] { setStep(roleChoice); });
  row->addWidget(back_);
  row->addStretch(1);
  skip_ = new QPushButton(QStringLiteral(u"تخطي"), bar);
  skip_->setObjectName(QStringLiteral("onboardingSkip"));
  skip_->setCursor(Qt::PointingHandCursor);
  applyAccentLook(skip_, look.navy, AccentLook::text);
  connect(skip_, &QPushButton::clicked, this, [this] { runDetached(finishAsStudent(false)); });
  row->addWidget(skip_);
  return bar;
}

QWidget *OnboardingRoleSelectionPage::buildRoleStep() {
  const Look look = Look::of(dark_);
  // Built inside the screen, so that every part starts out right to left.
  auto *content = new QWidget(root_);
  auto *column = new QVBoxLayout(content);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(12);
  auto *bookTile = new IconBadge(74, content);
  bookTile->setAccent([](const ThemeColors &c) { return c.primary; }, IconBadge::Fill::tinted, 0.10);
  bookTile->setCornerRadius(22);
  bookTile->setIconName(QStringLiteral("menu_book"), 38);
  column->addWidget(bookTile, 0, Qt::AlignHCenter);
  column->addWidget(
      wrappedLabel(QStringLiteral(u"مرحباً بك في Tarnavelo"), 24, QFont::Black, look.title, content, Qt::AlignHCenter));
  column->addWidget(wrappedLabel(QStringLiteral(u"اختر نوع حسابك لتخصيص التطبيق بالكامل وفق احتياجك الدراسي"), 14,
                                 QFont::Medium, look.muted, content, Qt::AlignHCenter));
  column->addSpacing(8);
  column->addWidget(wrappedLabel(QStringLiteral(u"اختر نوع الحساب:"), 15, QFont::ExtraBold, look.body, content));
  const OnboardingRoleCardLook cards[] = {
      {UserRole::student, QColor(kBlue), QStringLiteral("school"), QStringLiteral(u"حساب طالب"),
       QStringLiteral(u"تخصيص كامل حسب صفك"),
       QStringLiteral(u"اختر صفك الدراسي ليُخصَّص التطبيق بالكامل لمذكراتك، الألعاب، القاموس الناطق، بنك الأسئلة، "
                      u"وحفظ تقدمك ومتابعة ولي الأمر سحابياً."),
       dark_},
      {UserRole::teacher, QColor(kGreen), QStringLiteral("badge"), QStringLiteral(u"حساب معلّم"),
       QStringLiteral(u"استوديو المعلم وتطبيقه الخاص"),
       QStringLiteral(u"استوديو المعلم الشامل، مولّد الامتحانات والتحضير التلقائي، إنشاء تطبيقك الخاص باسمك لطلابك، "
                      u"وإدارة مجموعاتك وحجوزاتك."),
       dark_},
  };
  for (const OnboardingRoleCardLook &cardLook : cards) {
    auto *card = new OnboardingRoleCard(cardLook, content);
    connect(card, &QAbstractButton::clicked, this, [this, role = cardLook.role] { onRoleCardSelected(role); });
    column->addWidget(card);
  }
  column->addStretch(1);
  return plainScroll(content, root_);
}

QWidget *OnboardingRoleSelectionPage::buildStudentStep() {
  const Look look = Look::of(dark_);
  auto *page = new QWidget(root_);
  auto *column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(wrappedLabel(QStringLiteral(u"أهلاً بك! حدد صفك الدراسي"), 20, QFont::Black, look.title, page));
  column->addWidget(
      wrappedLabel(QStringLiteral(u"سيتم تخصيص المكتبة، الألعاب، القاموس الناطق، وحجز المعلمين تلقائياً لصفك المختار"),
                   13, QFont::Medium, look.muted, page));
  column->addWidget(wrappedLabel(QStringLiteral(u"اسم الطالب (اختياري — يظهر في شهاداتك ونتائجك)"), 12, QFont::Bold,
                                 look.body, page));
  nameField_ = new QLineEdit(name_, page);
  nameField_->setObjectName(QStringLiteral("studentNameField"));
  typed_length::limit(nameField_, text_limits::kNameMaxChars, QStringLiteral(u"اسم الطالب"));
  nameField_->setPlaceholderText(QStringLiteral(u"مثال: أحمد محمد"));
  nameField_->addAction(Icons::icon(QStringLiteral("person_outlined"), look.muted, 20), QLineEdit::LeadingPosition);
  nameField_->setMinimumHeight(44);
  column->addWidget(nameField_);

  auto *list = new QWidget(page);
  auto *rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 6, 0);
  rows->setSpacing(8);
  gradeTiles_.clear();
  for (const GradeOption &option : GradePreferenceService::allGrades()) {
    auto *tile = new GradeOptionTile(option, look.navy, dark_, list);
    connect(tile, &QAbstractButton::clicked, this, [this, option] { selectGrade(option); });
    rows->addWidget(tile);
    gradeTiles_ << tile;
  }
  auto *scroll = plainScroll(list, page);
  scroll->setObjectName(QStringLiteral("onboardingGradeList"));
  scroll->setMinimumHeight(150);
  column->addWidget(scroll, 1);

  studentGoogle_ = button(QString(), QStringLiteral("google"), AccentLook::filled, QColor(BrandColors::navy), page);
  studentGoogle_->setObjectName(QStringLiteral("studentGoogleButton"));
  connect(studentGoogle_, &QPushButton::clicked, this, [this] { runDetached(finishAsStudent(true)); });
  column->addWidget(studentGoogle_);
  auto *pair = new QHBoxLayout;
  pair->setSpacing(10);
  studentEmail_ =
      button(QStringLiteral(u"دخول بالبريد"), QStringLiteral("mail"), AccentLook::outlined, look.navy, page);
  studentEmail_->setObjectName(QStringLiteral("studentEmailButton"));
  connect(studentEmail_, &QPushButton::clicked, this, [this] { runDetached(openStudentEmailSheet()); });
  studentQuick_ =
      button(QString(), QStringLiteral("bolt"), AccentLook::tinted, QColor(ThemeAccents::darkEmerald), page);
  studentQuick_->setObjectName(QStringLiteral("studentQuickButton"));
  connect(studentQuick_, &QPushButton::clicked, this, [this] { runDetached(finishAsStudent(false)); });
  pair->addWidget(studentEmail_, 1);
  pair->addWidget(studentQuick_, 1);
  column->addLayout(pair);
  return page;
}

QWidget *OnboardingRoleSelectionPage::buildTeacherStep() {
  const Look look = Look::of(dark_);
  const QColor green(kGreen);
  auto *content = new QWidget(root_);
  auto *column = new QVBoxLayout(content);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(14);
  auto *panel = new CardFrame(content, 18);
  panel->setObjectName(QStringLiteral("teacherPanel"));
  panel->setFill([green](const ThemeColors &c) { return withAlpha(green, c.dark ? 0.12 : 0.06); });
  panel->setBorder([green](const ThemeColors &c) { return withAlpha(green, c.dark ? 0.4 : 0.3); });
  auto *panelColumn = new QVBoxLayout(panel);
  panelColumn->setContentsMargins(18, 16, 18, 16);
  panelColumn->setSpacing(10);
  auto *heading = new QHBoxLayout;
  auto *badge = new QLabel(panel);
  badge->setPixmap(Icons::pixmap(QStringLiteral("badge"), green, 28, devicePixelRatioF()));
  heading->addWidget(badge);
  heading->addWidget(wrappedLabel(QStringLiteral(u"بوابة المعلمين المعتمدين"), 17, QFont::Black,
                                  readableAccent(AppTheme::colors(dark_), QColor(ThemeAccents::deepEmerald)), panel),
                     1);
  panelColumn->addLayout(heading);
  const char16_t *points[] = {
      u"استوديو المعلم: مولّد الامتحانات، التحضير التلقائي، وكبسولات الوحدات",
      u"إنشاء تطبيقك الخاص باسمك وصورتك للطلاب مع بوابة كود ST-xxxx",
      u"إدارة المجموعات والحضور والدرجات واستقبال حجوزات الحصص الحية",
  };
  for (const char16_t *point : points) {
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    auto *check = new QLabel(panel);
    check->setPixmap(Icons::pixmap(QStringLiteral("check_circle"), green, 20, devicePixelRatioF()));
    row->addWidget(check, 0, Qt::AlignTop);
    row->addWidget(wrappedLabel(QString::fromUtf16(point), 13, QFont::DemiBold, look.body, panel), 1);
    panelColumn->addLayout(row);
  }
  column->addWidget(panel);
  teacherGoogle_ = button(QString(), QStringLiteral("google"), AccentLook::filled, green, content);
  teacherGoogle_->setObjectName(QStringLiteral("teacherGoogleButton"));
  connect(teacherGoogle_, &QPushButton::clicked, this, [this] { runDetached(finishAsTeacher(true)); });
  column->addWidget(teacherGoogle_);
  teacherLater_ = button(QStringLiteral(u"المتابعة لوضع المعلم والتسجيل لاحقاً"), QString(), AccentLook::outlined,
                         look.navy, content);
  teacherLater_->setObjectName(QStringLiteral("teacherLaterButton"));
  connect(teacherLater_, &QPushButton::clicked, this, [this] { runDetached(finishAsTeacher(false)); });
  column->addWidget(teacherLater_);
  column->addStretch(1);
  return plainScroll(content, root_);
}

void OnboardingRoleSelectionPage::setStep(int step) {
  if (busy_) return;
  step_ = step;
  steps_->setCurrentIndex(step);
  refreshLabels();
  if (!isVisible()) return;
  // Fades the new step in over the card, which reads as a cross-fade from the old one.
  QWidget *shown = steps_->currentWidget();
  auto *fade = new QGraphicsOpacityEffect(shown);
  shown->setGraphicsEffect(fade);
  auto *animation = new QPropertyAnimation(fade, "opacity", fade);
  animation->setDuration(Clock::scaled(kFadeMs));
  animation->setStartValue(0.0);
  animation->setEndValue(1.0);
  connect(animation, &QPropertyAnimation::finished, shown, [shown] { shown->setGraphicsEffect(nullptr); });
  animation->start();
}

void OnboardingRoleSelectionPage::onRoleCardSelected(UserRole role) {
  setStep(role == UserRole::teacher ? teacherWelcome : studentGrade);
}

void OnboardingRoleSelectionPage::selectGrade(const GradeOption &option) {
  if (busy_) return;
  selectedGrade_ = option;
  refreshLabels();
}

void OnboardingRoleSelectionPage::refreshLabels() {
  back_->setVisible(step_ != roleChoice);
  skip_->setVisible(step_ == roleChoice);
  for (GradeOptionTile *tile : gradeTiles_) tile->setMarked(tile->option().gradeId == selectedGrade_.gradeId);
  const QString label = selectedGrade_.shortLabel;
  studentGoogle_->setText(busy_ ? kBusyText : QStringLiteral(u"دخول بحساب Google وتخصيص ") + label);
  studentQuick_->setText(QStringLiteral(u"البدء فوراً (") + label + QStringLiteral(")"));
  teacherGoogle_->setText(busy_ ? kBusyText : QStringLiteral(u"تسجيل الدخول كمعلم بحساب Google"));
  const QIcon googleMark = Icons::icon(busy_ ? QStringLiteral("progress") : QStringLiteral("google"), Qt::white, 20);
  studentGoogle_->setIcon(googleMark);
  teacherGoogle_->setIcon(googleMark);
}

void OnboardingRoleSelectionPage::setBusy(bool busy) {
  busy_ = busy;
  const OnboardingAccountHooks &installed = hooks();
  back_->setEnabled(!busy);
  nameField_->setReadOnly(busy);
  studentGoogle_->setEnabled(!busy && bool(installed.studentGoogleSignIn));
  studentEmail_->setEnabled(!busy && bool(installed.showStudentLoginSheet));
  studentQuick_->setEnabled(!busy);
  teacherGoogle_->setEnabled(!busy && bool(installed.teacherGoogleSignIn));
  teacherLater_->setEnabled(!busy);
  refreshLabels();
}

void OnboardingRoleSelectionPage::complete() {
  // A copy: the opener usually replaces (and so destroys) this screen from inside the call.
  const std::function<void()> done = onCompleted_;
  if (done) done();
}

QCoro::Task<> OnboardingRoleSelectionPage::finishAsStudent(bool signInWithGoogle) {
  if (busy_) co_return;
  QPointer<OnboardingRoleSelectionPage> self(this);
  const QString name = nameField_->text().trimmed();
  const GradeOption grade = selectedGrade_;
  const OnboardingAccountHooks installed = hooks();
  if (!signInWithGoogle) {
    if (installed.saveQuickStudentProfile) {
      co_await installed.saveQuickStudentProfile(grade, name);
    } else {
      // No student account service: the role and the grade are all there is to store.
      co_await UserRoleService::completeOnboarding(UserRole::student);
      co_await GradePreferenceService::setGrade(grade);
    }
    if (self) complete();
    co_return;
  }
  if (!installed.studentGoogleSignIn) co_return;
  if (!google_sign_in::available()) {
    // Nothing to try again: the e-mail button and starting at once are the ways in.
    SnackBar::show(google_sign_in::notSetUpMessage(), SnackBarKind::warning, kNotSetUpMs);
    co_return;
  }
  setBusy(true);
  bool signedIn = false;
  std::exception_ptr failure;
  try {
    signedIn = co_await installed.studentGoogleSignIn(name, grade);
  } catch (...) {
    // Any failure: logged and shown below, once the page is known to be alive.
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (signedIn) {
    complete();
  } else if (failure) {
    qCWarning(lcShell).noquote() << "OnboardingRoleSelectionPage.studentGoogleSignIn error:"
                                 << logging::describe(failure);
    SnackBar::show(QStringLiteral(u"تعذر تسجيل الدخول بحساب Google حالياً: ") + cloud_error_text::forFailure(failure),
                   SnackBarKind::error, SnackBar::defaultDurationMs);
  }
  if (self) setBusy(false);
}

QCoro::Task<> OnboardingRoleSelectionPage::openStudentEmailSheet() {
  if (busy_) co_return;
  const OnboardingAccountHooks installed = hooks();
  if (!installed.showStudentLoginSheet) co_return;
  QPointer<OnboardingRoleSelectionPage> self(this);
  co_await GradePreferenceService::setGrade(selectedGrade_);
  if (!self) co_return;
  const bool signedIn = co_await installed.showStudentLoginSheet(this, nameField_->text().trimmed());
  if (signedIn && self) complete();
}

QCoro::Task<> OnboardingRoleSelectionPage::finishAsTeacher(bool withGoogle) {
  if (busy_) co_return;
  QPointer<OnboardingRoleSelectionPage> self(this);
  const OnboardingAccountHooks installed = hooks();
  if (withGoogle && installed.teacherGoogleSignIn && !google_sign_in::available()) {
    // This installation has no Google sign-in: said as such, nothing is tried, and the teacher
    // goes on as after a failed sign-in, signing in later.
    SnackBar::show(google_sign_in::notSetUpMessage(), SnackBarKind::warning, kNotSetUpMs);
    co_await finishTeacherLater(self);
    co_return;
  }
  if (withGoogle && installed.teacherGoogleSignIn) {
    setBusy(true);
    bool signedIn = false;
    std::exception_ptr failure;
    try {
      signedIn = co_await installed.teacherGoogleSignIn();
    } catch (...) {
      // Any failure: logged and shown below, once the page is known to be alive.
      failure = std::current_exception();
    }
    if (signedIn) {
      co_await UserRoleService::completeOnboarding(UserRole::teacher);
      if (!self) co_return;
      complete();
      if (self) setBusy(false);
      co_return;
    }
    if (failure && self) {
      qCWarning(lcShell).noquote() << "OnboardingRoleSelectionPage.teacherGoogleSignIn error:"
                                   << logging::describe(failure);
      SnackBar::show(QStringLiteral(u"تعذر تسجيل الدخول بحساب Google: ") + cloud_error_text::forFailure(failure),
                     SnackBarKind::error, SnackBar::defaultDurationMs);
    }
    if (self) setBusy(false);
  }
  // A cancelled or failed sign-in still lets the teacher in; signing in can come later.
  co_await finishTeacherLater(self);
}

QCoro::Task<> OnboardingRoleSelectionPage::finishTeacherLater(QPointer<OnboardingRoleSelectionPage> page) {
  services_preferences::notificationsEnabled.set(true);
  services_preferences::notificationsAllGrades.set(true);
  co_await UserRoleService::completeOnboarding(UserRole::teacher);
  if (page) page->complete();
}

#include "moc_onboarding_role_selection_page.cpp"
