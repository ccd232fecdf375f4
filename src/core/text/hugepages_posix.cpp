/*
 * Advises the kernel only on the whole 2 MiB blocks inside a buffer, ignoring whether the call
 * succeeds.
 */
#include "core/text/hugepages.h"

#include <sys/mman.h>

#include <cstdint>

namespace wirko {

void AdviseHugePages(void* buffer, size_t bytes) {
  constexpr uintptr_t kHugePage = 2u << 20;
  if (bytes < 4 * kHugePage) return;
  const auto start = reinterpret_cast<uintptr_t>(buffer);
  // The start rounds up and the end down, keeping neighbouring memory out.
  const uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t last = (start + bytes) & ~(kHugePage - 1);
  if (first < last) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace wirko
