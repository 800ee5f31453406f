// How the app's heap treats large blocks, set once when the app's library is loaded (in the
// app and in every program built on it alike).
//
// A page picture, a PDF export and an image import each take and free blocks of several
// megabytes. By default the C library maps any block above its moving threshold afresh and
// unmaps it when freed, and gives the top of the heap back once 32 MiB of it lie free; the
// next picture then faults its memory in page by page again. On a loaded machine those faults
// made up most of a 150 dpi page picture's time. Blocks below 32 MiB now come from the heap,
// and up to 64 MiB of freed heap stay for the next picture.
#include "platform/core/heap_policy.h"

#ifdef __GLIBC__
#include <malloc.h>

namespace {

constexpr int kHeapBlocksBelow = int(heap_policy::kMappedBlockBytes);  // the C library's largest allowed threshold
constexpr int kKeptFreeHeap = 64 << 20;

const bool heapPolicySet = [] {
  mallopt(M_MMAP_THRESHOLD, kHeapBlocksBelow);
  mallopt(M_TRIM_THRESHOLD, kKeptFreeHeap);
  return true;
}();

}  // namespace
#endif
