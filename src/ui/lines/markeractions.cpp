// The marker commands of the main window: setting and removing markers by
// hand, inverting them, deleting the marked lines and walking from marker to
// marker. The store and its algorithms live in the core.
#include <QAction>

#include "app/mainwindow.h"
#include "base/prompter.h"
#include "app/toolhooks.h"
#include "core/lines/markers.h"
#include "document/opendocument.h"
#include "editor/editorwindow.h"
#include "lines/markercommands.h"

namespace {

// The handlers that change the store through the editor window or the core call this afterwards,
// so that the status bar and the painted marks both follow the new state.
void Refresh(EditorWindow* editor) {
  editor->RefreshStatusBar();
  editor->RepaintMarkers();
}

// Only the store and the line count go to the core, so the text itself stays as it is.
void InvertMarkers(EditorWindow* editor) {
  wirko::InvertMarkers(editor->Document().Markers(), editor->LineCount());
  Refresh(editor);
}

// The search starts from the caret line. Only the forward search is given the line count. An empty
// result means there is no further marker in that direction and ends in a notice. The store does
// not change here, so the status bar is refreshed without a repaint.
void GoToMarker(EditorWindow* editor, bool forward) {
  const int caret = editor->CaretLine();
  const std::optional<int> line = forward
                                      ? wirko::NextMarker(editor->Document().Markers(), caret, editor->LineCount())
                                      : wirko::PreviousMarker(editor->Document().Markers(), caret);
  if (line) {
    editor->ShowLine(*line);
    editor->RefreshStatusBar();
  } else {
    Prompts().Notice(editor, QStringLiteral("Więcej markerów nie znaleziono"));
  }
}

}  // namespace

void DeleteMarkedLines(OpenDocument& document) {
  document.RunWholeDocumentTool(
      [](wirko::Document contents, const wirko::MarkerStore& markers) {
        WholeDocumentChange change;
        // The document arrives by value, so its lines can be moved out. The store is a const
        // reference and has to be copied before the core may edit it.
        change.lines = std::move(contents.lines);
        change.markers = markers;
        // Lines and markers are edited in one call and returned in one change, so the remaining
        // markers are replaced together with the text they belong to.
        wirko::DeleteMarkedLines(*change.lines, *change.markers);
        return change;
      },
      UndoRule::ClearHistory);
}

// Handlers are plain function pointers, so the lambdas passed below cannot capture anything. The
// active editor is looked up at each trigger, and without one the command does nothing.
void InstallMarkerActions(MainWindow* main) {
  auto on = [main](const char* name, void (*handler)(EditorWindow*)) {
    QAction* action = main->Action(QString::fromUtf8(name));
    if (!action) return;
    QObject::connect(action, &QAction::triggered, main, [main, handler] {
      if (EditorWindow* editor = main->ActiveEditor()) handler(editor);
    });
  };
  on("MarkerWstawRecznie", [](EditorWindow* editor) {
    editor->AddMarker(editor->CaretLine());
    Refresh(editor);
  });
  on("MarkerUsunRecznie", [](EditorWindow* editor) {
    editor->RemoveMarkers(editor->CaretLine());
    Refresh(editor);
  });
  on("MarkerUsunWszystko", [](EditorWindow* editor) { editor->ClearMarkers(); });
  on("MarkeryOdwroc", InvertMarkers);
  // The question comes first because the deletion clears the undo history and cannot be taken
  // back. Any answer but Yes leaves the document alone.
  on("MarkerUsunLinieZMarkerami", [](EditorWindow* editor) {
    if (Prompts().Ask(editor, QStringLiteral("Usunąć linie?"), QMessageBox::Yes | QMessageBox::No) ==
        QMessageBox::Yes)
      DeleteMarkedLines(editor->Document());
  });
  on("MarkerNastepny", [](EditorWindow* editor) { GoToMarker(editor, true); });
  on("MarkerPoprzedni", [](EditorWindow* editor) { GoToMarker(editor, false); });
}
