#include "platform/core/typed_link.h"

#include <QRegularExpression>

#include "platform/core/text_limits.h"

namespace typed_link {

namespace {

// What was typed, as the sentence quotes it back: a long paste only by its start.
QString quoted(const QString &typed) {
  return QStringLiteral(u"«") + text_limits::excerpt(typed, 60, 1) + QStringLiteral(u"»");
}

Reading refused(const QString &what, const QString &typed, const QString &why) {
  return {{}, QStringLiteral(u"%1 %2 %3").arg(what, quoted(typed), why)};
}

}  // namespace

bool hasScheme(const QString &typed) {
  static const QRegularExpression scheme(QStringLiteral("^\\s*[A-Za-z][A-Za-z0-9+.\\-]*:"));
  return scheme.match(typed).hasMatch();
}

Reading web(const QString &what, const QString &typed) {
  const QString text = typed.trimmed();
  if (text.isEmpty()) return {};
  if (!hasScheme(text))
    return refused(what, text, QStringLiteral(u"ليس رابطاً كاملاً؛ اكتب الرابط كاملاً يبدأ بـ https://"));
  const QUrl url(text, QUrl::StrictMode);
  if (url.scheme().toLower() != QLatin1String("https"))
    return refused(what, text, QStringLiteral(u"لا يُفتح: يُقبل هنا رابط يبدأ بـ https:// فقط."));
  if (!url.isValid() || url.host().isEmpty())
    return refused(what, text, QStringLiteral(u"ليس رابطاً صالحاً؛ انسخ الرابط كاملاً من المتصفح."));
  // "https://facebook.com@other.example" opens the other site: a user name is never taken.
  if (!url.userInfo().isEmpty())
    return refused(what, text, QStringLiteral(u"لا يُفتح: الرابط يحوي اسم مستخدم قبل اسم الموقع."));
  return {url, {}};
}

Reading webOn(const QString &what, const QString &typed, const QStringList &hosts) {
  Reading reading = web(what, typed);
  if (reading.url.isEmpty()) return reading;
  const QString host = reading.url.host().toLower();
  for (const QString &own : hosts)
    if (host == own || host.endsWith(QLatin1Char('.') + own)) return reading;
  return refused(what, typed.trimmed(),
                 QStringLiteral(u"لا يُفتح: يُقبل هنا رابط على %1 فقط.").arg(hosts.join(QStringLiteral(u" أو "))));
}

}  // namespace typed_link
