#include "core/rearrange/arrange_columns.h"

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

}  // namespace

std::string ArrangeBySpaces(std::string_view line, int width, int count, bool alignRight) {
  std::string out;
  FieldScanner fields(line);
  size_t afterField = 0;  // offset just after the last field arranged
  for (int j = 1;; ++j) {
    const std::string_view field = fields.Next();
    if (field.empty()) break;
    if (count > 0 && j > count) {
      // More fields than arranged: the rest of the line stays as it is.
      out.append(line.substr(afterField));
      return out;
    }
    const size_t length = field.size();
    const size_t cell = static_cast<size_t>(width) * (length / static_cast<size_t>(width) + 1);
    if (alignRight) out.append(cell - length, ' ');
    out.append(field);
    if (!alignRight) out.append(cell - length, ' ');
    afterField = fields.End();
  }
  const size_t kept = out.find_last_not_of(' ');
  out.resize(kept == std::string::npos ? 0 : kept + 1);
  return out;
}

std::string ArrangeByTabs(std::string_view line, int count) {
  std::string out;
  FieldScanner fields(line);
  for (int j = 1;; ++j) {
    const std::string_view field = fields.Next();
    if (field.empty()) break;
    if (j > 1) out.push_back('\t');
    out.append(field);
    if (count > 0 && j == count) {
      out.push_back('\t');
      // The line from the start of the next field, if there is one.
      std::string_view rest = line.substr(fields.End());
      const size_t next = rest.find_first_not_of(" \t");
      if (next != std::string_view::npos) out.append(rest.substr(next));
      break;
    }
  }
  return out;
}

void ArrangeColumns(Lines& lines, const ArrangeOptions& options) {
  for (std::string& line : lines) {
    line = options.separation == ColumnSeparation::Tabs
               ? ArrangeByTabs(line, options.count)
               : ArrangeBySpaces(line, options.width, options.count, options.alignRight);
  }
}

}  // namespace wirko
