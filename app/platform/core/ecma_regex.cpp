#include "platform/core/ecma_regex.h"

namespace {

// ECMAScript WhiteSpace and LineTerminator, as the contents of a character class.
const QString kSpace = QStringLiteral(
    "\\t\\n\\x{0b}\\f\\r \\x{a0}\\x{1680}\\x{2000}-\\x{200a}\\x{2028}\\x{2029}\\x{202f}\\x{205f}\\x{3000}\\x{feff}");
const QString kLineEnds = QStringLiteral("\\n\\r\\x{2028}\\x{2029}");

bool isHex(QChar c) { return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f'); }

bool hexRun(const QString &p, qsizetype from, int count) {
  if (from + count > p.size()) return false;
  for (int k = 0; k < count; ++k) {
    if (!isHex(p[from + k])) return false;
  }
  return true;
}

QString literal(QChar c) { return QRegularExpression::escape(QString(c)); }

class Translator {
 public:
  Translator(const QString &pattern, bool multiline, bool dotAll)
      : p_(pattern), multiline_(multiline), dotAll_(dotAll) {}

  QString run() {
    QString out;
    while (i_ < p_.size()) {
      const QChar c = p_[i_];
      if (c == u'\\') {
        out += escape(false);
      } else if (c == u'[') {
        out += characterClass();
      } else if (c == u'.') {
        ++i_;
        out += dotAll_ ? QStringLiteral("(?s:.)") : QStringLiteral("[^%1]").arg(kLineEnds);
      } else if (c == u'^') {
        ++i_;
        out += multiline_ ? QStringLiteral("(?<![^%1])").arg(kLineEnds) : QStringLiteral("\\A");
      } else if (c == u'$') {
        ++i_;
        out += multiline_ ? QStringLiteral("(?![^%1])").arg(kLineEnds) : QStringLiteral("\\z");
      } else {
        ++i_;
        out += c;
      }
    }
    return out;
  }

 private:
  // One escape starting at the backslash. Inside a class \b is a backspace and \s, \S come
  // back as markers the class resolves.
  QString escape(bool inClass) {
    ++i_;
    if (i_ >= p_.size()) return QStringLiteral("\\\\");
    const QChar c = p_[i_++];
    switch (c.unicode()) {
      case u's':
        return inClass ? kSpace : QStringLiteral("[%1]").arg(kSpace);
      case u'S':
        return inClass ? QStringLiteral("\\S") : QStringLiteral("[^%1]").arg(kSpace);
      case u'd':
      case u'D':
      case u'w':
      case u'W':
      case u'f':
      case u'n':
      case u'r':
      case u't':
        return QString(u'\\') + c;
      case u'b':
        return inClass ? QStringLiteral("\\x{08}") : QStringLiteral("\\b");
      case u'B':
        return inClass ? QStringLiteral("B") : QStringLiteral("\\B");
      case u'v':
        return QStringLiteral("\\x{0b}");
      case u'0':
        if (i_ < p_.size() && p_[i_].isDigit()) break;
        return QStringLiteral("\\x{0}");
      case u'u':
        if (!hexRun(p_, i_, 4)) return QStringLiteral("u");
        i_ += 4;
        return QStringLiteral("\\x{%1}").arg(p_.mid(i_ - 4, 4));
      case u'x':
        if (!hexRun(p_, i_, 2)) return QStringLiteral("x");
        i_ += 2;
        return QStringLiteral("\\x{%1}").arg(p_.mid(i_ - 2, 2));
      case u'c':
        if (i_ < p_.size() && p_[i_].isLetter() && p_[i_].unicode() < 128) return QStringLiteral("\\c") + p_[i_++];
        return QStringLiteral("\\\\c");
      case u'k':
        return inClass ? QStringLiteral("k") : QStringLiteral("\\k");
      default:
        break;
    }
    if (c.isDigit()) return inClass ? literal(c) : QString(u'\\') + c;  // a back reference
    return literal(c);  // identity escape: \/, \., and letters with no meaning in ECMAScript
  }

  QString characterClass() {
    ++i_;  // '['
    bool negated = false;
    if (i_ < p_.size() && p_[i_] == u'^') {
      negated = true;
      ++i_;
    }
    QString items;
    bool nonSpace = false;
    while (i_ < p_.size() && p_[i_] != u']') {
      const QChar c = p_[i_];
      if (c == u'\\') {
        const QString item = escape(true);
        if (item == QLatin1String("\\S")) {
          nonSpace = true;
        } else {
          items += item;
        }
      } else {
        ++i_;
        items += (c == u'[' || c == u'^') ? literal(c) : QString(c);
      }
    }
    ++i_;  // ']'
    // PCRE cannot put "not a space" inside a class, so the class becomes an alternative.
    if (nonSpace) {
      if (negated) {
        return items.isEmpty() ? QStringLiteral("[%1]").arg(kSpace)
                               : QStringLiteral("(?:(?![%1])[%2])").arg(items, kSpace);
      }
      return items.isEmpty() ? QStringLiteral("[^%1]").arg(kSpace)
                             : QStringLiteral("(?:[%1]|[^%2])").arg(items, kSpace);
    }
    if (items.isEmpty()) return negated ? QStringLiteral("(?s:.)") : QStringLiteral("(?!)");
    return QStringLiteral("[%1%2]").arg(negated ? QStringLiteral("^") : QString(), items);
  }

  const QString &p_;
  const bool multiline_;
  const bool dotAll_;
  qsizetype i_ = 0;
};

}  // namespace

namespace text {

QString ecmaToPcre(const QString &pattern, bool multiline, bool dotAll) {
  return Translator(pattern, multiline, dotAll).run();
}

QRegularExpression ecmaRegex(const QString &pattern, const QString &flags) {
  QRegularExpression::PatternOptions options;
  if (flags.contains(u'i')) options |= QRegularExpression::CaseInsensitiveOption;
  return QRegularExpression(ecmaToPcre(pattern, flags.contains(u'm'), flags.contains(u's')), options);
}

}  // namespace text
