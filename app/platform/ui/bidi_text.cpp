/*
 * Adds invisible Unicode direction marks to text: one mark after or before it, or an isolate
 * opened and closed around it; empty text stays empty.
 */
#include "platform/ui/bidi_text.h"

namespace bidi {
QString closeEnglishTail(const QString &text) { return text.isEmpty() ? text : text + QChar(0x200E); }

QString rightToLeftLine(const QString &text) { return text.isEmpty() ? text : QChar(0x200F) + text; }

QString isolateRightToLeft(const QString &text) {
  return text.isEmpty() ? text : QChar(0x2067) + text + QChar(0x2069);
}

QString isolateLeftToRight(const QString &text) {
  return text.isEmpty() ? text : QChar(0x2066) + text + QChar(0x2069);
}
}  // namespace bidi
