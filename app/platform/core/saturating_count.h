// Counters a user or the app moves (points, uses, stars, tallies) add without ever wrapping: past
// the largest value of their type they stay at it, below the smallest at that. A count read from
// a store may already stand at the end of its range; one more must not turn it negative.
//
//   student.bonusPoints = saturating::add(student.bonusPoints, 1);
#pragma once
#include <QtNumeric>
#include <limits>
#include <type_traits>

namespace saturating {

template <typename T>
T add(T a, T b) {
  static_assert(std::is_integral_v<T>);
  T sum{};
  if (!qAddOverflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

}  // namespace saturating
