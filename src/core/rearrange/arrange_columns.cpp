#include "core/rearrange/arrange_columns.h"

#include <string>

namespace wirko {
namespace {

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Walks the fields of a line left to right in one pass.
class FieldScanner {
 public:
  explicit FieldScanner(std::string_view line) : line_(line) {}
  // The next field, or an empty view when there is none; `End()` is then
  // the offset just after the field.
  std::string_view Next() {
    while (pos_ < line_.size() && IsBlank(line_[pos_])) ++pos_;
    const size_t start = pos_;
    while (pos_ < line_.size() && !IsBlank(line_[pos_])) ++pos_;
    return line_.substr(start, pos_ - start);
  }
  size_t End() const { return pos_; }

 private:
  std::string_view line_;
  size_t pos_ = 0;
};

void ArrangeBySpaces(std::string_view line, int width, int count, bool alignRight, TextSink& out) {
  static const std::string kSpaces(1000, ' ');  // the widest cell's padding
  FieldScanner fields(line);
  size_t afterField = 0;  // offset just after the last field arranged
  // The padding after a left-aligned field is written only once another
  // piece follows it: trailing spaces are dropped.
  size_t pendingSpaces = 0;
  for (int j = 1;; ++j) {
    const std::string_view field = fields.Next();
    if (field.empty()) break;
    if (count > 0 && j > count) {
      // More fields than arranged: the rest of the line stays as it is.
      out.Append(std::string_view(kSpaces).substr(0, pendingSpaces));
      out.Append(line.substr(afterField));
      return;
    }
    const size_t length = field.size();
    const size_t cell = static_cast<size_t>(width) * (length / static_cast<size_t>(width) + 1);
    const size_t padding = cell - length;  // 1 to width
    if (alignRight) {
      out.Append(std::string_view(kSpaces).substr(0, padding));
      out.Append(field);
    } else {
      out.Append(std::string_view(kSpaces).substr(0, pendingSpaces));
      out.Append(field);
      pendingSpaces = padding;
    }
    afterField = fields.End();
  }
}

void ArrangeByTabs(std::string_view line, int count, TextSink& out) {
  FieldScanner fields(line);
  for (int j = 1;; ++j) {
    const std::string_view field = fields.Next();
    if (field.empty()) break;
    if (j > 1) out.Append("\t");
    out.Append(field);
    if (count > 0 && j == count) {
      out.Append("\t");
      // The line from the start of the next field, if there is one.
      std::string_view rest = line.substr(fields.End());
      const size_t next = rest.find_first_not_of(" \t");
      if (next != std::string_view::npos) out.Append(rest.substr(next));
      break;
    }
  }
}

}  // namespace

void ArrangeLineInto(std::string_view line, TextSink& out, const ArrangeOptions& options) {
  if (options.separation == ColumnSeparation::Tabs)
    ArrangeByTabs(line, options.count, out);
  else
    ArrangeBySpaces(line, options.width, options.count, options.alignRight, out);
}

}  // namespace wirko
