// "Drukuj" and "Podgląd wydruku" on the active editor window, each window
// with its own print component and the main window with one preview.
#include "print/printactions.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QObject>
#include <new>

#include "app/toolhooks.h"
#include "app/toolhost.h"
#include "base/appstate.h"
#include "editor/editorwindow.h"
#include "print/documentprint.h"
#include "print/printpreviewform.h"

namespace {

// Owned by its editor window, so it goes when the window goes.
class WindowPrintComponent : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  DocumentPrint print;
};

}  // namespace

DocumentPrint& PrintComponentOf(EditorWindow* editor) {
  auto* component = editor->findChild<WindowPrintComponent*>(QString(), Qt::FindDirectChildrenOnly);
  if (component == nullptr) component = new WindowPrintComponent(editor);
  return component->print;
}

void InstallPrintActions(ToolHost& host) {
  auto* preview = new PrintPreviewForm(host.HostWindow());
  preview->hide();

  host.OnEditorCommand(QStringLiteral("drukuj"), [&host](EditorRef editor) {
    DocumentPrint& print = PrintComponentOf(editor);
    // Laying out a huge document may need more memory than there is: the
    // command is dropped, the documents stay.
    PrintOutcome outcome = PrintOutcome::Cancelled;
    bool outOfMemory = false;
    try {
      outcome = PrintDocument(print, editor->Control(), AppEditorSettings().FontSize, host.HostWindow());
    } catch (const std::bad_alloc&) {
      outOfMemory = true;
    }
    print.ReleaseDocument();
    if (outOfMemory) ReportPrintOutOfMemory(host.HostWindow());
    if (outcome == PrintOutcome::Failed) ReportPrintFailure(host.HostWindow());
  });

  host.OnEditorCommand(QStringLiteral("Podglad"), [preview](EditorRef editor) {
    preview->ShowPreview(PrintComponentOf(editor), editor->Control(), AppEditorSettings().FontSize);
  });
}

#include "printactions.moc"
