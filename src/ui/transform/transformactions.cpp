// The coordinate transformation command. Its action stays hidden in the main
// window; the dialog is created hidden at start-up and kept for the whole run.
#include <QAction>

#include "base/documentnumbers.h"
#include "app/toolhooks.h"
#include "app/toolhost.h"
#include "editor/editorwindow.h"
#include "transform/transformdialog.h"

void InstallTransformActions(ToolHost& host) {
  auto* dialog = new TransformDialog(host.HostWindow());
  dialog->hide();
  host.OnEditorCommand(QStringLiteral("Transf"), [&host, dialog](EditorRef) {
    if (dialog->exec() != QDialog::Accepted || !dialog->SystemsChosen()) return;
    // The pass goes to the window active when the dialog closes.
    EditorWindow* editor = host.ActiveEditor();
    if (editor == nullptr) return;
    const wirko::TransformOptions options = dialog->Options();
    editor->Document().RunWholeDocumentTool([options](const ToolInput& input) {
      WholeDocumentChange change;
      // A piece of lines at a time, each big enough to go over the
      // processor's cores, so that the lines are never copied whole.
      change.rewrite = [&lines = input.lines, options](int from, int to, NewDocumentText& text) {
        const wirko::LineViews piece(lines.begin() + (from - 1), lines.begin() + to);
        for (const std::string& line : wirko::TransformLines(piece, options)) text.AddLine(line);
      };
      change.rewritePieceLines = 1 << 16;
      return change;
    });
    // Numbers of a transformation are read and written with the period, and
    // the period stays the separator for the rest of the run.
    SetDocumentDecimalSeparator('.');
  });
}
