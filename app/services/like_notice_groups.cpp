/*
 * Merges like notices in one pass over the list, then writes each group's count and names in a
 * second pass. The first notice met for a key supplies the group's fields, so the order of the
 * input decides which one is shown. Two tallies run per key, the likers read and the highest count
 * told, and the larger becomes the shown count.
 */
#include "services/like_notice_groups.h"

#include <QHash>

#include "platform/cloud/timestamp.h"
#include "platform/core/stored_number.h"

namespace like_notice_groups {
namespace {
// A missing, unreadable or below-one count reads as 1, so a notice adds at least one liker.
int likersOf(const Json &notice) {
  const auto count = notice.find("likesCount");
  if (count == notice.end()) return 1;
  return std::max(1, stored_number::wholePart(*count, stored_number::count).value_or(1));
}

// A notice dated by the store tells the post's (or page's) count of likers when its like was
// made, which the store bounds by the post's own counter; an older one counts its own likers.
bool toldByTheCounter(const Json &notice) {
  const auto at = notice.find("createdAt");
  return at != notice.end() && Timestamp::isTimestamp(*at);
}

// The actor's name goes first, so merging newest first puts the latest liker at the head; blank,
// repeated and non-text names are dropped.
QStringList namesOf(const Json &notice) {
  QStringList names;
  const QString actor = json::string(notice, "actorName").trimmed();
  if (!actor.isEmpty()) names << actor;
  const auto stored = notice.find("likerNames");
  if (stored == notice.end() || !stored->is_array()) return names;
  for (const Json &name : *stored) {
    const QString text = name.is_string() ? json::toQ(name.get<std::string>()).trimmed() : QString();
    if (!text.isEmpty() && !names.contains(text)) names << text;
  }
  return names;
}
}  // namespace

QString keyOf(const Json &notice) {
  const bool page = json::string(notice, "type") == QLatin1String("profile_like");
  return (page ? QStringLiteral("proflike_") : QStringLiteral("like_")) + json::string(notice, "postId");
}

QList<Group> gather(const QList<Stored> &newestFirst) {
  QList<Group> groups;
  QHash<QString, qsizetype> at;
  QHash<QString, QStringList> names;
  QHash<QString, int> likers;
  QHash<QString, int> told;
  for (const Stored &stored : newestFirst) {
    const QString key = keyOf(*stored.data);
    if (!at.contains(key)) {
      // The size before the append is the new group's position; an index stays valid as the list
      // grows, where a reference might not.
      at.insert(key, groups.size());
      groups.append({key, {}, *stored.data});
      groups.last().notice["isRead"] = true;
    }
    Group &group = groups[at.value(key)];
    group.docIds << stored.docId;
    if (!json::boolean(*stored.data, "isRead")) group.notice["isRead"] = false;
    if (toldByTheCounter(*stored.data)) {
      // A dated notice is one liker, whatever it tells: two of them telling 12 and 11 give 2
      // likers and 12 told, so 12 is shown.
      likers[key] += 1;
      told[key] = std::max(told.value(key), likersOf(*stored.data));
    } else {
      // An undated notice adds its whole count: one with 4 beside dated ones telling 3 and 2 gives
      // 4 + 1 + 1 = 6 against 3 told, so 6 is shown.
      likers[key] += likersOf(*stored.data);
    }
    for (const QString &name : namesOf(*stored.data))
      if (!names[key].contains(name)) names[key] << name;
  }
  for (Group &group : groups) {
    group.notice["likesCount"] = std::max(likers.value(group.key), told.value(group.key));
    Json list = Json::array();
    // The names stand newest first, so the cut at six drops the older ones; the count above is not
    // cut.
    for (const QString &name : names.value(group.key).mid(0, 6)) list.push_back(json::toStd(name));
    group.notice["likerNames"] = list;
  }
  return groups;
}
}  // namespace like_notice_groups
