#pragma once
// Tabulators to spaces: every tabulator becomes the spaces up to the next tab
// stop, stops standing at the 0-based columns 0, T, 2T, ... of the line as
// converted so far. The editor's tab width T is 14.
#include <string>
#include <string_view>

#include "core/text/document.h"
#include "core/text/textsink.h"

namespace wirko {

inline constexpr int kEditorTabWidth = 14;

std::string ExpandTabs(std::string_view line, int tabWidth = kEditorTabWidth);
// The same written piece by piece: a line of tabulators grows many times over.
void ExpandTabs(std::string_view line, int tabWidth, TextSink& out);

// Converts every line of the document; returns whether any line changed.
bool ExpandTabs(Lines& lines, int tabWidth = kEditorTabWidth);

// The bytes of a file after loading them as a document, converting every
// line and writing the document again, exactly; a file whose line breaks are
// all of one kind is converted in a single pass over its bytes.
std::string ExpandTabsInFile(std::string_view bytes, int tabWidth = kEditorTabWidth);

// Whether the text holds a tabulator (the question after loading or pasting).
bool HasTabs(const Lines& lines);
bool HasTabs(const LineViews& lines);

}  // namespace wirko
