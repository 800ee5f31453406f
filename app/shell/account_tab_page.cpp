#include "shell/account_tab_page.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <utility>

#include "community/teacher_moderation_service.h"
#include "community_screens/blocked_users_sheet.h"
#include "library/downloads_service.h"
#include "library/pdf_fetcher.h"
#include "library_screens/book_request_sheet.h"
#include "platform/core/arabic_count.h"
#include "platform/core/detached_task.h"
#include "platform/core/folders.h"
#include "shell/shell_log.h"
#include "shell/shell_preference_keys.h"
#include "platform/core/bidi_text.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/gradient_card.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/text_role.h"
#include "shell/account_actions.h"
#include "shell/account_page_parts.h"
#include "shell/librarian_tour_dialog.h"
#include "shell/library_shell.h"
#include "shell/notification_settings_page.h"
#include "shell/onboarding_role_selection_page.h"
#include "shell/screen_openers.h"
#include "shell/root_screen.h"
#include "services_ui/app_files_channel.h"
#include "services/app_identity.h"
#include "services_ui/app_rating_service.h"
#include "services_ui/grade_picker_sheet.h"
#include "services/grade_preference_service.h"
#include "services/user_role_service.h"
#include "shell/shell_link_router.h"
#include "shell/theme_mode.h"
#include "students/student_auth_service.h"
#include "student_screens/student_login_sheet.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teachers_service.h"
#include "teacher_accounts_ui/teacher_avatar_widget.h"
#include "dictionary/wordbook_service.h"
#include "teacher_accounts_ui/teacher_login_sheet.h"
#include "platform/ui/style_role.h"

namespace {

StudentAccountActions &studentActions() {
  static StudentAccountActions actions;
  return actions;
}

const QColor kNavy(ThemeAccents::navy);
const QColor kOrange(ThemeAccents::orange);
const QColor kRed(ThemeAccents::red);
const QColor kSky(ThemeAccents::skyBlue);
const QColor kTeal(ThemeAccents::deepTeal);
const QColor kViolet(ThemeAccents::violet);
const QColor kAmber(ThemeAccents::amber);

bool isTeacherRole() { return UserRoleService::isTeacher(); }

QString teacherPageName(const TeacherProfile &profile) {
  const QString claimed = profile.claimedTeacherName.trimmed();
  return claimed.isEmpty() ? profile.displayName.trimmed() : claimed;
}

QPushButton *pill(const QString &text, std::function<void()> action, QWidget *parent) {
  auto *button = new QPushButton(text, parent);
  button->setObjectName(QStringLiteral("accountPill"));
  applyAccentLook(button, Qt::white, AccentLook::overlay, {}, 14);
  QObject::connect(button, &QPushButton::clicked, parent, std::move(action));
  return button;
}

// Whose page it is: the teacher's photo (the icon while there is none), the student's photo, or a
// round placeholder for a student without one.
QWidget *headerAvatar(bool teacher, QWidget *card) {
  constexpr int kRadius = 28;
  QString photo;
  if (teacher) {
    if (const auto &profile = TeacherAuthService::currentProfileNotifier().value()) photo = profile->photoUrl;
    auto *avatar = new AppTeacherAvatar(photo, kRadius, card);
    avatar->setObjectName(QStringLiteral("accountHeaderAvatar"));
    return avatar;
  }
  if (const auto &student = StudentAuthService::currentStudentNotifier().value()) photo = student->photoUrl.trimmed();
  if (!photo.isEmpty()) {
    auto *avatar = new AppTeacherAvatar(photo, kRadius, card);
    avatar->setObjectName(QStringLiteral("accountHeaderAvatar"));
    return avatar;
  }
  auto *placeholder = new IconBadge(2 * kRadius, card);
  placeholder->setObjectName(QStringLiteral("accountHeaderAvatar"));
  placeholder->setAccent([](const ThemeColors &c) { return c.onBrand; }, IconBadge::Fill::tinted, 0.16);
  placeholder->setCornerRadius(kRadius);
  placeholder->setIconName(QStringLiteral("school"), 26);
  placeholder->setMarkColor([](const ThemeColors &c) { return c.onBrand; });
  return placeholder;
}

QString blockedUsersTitle() {
  const auto blocked = TeacherModerationService::myBlockedUsersNotifier().value().size();
  return blocked == 0 ? QStringLiteral(u"قائمة المحظورين") : QStringLiteral(u"قائمة المحظورين (%1)").arg(blocked);
}

QPushButton *rowButton(const QString &text, std::function<void()> action) {
  auto *button = new QPushButton(text);
  button->setObjectName(QStringLiteral("accountEntryButton"));
  QObject::connect(button, &QPushButton::clicked, button, std::move(action));
  return button;
}

QCoro::Task<> studentSignIn(QPointer<QWidget> page) {
  if (page) co_await StudentLoginSheet::show(page);
}

QCoro::Task<> teacherSignIn(QPointer<QWidget> page) {
  if (page) co_await TeacherLoginSheet::show(page);
}

// What this device recorded of the student's reading, downloads and quizzes.
void openActivityDashboard() { ShellScreenOpeners::openParentActivityDashboardPage(); }

// The grade chosen is the student's too: their profile (and a cloud account's document) keeps
// the same grade as the preference, so the page never shows two. The shell builds its tabs again
// on the new grade, so this page is gone by then; the student's grade is moved all the same.
QCoro::Task<> changeGrade(QPointer<QWidget> page) {
  if (!page) co_return;
  co_await GradePickerSheet::pick(page);
  if (const auto grade = GradePreferenceService::currentGradeNotifier().value())
    co_await StudentAuthService::updateStudentGrade(*grade);
}

void clearPreviewCache(const QPointer<QWidget> &page) {
  QDir previews(PdfFetcher::previewCacheFolder());
  if (previews.exists() && !previews.removeRecursively()) return;
  if (page) SnackBar::show(QStringLiteral(u"تم مسح ملفات المعاينة المؤقتة بنجاح"), SnackBarKind::success, 4000);
}

void setTheme(ThemeMode mode) {
  ThemeModeController::themeModeNotifier().set(mode);
  shell_preferences::themeMode.set(ThemeModeController::name(mode));
}

QString shareText() {
  return QStringLiteral(
             u"تطبيق «Tarnavelo» (تارنافيلو) التعليمي المجاني\nمذكرات، اختبارات إلكترونية، وحجز معلمين لجميع الصفوف الدراسية:\n") +
         app_identity::storePageUrl().toString();
}

QCoro::Task<> shareApp() { co_await AppFilesChannel::shareText(shareText()); }

}  // namespace

void AccountTabPage::setStudentAccountActions(StudentAccountActions actions) { studentActions() = std::move(actions); }

AccountTabPage::AccountTabPage(bool teacherNav, LibraryShell *shell, QWidget *parent)
    : QWidget(parent), teacherNav_(teacherNav), shell_(shell) {
  setObjectName(QStringLiteral("accountTabPage"));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("accountScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  layout->addWidget(scroll_);
  rebuild();
  for (auto *notifier :
       {TeacherAuthService::currentProfileNotifier().notifier(),
        GradePreferenceService::currentGradeNotifier().notifier(), UserRoleService::currentRoleNotifier().notifier(),
        StudentAuthService::currentStudentNotifier().notifier(), ThemeModeController::themeModeNotifier().notifier(),
        WordbookService::wordbookCountNotifier().notifier(), DownloadsService::downloadsCountNotifier().notifier(),
        TeacherModerationService::myBlockedUsersNotifier().notifier()})
    connect(notifier, &ObservableNotifier::changed, this, [this] { rebuild(); });
  runDetached(WordbookService::ensureInitialized());
  AppTheme::onSwitch(this, [this] { rebuild(); });
}

void AccountTabPage::rebuild() {
  const int keep = scroll_->verticalScrollBar()->value();
  // A rebuild (a switch of theme, of role, a new count) keeps each section as the user left it.
  QHash<QString, bool> opened;
  if (QWidget *shown = scroll_->widget())
    for (const CollapsibleMoreSection *section : shown->findChildren<CollapsibleMoreSection *>())
      opened.insert(section->title(), section->isExpanded());
  auto *content = new QWidget;
  list_ = new QVBoxLayout(content);
  list_->setContentsMargins(20, 16, 20, 24);
  list_->setSpacing(12);
  QPointer<QWidget> self(this);
  QPointer<LibraryShell> shell = shell_;
  const bool teacher = isTeacherRole();

  list_->addWidget(headerCard());

  const ThemeMode mode = ThemeModeController::themeModeNotifier().value();
  const QString themeLine = mode == ThemeMode::dark    ? QStringLiteral(u"الوضع الداكن")
                            : mode == ThemeMode::light ? QStringLiteral(u"الوضع الفاتح")
                                                       : QStringLiteral(u"تلقائي حسب الجهاز");
  list_->addWidget(new CollapsibleMoreSection({themeSelector()}, QStringLiteral("light_mode"), themeLine,
                                              QStringLiteral(u"المظهر والعرض")));

  QList<QWidget *> account = teacher ? teacherBlock() : studentBlock();
  account << identityEntry();
  list_->addWidget(new CollapsibleMoreSection(account, QStringLiteral("person"),
                                              QStringLiteral(u"التبديل بين طالب / ولي أمر / معلم وحساب المعلم"),
                                              QStringLiteral(u"الحساب والهوية الدراسية"), kNavy, true));

  const bool preview = shell && shell->studentPreview();
  if (teacher) {
    QList<QWidget *> publishing{
        new MoreTile(kTeal, QStringLiteral("visibility"),
                     [shell, preview] {
                       if (shell) shell->setStudentPreview(!preview);
                     },
                     preview ? QStringLiteral(u"العودة إلى واجهة المعلم") : QStringLiteral(u"معاينة واجهة الطالب"),
                     {.subtitle = preview ? QStringLiteral(u"استعادة تبويبات المعلم واستوديو التدريس")
                                          : QStringLiteral(u"استعراض التطبيق كما يظهر للطالب")}),
        new MoreTile(kSky, QStringLiteral("share"), &ShellScreenOpeners::openTeacherPublishScreen,
                     QStringLiteral(u"انشر مذكرتك معنا"),
                     {.subtitle = QStringLiteral(u"مساهمات المعلمين ومشاركة المذكرات بعد اعتمادها")})};
    list_->addWidget(new CollapsibleMoreSection(
        publishing, QStringLiteral("person"), QStringLiteral(u"المعاينة ونشر المذكرات في المكتبة"),
        teacherNav_ ? QStringLiteral(u"واجهة المعلم والنشر") : QStringLiteral(u"المعلمون والنشر")));
  }

  const int downloads = DownloadsService::downloadsCountNotifier().value();
  const int favourites = shell ? static_cast<int>(shell->favoriteIds().size()) : 0;
  QList<QWidget *> files{new MoreTile(kNavy, QStringLiteral("download"),
                                      [shell] {
                                        if (shell) shell->openers().openDownloads();
                                      },
                                      QStringLiteral(u"مدير التحميلات والملفات المحفوظة"),
                                      {.subtitle = downloads < 1 ? QStringLiteral(u"لا توجد ملفات محمّلة بعد")
                                                                 : arabicCount(downloads, arabic_nouns::readyFile) +
                                                                       QStringLiteral(u" للقراءة بدون إنترنت")}),
                         new MoreTile(kRed, QStringLiteral("favorite"),
                                      [shell] {
                                        if (shell) shell->openLibraryFavorites();
                                      },
                                      QStringLiteral(u"المذكرات المفضلة (%1)").arg(favourites),
                                      {.subtitle = QStringLiteral(u"الوصول السريع إلى المذكرات التي حفظتها")})};
  if (!teacher)
    files << new MoreTile(kViolet, QStringLiteral("insights"), openActivityDashboard,
                          QStringLiteral(u"إحصائيات نشاطي على الهاتف"),
                          {.subtitle = QStringLiteral(u"سجل القراءة والتحميلات والاختبارات المحلية")});
  files << new MoreTile(kOrange, QStringLiteral("notifications"),
                        [] { root_screen::push(new NotificationSettingsPage); },
                        QStringLiteral(u"إعدادات الإشعارات والتنبيهات"),
                        {.subtitle = QStringLiteral(u"تخصيص الصفوف والمراحل واختبار التنبيهات")});
  files << new MoreTile(kTeal, QStringLiteral("delete"), [self] { clearPreviewCache(self); },
                        QStringLiteral(u"مسح ملفات المعاينة المؤقتة"),
                        {.subtitle = QStringLiteral(u"يحرّر المساحة المؤقتة ولا يحذف الملفات المحفوظة أوفلاين")});
  list_->addWidget(new CollapsibleMoreSection(files, QStringLiteral("folder_open"),
                                              QStringLiteral(u"التحميلات، المفضلة، وتنبيهات الصفوف"),
                                              QStringLiteral(u"ملفاتي المحفوظة والإشعارات")));

  QList<QWidget *> support{
      new MoreTile(kNavy, QStringLiteral("lightbulb"),
                   [shell] {
                     if (shell) librarian_tour::open(shell);
                   },
                   QStringLiteral(u"الجولة التعريفية بالتطبيق"),
                   {.subtitle = QStringLiteral(u"تعرف على مميزات المكتبة برفقة أمين المكتبة")}),
      new MoreTile(kSky, QStringLiteral("edit"),
                   [self] {
                     if (self) runDetached(BookRequestSheet::show(self, std::nullopt));
                   },
                   QStringLiteral(u"طلب مذكرة أو كتاب غير متوفر"),
                   {.subtitle = QStringLiteral(u"أخبرنا بما تبحث عنه وسنوفره لك في المكتبة")}),
      new MoreTile(kOrange, QStringLiteral("star"), [] { runDetached(AppRatingService::openPlayStore()); },
                   QStringLiteral(u"تقييم التطبيق على متجر Google Play"),
                   {.subtitle = QStringLiteral(u"رأيك يسعدنا ويدعم استمرار التطبيق مجاناً")}),
      new MoreTile(kTeal, QStringLiteral("share"), [] { runDetached(shareApp()); },
                   QStringLiteral(u"مشاركة التطبيق مع الزملاء والأصدقاء"),
                   {.subtitle = QStringLiteral(u"انشر المكتبة في جروبات الدفعة والواتساب")}),
      new MoreTile(kNavy, QStringLiteral("verified_user"),
                   [shell] {
                     if (shell) shell->links().openPrivacyPolicy();
                   },
                   QStringLiteral(u"سياسة الخصوصية وحماية البيانات"),
                   {.subtitle = QStringLiteral(u"اطلع على كيفية حماية بياناتك وخصوصيتك داخل التطبيق")}),
      new MoreTile(kSky, QStringLiteral("info"),
                   [shell] {
                     if (shell) shell->links().showAboutDialog();
                   },
                   QStringLiteral(u"عن منصة Tarnavelo"),
                   {.subtitle = QStringLiteral(u"المرجع التعليمي الشامل لمناهج اللغة الإنجليزية")})};
  list_->addWidget(new CollapsibleMoreSection(support, QStringLiteral("forum"),
                                              QStringLiteral(u"طلب مذكرة، التقييم، المشاركة، والخصوصية"),
                                              QStringLiteral(u"الدعم والخصوصية وحول التطبيق")));

  auto *footer = new QLabel(
      bidi::rightToLeftMark(QStringLiteral(u"Tarnavelo • الإصدار ") + app_identity::shownVersion()), content);
  footer->setObjectName(QStringLiteral("accountFooter"));
  footer->setAlignment(Qt::AlignCenter);
  setStyleRole(footer, StyleRole::secondaryText);
  list_->addWidget(footer);
  list_->addStretch();

  for (CollapsibleMoreSection *section : content->findChildren<CollapsibleMoreSection *>())
    if (const auto was = opened.constFind(section->title()); was != opened.cend()) section->setExpanded(*was);
  if (QWidget *old = scroll_->takeWidget()) old->deleteLater();
  scroll_->setWidget(content);
  scroll_->verticalScrollBar()->setValue(keep);
}

QWidget *AccountTabPage::headerCard() {
  auto *card = new GradientCard(
      {[](const ThemeColors &c) { return c.brand; }, GradientCard::fixed(QColor(BrandColors::midNavy))},
      GradientCard::From::topLeft, nullptr, 18);
  card->setObjectName(QStringLiteral("accountHeaderCard"));
  auto *column = new QVBoxLayout(card);
  column->setContentsMargins(18, 16, 18, 16);
  auto *top = new QHBoxLayout;
  const bool teacher = isTeacherRole();
  top->addWidget(headerAvatar(teacher, card));
  auto *texts = new QVBoxLayout;
  QString name, line;
  const QString version = app_identity::shownVersion();
  if (teacher) {
    if (const auto &profile = TeacherAuthService::currentProfileNotifier().value()) {
      name = teacherPageName(*profile);
      if (name.isEmpty()) name = QStringLiteral(u"معلم اللغة الإنجليزية");
      name = TeachersService::formatTeacherName(name);
      if (profile->isVerified) name += QStringLiteral(u" ✔");
      line = (profile->isVerified ? QStringLiteral(u"حساب معلم موثق • الإصدار ")
                                  : QStringLiteral(u"حساب معلم • الإصدار ")) +
             version;
    } else {
      name = QStringLiteral(u"وضع المعلم");
      line = QStringLiteral(u"استوديو المعلم • الإصدار ") + version;
    }
  } else {
    const auto &student = StudentAuthService::currentStudentNotifier().value();
    name = student && !student->displayName.trimmed().isEmpty() ? student->displayName.trimmed()
                                                                : QStringLiteral(u"حساب الطالب");
    const auto &grade = GradePreferenceService::currentGradeNotifier().value();
    line = grade ? grade->gradeTitle + QStringLiteral(u" • الإصدار ") + version
                 : QStringLiteral(u"اختر صفك الدراسي لتخصيص المكتبة • ") + version;
  }
  auto *nameLabel = new QLabel(name, card);
  nameLabel->setObjectName(QStringLiteral("accountHeaderName"));
  setTextRole(nameLabel, TextRole::headline);
  auto *lineLabel = new QLabel(line, card);
  lineLabel->setObjectName(QStringLiteral("accountHeaderLine"));
  texts->addWidget(nameLabel);
  texts->addWidget(lineLabel);
  top->addLayout(texts, 1);
  column->addLayout(top);

  auto *pills = new QHBoxLayout;
  QPointer<LibraryShell> shell = shell_;
  QPointer<QWidget> self(this);
  if (teacher)
    pills->addWidget(pill(
        QStringLiteral(u"صفحتي العامة"),
        [shell] {
          if (shell) shell->openers().openCurrentTeacherPersonalProfile();
        },
        card));
  pills->addWidget(pill(
      QString::number(DownloadsService::downloadsCountNotifier().value()) + QStringLiteral(u" أوفلاين"),
      [shell] {
        if (shell) shell->openers().openDownloads();
      },
      card));
  if (!teacher)
    pills->addWidget(pill(
        arabicCount(WordbookService::wordbookCountNotifier().value(), arabic_nouns::word),
        [shell] {
          if (shell) shell->openers().openWordbookModal();
        },
        card));
  if (teacher) {
    const bool preview = shell && shell->studentPreview();
    pills->addWidget(pill(
        preview ? QStringLiteral(u"الاستوديو") : QStringLiteral(u"معاينة طالب"),
        [shell, preview] {
          if (shell) shell->setStudentPreview(!preview);
        },
        card));
  } else {
    const auto &grade = GradePreferenceService::currentGradeNotifier().value();
    pills->addWidget(pill(
        grade ? grade->shortLabel : QStringLiteral(u"اختر صفك"), [self] { runDetached(changeGrade(self)); }, card));
  }
  pills->addStretch();
  column->addLayout(pills);
  return card;
}

QWidget *AccountTabPage::themeSelector() {
  auto *chips = new ChoiceChips({QStringLiteral(u"فاتح"), QStringLiteral(u"داكن"), QStringLiteral(u"تلقائي")});
  chips->setObjectName(QStringLiteral("themeChoice"));
  const ThemeMode mode = ThemeModeController::themeModeNotifier().value();
  chips->setSelected({mode == ThemeMode::light ? 0 : mode == ThemeMode::dark ? 1 : 2});
  connect(chips, &ChoiceChips::selectionChanged, chips, [](const QList<int> &picked) {
    const int i = picked.value(0, 2);
    // Later, so the chips that were clicked are not rebuilt from under their own signal.
    QMetaObject::invokeMethod(
        qApp, [i] { setTheme(i == 0   ? ThemeMode::light
                             : i == 1 ? ThemeMode::dark
                                      : ThemeMode::system); },
        Qt::QueuedConnection);
  });
  return chips;
}

QList<QWidget *> AccountTabPage::teacherBlock() {
  QPointer<QWidget> self(this);
  const auto &profile = TeacherAuthService::currentProfileNotifier().value();
  if (!profile) {
    return {
        new MoreTile(kNavy, QStringLiteral("person"), [self] { runDetached(teacherSignIn(self)); },
                     QStringLiteral(u"تسجيل الدخول بحساب معلم"),
                     {.subtitle = QStringLiteral(u"اربط صفحتك وانشر مذكراتك وتابع التفاعلات"),
                      .trailing = rowButton(QStringLiteral(u"دخول"), [self] { runDetached(teacherSignIn(self)); })})};
  }
  QPointer<LibraryShell> shell = shell_;
  const QString pageName = teacherPageName(*profile);
  const QString status = profile->isVerified ? QStringLiteral(u"معلم موثق") : QStringLiteral(u"حساب معلم");
  return {
      new MoreTile(
          kNavy, QStringLiteral("person"), {},
          TeachersService::formatTeacherName(pageName) + (profile->isVerified ? QStringLiteral(u" ✔") : QString()),
          {.subtitle = profile->email.isEmpty() ? status : profile->email + QStringLiteral(" • ") + status,
           .trailing = rowButton(QStringLiteral(u"صفحتي"),
                                 [shell] {
                                   if (shell) shell->openers().openCurrentTeacherPersonalProfile();
                                 }),
           .leading = new TeacherAvatarWidget(profile->photoUrl, 19)}),
      new MoreTile(kViolet, QStringLiteral("close"),
                   [self] {
                     if (self) BlockedUsersSheet::show(self->window());
                   },
                   blockedUsersTitle(), {.subtitle = QStringLiteral(u"إدارة المستخدمين المحظورين من التعليق")}),
      new MoreTile(kOrange, QStringLiteral("power"),
                   [self] { runDetached(account_actions::confirmTeacherSignOut(self)); },
                   QStringLiteral(u"تسجيل الخروج من حساب المعلم"), {.titleColor = kOrange}),
      new MoreTile(kRed, QStringLiteral("delete"),
                   [self] { runDetached(account_actions::confirmTeacherDeleteAccount(self)); },
                   QStringLiteral(u"حذف الحساب نهائياً"),
                   {.subtitle = QStringLiteral(u"حذف حساب المعلم وبياناته وفقاً لسياسة الخصوصية"), .titleColor = kRed}),
  };
}

QList<QWidget *> AccountTabPage::studentBlock() {
  QPointer<QWidget> self(this);
  const auto &student = StudentAuthService::currentStudentNotifier().value();
  QString title, subtitle;
  if (!student) {
    title = QStringLiteral(u"تسجيل الدخول بحساب طالب");
    subtitle = QStringLiteral(u"سجّل دخولك واختر صفك لتخصيص التطبيق وحفظ تقدمك سحابياً");
  } else if (student->isCloudAccount) {
    title = QStringLiteral(u"حساب الطالب: ") + student->displayName;
    subtitle = student->gradeTitle + (student->email.isEmpty() ? QString() : QStringLiteral(" • ") + student->email);
  } else {
    title = QStringLiteral(u"ربط حساب الطالب بـ Google (") + student->displayName + QLatin1Char(')');
    subtitle = student->gradeTitle + QStringLiteral(u" • اربط بحساب Google لمزامنة تقدمك وحجوزاتك");
  }
  const bool cloud = student && student->isCloudAccount;
  QList<QWidget *> block{
      new MoreTile(kNavy, QStringLiteral("school"), [self] { runDetached(studentSignIn(self)); }, title,
                   {.subtitle = subtitle,
                    .trailing = rowButton(cloud ? QStringLiteral(u"تعديل") : QStringLiteral(u"دخول"),
                                          [self] { runDetached(studentSignIn(self)); })}),
      new MoreTile(kTeal, QStringLiteral("insights"), openActivityDashboard,
                   QStringLiteral(u"تقرير متابعة المستوى لولي الأمر"),
                   {.subtitle = QStringLiteral(u"ملخص نشاط الطالب، الامتحانات، والالتزام الأسبوعي")})};
  if (student) {
    block << new MoreTile(kOrange, QStringLiteral("power"),
                          [self] { runDetached(account_actions::confirmStudentSignOut(self, studentActions())); },
                          QStringLiteral(u"تسجيل الخروج من حساب الطالب"), {.titleColor = kOrange});
    block << new MoreTile(
        kRed, QStringLiteral("delete"),
        [self] { runDetached(account_actions::confirmStudentDeleteAccount(self, studentActions())); },
        QStringLiteral(u"حذف حساب الطالب نهائياً"),
        {.subtitle = QStringLiteral(u"حذف حساب الطالب وبياناته وفقاً لسياسة الخصوصية"), .titleColor = kRed});
  }
  return block;
}

QWidget *AccountTabPage::identityEntry() {
  const UserRole role = UserRoleService::currentRoleNotifier().value();
  QString title = QStringLiteral(u"هوية الحساب: ") + UserRoleService::getRoleTitle(role);
  const auto &grade = GradePreferenceService::currentGradeNotifier().value();
  if (role == UserRole::student && grade) title += QStringLiteral(" (") + grade->gradeTitle + QLatin1Char(')');
  auto openChoice = [] {
    // The role choice over the shell; finishing it brings the user back to this page.
    root_screen::push(new OnboardingRoleSelectionPage([] {
      if (Navigator *nav = Navigator::root()) nav->pop();
    }));
  };
  return new MoreTile(kSky, QStringLiteral("badge"), openChoice, title,
                      {.subtitle = QStringLiteral(u"تعديل الصف الدراسي أو التبديل بين حساب طالب وحساب معلّم"),
                       .trailing = rowButton(QStringLiteral(u"تعديل"), openChoice)});
}

#include "moc_account_tab_page.cpp"
