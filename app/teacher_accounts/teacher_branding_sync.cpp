// Copies the signed-in teacher's identity into the preference keys of the local tools (the
// account's own keys: another account, or nobody signed in, never finds them).
#include <exception>

#include "teacher_accounts/teacher_accounts_log.h"
#include "platform/core/preferences.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "services/device_state_scope.h"

namespace {

QString firstFilled(const QString &preferred, const QString &fallback) {
  const QString first = preferred.trimmed();
  return first.isEmpty() ? fallback.trimmed() : first;
}

}  // namespace

QCoro::Task<> TeacherAuthService::syncBrandingToLocalTools(TeacherProfile profile) {
  try {
    const QString teacherName = firstFilled(profile.claimedTeacherName, profile.displayName);
    const QString headerName = firstFilled(profile.examHeaderNameEn, teacherName);
    const QString phone = firstFilled(profile.phone, profile.whatsapp);
    const QString school = firstFilled(profile.schoolName, profile.teachingLocations);
    const std::pair<const char *, QString> writes[] = {
        {"vespra_exam_teacher_name", headerName}, {"rev_sheet_teacher_name", teacherName},
        {"saved_teacher_name", teacherName},      {"vespra_prep_teacher_name", teacherName},
        {"vespra_exam_teacher_phone", phone},     {"rev_sheet_teacher_phone", phone},
        {"saved_teacher_phone", phone},           {"vespra_exam_school_name", school},
    };
    for (const auto &[key, value] : writes) {
      if (!value.isEmpty()) Preferences::setString(DeviceStateScope::key(QString::fromLatin1(key)), value);
    }
  } catch (const std::exception &e) {
    qCWarning(lcTeacherAccounts).noquote()
        << QStringLiteral("syncBrandingToLocalTools notice: ") + QString::fromUtf8(e.what());
  }
  co_return;
}
