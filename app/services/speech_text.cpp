/*
 * Replaces the marks before collapsing blanks, so a mark between two spaces leaves a single space;
 * text made only of marks comes out empty.
 */
#include "services/speech_text.h"

#include <QRegularExpression>

#include "platform/core/ecma_regex.h"

namespace speech_text {
QString clean(const QString &text) {
  static const QRegularExpression marks = text::ecmaRegex(QStringLiteral(u"[✓✗•\\r\\n]"));
  static const QRegularExpression blanks = text::ecmaRegex(QStringLiteral("\\s+"));
  QString out = text;
  return out.replace(marks, QStringLiteral(" ")).replace(blanks, QStringLiteral(" ")).trimmed();
}
}  // namespace speech_text
