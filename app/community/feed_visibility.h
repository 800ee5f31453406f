// Which posts the feed lists for the viewer, and under which tag.
#pragma once
#include <QList>
#include <QSet>
#include <QString>

#include "platform/core/json.h"

struct FeedEntry {
  QString id;
  Json data;
};

struct FeedViewer {
  bool signedIn = false;         // any cloud account counts
  bool countsAsTeacher = false;  // a teacher profile or the teacher role
  QString preferredGradeTitle;   // empty: none chosen
};

namespace feed_visibility {
inline const QStringList &tags() {
  static const QStringList t{QStringLiteral(u"الكل"),          QStringLiteral(u"صفي الدراسي"),   QStringLiteral(u"مذكرة جديدة"),
                             QStringLiteral(u"اختبارات إلكترونية"), QStringLiteral(u"تنبيه هام"),     QStringLiteral(u"فتح باب الحجز"),
                             QStringLiteral(u"ليلة الامتحان"),   QStringLiteral(u"نصيحة للمذاكرة"), QStringLiteral(u"نقاشات المعلمين"),
                             QStringLiteral(u"للمتابعين فقط")};
  return t;
}
// Audience, sign-in and blocks in both directions (from the cached block lists).
bool isVisible(const FeedEntry &entry, const FeedViewer &viewer, const QSet<QString> &deletedIds);
bool matchesTag(const Json &post, const QString &tag, const FeedViewer &viewer);
QList<FeedEntry> filter(const QList<FeedEntry> &entries, const FeedViewer &viewer, const QSet<QString> &deletedIds,
                        const QString &tag);
}  // namespace feed_visibility
