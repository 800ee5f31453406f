// How much room a writing question needs for the length its title asks ("a text of ONE
// HUNDRED AND TEN (110) words", "about 150-180 words", "FOUR (4) sentences", "SIX (6) lines").
#pragma once
#include <QString>

namespace exam_writing {

// Words a pupil's handwriting fits on one ruled line across the question column.
constexpr int wordsPerLine = 12;

// The fewest ruled lines that hold the length the title asks; 0 when it asks none. A word
// range counts by its lower end, a count of sentences or lines as one line each, and when a
// title gives both lines and words, the larger need wins.
int linesForAskedLength(const QString &title);
// The lines a writing question prints: the form's count raised to the asked length's need; a
// question the form gives no lines keeps none.
int writingLinesFor(int formLines, const QString &title);

}  // namespace exam_writing
