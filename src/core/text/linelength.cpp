/*
 * Adds up line lengths across pieces, carrying the unfinished line's number and length between
 * Feed calls, and checks a line at its break or, for the last one, in Finish.
 */
#include "core/text/linelength.h"

#include "core/text/linereader.h"

namespace wirko {

std::optional<OverlongLine> FindOverlongLine(std::string_view bytes, std::size_t maxLength) {
  OverlongLineScan scan(maxLength);
  scan.Feed(bytes);
  return scan.Finish();
}

void OverlongLineScan::Feed(std::string_view piece) {
  if (found_) return;
  const char* p = piece.data();
  const char* const end = p + piece.size();
  if (pendingCr_) {  // an LF right after a CR belongs to its break
    pendingCr_ = false;
    if (p < end && *p == '\n') ++p;
  }
  for (;;) {
    const char* stop = FindLineBreak(p, end);
    length_ += static_cast<std::size_t>(stop - p);
    if (stop == end) return;  // the line goes on in the next piece
    // With a limit of 3, "abc" passes and "abcd" is recorded with length 4.
    if (length_ > maxLength_) {
      found_ = OverlongLine{line_, length_};
      return;
    }
    ++line_;
    length_ = 0;
    p = stop + 1;
    if (*stop == '\r') {
      if (p == end) {
        // The line is already counted here; the next piece can only add the LF of its break.
        pendingCr_ = true;
        return;
      }
      if (*p == '\n') ++p;
    }
  }
}

std::optional<OverlongLine> OverlongLineScan::Finish() {
  if (!found_ && length_ > maxLength_) found_ = OverlongLine{line_, length_};
  return found_;
}

}  // namespace wirko
