#pragma once
// Signs that a file is not the Windows-1250 text it is read as: NUL bytes,
// which no text file holds (a program, an image, a UTF-16 text), or bytes
// above ASCII that all form well-made UTF-8 sequences (a UTF-8 text, whose
// Polish letters show as pairs of other letters). A Windows-1250 text with
// Polish letters is practically never well-made UTF-8: "ł" is 0xB3, a
// continuation byte with no lead, and "ę" is 0xEA, a lead of three bytes
// mostly followed by ASCII.
#include <string>
#include <string_view>

namespace wirko {

struct ForeignTextSigns {
  bool nulBytes = false;
  bool utf8 = false;  // at least one sequence above ASCII, and every one well-made
};

// Fed a file in pieces of any size (a block at a time as it is read); a
// sequence may be cut between two pieces. It stops looking at what it has
// settled: once a NUL and a broken sequence are seen it does nothing more.
class ForeignTextCensus {
 public:
  void Feed(std::string_view piece);
  ForeignTextSigns Signs() const;

 private:
  bool nul_ = false;
  bool sequenceSeen_ = false;  // a well-made sequence above ASCII
  bool broken_ = false;        // a byte above ASCII that is no such sequence
  std::string cut_;            // the start of a sequence cut at the last piece's end
};

ForeignTextSigns ForeignTextSignsOf(std::string_view bytes);

}  // namespace wirko
