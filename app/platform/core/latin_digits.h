// Digits typed on an Arabic or Persian keyboard ("٩٥٥٧", "۹۵۵۷") as the Latin digits codes and
// numbers are stored with; every other character stays as it is.
#pragma once
#include <QString>

namespace text {
// The Latin digit of an Arabic-Indic (U+0660..U+0669) or Eastern Arabic-Indic (U+06F0..U+06F9)
// digit; any other character unchanged.
QChar latinDigit(QChar c);
QString latinDigits(const QString &text);
}  // namespace text
