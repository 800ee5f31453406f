// Change marks: small documents kept beside each collection the app keeps a live list of, stamped
// with the store's time in the same commit as every write into that collection. A live list
// polling the online service reads its collection's newest stamp (one billed read) and reads its
// whole query again only when that stamp has moved, so an idle list costs one read a poll, not one
// per document it shows, and still misses no document that was added, changed or removed.
//
// One collection's mark is spread over four shards, so that no one document takes every write
// into a busy collection: a write stamps the shard its document id's last character chooses
// ("teachers_posts/ab7" stamps "change_marks/teachers_posts/shards/s0"), and a reader asks for the
// newest shard of the mark, whichever it is. Four, so that a commit of hundreds of writes into one
// collection still has its rules read few documents. The rules ask every write into a marked
// collection for its shard's stamp, so no writer the rules let in is missed.
//
// An area marks the collections of its live lists beside its rules (CloudRuleSet::changeMarked);
// the shards' own rule lets anybody (a guest without an account too, where a collection takes its
// writes) stamp a shard of a declared mark with the request's time and nothing else, and read
// one. A mark tells only that something in the collection changed, and when.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/cloud/document_write.h"
#include "platform/cloud/query_definition.h"

namespace change_marks {

inline const QString kCollection = QStringLiteral("change_marks");
inline const QString kShards = QStringLiteral("shards");
inline const QString kField = QStringLiteral("changedAt");

// The mark of a collection path under the declared collection patterns, or none:
// "teachers_posts/p1/comments" under "teachers_posts/{post}/comments" is
// "change_marks/teachers_posts~p1~comments" (the parent of its shards, itself no document).
std::optional<QString> markOf(const QStringList &collectionPatterns, const QString &collectionPath);
// The classes of a document id's last character that choose the shards "s0", "s1" and "s2";
// any other last character chooses "s3". Ids are mostly letters and digits: each class holds
// about a quarter of them.
inline const QStringList kShardClasses = {QStringLiteral("[0-9a-f]"), QStringLiteral("[g-v]"),
                                          QStringLiteral("[w-zA-L]")};
// The id of the shard a write of this document id stamps.
QString shardId(const QString &documentId);
// The shard a write of this document stamps, or none outside a marked collection.
std::optional<QString> shardOf(const QStringList &collectionPatterns, const QString &documentPath);
// Whether a document path is a mark's shard.
bool isMark(const QString &documentPath);
// The stamps a commit of these written documents carries: one per shard they name, each the
// store's time.
std::vector<DocumentWrite> stamps(const QStringList &collectionPatterns, const std::vector<QString> &writtenPaths);
// Tests of the rules leave the stamps out, as a client that does not make them would.
void leaveOutStampsForTesting(bool leaveOut);
// What a reader asks of a mark: its newest shard (one document, one billed read).
QueryDefinition newestShard(const QString &mark);
// The whole-match pattern of the ids of a collection pattern's marks, in the plain syntax both
// backends' rules read ("teachers_posts[~].+[~]comments").
QString idPattern(const QString &collectionPattern);

}  // namespace change_marks
