// "Synchronizuj": the main window's one pair of windows scrolled together,
// its dialog, the idle step that makes the partner follow the active window,
// and the pair following the tab indices as windows close.
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QStringList>
#include <memory>

#include "app/toolhooks.h"
#include "app/toolhost.h"
#include "document/workspace.h"
#include "editor/editorwindow.h"
#include "sync/scrollsyncdialog.h"
#include "sync/syncview.h"

void InstallScrollSyncActions(ToolHost& host) {
  // Lives as long as the main window; off at every start.
  auto sync = std::make_shared<wirko::ScrollSync>();
  auto* dialog = new ScrollSyncDialog(host.HostWindow());
  dialog->hide();

  host.OnCommand(QStringLiteral("Synchronizuj"), [&host, dialog, sync] {
    // Entry i of both lists is the window at tab index i.
    QStringList captions;
    for (const EditorWindow* editor : host.EditorWindows()) captions << editor->Caption();
    dialog->ShowFor(captions, *sync);
  });

  QObject::connect(&host.Documents(), &Workspace::Closed, dialog,
                   [sync](QWidget*, int formerIndex) { sync->WindowClosed(formerIndex); });

  host.AddIdleHandler([&host, sync] {
    if (!sync->Active()) return;
    const Workspace& workspace = host.Documents();
    const int active = workspace.IndexOfWindow(host.ActiveEditor());
    if (active < 0) return;
    RunSyncStep(*sync, active, [&workspace](int index) -> QsciScintillaBase* {
      const EditorRef editor(qobject_cast<EditorWindow*>(workspace.WindowAt(index)));
      return editor ? editor->Control() : nullptr;
    });
  });
}
