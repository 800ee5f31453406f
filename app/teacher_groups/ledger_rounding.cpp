#include "teacher_groups/ledger_rounding.h"

#include <cmath>

namespace ledger_rounding {
long long wholeHalfUp(double value) { return static_cast<long long>(std::floor(value + 0.5)); }

QString wholeText(double value) { return QString::number(wholeHalfUp(value)); }

double oneDecimal(double value) { return QString::number(value, 'f', 1).toDouble(); }
}  // namespace ledger_rounding
