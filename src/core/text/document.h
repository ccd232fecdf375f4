#pragma once
// A document is the list of its lines as Windows-1250 bytes, without line
// breaks, plus the kind of line break it is written with.
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wirko {

using Lines = std::vector<std::string>;

enum class LineBreak { CrLf, Lf, Cr };

struct Document {
  Lines lines{std::string()};  // a document always has at least one line
  LineBreak lineBreak = LineBreak::CrLf;
};

// Splits file bytes into lines. Lines end at CR LF, LF or CR; the break kind
// is CR when only CR occurs, LF when only LF occurs, else CR LF. A text that
// ends with a break gets an empty last line; an empty text is one empty line.
Document ParseDocument(std::string_view bytes);

// The inverse: a break after every line but the last.
std::string SerializeDocument(const Lines& lines, LineBreak lineBreak);
inline std::string SerializeDocument(const Document& doc) {
  return SerializeDocument(doc.lines, doc.lineBreak);
}

std::string_view LineBreakBytes(LineBreak lineBreak);

// The lines of a text as views into its bytes, by ParseDocument's rules: a
// line list without a copy of the text, 16 bytes a line.
using LineViews = std::vector<std::string_view>;

// A tool that takes Lines and LineViews declares its LineViews form as a
// template of this one type: a braced list of lines, which could be either,
// then keeps meaning Lines.
template <typename T>
concept LineViewList = std::same_as<T, LineViews>;

// The lines of `bytes` (which must outlive them).
LineViews SplitLineViews(std::string_view bytes);

// A read-only document for a program that reads a file once and writes its
// result as it goes: the file's bytes held once, in one buffer, and one view
// a line into them. Its lines and line break are ParseDocument's.
class DocumentView {
 public:
  explicit DocumentView(std::string bytes);
  // The views point into the object's own buffer: it stays where it is made.
  DocumentView(const DocumentView&) = delete;
  DocumentView& operator=(const DocumentView&) = delete;

  const LineViews& lines() const { return lines_; }
  LineBreak lineBreak() const { return lineBreak_; }
  std::string_view bytes() const { return bytes_; }

  // The memory the document holds: its text buffer and its line list.
  std::size_t HeldBytes() const;

 private:
  std::string bytes_;
  LineViews lines_;
  LineBreak lineBreak_ = LineBreak::CrLf;
};

}  // namespace wirko
