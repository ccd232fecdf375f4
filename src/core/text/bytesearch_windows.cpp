#include "core/text/bytesearch.h"

#include <cstring>
#include <vector>

namespace wirko {

// The Windows C library has neither memmem nor memrchr. A longer text:
// Knuth-Morris-Pratt, jumping with memchr to the next byte that can start
// the text while nothing is matched.
std::size_t FindBytes(std::string_view bytes, std::string_view text) {
  if (text.size() <= kShortTextBytes) return FindShortBytes(bytes, text);
  const std::size_t m = text.size(), n = bytes.size();
  if (m == 0) return 0;
  if (n < m) return std::string_view::npos;
  if (m == 1) {
    const void* at = std::memchr(bytes.data(), text[0], n);
    return at ? static_cast<std::size_t>(static_cast<const char*>(at) - bytes.data()) : std::string_view::npos;
  }
  std::vector<std::size_t> fallback(m, 0);  // longest proper border of text[0..k]
  for (std::size_t k = 1, border = 0; k < m; ++k) {
    while (border > 0 && text[k] != text[border]) border = fallback[border - 1];
    if (text[k] == text[border]) ++border;
    fallback[k] = border;
  }
  std::size_t matched = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (matched == 0) {
      const void* next = std::memchr(bytes.data() + i, text[0], n - i);
      if (!next) return std::string_view::npos;
      i = static_cast<std::size_t>(static_cast<const char*>(next) - bytes.data());
    }
    while (matched > 0 && bytes[i] != text[matched]) matched = fallback[matched - 1];
    if (bytes[i] == text[matched]) ++matched;
    if (matched == m) return i + 1 - m;
  }
  return std::string_view::npos;
}

const char* FindLastByte(const char* begin, const char* end, char byte) {
  while (end != begin)
    if (*--end == byte) return end;
  return nullptr;
}

}  // namespace wirko
