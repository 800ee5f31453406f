#include "platform/cloud/change_marks.h"

#include <QRegularExpression>
#include <QSet>

#include "platform/cloud/cloud_ids.h"
#include "platform/cloud/field_value.h"

namespace change_marks {

namespace {

const QChar kSeparator = QLatin1Char('~');
bool stampsLeftOut = false;

bool isBinding(const QString &segment) {
  return segment.startsWith(QLatin1Char('{')) && segment.endsWith(QLatin1Char('}'));
}

bool matchesPattern(const QString &collectionPattern, const QString &collectionPath) {
  const QStringList pattern = collectionPattern.split(QLatin1Char('/'));
  const QStringList path = collectionPath.split(QLatin1Char('/'));
  if (pattern.size() != path.size()) return false;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    if (!isBinding(pattern[i]) && pattern[i] != path[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<QString> markOf(const QStringList &collectionPatterns, const QString &collectionPath) {
  for (const QString &pattern : collectionPatterns) {
    if (matchesPattern(pattern, collectionPath)) {
      QString id = collectionPath;
      return kCollection + QLatin1Char('/') + id.replace(QLatin1Char('/'), kSeparator);
    }
  }
  return std::nullopt;
}

QString shardId(const QString &documentId) {
  for (qsizetype i = 0; i < kShardClasses.size(); ++i) {
    static const QList<QRegularExpression> classes = [] {
      QList<QRegularExpression> made;
      for (const QString &c : kShardClasses)
        made << QRegularExpression(QRegularExpression::anchoredPattern(QStringLiteral("(?s).*") + c));
      return made;
    }();
    if (classes[i].match(documentId).hasMatch()) return QStringLiteral("s%1").arg(i);
  }
  return QStringLiteral("s%1").arg(kShardClasses.size());
}

std::optional<QString> shardOf(const QStringList &collectionPatterns, const QString &documentPath) {
  const std::optional<QString> mark = markOf(collectionPatterns, cloud_ids::parentOf(documentPath));
  if (!mark) return std::nullopt;
  return *mark + QLatin1Char('/') + kShards + QLatin1Char('/') + shardId(cloud_ids::lastSegment(documentPath));
}

bool isMark(const QString &documentPath) {
  const QStringList segments = documentPath.split(QLatin1Char('/'));
  return segments.size() == 4 && segments[0] == kCollection && segments[2] == kShards;
}

std::vector<DocumentWrite> stamps(const QStringList &collectionPatterns, const std::vector<QString> &writtenPaths) {
  std::vector<DocumentWrite> writes;
  if (stampsLeftOut) return writes;
  QSet<QString> shards;
  for (const QString &path : writtenPaths) {
    const std::optional<QString> shard = shardOf(collectionPatterns, path);
    if (!shard || shards.contains(*shard)) continue;
    shards.insert(*shard);
    DocumentWrite stamp;
    stamp.path = *shard;
    stamp.data = Json{{json::toStd(kField), FieldValue::serverTimestamp()}};
    writes.push_back(std::move(stamp));
  }
  return writes;
}

void leaveOutStampsForTesting(bool leaveOut) { stampsLeftOut = leaveOut; }

QueryDefinition newestShard(const QString &mark) {
  QueryDefinition query;
  query.collectionPath = mark + QLatin1Char('/') + kShards;
  query.collectionId = kShards;
  query.orderBy.push_back({FieldPath(kField), true});
  query.limit = 1;
  return query;
}

QString idPattern(const QString &collectionPattern) {
  QStringList parts;
  for (const QString &segment : collectionPattern.split(QLatin1Char('/'))) {
    if (isBinding(segment)) {
      parts << QStringLiteral(".+");
      continue;
    }
    // A name's letters as they are; anything else in a class of its own, so no character reads
    // as the pattern's syntax.
    QString literal;
    for (const QChar c : segment) {
      const bool plain = c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-');
      literal += plain ? QString(c) : QStringLiteral("[%1]").arg(c);
    }
    parts << literal;
  }
  return parts.join(QStringLiteral("[~]"));
}

}  // namespace change_marks
