// "Synchronizuj": the main window's one pair of windows scrolled together,
// its dialog, the idle step that makes the partner follow the active window,
// and the pair following the tab indices as windows close.
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QStringList>
#include <memory>

#include "app/mainwindow.h"
#include "app/toolhooks.h"
#include "document/workspace.h"
#include "editor/editorwindow.h"
#include "sync/scrollsyncdialog.h"
#include "sync/syncview.h"

void InstallScrollSyncActions(MainWindow* main) {
  // Lives as long as the main window; off at every start.
  auto sync = std::make_shared<wirko::ScrollSync>();
  auto* dialog = new ScrollSyncDialog(main);
  dialog->hide();

  if (QAction* action = main->Action(QStringLiteral("Synchronizuj")))
    QObject::connect(action, &QAction::triggered, dialog, [main, dialog, sync] {
      // Entry i of both lists is the window at tab index i.
      QStringList captions;
      const Workspace* workspace = main->Documents();
      for (int index = 0; index < workspace->Count(); ++index)
        captions << static_cast<const EditorWindow*>(workspace->WindowAt(index))->Caption();
      dialog->ShowFor(captions, *sync);
    });

  QObject::connect(main->Documents(), &Workspace::Closed, dialog,
                   [sync](int index) { sync->WindowClosed(index); });

  main->AddIdleHandler([main, sync] {
    if (!sync->Active()) return;
    const EditorWindow* active = main->ActiveEditor();
    if (active == nullptr) return;
    RunSyncStep(*sync, main->TabIndexOf(active), [main](int index) -> QsciScintillaBase* {
      const EditorWindow* editor = main->FindEditorWindow(index);
      return editor != nullptr && !editor->IsClosing() ? editor->Control() : nullptr;
    });
  });
}
