#include "platform/core/arabic_search_form.h"

#include <QHash>

#include "platform/core/ecma_regex.h"
#include "platform/core/latin_digits.h"

namespace {

constexpr qsizetype kMemoCap = 4000;

QChar unified(QChar c) {
  switch (c.unicode()) {
    case 0x0623:
    case 0x0625:
    case 0x0622:
      return QChar(0x0627);  // أ إ آ -> ا
    case 0x0649:
    case 0x06CC:
      return QChar(0x064A);  // ى ی -> ي
    case 0x06A9:
      return QChar(0x0643);  // ک -> ك
    case 0x0629:
      return QChar(0x0647);  // ة -> ه
    default:
      break;
  }
  // Arabic-Indic digits only: names keyed by this form were stored with Persian digits kept.
  if (c.unicode() >= 0x0660 && c.unicode() <= 0x0669) return text::latinDigit(c);
  return c;
}

bool dropped(QChar c) { return (c.unicode() >= 0x064B && c.unicode() <= 0x065F) || c.unicode() == 0x0640; }

// ECMAScript's white space and line terminators, as its \s matches them.
bool ecmaSpace(char16_t c) {
  switch (c) {
    case u'\t':
    case u'\n':
    case 0x0B:
    case u'\f':
    case u'\r':
    case u' ':
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

// Letters whose lower case is themselves or, for A to Z, one step away: the Arabic block, the
// spaces and Latin without accents, which is what catalogue texts are made of.
bool lowersInPlace(char16_t c) { return c < 0x80 || (c >= 0x0600 && c <= 0x06FF) || ecmaSpace(c); }

// The fold of a text already in lower case, or of one whose letters all lower in place (A to Z
// lowered on the way): false, leaving `out` unfinished, when `lowerAscii` is set and a letter
// needs the general case tables.
bool foldInto(const QString &value, QString &out, bool lowerAscii) {
  QChar *to = out.data();
  const QChar *start = to;
  bool spacePending = false;
  for (QChar c : value) {
    if (lowerAscii) {
      if (!lowersInPlace(c.unicode())) return false;
      if (c.unicode() >= u'A' && c.unicode() <= u'Z') c = QChar(char16_t(c.unicode() + (u'a' - u'A')));
    }
    if (dropped(c)) continue;
    if (ecmaSpace(c.unicode())) {
      spacePending = true;
      continue;
    }
    if (spacePending && to != start) *to++ = QLatin1Char(' ');
    spacePending = false;
    *to++ = unified(c);
  }
  out.truncate(to - start);
  return true;
}

}  // namespace

namespace text {

QString ecmaTrimmed(const QString &value) {
  static const QRegularExpression edges = ecmaRegex(QStringLiteral("^\\s+|\\s+$"));
  QString out = value;
  return out.remove(edges);
}

// One pass over the text, lowering it on the way: every catalogue file is folded several times
// while a catalogue loads, and a pass per rule (lower, drop, unify, collapse, trim) cost most of
// the load. Letters past Latin and Arabic lower through the general case tables first.
QString arabicSearchFormUnmemoised(const QString &value) {
  QString out(value.size(), Qt::Uninitialized);
  if (foldInto(value, out, true)) return out;
  const QString lower = value.toLower();
  out = QString(lower.size(), Qt::Uninitialized);
  foldInto(lower, out, false);
  return out;
}

QString ecmaSpacesCollapsed(const QString &value) {
  QString out(value.size(), Qt::Uninitialized);
  QChar *to = out.data();
  const QChar *start = to;
  bool inSpace = false;
  for (const QChar c : value) {
    if (ecmaSpace(c.unicode())) {
      if (!inSpace) *to++ = QLatin1Char(' ');
      inSpace = true;
      continue;
    }
    inSpace = false;
    *to++ = c;
  }
  out.truncate(to - start);
  return out;
}

QString arabicSearchForm(const QString &value) {
  if (value.isEmpty()) return QString(0, QChar());
  // One memo per thread: catalogues are parsed and searched on worker threads too.
  thread_local QHash<QString, QString> memo;
  if (const auto hit = memo.constFind(value); hit != memo.constEnd()) return *hit;
  QString out = arabicSearchFormUnmemoised(value);
  if (memo.size() < kMemoCap) memo.insert(value, out);
  return out;
}

}  // namespace text
