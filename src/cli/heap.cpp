#include "cli/heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace wirko::cli {

void PrepareHeapFor(std::size_t bytes) {
  constexpr std::size_t kHugePage = 2u << 20;
  constexpr std::size_t kMinimum = 32u << 20;  // below this the gain is lost in start-up
  if (bytes < kMinimum) return;
  // The heap keeps what it grows by: freed memory goes back to its top, not
  // to the system, and the large first block below comes from the heap too.
  ::mallopt(M_TRIM_THRESHOLD, static_cast<int>(std::min<std::size_t>(bytes, 1u << 30)));
  ::mallopt(M_TOP_PAD, static_cast<int>(std::min<std::size_t>(bytes, 1u << 30)));
  ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
  void* block = std::malloc(16u << 20);  // makes the heap grow by the pad at once
  if (block == nullptr) return;
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  std::free(block);
  const auto end = reinterpret_cast<std::uintptr_t>(::sbrk(0));
  if (end == static_cast<std::uintptr_t>(-1)) return;
  const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (first < end) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

}  // namespace wirko::cli
