/*
 * Picks the teacher's name for printing by trying its sources in order, each trimmed before the
 * test, so a name made of spaces counts as missing; nothing is cached, so each call sees the
 * current preference and profile.
 */
#include "worksheets/teacher_print_name.h"

#include "services/teacher_branding_preference_keys.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "services/device_state_scope.h"

namespace teacher_print_name {

QString profileName() {
  const auto &teacher = TeacherAuthService::currentProfileNotifier().value();
  if (!teacher) return {};
  const QString claimed = teacher->claimedTeacherName.trimmed();
  return claimed.isEmpty() ? teacher->displayName.trimmed() : claimed;
}

QString resolved() {
  QString stored = teacher_branding_preferences::sheetTeacherName.get().trimmed();
  if (!stored.isEmpty()) return stored;
  const QString profile = profileName();
  return profile.isEmpty() ? kDefaultName : profile;
}

}  // namespace teacher_print_name
