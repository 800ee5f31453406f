/*
 * Turns one block into a stored JSON map and back, and lists the keys by which an actor can be
 * matched against blocks. Writing shortens the display texts and the reason but leaves keys and
 * ids whole, since those are compared and build the document id. Reading never rejects a map: a
 * missing field takes a default or stays a null string.
 */
#include "community/blocked_user_entry.h"

#include "community/community_access_rules.h"
#include "community/teacher_key.h"
#include "platform/core/clock.h"
#include "services/community_role.h"

QStringList ActorIdentity::allCandidateKeys() const {
  QStringList keys;
  auto add = [&keys](const QString &key) {
    if (!key.isEmpty() && !keys.contains(key)) keys << key;
  };
  add(actorKey);
  // With actorKey "uid_7" and actorUid "7" this builds "uid_7" again, and add drops it.
  if (!actorUid.isEmpty()) add(QStringLiteral("uid_") + actorUid);
  // The prefix goes on even though the id has its own: "dev_9" becomes "dev_dev_9", the form
  // actorKey takes when signed out.
  if (!actorDeviceId.isEmpty()) add(QStringLiteral("dev_") + actorDeviceId);
  if (!teacherKey.isEmpty()) add(QStringLiteral("tkey_") + teacherKey);
  return keys;
}

namespace {
// Keeps unknown (null) apart from empty text, so textOf reads it back as a null string.
Json nullWhenNull(const QString &value) { return value.isNull() ? Json() : Json(json::toStd(value)); }
// Any stored kind read as its text; none when absent or null.
QString textOf(const Json &map, const char *key) {
  if (!map.contains(key) || map[key].is_null()) return {};
  const Json &v = map[key];
  if (v.is_string()) return json::toQ(v.get<std::string>());
  // A stored number 42 reads as "42", true as "true".
  return json::toQ(v.dump());
}
}  // namespace

Json BlockedUserEntry::toMap() const {
  return Json{{"blockedKey", json::toStd(blockedKey)},
              {"blockedUid", nullWhenNull(blockedUid)},
              {"blockedDeviceId", nullWhenNull(blockedDeviceId)},
              {"blockedTeacherKey", nullWhenNull(blockedTeacherKey)},
              // Texts cut to what the rules take, never refused.
              {"blockedName", json::toStd(blockedName.left(kReportShortMaxChars))},
              {"blockedRole", json::toStd(blockedRole.left(kReportShortMaxChars))},
              {"reason", json::toStd(reason.left(kReportTextMaxChars))},
              {"teacherUid", json::toStd(teacherUid)},
              {"teacherKey", json::toStd(teacherKey)},
              {"teacherName", json::toStd(teacherName.left(kReportShortMaxChars))},
              {"createdAt", json::toStd(Clock::isoLocal(createdAt))}};
}

BlockedUserEntry BlockedUserEntry::fromMap(const Json &map) {
  BlockedUserEntry e;
  if (!map.is_object()) {
    e.createdAt = Clock::now();
    return e;
  }
  auto withDefault = [&map](const char *key, const QString &fallback) {
    const QString v = textOf(map, key);
    return v.isNull() ? fallback : v;
  };
  e.blockedKey = withDefault("blockedKey", QString(""));
  e.blockedUid = textOf(map, "blockedUid");
  e.blockedDeviceId = textOf(map, "blockedDeviceId");
  e.blockedTeacherKey = textOf(map, "blockedTeacherKey");
  e.blockedName = withDefault("blockedName", QStringLiteral(u"مستخدم"));
  e.blockedRole = withDefault("blockedRole", community_role::toStored(CommunityRole::student));
  e.reason = withDefault("reason", QString(""));
  e.teacherUid = withDefault("teacherUid", QString(""));
  e.teacherKey = withDefault("teacherKey", QString(""));
  e.teacherName = withDefault("teacherName", QString(""));
  const QDateTime when = QDateTime::fromString(textOf(map, "createdAt"), Qt::ISODateWithMs);
  // A missing or unreadable date becomes the time of reading, so two reads of such a map can
  // compare unequal.
  e.createdAt = when.isValid() ? when : Clock::now();
  return e;
}

QString BlockedUserEntry::docId() const {
  // The uid must come first: the teacher_blocks rules want an id that begins with the caller's uid
  // and "__". Blocking the same key again gives the same id.
  return community::sanitizeId(teacherUid) + QStringLiteral("__") + community::sanitizeId(blockedKey);
}
