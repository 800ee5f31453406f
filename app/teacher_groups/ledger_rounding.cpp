#include "teacher_groups/ledger_rounding.h"

#include <cmath>
#include <limits>

namespace ledger_rounding {
long long wholeHalfUp(double value) {
  const double rounded = std::floor(value + 0.5);
  // Outside the range of a long long the cast is undefined (it printed a huge fee as a negative
  // one): the nearest end of the range stands in, and no figure is taken for a missing one.
  if (std::isnan(rounded)) return 0;
  if (rounded >= 9.2e18) return std::numeric_limits<long long>::max();
  if (rounded <= -9.2e18) return std::numeric_limits<long long>::min();
  return static_cast<long long>(rounded);
}

QString wholeText(double value) {
  const double rounded = std::floor(value + 0.5);
  // Digits, however many, rather than a number wrapped to fit.
  if (!std::isfinite(rounded)) return QString::number(value);
  return QString::number(rounded, 'f', 0);
}

double oneDecimal(double value) { return QString::number(value, 'f', 1).toDouble(); }
}  // namespace ledger_rounding
