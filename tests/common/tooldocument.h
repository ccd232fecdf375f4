#pragma once
// A text as the tools' frames hand it over (core/text/document.h): its lines
// without the file's end, and the text that a tool's new lines make, ended
// as the original was. The model the frames' tests compare with.
#include <string>
#include <string_view>

#include "core/text/document.h"

struct ToolDocument {
  wirko::Lines lines;
  wirko::LineBreak lineBreak = wirko::LineBreak::CrLf;
  bool endsWithLineBreak = false;
};

inline ToolDocument ToolDocumentOf(std::string_view text) {
  wirko::Document doc = wirko::ParseDocument(text);
  const bool ends = doc.lines.size() > 1 && doc.lines.back().empty();
  doc.lines.resize(wirko::DataLineCount(doc.lines));
  return {std::move(doc.lines), doc.lineBreak, ends};
}

// The lines joined by the line break, and one after the last when the text
// ended with one (and a line is left).
inline std::string TextOf(const ToolDocument& document) {
  std::string text = wirko::SerializeDocument(document.lines, document.lineBreak);
  if (document.endsWithLineBreak && !document.lines.empty()) text += wirko::LineBreakBytes(document.lineBreak);
  return text;
}
