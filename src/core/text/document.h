#pragma once
// A document is the list of its lines as Windows-1250 bytes, without line
// breaks, plus the kind of line break it is written with.
//
// The file's end is not a line. A text that ends with a line break gets an
// empty last line here, so that it is written back byte for byte (and the
// editor shows it); that line is the end of the file, not a line of data, as
// is the one empty line of the empty text. No tool is given it: the frames
// (the editor's ToolInput, wirko-cli's input) hand a tool the lines before it
// (DataLineCount) and put the end back after the tool's lines, so that a text
// that ended with a line break still ends with exactly one, and a text whose
// lines a tool removes all is empty. A range of lines that reaches the end
// stops before it. Empty lines inside the text are lines like any other.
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

// The lines of a line list that are data: all but an empty last line (the
// file's end, above).
template <typename List>
std::size_t DataLineCount(const List& lines) {
  return !lines.empty() && lines.back().empty() ? lines.size() - 1 : lines.size();
}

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
// a line into them. Its line break is ParseDocument's, its lines those of
// ParseDocument that are data: the file's end (above) is left out, and
// EndsWithLineBreak() tells whether it was there.
class DocumentView {
 public:
  explicit DocumentView(std::string bytes);
  // The views point into the object's own buffer: it stays where it is made.
  DocumentView(const DocumentView&) = delete;
  DocumentView& operator=(const DocumentView&) = delete;

  const LineViews& lines() const { return lines_; }
  LineBreak lineBreak() const { return lineBreak_; }
  // The text ended with a line break: a document made of lines() ends with
  // one after its last line.
  bool EndsWithLineBreak() const { return endsWithLineBreak_; }
  std::string_view bytes() const { return bytes_; }

  // The memory the document holds: its text buffer and its line list.
  std::size_t HeldBytes() const;

 private:
  std::string bytes_;
  LineViews lines_;
  LineBreak lineBreak_ = LineBreak::CrLf;
  bool endsWithLineBreak_ = false;
};

}  // namespace wirko
