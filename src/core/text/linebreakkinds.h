#pragma once
// Which kinds of line break a text holds. A document is written with one
// kind (ParseDocument's rule: CR alone if only CR occurs, LF alone if only LF
// occurs, else CR LF), so a text that holds more than one comes back with
// that one everywhere; the editor and wirko-cli say so, naming the kinds.
#include <string>
#include <string_view>

#include "core/text/document.h"

namespace wirko {

struct LineBreakKinds {
  bool crLf = false, lf = false, cr = false;

  bool Mixed() const { return int{crLf} + int{lf} + int{cr} > 1; }
  // The kind the text is written with.
  LineBreak Written() const {
    if (cr && !lf && !crLf) return LineBreak::Cr;
    if (lf && !cr && !crLf) return LineBreak::Lf;
    return LineBreak::CrLf;
  }
  void Add(const LineBreakKinds& other) {
    crLf = crLf || other.crLf;
    lf = lf || other.lf;
    cr = cr || other.cr;
  }
  // Counts the break at `end`, the byte after a line: CR (with the byte
  // after it, which must be readable), LF, or anything else after the last
  // line.
  void NoteBreakAt(const char* end) {
    if (*end == '\n')
      lf = true;
    else if (*end == '\r')
      (end[1] == '\n' ? crLf : cr) = true;
  }
  friend bool operator==(const LineBreakKinds&, const LineBreakKinds&) = default;
};

// The kinds of a text fed in pieces of any size (a file read a block at a
// time), by ParseDocument's rules; it stops looking once it has met all three.
class LineBreakCensus {
 public:
  void Feed(std::string_view piece);
  // The kinds of everything fed (a CR at the very end is a break of its own).
  LineBreakKinds Kinds() const;

 private:
  LineBreakKinds kinds_;
  bool pendingCr_ = false;  // the last piece ended with a CR
};

LineBreakKinds LineBreakKindsOf(std::string_view bytes);

// For messages: "CR LF", "LF", "CR"; and the kinds found, "CR LF i LF",
// "CR LF, LF i CR".
std::string_view LineBreakName(LineBreak kind);
std::string LineBreakKindNames(const LineBreakKinds& kinds);

}  // namespace wirko
