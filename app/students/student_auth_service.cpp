#include "students/student_auth_service.h"

#include "platform/log.h"
#include "platform/preferences.h"
#include "shell/grade_preference_service.h"
#include "shell/user_role_service.h"

Observable<std::optional<StudentProfile>> &StudentAuthService::currentStudentNotifier() {
  static Observable<std::optional<StudentProfile>> current;
  return current;
}

QCoro::Task<> StudentAuthService::init() {
  const QString cached = Preferences::getString(QStringLiteral("student_profile_cache_v1"), QString());
  if (cached.isEmpty() || UserRoleService::isTeacher()) co_return;
  auto parsed = json::parse(cached);
  if (!parsed || !parsed->is_object()) {
    logging::line(QStringLiteral("StudentAuthService init error: the cached profile is unreadable"));
    co_return;
  }
  const StudentProfile profile = StudentProfile::fromJson(*parsed);
  currentStudentNotifier().set(profile);
  if (!profile.gradeId.isEmpty()) co_await GradePreferenceService::setPreferredGradeById(profile.gradeId);
}

void StudentAuthService::resetForTesting() { currentStudentNotifier().set(std::nullopt); }
