// Other teachers' public profiles by name and by account, kept in memory for screens that must
// answer at once.
#include <QHash>
#include <QList>
#include <QPair>

#include "teacher_accounts/teacher_auth_service.h"

namespace {

using Entry = QPair<QString, std::optional<TeacherProfile>>;

// In insertion order: the fallback walk returns the first profile filed.
QList<Entry> &publicTeacherCache() {
  static QList<Entry> cache;
  return cache;
}

Entry *find(const QString &name) {
  for (Entry &entry : publicTeacherCache()) {
    if (entry.first == name) return &entry;
  }
  return nullptr;
}

// The profiles filed, by their account, the last filing of each.
QHash<QString, TeacherProfile> &byAccount() {
  static QHash<QString, TeacherProfile> cache;
  return cache;
}

}  // namespace

std::optional<TeacherProfile> TeacherAuthService::getCachedProfileByUid(const QString &uid) {
  const auto it = byAccount().constFind(uid);
  if (uid.isEmpty() || it == byAccount().constEnd()) return std::nullopt;
  return *it;
}

std::optional<TeacherProfile> TeacherAuthService::getCachedProfileFor(const QString &name) {
  const QString key = name.trimmed();
  // A blank name names nobody; without this the walk would match a profile with no claim.
  if (key.isEmpty()) return std::nullopt;
  if (const Entry *entry = find(key)) return entry->second;
  for (const Entry &entry : publicTeacherCache()) {
    if (entry.second && (entry.second->claimedTeacherName == key || entry.second->displayName == key)) {
      return entry.second;
    }
  }
  return std::nullopt;
}

void TeacherAuthService::invalidateTeacherCache(const QString &name) {
  if (name.isEmpty()) {
    publicTeacherCache().clear();
    byAccount().clear();
    return;
  }
  const QString key = name.trimmed();
  publicTeacherCache().removeIf([&key](const Entry &entry) { return entry.first == key; });
}

void TeacherAuthService::rememberPublicProfile(const QString &name, const std::optional<TeacherProfile> &profile) {
  const QString key = name.trimmed();
  if (profile && !profile->uid.isEmpty()) byAccount().insert(profile->uid, *profile);
  if (Entry *entry = find(key)) {
    entry->second = profile;
  } else {
    publicTeacherCache().append({key, profile});
  }
}

void TeacherAuthService::refreshPublicProfileCache(const TeacherProfile &profile) {
  if (!profile.claimedTeacherName.isNull()) rememberPublicProfile(profile.claimedTeacherName, profile);
  rememberPublicProfile(profile.displayName, profile);
}

std::optional<QMap<QString, QString>> &TeacherAuthService::customPhotosCache() {
  static std::optional<QMap<QString, QString>> photos;
  return photos;
}
