#pragma once
// Heap set-up of wirko-cli for large documents.
#include <cstddef>

namespace wirko::cli {

// A document of a million lines is a million small allocations: backed by
// huge pages, page faults and TLB misses cost about a fifth less of the whole
// run. Grows the heap once by about `bytes` and asks the kernel for huge pages
// on it (where transparent huge pages are left to the program's choice).
// Only address space is reserved; memory is used as the heap fills. Does
// nothing when the space cannot be had.
void PrepareHeapFor(std::size_t bytes);

}  // namespace wirko::cli
