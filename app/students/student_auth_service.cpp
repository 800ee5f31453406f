#include "students/student_auth_service.h"

#include "platform/cloud/cloud_app.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "shell/services/grade_preference_service.h"
#include "shell/services/user_role_service.h"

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
  co_await refreshFromCloud();
}

QCoro::Task<> StudentAuthService::refreshFromCloud() {
  const auto user = Cloud::auth().currentUser();
  if (!user || UserRoleService::isTeacher()) co_return;
  try {
    const DocumentSnapshot doc = co_await Cloud::documents().doc(QStringLiteral("students/") + user->uid).get();
    if (!doc.exists) co_return;
    Json data = doc.data;
    data["uid"] = json::toStd(user->uid);
    data["isCloudAccount"] = true;
    const StudentProfile profile = StudentProfile::fromJson(data);
    currentStudentNotifier().set(profile);
    Preferences::setString(QStringLiteral("student_profile_cache_v1"), json::dumpText(profile.toJson()));
    if (!profile.gradeId.isEmpty()) co_await GradePreferenceService::setPreferredGradeById(profile.gradeId);
  } catch (const std::exception &e) {
    logging::line(QStringLiteral("StudentAuthService cloud refresh notice: ") + QString::fromUtf8(e.what()));
  }
}

QCoro::Task<StudentProfile> StudentAuthService::saveQuickStudentProfile(GradeOption grade, QString name,
                                                                         QString governorate, QString parentPhone) {
  StudentProfile profile = currentStudentNotifier().value().value_or(StudentProfile{});
  if (profile.uid.isEmpty()) profile.uid = QStringLiteral("local_%1").arg(Clock::nowMs());
  profile.displayName = name.trimmed().isEmpty() ? QStringLiteral(u"طالب Tarnavelo") : name.trimmed();
  profile.gradeId = grade.gradeId;
  profile.gradeTitle = grade.gradeTitle;
  if (!governorate.isEmpty()) profile.governorate = governorate;
  if (!parentPhone.isEmpty()) profile.parentPhone = parentPhone;
  const QString now = Clock::isoLocal(Clock::now());
  if (profile.createdAt.isEmpty()) profile.createdAt = now;
  profile.updatedAt = now;
  currentStudentNotifier().set(profile);
  Preferences::setString(QStringLiteral("student_profile_cache_v1"), json::dumpText(profile.toJson()));
  co_await UserRoleService::completeOnboarding(QStringLiteral("student"));
  co_await GradePreferenceService::setGrade(grade);
  const auto user = Cloud::auth().currentUser();
  if (profile.isCloudAccount && user && user->uid == profile.uid) {
    try {
      co_await Cloud::documents().doc(QStringLiteral("students/") + user->uid).set(profile.toJson(), SetOptions::withMerge());
    } catch (const std::exception &e) {
      logging::line(QStringLiteral("StudentAuthService saveQuickStudentProfile error: ") + QString::fromUtf8(e.what()));
    }
  }
  co_return profile;
}

void StudentAuthService::resetForTesting() { currentStudentNotifier().set(std::nullopt); }
