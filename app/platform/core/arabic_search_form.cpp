#include "platform/core/arabic_search_form.h"

#include <QHash>

#include "platform/core/ecma_regex.h"
#include "platform/core/latin_digits.h"

namespace {

constexpr qsizetype kMemoCap = 4000;

QChar unified(QChar c) {
  switch (c.unicode()) {
    case 0x0623: case 0x0625: case 0x0622: return QChar(0x0627);  // أ إ آ -> ا
    case 0x0649: case 0x06CC: return QChar(0x064A);               // ى ی -> ي
    case 0x06A9: return QChar(0x0643);                            // ک -> ك
    case 0x0629: return QChar(0x0647);                            // ة -> ه
    default: break;
  }
  // Arabic-Indic digits only: names keyed by this form were stored with Persian digits kept.
  if (c.unicode() >= 0x0660 && c.unicode() <= 0x0669) return text::latinDigit(c);
  return c;
}

bool dropped(QChar c) { return (c.unicode() >= 0x064B && c.unicode() <= 0x065F) || c.unicode() == 0x0640; }

}  // namespace

namespace text {

QString ecmaTrimmed(const QString &value) {
  static const QRegularExpression edges = ecmaRegex(QStringLiteral("^\\s+|\\s+$"));
  QString out = value;
  return out.remove(edges);
}

QString arabicSearchFormUnmemoised(const QString &value) {
  static const QRegularExpression spaces = ecmaRegex(QStringLiteral("\\s+"));
  QString out;
  out.reserve(value.size());
  for (const QChar c : value.toLower()) {
    if (!dropped(c)) out.append(unified(c));
  }
  return ecmaTrimmed(out.replace(spaces, QStringLiteral(" ")));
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
