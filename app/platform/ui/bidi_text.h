// Marks that keep mixed Arabic and English labels in reading order. Qt applies the plain
// bidi rules, under which an English name that ends a right-to-left line loses its closing
// bracket to the line's start, and an Arabic phrase inside a left-to-right line scatters its
// brackets and numbers.
#pragma once
#include <QString>

namespace bidi {
// For a right-to-left label: the trailing punctuation of an English tail stays with it.
QString closeEnglishTail(const QString &text);
// A right-to-left line that begins with an English word: without the mark Qt takes the line's
// direction from that word and lays the Arabic after it out left to right.
QString rightToLeftLine(const QString &text);
// A right-to-left phrase placed inside a left-to-right line, laid out on its own.
QString isolateRightToLeft(const QString &text);
// An English phrase placed inside a right-to-left line ("1.5 Hours"), laid out on its own.
QString isolateLeftToRight(const QString &text);
}  // namespace bidi
