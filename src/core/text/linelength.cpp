#include "core/text/linelength.h"

#include <algorithm>
#include <cstring>

namespace wirko {

std::optional<OverlongLine> FindOverlongLine(std::string_view bytes, std::size_t maxLength) {
  const char* const end = bytes.data() + bytes.size();
  // The next CR and the next LF at or after `from`, each searched again only
  // once it is passed: linear whatever the mix of breaks.
  auto next = [end](const char* from, char c) {
    const void* found = std::memchr(from, c, static_cast<size_t>(end - from));
    return found ? static_cast<const char*>(found) : end;
  };
  const char* start = bytes.data();
  const char* cr = next(start, '\r');
  const char* lf = next(start, '\n');
  for (std::size_t line = 1;; ++line) {
    if (cr < start) cr = next(start, '\r');
    if (lf < start) lf = next(start, '\n');
    const char* stop = std::min(cr, lf);
    if (static_cast<std::size_t>(stop - start) > maxLength)
      return OverlongLine{line, static_cast<std::size_t>(stop - start)};
    if (stop == end) return std::nullopt;
    start = stop + 1;
    if (*stop == '\r' && start < end && *start == '\n') ++start;
  }
}

}  // namespace wirko
