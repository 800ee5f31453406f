/*
 * Splits exam text at newlines, keeping empty lines, and uses those empty lines to find where a
 * heading's block ends.
 */
#include "text_lines.h"

QStringList linesOf(const QString &text) { return text.split(u'\n'); }

QStringList linesUnder(const QString &text, const QString &heading) {
  const QStringList lines = linesOf(text);
  QStringList out;
  qsizetype i = 0;
  while (i < lines.size() && !lines.at(i).startsWith(heading)) ++i;
  // The first step passes the heading itself; when no heading matched, it leaves i beyond the end
  // and the result empty.
  for (++i; i < lines.size() && !lines.at(i).isEmpty(); ++i) out << lines.at(i);
  return out;
}
