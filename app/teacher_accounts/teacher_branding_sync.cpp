// Copies the signed-in teacher's identity into the preference keys of the local tools (the
// account's own keys: another account, or nobody signed in, never finds them).
#include <exception>

#include "teacher_accounts/teacher_accounts_log.h"
#include "services/teacher_branding_preference_keys.h"
#include "teacher_accounts/teacher_auth_service.h"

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
    namespace keys = teacher_branding_preferences;
    const std::pair<const PreferenceKey<QString> *, QString> writes[] = {
        {&keys::examTeacherName, headerName}, {&keys::sheetTeacherName, teacherName},
        {&keys::publisherName, teacherName},  {&keys::prepTeacherName, teacherName},
        {&keys::examTeacherPhone, phone},     {&keys::sheetTeacherPhone, phone},
        {&keys::publisherPhone, phone},       {&keys::schoolName, school},
    };
    for (const auto &[key, value] : writes) {
      if (!value.isEmpty()) key->set(value);
    }
  } catch (const std::exception &e) {
    qCWarning(lcTeacherAccounts).noquote()
        << QStringLiteral("syncBrandingToLocalTools notice: ") + QString::fromUtf8(e.what());
  }
  co_return;
}
