#include "core/text/linebreakkinds.h"

#include <vector>

#include "core/text/linereader.h"

namespace wirko {

void LineBreakCensus::Feed(std::string_view piece) {
  const char* p = piece.data();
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
  while (!(kinds_.crLf && kinds_.lf && kinds_.cr)) {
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
