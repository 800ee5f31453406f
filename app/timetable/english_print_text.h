// English-only text for the documents a teacher files in English: Arabic left out and the
// print tidied, and the English names of the curriculum grades.
#pragma once
#include <QString>

namespace english_print_text {
// The text cleaned, dashes, curly quotes, "…" and "•" made plain, every run of Arabic script
// made one space, empty "()" and "[]" dropped, spaces and line breaks tidied, and leading or
// trailing dashes, bars and colons dropped; the fallback when nothing is left.
QString ensureEnglishOnly(const QString &text, const QString &fallback = {});
// "Prep 3 (3rd Year Preparatory)" for prep3 or the Arabic title of that year, and so on for
// the primary, preparatory and secondary years; any other text made English-only, with the
// fallback "English Language Grade".
QString englishGradeNameFor(const QString &gradeIdOrTitle);
}  // namespace english_print_text
