// The coordinate transformation command. Its action stays hidden in the main
// window; the dialog is created hidden at start-up and kept for the whole run.
#include <QAction>

#include "app/mainwindow.h"
#include "app/toolhooks.h"
#include "editor/editorwindow.h"
#include "transform/tformtransformacja.h"

void InstallTransformActions(MainWindow* main) {
  auto* dialog = new TFormTransformacja(main);
  dialog->hide();
  QAction* action = main->Action(QStringLiteral("Transf"));
  if (action == nullptr) return;
  QObject::connect(action, &QAction::triggered, dialog, [main, dialog] {
    if (main->ActiveEditor() == nullptr) return;
    dialog->exec();
  });
}
