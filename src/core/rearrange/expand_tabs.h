#pragma once
// Tabulators to spaces: every tabulator becomes the spaces up to the next tab
// stop, stops standing at the 0-based columns 0, T, 2T, ... of the line as
// converted so far. The editor's tab width T is 14.
#include <string_view>

#include "core/text/document.h"
#include "core/text/textsink.h"

namespace wirko {

inline constexpr int kEditorTabWidth = 14;

struct ExpandTabsOptions {
  int tabWidth = kEditorTabWidth;
};

// One line (a line-local tool, core/text/linetool.h, written in pieces: a
// line of tabulators grows many times over).
void ExpandTabsLineInto(std::string_view line, TextSink& out, const ExpandTabsOptions& options);

// Whether the text holds a tabulator (the question after loading or pasting).
bool HasTabs(const Lines& lines);
bool HasTabs(const LineViews& lines);

}  // namespace wirko
