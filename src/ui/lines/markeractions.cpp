// The marker commands of the main window: setting and removing markers by
// hand, inverting them, deleting the marked lines and walking from marker to
// marker. The store and its algorithms live in the core.
#include <QAction>

#include <new>
#include <string>

#include "base/prompter.h"
#include "app/toolhooks.h"
#include "app/toolhost.h"
#include "core/lines/markers.h"
#include "core/text/document.h"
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

void InvertMarkers(EditorWindow* editor) {
  // Over the lines of data: the file's end is no line to mark.
  wirko::InvertMarkers(editor->Document().Markers(), editor->Document().DataLineCount());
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
      [](const ToolInput& input) {
        WholeDocumentChange change;
        change.markers = input.markers;
        // The lines that stay, in order: the undo step keeps the others.
        change.lineOrder = wirko::DeleteMarkedLines(static_cast<int>(input.lines.size()), *change.markers);
        return change;
      });
}

namespace {

// Gathers whole lines into a file's bytes, each line after the first
// following a line break.
class FileBytesSink final : public wirko::LineSink {
 public:
  FileBytesSink(std::string& bytes, std::string_view lineBreak) : bytes_(bytes), lineBreak_(lineBreak) {}
  void StartLine() override {
    if (started_) bytes_.append(lineBreak_);
    started_ = true;
  }
  void Append(std::string_view piece) override { bytes_.append(piece); }
  bool HasLines() const { return started_; }

 private:
  std::string& bytes_;
  std::string_view lineBreak_;
  bool started_ = false;
};

}  // namespace

EditorWindow* TakeMarkedLinesToNewDocument(ToolHost& host, EditorWindow* source, bool cut) {
  OpenDocument& document = source->Document();
  const wirko::MarkerStore& markers = document.Markers();  // (brought up to date first)
  // The lines of data: a marker on the file's end marks no line.
  const wirko::LineViews& views = document.LineViews();
  const int dataLines = document.DataLineCount();
  const wirko::LineViews lines(views.begin(), views.begin() + dataLines);
  const std::string_view lineBreak = wirko::LineBreakBytes(document.LineBreak());
  std::string bytes;
  FileBytesSink marked(bytes, lineBreak);
  wirko::CopyMarkedLines(lines, markers, marked);
  if (!marked.HasLines()) {
    Prompts().Notice(source, QStringLiteral("Żadna linia nie ma markera."));
    return nullptr;
  }
  if (document.LineCount() > dataLines) bytes.append(lineBreak);  // the source's file's end

  const EditorRef from(source);
  EditorWindow* taken = host.OpenEditorWindow();
  if (!taken->Document().LoadBytes(bytes)) {
    host.CloseEditorWindow(taken);  // empty and unmodified: it closes without a question
    throw std::bad_alloc();
  }
  taken->Document().SetModified(true);
  // The lines are in the new document before they leave the source.
  if (cut && from) DeleteMarkedLines(from->Document());
  return taken;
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
  host.OnEditorCommand(QStringLiteral("MarkerWytnijDoPliku"),
                       [&host](EditorRef editor) { TakeMarkedLinesToNewDocument(host, editor, true); });
  host.OnEditorCommand(QStringLiteral("MarkerKopiujDoPliku"),
                       [&host](EditorRef editor) { TakeMarkedLinesToNewDocument(host, editor, false); });
  on("MarkerNastepny", [](EditorRef editor) { GoToMarker(editor, true); });
  on("MarkerPoprzedni", [](EditorRef editor) { GoToMarker(editor, false); });
}
