// The practice screens' two text-direction rules: whether a text reads as Arabic (its first
// Latin or Arabic letter is Arabic), and an Arabic text with each English phrase isolated so
// it keeps its own reading order, its inner spaces and closing punctuation inside.
#pragma once
#include <QString>

namespace practice_text {
bool startsWithArabic(const QString &text);
QString formatBidiArabic(const QString &text);
}  // namespace practice_text
