// Change marks: one small document per collection the app keeps a live list of, stamped with
// the store's time by every commit of a signed-in account of this app that writes into that
// collection. A live list polling the online service reads the mark (one billed read) and reads
// its whole query again only when the mark has moved, so an idle list costs one read a poll, not
// one per document it shows, and still misses no document that was added, changed or removed.
//
// An area marks the collections of its live lists beside its rules (CloudRuleSet::changeMarked);
// the marks' own rule lets any signed-in account stamp a declared mark with the request's time
// and nothing else, and anybody read one. A mark tells only that something in the collection
// changed, and when.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace change_marks {

inline const QString kCollection = QStringLiteral("change_marks");
inline const QString kField = QStringLiteral("changedAt");

// The mark of a collection path under the declared collection patterns, or none:
// "teachers_posts/p1/comments" under "teachers_posts/{post}/comments" is
// "change_marks/teachers_posts~p1~comments".
std::optional<QString> markOf(const QStringList &collectionPatterns, const QString &collectionPath);
// Whether a document path is a mark.
bool isMark(const QString &documentPath);
// The whole-match pattern of the ids of a collection pattern's marks, in the plain syntax both
// backends' rules read ("teachers_posts[~].+[~]comments").
QString idPattern(const QString &collectionPattern);

}  // namespace change_marks
