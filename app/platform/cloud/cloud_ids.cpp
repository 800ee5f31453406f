/*
 * Checks ids and slash-joined paths and gives back a reason text, empty when they pass; whole
 * paths go segment by segment through the same id check, so a rule added there covers both.
 */
#include "platform/cloud/cloud_ids.h"

#include "platform/core/random.h"

namespace cloud_ids {

QString idProblem(const QString &id) {
  if (id.isEmpty()) return QStringLiteral("an id must not be empty");
  if (id.contains(QLatin1Char('/'))) return QStringLiteral("an id must not contain \"/\": ") + id;
  if (id == QLatin1String(".") || id == QLatin1String("..")) return QStringLiteral("an id must not be \".\" or \"..\"");
  // Counts UTF-8 bytes, not characters: 800 two-byte letters make 1600 bytes and are refused.
  if (id.toUtf8().size() > kMaxIdBytes) return QStringLiteral("an id must not be longer than 1500 bytes");
  return {};
}

QStringList splitPath(const QString &path, QString *problem) {
  // split keeps empty parts, so a leading, trailing or doubled "/" gives an empty segment and the
  // path is refused.
  QStringList segments = path.split(QLatin1Char('/'));
  for (const QString &segment : segments) {
    const QString reason = idProblem(segment);
    if (!reason.isEmpty()) {
      *problem = reason + QStringLiteral(" (path \"") + path.left(200) + QStringLiteral("\")");
      return {};
    }
  }
  problem->clear();
  return segments;
}

QString objectPathProblem(const QString &path) {
  if (path.contains(QLatin1Char('\\')) || path.contains(QLatin1Char(':')) || path.contains(QChar(0))) {
    return QStringLiteral("an object path must not contain \"\\\", \":\" or NUL: ") + path.left(200);
  }
  QString problem;
  splitPath(path, &problem);
  return problem;
}

QString autoId() {
  return secure_random::code(20, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"));
}

// Without a "/" there is no parent and this is empty, while lastSegment gives the whole path.
QString parentOf(const QString &path) { return path.section(QLatin1Char('/'), 0, -2); }

QString lastSegment(const QString &path) { return path.section(QLatin1Char('/'), -1); }

}  // namespace cloud_ids
