#pragma once
// The rearranging commands on one editor window, as the actions, the loading
// of a file and the paste run them (and the benchmarks call them directly).
#include "core/rearrange/arrange_columns.h"
#include "core/rearrange/sort_lines.h"

class EditorWindow;
class QWidget;

// Sorts the document (a text sort, or a sort by columns, of the selected
// lines when text is selected) as one replacement, numbers of the keys read
// with the documents' decimal separator: the undo history
// ends, the caret goes to line 1, column 1 and the view to the top. A sort
// that fails tells why, changes nothing and returns false.
bool SortDocument(EditorWindow* editor, wirko::SortOptions options);

// Arranges the columns of every line as one replacement; markers stay on
// their line numbers.
void ArrangeDocument(EditorWindow* editor, const wirko::ArrangeOptions& options);

// Every tabulator of the document to spaces up to the next tab stop, as one
// replacement; the undo history ends and the document counts as modified.
void ExpandTabsInDocument(EditorWindow* editor);

// After loading: when the text holds a tabulator, the caret goes to its start
// and the "Uwaga!" tabulator question is asked; "Tak" converts.
void AskTabConversionAfterLoading(EditorWindow* editor);

// The paste command: into a text field of a dialog when one has the focus,
// else, when the editor control has the focus, the control's own paste with
// the tabulator question when the pasted text holds a tabulator. The caret
// ends at the start of the pasted text.
void PasteWithTabCheck(EditorWindow* editor);

// Block fill on the selection: the fill dialog, then the block rewritten as
// one replacement; the clipboard is not used.
void FillSelectedBlock(EditorWindow* editor, QWidget* dialogParent);
