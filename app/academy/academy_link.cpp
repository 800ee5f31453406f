#include "academy/academy_link.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include "platform/core/bidi_text.h"
#include "platform/core/typed_link.h"
#include "platform/core/typed_secret.h"
#include "students/student_portal_code.h"
#include "teacher_groups/student_portal_link.h"

namespace academy_link {

namespace {
QString queryCode(const QUrl &url) {
  const QUrlQuery query(url);
  // A present but empty "sc" still wins over "studentCode".
  if (query.hasQueryItem(QStringLiteral("sc"))) return query.queryItemValue(QStringLiteral("sc"), QUrl::FullyDecoded);
  if (query.hasQueryItem(QStringLiteral("studentCode")))
    return query.queryItemValue(QStringLiteral("studentCode"), QUrl::FullyDecoded);
  return {};
}
}  // namespace

JoinInput parseJoinInput(const QString &input, const QString &code) {
  // A link or a teacher's code copied from a chat, without the marks nobody sees.
  const QString typed = typed_secret::pastedText(input);
  QString typedCode = code.trimmed();
  QString slug = typed;
  const QUrl url(typed, QUrl::TolerantMode);
  if (url.isValid() && (!url.scheme().isEmpty() || typed.contains(QStringLiteral("/t/")))) {
    const QString linkCode = queryCode(url).trimmed();
    if (!linkCode.isEmpty() && typedCode.isEmpty()) typedCode = linkCode;
    const QStringList segments = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    qsizetype marker = -1;
    for (qsizetype i = 0; i < segments.size(); ++i) {
      if (segments[i] == QLatin1String("t") || segments[i] == QLatin1String("app")) {
        marker = i;
        break;
      }
    }
    if (marker >= 0 && marker + 1 < segments.size()) {
      slug = segments[marker + 1];
    } else if (!segments.isEmpty()) {
      slug = segments.last();
    }
  }
  while (slug.startsWith(QLatin1Char('/'))) slug.remove(0, 1);
  while (slug.endsWith(QLatin1Char('/'))) slug.chop(1);
  return {normalizeStudentCode(typedCode), slug.trimmed()};
}

QString normalizeStudentCode(const QString &typed) { return student_portal_code::normalize(typed); }

bool isSafeSlug(const QString &slug) {
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9-]{1,%1}$").arg(kSlugMaxChars));
  return pattern.match(slug).hasMatch();
}

bool isSafeCode(const QString &code) {
  static const QRegularExpression pattern(QStringLiteral("^[A-Z0-9-]{1,%1}$").arg(kCodeMaxChars));
  return pattern.match(code).hasMatch();
}

QString appUrl(const QString &slug) { return student_portal_link::webBase() + QStringLiteral("/t/") + slug; }

std::optional<QString> missingHostNotice(const QString &link) {
  if (!student_portal_link::webBase().isEmpty()) return std::nullopt;
  return student_portal_link::missingWebHostReason() + QStringLiteral(u"، فالرابط والدعوة وبوستر QR تحمل «") +
         bidi::isolateLeftToRight(link) + QStringLiteral(u"» وحده، ولا يفتح من هاتف الطالب.");
}

QUrl safeWebLink(const QString &text) { return typed_link::web(QString(), text).url; }

}  // namespace academy_link
