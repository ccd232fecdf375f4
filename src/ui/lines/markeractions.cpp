// The marker commands of the main window: setting and removing markers by
// hand, inverting them, deleting the marked lines and walking from marker to
// marker. The store and its algorithms live in the core.
#include <QAction>

#include "base/prompter.h"
#include "app/toolhooks.h"
#include "app/toolhost.h"
#include "core/lines/markers.h"
#include "document/opendocument.h"
#include "editor/editorwindow.h"
#include "lines/markercommands.h"

namespace {

void Refresh(EditorWindow* editor) {
  editor->RefreshStatusBar();
  editor->RepaintMarkers();
}

void InvertMarkers(EditorWindow* editor) {
  // Over the lines of data: the file's end is no line to mark.
  wirko::InvertMarkers(editor->Document().Markers(), editor->Document().DataLineCount());
  Refresh(editor);
}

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
      [](const ToolInput& input) {
        WholeDocumentChange change;
        change.markers = input.markers;
        // The lines that stay, in order: the undo step keeps the others.
        change.lineOrder = wirko::DeleteMarkedLines(static_cast<int>(input.lines.size()), *change.markers);
        return change;
      });
}

void InstallMarkerActions(ToolHost& host) {
  auto on = [&host](const char* name, void (*handler)(EditorRef)) {
    host.OnEditorCommand(QString::fromUtf8(name), handler);
  };
  on("MarkerWstawRecznie", [](EditorRef editor) {
    editor->AddMarker(editor->CaretLine());
    Refresh(editor);
  });
  on("MarkerUsunRecznie", [](EditorRef editor) {
    editor->RemoveMarkers(editor->CaretLine());
    Refresh(editor);
  });
  on("MarkerUsunWszystko", [](EditorRef editor) { editor->ClearMarkers(); });
  on("MarkeryOdwroc", [](EditorRef editor) { InvertMarkers(editor); });
  on("MarkerUsunLinieZMarkerami", [](EditorRef editor) {
    if (Prompts().Ask(editor, QStringLiteral("Usunąć linie?"), QMessageBox::Yes | QMessageBox::No) ==
            QMessageBox::Yes &&
        editor)
      DeleteMarkedLines(editor->Document());
  });
  on("MarkerNastepny", [](EditorRef editor) { GoToMarker(editor, true); });
  on("MarkerPoprzedni", [](EditorRef editor) { GoToMarker(editor, false); });
}
