// The likes of one post, or of one teacher's page, reach the inbox as one notice per liker
// (each written once, in its liker's own name). The inbox shows them as one notice, worded with
// the latest likers: "أُعجب X بمنشورك", "أُعجب X وY بمنشورك", "أُعجب X و(n−1) آخرون بمنشورك".
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/core/json.h"

namespace like_notice_groups {
// "like_" or "proflike_" and the post's id: one key per liked post or page, which a grouped
// notice an older version stored under that very id shares.
QString keyOf(const Json &notice);

struct Group {
  QString key;
  QStringList docIds;  // newest first
  Json notice;         // the newest liker's fields, the likers' count and names, read only when all are
};
struct Stored {
  QString docId;
  const Json *data;
};
// The like notices gathered per key; `newestFirst` holds like notices only, newest first. The
// likers' count is the most a notice told (the post's own count when that like was made), and
// never fewer than the likers read; a grouped notice an older version stored counts all the
// likers it names.
QList<Group> gather(const QList<Stored> &newestFirst);
}  // namespace like_notice_groups
