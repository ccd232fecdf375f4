// The marker commands of the main window: setting and removing markers by
// hand, inverting them, deleting the marked lines and walking from marker to
// marker. The store and its algorithms live in the core.
#include <QAction>
#include <QApplication>

#include "app/mainform.h"
#include "app/prompter.h"
#include "app/toolhooks.h"
#include "core/lines/markers.h"
#include "editor/tedytor.h"

namespace {

void Refresh(TEDYTOR* editor) {
  editor->RefreshStatusBar();
  editor->RepaintMarkers();
}

void InvertMarkers(TEDYTOR* editor) {
  wirko::InvertMarkers(editor->Markers(), editor->LineCount());
  Refresh(editor);
}

// Rewrites the document without its marked lines in one replacement; the
// undo history is cleared and the window counts as modified afterwards.
void DeleteMarkedLines(TEDYTOR* editor) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  wirko::Lines lines = editor->GetLines();
  wirko::DeleteMarkedLines(lines, editor->Markers());
  editor->SetLines(lines);
  QApplication::restoreOverrideCursor();
  Refresh(editor);
}

void GoToMarker(TEDYTOR* editor, bool forward) {
  const int caret = editor->CaretLine();
  const std::optional<int> line = forward
                                      ? wirko::NextMarker(editor->Markers(), caret, editor->LineCount())
                                      : wirko::PreviousMarker(editor->Markers(), caret);
  if (line) {
    editor->ShowLine(*line);
    editor->RefreshStatusBar();
  } else {
    Prompts().Notice(editor, QStringLiteral("Więcej markerów nie znaleziono"));
  }
}

}  // namespace

void InstallMarkerActions(TMainForm* main) {
  auto on = [main](const char* name, void (*handler)(TEDYTOR*)) {
    QAction* action = main->Action(QString::fromUtf8(name));
    if (!action) return;
    QObject::connect(action, &QAction::triggered, main, [main, handler] {
      if (TEDYTOR* editor = main->ActiveEditor()) handler(editor);
    });
  };
  on("MarkerWstawRecznie", [](TEDYTOR* editor) {
    editor->AddMarker(editor->CaretLine());
    Refresh(editor);
  });
  on("MarkerUsunRecznie", [](TEDYTOR* editor) {
    editor->RemoveMarkers(editor->CaretLine());
    Refresh(editor);
  });
  on("MarkerUsunWszystko", [](TEDYTOR* editor) { editor->ClearMarkers(); });
  on("MarkeryOdwroc", InvertMarkers);
  on("MarkerUsunLinieZMarkerami", [](TEDYTOR* editor) {
    if (Prompts().Ask(editor, QStringLiteral("Usunąć linie?"), QMessageBox::Yes | QMessageBox::No) ==
        QMessageBox::Yes)
      DeleteMarkedLines(editor);
  });
  on("MarkerNastepny", [](TEDYTOR* editor) { GoToMarker(editor, true); });
  on("MarkerPoprzedni", [](TEDYTOR* editor) { GoToMarker(editor, false); });
}
