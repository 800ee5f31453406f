#include "students/student_auth_service.h"

#include "platform/core/clock.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_error.h"
#include "students/students_log.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "students/students_preference_keys.h"
#include "services/grade_preference_service.h"
#include "services/user_role_service.h"
#include "students/student_documents.h"

namespace {

void saveLocalCache(const StudentProfile &profile) {
  students_preferences::profileCache.set(json::dumpText(profile.toMap()));
}

void clearLocalCache() { students_preferences::profileCache.remove(); }

QCoro::Task<> applyGradeToApp(QString gradeId) {
  for (const GradeOption &option : allGradeOptions()) {
    if (option.gradeId == gradeId) {
      co_await GradePreferenceService::setGrade(option);
      co_return;
    }
  }
}

QString blankToOld(const QString &given, const QString &old) {
  const QString trimmed = given.trimmed();
  return trimmed.isEmpty() ? old : trimmed;
}

// Best effort: the local profile is already saved, the cloud copy follows when it can.
QCoro::Task<> mergeIntoOwnDocument(Json fields, QString operation) {
  const auto user = Cloud::auth().signedInUser();
  if (!user) co_return;
  try {
    co_await student_documents::of(user->uid).set(fields, SetOptions::withMerge());
  } catch (const std::exception &e) {
    qCWarning(lcStudents).noquote() << QStringLiteral("StudentAuthService ") + operation + QStringLiteral(" notice: ") +
                                           QString::fromUtf8(e.what());
  }
}
}  // namespace

Observable<std::optional<StudentProfile>> &StudentAuthService::currentStudentNotifier() {
  static Observable<std::optional<StudentProfile>> current;
  return current;
}

void StudentAuthService::publish(std::optional<StudentProfile> profile) {
  currentStudentNotifier().set(profile);
  if (profile) {
    saveLocalCache(*profile);
  } else {
    clearLocalCache();
  }
}

bool StudentAuthService::isCloudLoggedIn() {
  const auto &profile = currentStudentNotifier().value();
  return profile && profile->isCloudAccount && Cloud::auth().signedInUser().has_value();
}

QCoro::Task<> StudentAuthService::init() {
  const preference_aside::Reader reader{
      students_preferences::profileCache.storedKey(), QStringLiteral("StudentAuthService init"),
      QStringLiteral(u"تعذرت قراءة ملف الطالب المحفوظ على هذا الجهاز؛ حُفظت نسخته جانباً كما هي ولم تُحذف.")};
  const preference_aside::JsonText cached = preference_aside::readJsonText(reader);
  const bool teacher = UserRoleService::isTeacher();
  if (cached.value || cached.keptAside) {
    const std::optional<Json> &parsed = cached.value;
    if (!parsed || !parsed->is_object()) {
      // An unreadable profile would fail again at every start: it is kept aside and the
      // student starts without one, as on a new device.
      if (!cached.keptAside) preference_aside::keepAside(reader, QStringLiteral("not a profile"));
      co_return;
    }
    if (cached.keptAside) saveLocalCache(StudentProfile::fromMap(*parsed));
    if (!teacher) {
      const StudentProfile profile = StudentProfile::fromMap(*parsed);
      currentStudentNotifier().set(profile);
      co_await applyGradeToApp(profile.gradeId);
    }
  }
  const auto user = Cloud::auth().signedInUser();
  if (teacher || !user) co_return;
  try {
    const DocumentSnapshot doc = co_await student_documents::of(user->uid).get();
    if (!doc.exists || !doc.data.is_object() || doc.data.empty()) co_return;
    const StudentProfile profile = StudentProfile::fromMap(student_documents::asAccountMap(doc.data, user->uid));
    publish(profile);
    co_await applyGradeToApp(profile.gradeId);
  } catch (const std::exception &e) {
    qCWarning(lcStudents).noquote() << QStringLiteral("StudentAuthService cloud refresh notice: ") +
                                           QString::fromUtf8(e.what());
  }
}

QCoro::Task<StudentProfile> StudentAuthService::saveQuickStudentProfile(GradeOption grade, QString name,
                                                                        QString governorate, QString parentPhone) {
  const std::optional<StudentProfile> old = currentStudentNotifier().value();
  StudentProfile profile;
  profile.uid = old && !old->uid.isEmpty() ? old->uid : QStringLiteral("local_%1").arg(Clock::nowMs());
  profile.displayName = name.trimmed().isEmpty() ? StudentProfile::defaultName() : name.trimmed();
  if (old) {
    profile.email = old->email;
    profile.photoUrl = old->photoUrl;
    profile.linkedTeacherSlug = old->linkedTeacherSlug;
    profile.linkedStudentCode = old->linkedStudentCode;
    profile.isCloudAccount = old->isCloudAccount;
    profile.createdAt = old->createdAt;
  } else {
    profile.createdAt = Clock::now();
  }
  profile.gradeId = grade.gradeId;
  profile.gradeTitle = grade.gradeTitle;
  profile.governorate = blankToOld(governorate, old ? old->governorate : QString());
  profile.parentPhone = blankToOld(parentPhone, old ? old->parentPhone : QString());
  publish(profile);
  co_await UserRoleService::completeOnboarding(UserRole::student);
  co_await GradePreferenceService::setGrade(grade);
  if (profile.isCloudAccount) co_await mergeIntoOwnDocument(profile.toMap(), QStringLiteral("quick save"));
  co_return profile;
}

QCoro::Task<> StudentAuthService::updateStudentGrade(GradeOption grade) {
  co_await GradePreferenceService::setGrade(grade);
  const auto current = currentStudentNotifier().value();
  if (!current) co_return;
  StudentProfile::Changes changes;
  changes.gradeId = grade.gradeId;
  changes.gradeTitle = grade.gradeTitle;
  const StudentProfile changed = current->copyWith(changes);
  publish(changed);
  if (!changed.isCloudAccount) co_return;
  Json fields = Json::object();
  fields["gradeId"] = json::toStd(grade.gradeId);
  fields["gradeTitle"] = json::toStd(grade.gradeTitle);
  fields["updatedAt"] = json::toStd(Clock::isoLocal(Clock::now()));
  co_await mergeIntoOwnDocument(fields, QStringLiteral("grade update"));
}

QCoro::Task<> StudentAuthService::updateLinkedTeacher(QString teacherSlug, QString studentCode) {
  const QString slug = teacherSlug.trimmed();
  const QString code = studentCode.trimmed();
  const auto current = currentStudentNotifier().value();
  if (slug.isEmpty() || code.isEmpty() || !current) co_return;
  StudentProfile::Changes changes;
  changes.linkedTeacherSlug = slug;
  changes.linkedStudentCode = code;
  const StudentProfile changed = current->copyWith(changes);
  publish(changed);
  if (!changed.isCloudAccount) co_return;
  Json fields = Json::object();
  fields["linkedTeacherSlug"] = json::toStd(slug);
  fields["linkedStudentCode"] = json::toStd(code);
  fields["updatedAt"] = json::toStd(Clock::isoLocal(Clock::now()));
  co_await mergeIntoOwnDocument(fields, QStringLiteral("link update"));
}

QCoro::Task<> StudentAuthService::signOut() {
  if (isCloudLoggedIn()) {
    try {
      co_await Cloud::auth().signOut();
    } catch (const std::exception &e) {
      qCWarning(lcStudents).noquote() << QStringLiteral("StudentAuthService sign-out notice: ") +
                                             QString::fromUtf8(e.what());
    }
  }
  publish(std::nullopt);
}

QCoro::Task<bool> StudentAuthService::deleteStudentAccount() {
  const auto current = currentStudentNotifier().value();
  const auto user = Cloud::auth().signedInUser();
  if (current && current->isCloudAccount && user) {
    try {
      co_await student_documents::of(user->uid).remove();
    } catch (const std::exception &e) {
      qCWarning(lcStudents).noquote() << QStringLiteral("StudentAuthService delete doc notice: ") +
                                             QString::fromUtf8(e.what());
    }
    try {
      co_await Cloud::auth().deleteUser();
    } catch (const CloudError &e) {
      qCWarning(lcStudents).noquote() << "StudentAuthService.deleteUser error:" << e.text();
      if (e.code() != QStringLiteral("requires-recent-login")) co_return false;
    } catch (const std::exception &e) {
      qCWarning(lcStudents).noquote() << QStringLiteral("StudentAuthService deleteUser error: ") +
                                             QString::fromUtf8(e.what());
      co_return false;
    }
  }
  publish(std::nullopt);
  co_return true;
}

void StudentAuthService::resetForTesting() { currentStudentNotifier().set(std::nullopt); }
