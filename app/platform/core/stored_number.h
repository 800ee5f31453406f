// A number read back from a store or a document into a field of a narrower type (a count, a
// position, a mark): the number when its field holds it, else none, so that the reader keeps its
// record aside (or, for a document anybody may write, takes the field's default). It is never cut
// to fit nor wrapped: a count of 2^63 read as 2147483647 is another number, and the next save
// would store it as that; a cast of a number past the range of an int is undefined.
//
//   const std::optional<int> points = stored_number::wholePart(value, stored_number::count);
//   if (!points) ... keep the record aside, the field reads as its default
#pragma once
#include <climits>
#include <optional>

#include "platform/core/json_fwd.h"
#include "platform/core/typed_number.h"

namespace stored_number {

// Any number an int holds.
inline constexpr NumberRule anyWhole{.most = INT_MAX, .least = INT_MIN, .wholeOnly = true};
// A count: 0 and up.
inline constexpr NumberRule count{.most = INT_MAX, .wholeOnly = true};
// A place counted from 1 (a rank, a unit, a lesson).
inline constexpr NumberRule place{.most = INT_MAX, .least = 1, .wholeOnly = true};

// The integer part of the number (2.9 is 2) when `rule` holds it; none otherwise, or for a value
// that is no number. `rule` must lie within the range of an int.
std::optional<int> wholePart(double value, const NumberRule &rule);
std::optional<int> wholePart(const Json &value, const NumberRule &rule);

}  // namespace stored_number
