#include "shell/startup_sequence.h"

#include <QDir>

#include "community/feed_local_state.h"
#include "platform/cloud/cloud_app.h"
#include "community/teacher_moderation_service.h"
#include "platform/core/detached_task.h"
#include "platform/core/log.h"
#include "shell/shell_log.h"
#include "shell/shell_preference_keys.h"
#include "shell/app_access_rules.h"
#include "shell/desktop_workspace_controller.h"
#include "services/grade_preference_service.h"
#include "shell/notification_inbox_wiring.h"
#include "shell/theme_mode.h"
#include "services/unclaimed_account_values.h"
#include "services/user_role_service.h"
#include "students/student_auth_service.h"
#include "study_tools/study_tools_service.h"
#include "teacher_accounts/teacher_auth_service.h"

namespace {
// The cloud app is built from the deployment settings; its local database keeps no cache. The
// access rules are in force before any service reads or writes. What this computer keeps for
// accounts that a replaced local store no longer has is noted before anyone signs in.
QCoro::Task<> initializeCloud() {
  installAppAccessRules();
  UnclaimedAccountValues::noteStoreOpened(Cloud::app().storeNotice());
  co_return;
}

}  // namespace

StartupSteps StartupSteps::defaults() {
  StartupSteps s;
  s.initCloud = initializeCloud;
  s.initRole = &UserRoleService::init;
  s.initGrade = &GradePreferenceService::init;
  s.startTeacherAuth = &TeacherAuthService::init;
  s.initStudentAuth = &StudentAuthService::init;
  s.backgroundInits = {&SavedPostsService::init,  &PollService::init,      &FeedCacheService::init,
                       &ReportService::init,      &startNotificationInbox, &StudyToolsService::init,
                       &PasscodePostService::init};
  s.initModeration = &TeacherModerationService::init;
  return s;
}

void StartupSequence::removeCloudDatabaseCache() {
  const QString base = qEnvironmentVariable("LOCALAPPDATA");
  if (base.isEmpty()) return;
  QDir cache(base + QStringLiteral("/firestore"));
  if (cache.exists()) cache.removeRecursively();
}

void StartupSequence::bindThemeAndSidebarPreferences() {
  auto &theme = ThemeModeController::themeModeNotifier();
  theme.set(ThemeModeController::parse(shell_preferences::themeMode.get()));
  theme.listen(QCoreApplication::instance(),
               [](ThemeMode mode) { shell_preferences::themeMode.set(ThemeModeController::name(mode)); });
  auto &collapsed = DesktopWorkspaceController::sidebarCollapsedNotifier();
  collapsed.set(shell_preferences::sidebarCollapsed.get());
  collapsed.listen(QCoreApplication::instance(), [](bool value) { shell_preferences::sidebarCollapsed.set(value); });
}

QCoro::Task<> StartupSequence::run(StartupSteps steps) {
  removeCloudDatabaseCache();
  std::exception_ptr failure;
  try {
    co_await steps.initCloud();
    co_await steps.initRole();
    co_await steps.initGrade();
    steps.startTeacherAuth();
    co_await awaitAtMost(steps.initStudentAuth(), 2000);
    for (const StartupSteps::Step &init : steps.backgroundInits) runDetached(init());
    co_await awaitAtMost(steps.initModeration(), 2000);
  } catch (...) {
    // Any failure: logged below; start-up goes on without the cloud.
    failure = std::current_exception();
  }
  if (failure) qCWarning(lcShell).noquote() << QStringLiteral("Firebase init error: ") + logging::describe(failure);
  bindThemeAndSidebarPreferences();
}
