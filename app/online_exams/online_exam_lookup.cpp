#include "online_exams/online_exam_lookup.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include "platform/core/config.h"
#include "platform/core/typed_secret.h"

namespace {
std::optional<QString> queryValue(const QUrlQuery &query, const QString &key, const QString &alternative) {
  const QString &name = query.hasQueryItem(key) ? key : alternative;
  if (!query.hasQueryItem(name)) return std::nullopt;
  const QString value = query.queryItemValue(name, QUrl::FullyDecoded).trimmed();
  if (value.isEmpty()) return std::nullopt;
  return value;
}
}  // namespace

namespace online_exam_lookup {

QStringList makerDomains() {
  QStringList domains;
  for (const char *key : {"endpoints.webHost", "endpoints.siteHost"}) {
    const QString value = Config::value(QString::fromLatin1(key)).trimmed();
    if (value.isEmpty()) continue;
    const QString domain = QUrl::fromUserInput(value).host().toLower();
    if (!domain.isEmpty()) domains << domain;
  }
  return domains;
}

QString normalizeShareCode(const QString &text) {
  QString code = typed_secret::plainCode(text);
  code.remove(QLatin1Char(' '));
  if (code.startsWith(QLatin1String("VX-"))) {
    code = code.mid(3);
  } else if (code.startsWith(QLatin1String("VX"))) {
    code = code.mid(2);
  }
  // The short code's digits, then a secret: after the first dash, or, typed without dashes,
  // the last ten characters.
  static const QRegularExpression digits(QStringLiteral("^\\d{4,6}$"));
  const qsizetype dash = code.indexOf(QLatin1Char('-'));
  const QString number = dash >= 0 ? code.left(dash) : code.left(code.size() - typed_secret::kLength);
  const QString rest = dash >= 0 ? code.mid(dash + 1) : code.right(typed_secret::kLength);
  if (code.size() > typed_secret::kLength && digits.match(number).hasMatch()) {
    const QString secret = typed_secret::read(rest);
    if (!secret.isEmpty()) return fullShareCode(QStringLiteral("VX-") + number, secret);
  }
  return QStringLiteral("VX-") + code;
}

QString fullShareCode(const QString &shortCode, const QString &secret) {
  return shortCode + QLatin1Char('-') + typed_secret::grouped(secret);
}

QString fullShareCodePattern() { return QStringLiteral("VX-\\d{4,6}-") + typed_secret::groupedPattern(); }

bool isFullShareCode(const QString &code) {
  static const QRegularExpression full(QRegularExpression::anchoredPattern(fullShareCodePattern()));
  return full.match(code).hasMatch();
}

OnlineExamLookup parseExamLookupFromInput(const QString &input, const QStringList &makerDomains) {
  // A code typed on an Arabic keyboard carries its digits in Arabic-Indic form, and one copied
  // from a chat the marks nobody sees.
  const QString text = typed_secret::pastedText(input);
  if (text.isEmpty()) return {};
  const QUrl url(text, QUrl::StrictMode);
  const bool mentionsMaker = std::any_of(makerDomains.begin(), makerDomains.end(), [&](const QString &domain) {
    return !domain.isEmpty() && text.contains(domain, Qt::CaseInsensitive);
  });
  if ((url.isValid() && !url.scheme().isEmpty()) || mentionsMaker) {
    const QUrlQuery query(url);
    if (const auto id = queryValue(query, QStringLiteral("examId"), QStringLiteral("id"))) return {id, std::nullopt};
    if (const auto code = queryValue(query, QStringLiteral("code"), QStringLiteral("examCode")))
      return {std::nullopt, normalizeShareCode(*code)};
    const QStringList segments = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.size() >= 2 && segments[segments.size() - 2].toLower() == QLatin1String("exam")) {
      const QString last = segments.last().trimmed();
      if (last.toUpper().startsWith(QLatin1String("VX-"))) return {std::nullopt, normalizeShareCode(last)};
      return {last, std::nullopt};
    }
  }
  // A short code, or a full one with its secret (spaces or dashes between the groups).
  static const QRegularExpression codeForm(
      QStringLiteral("^(VX[-\\s]?)?\\d{4,6}([-\\s]*[0-9A-Z]{5}[-\\s]*[0-9A-Z]{5})?$"));
  if (codeForm.match(text.toUpper()).hasMatch()) return {std::nullopt, normalizeShareCode(text)};
  return {text, std::nullopt};
}

}  // namespace online_exam_lookup
