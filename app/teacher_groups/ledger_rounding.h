// How ledger figures are rounded where they are shown or sent; in memory they stay unrounded.
#pragma once
#include <QString>

namespace ledger_rounding {
// A whole number, halves upwards (66.7 -> 67, 12.5 -> 13), as reports and cards show it; past
// the range of a long long, its nearest end.
long long wholeHalfUp(double value);
// The same as digits, however many (1e20 is "100000000000000000000").
QString wholeText(double value);
// One decimal place, by printing the value with one decimal and reading it back (66.666 -> 66.7).
double oneDecimal(double value);
}  // namespace ledger_rounding
