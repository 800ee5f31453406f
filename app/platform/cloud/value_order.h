// Equality and ordering of document values across kinds, as queries use them: null < bool <
// number < timestamp < string < list < map. Integers and reals compare by value (1 == 1.0);
// strings by UTF-8 bytes, i.e. by code point; lists and maps element by element.
#pragma once
#include "platform/core/json.h"

namespace value_order {

// The rank of the value's kind in the order above.
int kindRank(const Json &value);
// Negative, zero or positive.
int compare(const Json &a, const Json &b);
inline bool equal(const Json &a, const Json &b) { return compare(a, b) == 0; }

}  // namespace value_order
