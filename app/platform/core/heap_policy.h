// What the app's heap policy (heap_policy.cpp) promises its callers.
#pragma once
#include <QtGlobal>

namespace heap_policy {
// A block of at least this many bytes is mapped apart from the heap: the pages of it never
// written take no memory, it grows without a copy, and once freed it goes back to the system at
// once instead of staying as free heap for later blocks. A text that may grow to megabytes with
// no size to go by beforehand is best written into such a block.
inline constexpr qsizetype kMappedBlockBytes = qsizetype(32) << 20;
}  // namespace heap_policy
