// What the app's heap policy (heap_policy.cpp) promises its callers.
#pragma once
#include <QtGlobal>

namespace heap_policy {
// A block of at least this many bytes is mapped apart from the heap: the pages of it never
// written take no memory, it grows without a copy, and once freed it goes back to the system at
// once instead of staying as free heap for later blocks. A text of megabytes that is replaced
// whole (a ledger at each save) is best held in such a block.
inline constexpr qsizetype kMappedBlockBytes = qsizetype(32) << 20;
}  // namespace heap_policy
