// The geodetic column tools: angle notation, rounding and map sheet
// designations. Each rewrites every line of the active document at once.
#include <QAction>

#include "base/documentnumbers.h"
#include "app/toolhooks.h"
#include "app/toolhost.h"
#include "columns/anglenotationdialog.h"
#include "columns/sheetdialog.h"
#include "columns/roundingdialog.h"
#include "core/columns/angle_notation.h"
#include "core/columns/map_sheets.h"
#include "core/columns/rounding.h"
#include "editor/editorwindow.h"

namespace {

// Runs a column tool over the document's lines as one undo step. Each line
// is changed on its own: the document takes the lines a piece at a time, so
// they are never copied whole.
template <typename Tool>
void RewriteLines(EditorWindow* editor, Tool tool) {
  editor->Document().RunWholeDocumentTool([tool](const ToolInput& input) {
    WholeDocumentChange change;
    change.rewrite = [&lines = input.lines, tool](int from, int to, NewDocumentText& text) {
      wirko::Lines piece(lines.begin() + (from - 1), lines.begin() + to);
      tool(piece);
      for (const std::string& line : piece) text.AddLine(line);
    };
    return change;
  });
}

// Connects an action to showing its dialog modally over the active editor
// window; `run` is called after OK while that window is still open.
template <typename Run>
void Connect(ToolHost& host, const char* name, QDialog* dialog, Run run) {
  host.OnEditorCommand(QLatin1String(name), [dialog, run](EditorRef editor) {
    if (dialog->exec() != QDialog::Accepted || !editor) return;
    run(editor);
  });
}

}  // namespace

void InstallColumnToolActions(ToolHost& host) {
  // Created hidden at start-up and kept, so the controls keep their values.
  auto* godla = new SheetDialog(host.HostWindow());
  auto* jednostki = new AngleNotationDialog(host.HostWindow());
  auto* zaokraglij = new RoundingDialog(host.HostWindow());
  for (QDialog* dialog : {static_cast<QDialog*>(godla), static_cast<QDialog*>(jednostki),
                          static_cast<QDialog*>(zaokraglij)})
    dialog->hide();

  Connect(host, "Godla", godla, [godla](EditorWindow* editor) {
    wirko::SheetOptions options = godla->Options();
    options.decimalSeparator = DocumentDecimalSeparator();
    RewriteLines(editor, [options](wirko::Lines& lines) {
      wirko::InsertSheetDesignations(lines, options);
    });
    // A run in a 2000 zone reads with the period, and the period stays.
    if (wirko::Is2000Scheme(options.schemeCode)) SetDocumentDecimalSeparator('.');
  });
  Connect(host, "StopnieDzies", jednostki, [jednostki](EditorWindow* editor) {
    wirko::AngleNotationOptions options = jednostki->Options();
    options.decimalSeparator = DocumentDecimalSeparator();
    RewriteLines(editor, [options](wirko::Lines& lines) { wirko::ConvertAngles(lines, options); });
  });
  Connect(host, "Zaokraglij", zaokraglij, [zaokraglij](EditorWindow* editor) {
    wirko::RoundOptions options = zaokraglij->Options();
    options.decimalSeparator = DocumentDecimalSeparator();
    RewriteLines(editor, [options](wirko::Lines& lines) { wirko::RoundColumn(lines, options); });
  });
}
