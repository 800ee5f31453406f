#include "timetable/fee_teacher_name.h"

#include "services/teacher_branding_preference_keys.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_profile.h"
#include "services/device_state_scope.h"

namespace fee_teacher_name {

QString resolve(const QString &defaultName) {
  QString stored = teacher_branding_preferences::sheetTeacherName.get().trimmed();
  if (!stored.isEmpty()) return stored;
  if (const auto &profile = TeacherAuthService::currentProfileNotifier().value()) {
    QString claimed = profile->claimedTeacherName.trimmed();
    if (!claimed.isEmpty()) return claimed;
    QString display = profile->displayName.trimmed();
    if (!display.isEmpty()) return display;
  }
  return defaultName;
}

}  // namespace fee_teacher_name
