#include "shell/app_entry.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>

#include "platform/cloud/commit_outcome.h"
#include "platform/core/detached_task.h"
#include "platform/core/preferences.h"
#include "platform/core/workspace_files.h"
#include "platform/ui/content_direction.h"
#include "platform/ui/drag_scroll.h"
#include "platform/ui/prompt_fit.h"
#include "platform/ui/qt_translations.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/typed_length.h"
#include "platform/ui/wheel_to_page.h"
#include "services/global_snack_bar_hook.h"
#include "shell/onboarding_role_selection_page.h"
#include "platform/ui/preference_notice_bar.h"
#include "shell/screen_hand_overs.h"
#include "student_screens/cockpit_curriculum_map.h"
#include "students/student_auth_service.h"
#include "students/parent_follow_up.h"
#include "student_screens/student_login_sheet.h"
#include "booking/booking_usage.h"
#include "shell/account_tab_page.h"
#include "shell/assignment_code_entry.h"
#include "shell/app_analytics_service.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "shell/startup_sequence.h"
#include "shell/student_activity_hooks.h"
#include "shell/settings_notice_dialog.h"
#include "shell/store_notice_dialog.h"
#include "shell/unclaimed_values_question.h"
#include "shell/vespra_app.h"

namespace {
// Long enough to read a two-line sentence about the user's settings.
constexpr int kStoreNoticeMs = 8000;

QCoro::Task<> startUp(QPointer<QMainWindow> window) {
  co_await StartupSequence::run();
  if (!window) co_return;
  SnackBar::setHost(window);
  // The process-wide bar of services without a screen waits for the user when it offers an action.
  GlobalSnackBarHook::install([](const QString &message, const QString &label, SnackBarAction action) {
    SnackBar::show(message, SnackBarKind::brand, SnackBar::untilDismissed, label, std::move(action));
  });
  // A desktop without a file manager or a program for the file: the user learns where it is.
  WorkspaceFiles::setNotShownHandler(
      [](const QString &message) { SnackBar::show(message, SnackBarKind::warning, kStoreNoticeMs); });
  // A change told as maybe saved: once the client has learnt whether it was, the user reads it.
  commit_outcome::setLearnedHandler([](const QString &sentence, bool saved) {
    SnackBar::show(sentence, saved ? SnackBarKind::success : SnackBarKind::warning, kStoreNoticeMs);
  });
  ParentFollowUp::setActionRecorder([](const QString &action) { AppAnalyticsService::logParentAction(action); });
  OnboardingAccountHooks hooks;
  hooks.currentStudentName = [] {
    const auto &student = StudentAuthService::currentStudentNotifier().value();
    return student ? student->displayName : QString();
  };
  hooks.saveQuickStudentProfile = [](GradeOption grade, QString name) -> QCoro::Task<> {
    co_await StudentAuthService::saveQuickStudentProfile(grade, name);
  };
  hooks.studentGoogleSignIn = [](QString name, GradeOption grade) -> QCoro::Task<bool> {
    const auto profile = co_await StudentAuthService::signInWithGoogle(name, grade);
    co_return profile.has_value();
  };
  hooks.showStudentLoginSheet = [](QWidget *context, QString name) -> QCoro::Task<bool> {
    const bool signedIn = co_await StudentLoginSheet::show(context, true, name);
    co_return signedIn;
  };
  hooks.teacherGoogleSignIn = []() -> QCoro::Task<bool> {
    const auto profile = co_await TeacherAuthService::signInWithGoogle();
    co_return profile.has_value();
  };
  OnboardingRoleSelectionPage::setAccountHooks(hooks);
  AccountTabPage::setStudentAccountActions(
      {.signOut = [] { return StudentAuthService::signOut(); },
       .deleteAccount = [] { return StudentAuthService::deleteStudentAccount(); }});
  installScreenHandOvers();
  assignment_code_entry::install();
  installStudentActivityHooks();
  CockpitCurriculum::install(std::make_shared<CockpitCurriculumMap>());
  booking_usage::setCounter(&AppAnalyticsService::logBookingAction);
  window->setCentralWidget(new VespraApp(window));
  // The store was read during start-up; what went wrong with it then is told now, over the
  // window's content, and later over the page that read it.
  Preferences::setNoticeHandler(&preference_notice_bar::show);
  Preferences::setResolvedHandler(&preference_notice_bar::showResolved);
  // Every save that ends without a file says why on screen, whichever screen asked for it.
  WorkspaceFiles::setFailureHandler(
      [](const QString &message) { SnackBar::show(message, SnackBarKind::error, kStoreNoticeMs); });
  co_await showSettingsNotice(window);
  if (!window) co_return;
  co_await showStoreNotice(window);
  if (!window) co_return;
  askAboutUnclaimedValuesAtEachSignIn(window);
  co_await askAboutUnclaimedValues(window);
}
}  // namespace

void runApplication(QMainWindow &window, const QStringList &arguments) {
  Q_UNUSED(arguments);  // the app has no command-line options
  QApplication::setLayoutDirection(Qt::RightToLeft);
  qt_translations::installArabic(*qApp);
  content_direction::install(*qApp);
  typed_length::install(*qApp);
  wheel_to_page::install(*qApp);
  drag_scroll::install(*qApp);
  prompt_fit::install(*qApp);
  runDetached(startUp(QPointer<QMainWindow>(&window)));
}
