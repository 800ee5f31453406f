// Zero-width characters in a user's text. Most draw nothing and change nothing a reader sees, so
// they only hide: a zero-width space (U+200B), a word joiner (U+2060) or a byte-order mark inside
// a text (U+FEFF) makes "Omar" and "Om\u200Bar" look alike while they are two names, and a link
// or a number that carries one is not the one it shows. The non-joiner and the joiner (U+200C,
// U+200D) are different: in Arabic, Persian and the scripts of India they choose the shapes of
// the letters beside them ("می‌خواهم" is written with one), and between two pictures the joiner
// makes one emoji of them ("👨‍🏫"). There they stay; anywhere else they only hide.
#pragma once
#include <QString>

namespace zero_width {

// One of the zero-width characters above (a quick test before the closer look of `hides`).
bool isZeroWidth(char16_t c);

// Whether the character at `at` of `text` is a zero-width character that hides there: always for
// U+200B, U+2060 and U+FEFF; for U+200C and U+200D unless a letter of a script they shape stands
// beside them, or (for the joiner) a picture stands before it and another, or the end of the
// text, after it.
bool hides(const QString &text, qsizetype at);

}  // namespace zero_width
