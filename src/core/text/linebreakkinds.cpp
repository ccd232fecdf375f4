#include "core/text/linebreakkinds.h"

#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/text/linereader.h"

namespace wirko {

namespace {

#if defined(__SSE2__)
// Bit i set where byte i of the sixteen at p is `c`.
inline unsigned MaskOf(const char* p, char c) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
}
#endif

}  // namespace

void LineBreakCensus::Feed(std::string_view piece) {
  const char* const start = piece.data();
  const char* p = start;
  const char* const end = p + piece.size();
  if (pendingCr_ && p < end) {
    pendingCr_ = false;
    if (*p == '\n') {
      kinds_.crLf = true;
      ++p;
    } else {
      kinds_.cr = true;
    }
  }
  auto all = [this] { return kinds_.crLf && kinds_.lf && kinds_.cr; };
#if defined(__SSE2__)
  // Sixteen bytes at a time, the kind of every break read off the masks of
  // CR and LF: a CR followed by an LF is one CR LF, any other CR or LF a
  // break of its own. The byte after the sixteen must be readable.
  for (; end - p > 16 && !all(); p += 16) {
    const unsigned cr = MaskOf(p, '\r'), lf = MaskOf(p, '\n');
    if ((cr | lf) == 0) continue;
    const unsigned crBefore = ((cr << 1) | (p > start && p[-1] == '\r' ? 1u : 0u)) & 0xFFFFu;
    const unsigned lfAfter = (lf >> 1) | (p[16] == '\n' ? 0x8000u : 0u);
    if (cr & lfAfter) kinds_.crLf = true;
    if (cr & ~lfAfter) kinds_.cr = true;
    if (lf & ~crBefore) kinds_.lf = true;
  }
  // The LF of a CR LF whose CR ended the last sixteen.
  if (p > start && p < end && p[-1] == '\r' && *p == '\n') ++p;
#endif
  while (!all()) {
    const char* at = FindLineBreak(p, end);
    if (at == end) return;
    if (*at == '\n') {
      kinds_.lf = true;
      p = at + 1;
    } else if (at + 1 == end) {
      pendingCr_ = true;  // whether an LF follows is in the next piece
      return;
    } else if (at[1] == '\n') {
      kinds_.crLf = true;
      p = at + 2;
    } else {
      kinds_.cr = true;
      p = at + 1;
    }
  }
}

LineBreakKinds LineBreakCensus::Kinds() const {
  LineBreakKinds kinds = kinds_;
  if (pendingCr_) kinds.cr = true;
  return kinds;
}

LineBreakKinds LineBreakKindsOf(std::string_view bytes) {
  LineBreakCensus census;
  census.Feed(bytes);
  return census.Kinds();
}

std::string_view LineBreakName(LineBreak kind) {
  switch (kind) {
    case LineBreak::Lf: return "LF";
    case LineBreak::Cr: return "CR";
    default: return "CR LF";
  }
}

std::string LineBreakKindNames(const LineBreakKinds& kinds) {
  std::vector<std::string_view> names;
  if (kinds.crLf) names.push_back(LineBreakName(LineBreak::CrLf));
  if (kinds.lf) names.push_back(LineBreakName(LineBreak::Lf));
  if (kinds.cr) names.push_back(LineBreakName(LineBreak::Cr));
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " i " : ", ";
    text += names[i];
  }
  return text;
}

}  // namespace wirko
