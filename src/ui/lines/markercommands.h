#pragma once
// Marker commands and marking tools that work on the whole document, for the
// commands and the benchmarks alike.
#include "core/lines/linetools.h"

class EditorWindow;
class OpenDocument;
class ToolHost;

// Deletes the marked lines in one replacement, one undo step; the document
// counts as modified afterwards.
void DeleteMarkedLines(OpenDocument& document);

// The marked lines, in order, into a new document in a window of its own
// (which becomes active), with the source's line break, ended with one when
// the source is; a cut then deletes them from the source, as one change.
// Nothing happens but a notice when no line is marked. Returns the new
// window, or nullptr.
EditorWindow* TakeMarkedLinesToNewDocument(ToolHost& host, EditorWindow* source, bool cut);

// Duplicates or singles (MarkTool::Duplicates, MarkTool::Singles) by field
// `column` alone, among the selected lines when text is selected, else
// among every line: the markers found replace all markers of the document.
void MarkByColumn(EditorWindow* editor, wirko::MarkTool tool, int column);
