#include "core/text/hugepages.h"

namespace wirko {

// Large pages on Windows need a privilege ordinary users lack and memory
// reserved for them from the start: nothing to advise.
void AdviseHugePages(void*, size_t) {}

}  // namespace wirko
