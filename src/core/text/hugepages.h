#pragma once
// Advice for large buffers that are filled at once.
#include <cstddef>

namespace wirko {

// Asks the system to back the buffer with huge pages, which costs fewer page
// faults to fill. Only advice: small buffers and kernels that ignore it lose
// nothing.
void AdviseHugePages(void* buffer, size_t bytes);

}  // namespace wirko
