// The device's copy of the signed-in teacher's profile: three keys per user, always together.
#include "platform/core/clock.h"
#include "teacher_accounts/teacher_accounts_log.h"
#include "platform/core/preferences.h"
#include "teacher_accounts/teacher_accounts_preference_keys.h"
#include "teacher_accounts/teacher_auth_service.h"

namespace {
QString profileKey(const QString &uid) { return teacher_accounts_preferences::cachedProfile.storedKey(uid); }
QString timeKey(const QString &uid) { return teacher_accounts_preferences::cachedProfileTime.storedKey(uid); }
QString pendingKey(const QString &uid) { return teacher_accounts_preferences::profileSyncPending.storedKey(uid); }
}  // namespace

std::optional<TeacherProfile> TeacherAuthService::loadLocalProfileCache(const QString &uid) {
  const QString text = Preferences::getString(profileKey(uid), QString());
  if (text.isEmpty()) return std::nullopt;
  const auto parsed = json::parse(text);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  try {
    return TeacherProfile::fromCacheMap(uid, *parsed);
  } catch (const std::exception &e) {
    qCWarning(lcTeacherAccounts).noquote()
        << "TeacherAuthService.loadLocalProfileCache error:" << QString::fromUtf8(e.what());
    return std::nullopt;
  }
}

void TeacherAuthService::saveLocalProfileCache(const TeacherProfile &profile, bool pendingSync) {
  Preferences::setString(profileKey(profile.uid), json::dumpText(profile.toCacheJson()));
  Preferences::setInt(timeKey(profile.uid), Clock::nowMs());
  Preferences::setBool(pendingKey(profile.uid), pendingSync);
}

void TeacherAuthService::clearLocalProfileCache(const QString &uid) {
  Preferences::remove(profileKey(uid));
  Preferences::remove(timeKey(uid));
  Preferences::remove(pendingKey(uid));
}

// Freshness is read here too, so the keys stay private to this file.
bool teacherProfileCacheIsFresh(const QString &uid) {
  if (Preferences::getBool(pendingKey(uid), false)) return false;
  return Clock::nowMs() - Preferences::getInt(timeKey(uid), 0) < TeacherAuthService::cacheTrustMs;
}
