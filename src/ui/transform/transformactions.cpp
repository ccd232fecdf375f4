// The coordinate transformation command. Its action stays hidden in the main
// window; the dialog is created hidden at start-up and kept for the whole run.
#include <QAction>

#include "base/documentnumbers.h"
#include "app/mainwindow.h"
#include "app/toolhooks.h"
#include "editor/editorwindow.h"
#include "transform/transformdialog.h"

void InstallTransformActions(MainWindow* main) {
  auto* dialog = new TransformDialog(main);
  dialog->hide();
  QAction* action = main->Action(QStringLiteral("Transf"));
  if (action == nullptr) return;
  QObject::connect(action, &QAction::triggered, dialog, [main, dialog] {
    if (main->ActiveEditor() == nullptr) return;
    if (dialog->exec() != QDialog::Accepted || !dialog->SystemsChosen()) return;
    // The pass goes to the window active when the dialog closes.
    EditorWindow* editor = main->ActiveEditor();
    if (editor == nullptr) return;
    const wirko::TransformOptions options = dialog->Options();
    editor->Document().RunWholeDocumentTool(
        [options](wirko::Document document, const wirko::MarkerStore&) {
          WholeDocumentChange change;
          change.lines = wirko::TransformLines(std::move(document.lines), options);
          return change;
        },
        UndoRule::ClearHistory);
    // Numbers of a transformation are read and written with the period, and
    // the period stays the separator for the rest of the run.
    SetDocumentDecimalSeparator('.');
  });
}
