/*
 * Cleans pasted codes in layers: pastedText normalises characters, plainCode adds upper case, and
 * read reduces the result to a bare secret. Generation and reading share one alphabet and length,
 * so a new secret, grouped or not, reads back unchanged.
 */
#include "platform/core/typed_secret.h"

#include "platform/core/latin_digits.h"
#include "platform/core/random.h"

namespace typed_secret {

namespace {
const QString kAlphabet = QStringLiteral("0123456789ABCDEFGHJKMNPQRSTVWXYZ");

constexpr char16_t kTatweel = 0x0640;
constexpr char16_t kMinusSign = 0x2212;

bool addedByCopying(QChar c) { return c.category() == QChar::Other_Format || c.unicode() == kTatweel; }

bool isDash(QChar c) { return c.category() == QChar::Punctuation_Dash || c.unicode() == kMinusSign; }
}  // namespace

QString pastedText(const QString &typed) {
  QString out;
  out.reserve(typed.size());
  for (const QChar c : typed) {
    if (addedByCopying(c)) continue;
    if (c.isSpace()) {
      out += QLatin1Char(' ');
    } else if (isDash(c)) {
      out += QLatin1Char('-');
    } else {
      out += text::latinDigit(c);
    }
  }
  return out.trimmed();
}

QString plainCode(const QString &typed) { return pastedText(typed).toUpper(); }

QString newSecret() { return secure_random::code(kLength, kAlphabet); }

QString grouped(const QString &secret) { return secret.left(kLength / 2) + QLatin1Char('-') + secret.mid(kLength / 2); }

QString read(const QString &typed) {
  QString letters;
  for (QChar c : plainCode(typed)) {
    if (c == QLatin1Char('-') || c == QLatin1Char(' ')) continue;
    // Look-alikes are replaced before the alphabet check, which would otherwise reject them. U has
    // no replacement, so it empties the result.
    if (c == QLatin1Char('O')) c = QLatin1Char('0');
    if (c == QLatin1Char('I') || c == QLatin1Char('L')) c = QLatin1Char('1');
    if (!kAlphabet.contains(c)) return {};
    letters += c;
  }
  // Nine or eleven remaining characters give an empty string, never a padded or shortened secret.
  return letters.size() == kLength ? letters : QString();
}

// The ranges skip I, L, O and U to match kAlphabet, and each 5 is half of kLength; change them
// together.
QString groupedPattern() { return QStringLiteral("[0-9A-HJKMNP-TV-Z]{5}-[0-9A-HJKMNP-TV-Z]{5}"); }

}  // namespace typed_secret
