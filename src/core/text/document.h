#pragma once
// A document is the list of its lines as Windows-1250 bytes, without line
// breaks, plus the kind of line break it is written with.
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

}  // namespace wirko
