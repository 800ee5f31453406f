#include "platform/core/typed_secret.h"

#include "platform/core/random.h"

namespace typed_secret {

namespace {
const QString kAlphabet = QStringLiteral("0123456789ABCDEFGHJKMNPQRSTVWXYZ");
}  // namespace

QString newSecret() { return secure_random::code(kLength, kAlphabet); }

QString grouped(const QString &secret) { return secret.left(kLength / 2) + QLatin1Char('-') + secret.mid(kLength / 2); }

QString read(const QString &typed) {
  QString letters;
  for (QChar c : typed) {
    if (c == QLatin1Char('-') || c.isSpace()) continue;
    if (c == QLatin1Char('O')) c = QLatin1Char('0');
    if (c == QLatin1Char('I') || c == QLatin1Char('L')) c = QLatin1Char('1');
    if (!kAlphabet.contains(c)) return {};
    letters += c;
  }
  return letters.size() == kLength ? letters : QString();
}

QString groupedPattern() { return QStringLiteral("[0-9A-HJKMNP-TV-Z]{5}-[0-9A-HJKMNP-TV-Z]{5}"); }

}  // namespace typed_secret
