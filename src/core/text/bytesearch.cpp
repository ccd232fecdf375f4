/*
 * Finds the first place of a short text by testing sixteen starts at once where SSE2 is available,
 * then the remaining starts singly in the same ascending order.
 */
#include "core/text/bytesearch.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wirko {

std::size_t FindShortBytes(std::string_view bytes, std::string_view text) {
  const std::size_t m = text.size(), n = bytes.size();
  if (m == 0) return 0;
  if (n < m) return std::string_view::npos;
  const char* s = bytes.data();
  const char* t = text.data();
  if (m == 1) {
    const void* at = std::memchr(s, t[0], n);
    return at ? static_cast<std::size_t>(static_cast<const char*>(at) - s) : std::string_view::npos;
  }
  const std::size_t lastStart = n - m;
  std::size_t i = 0;
#if defined(__SSE2__)
  // Sixteen starts at a time: only those where the first and the last
  // byte of the text stand are compared whole.
  const __m128i first = _mm_set1_epi8(t[0]), last = _mm_set1_epi8(t[m - 1]);
  // The block's last tail byte, i + m + 14, stays within the bytes. With n = 20 and m = 3,
  // lastStart is 17: one block takes starts 0..15, the loop below 16 and 17.
  for (; i + 16 <= lastStart + 1; i += 16) {
    const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + m - 1));
    auto candidates = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_and_si128(_mm_cmpeq_epi8(heads, first), _mm_cmpeq_epi8(tails, last))));
    // The lowest set bit is the earliest start, so the first full match is the answer; each step
    // clears that bit.
    for (; candidates != 0; candidates &= candidates - 1) {
      const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(candidates));
      if (m == 2 || std::memcmp(s + at + 1, t + 1, m - 2) == 0) return at;
    }
  }
#endif
  for (; i <= lastStart; ++i)
    if (s[i] == t[0] && std::memcmp(s + i + 1, t + 1, m - 1) == 0) return i;
  return std::string_view::npos;
}

}  // namespace wirko
