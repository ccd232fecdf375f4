#pragma once
// An editor window: the view of one open document, its editor control and a
// status bar with five panels. It puts together the control, the painting of
// markers and line numbers (MarkerPainter) and the selection modes
// (SelectionModes), and asks the questions of loading, saving and closing.
// The document (file, markers, modified flag, whole-document tools) is
// OpenDocument; the list of windows is the main window's Workspace, which the
// window does not know.
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

#include "core/lines/markers.h"
#include "core/text/document.h"
#include "core/text/fileio.h"
#include "core/text/places.h"
#include "document/opendocument.h"

class QKeyEvent;
class QsciScintilla;
class EditorStatusBar;

class EditorWindow : public QWidget {
  Q_OBJECT
 public:
  explicit EditorWindow(QWidget* parent = nullptr);
  ~EditorWindow() override;

  OpenDocument& Document() const;
  QsciScintilla* Control() const;  // the editor control
  EditorStatusBar* StatusBar() const;
  // Tells the keys of the main window's commands, which never reach the
  // control.
  void SetCommandKeys(std::function<bool(const QKeyEvent*)> isCommandKey);
  // Set once the window closes for good (its closing was not cancelled).
  bool IsClosing() const;

  // The document's caption (its file's full path, or "NowyN" for a new
  // document). The title shows it with Qt's modified marker ("[*]"), which
  // follows the document's modified flag.
  QString Caption() const;

  // The document's loading and saving, with their messages and questions.
  // Saving a document without a file name asks for one; false when the file
  // was not written (a failure, or a question or dialog cancelled).
  bool LoadFile(const QString& fileName);
  bool SaveFile(bool keepBackup);
  bool SaveFileAs(const QString& fileName);
  void CheckFileChanged();
  void RefreshStatusBar();
  void RefreshLineCount();
  void ApplyFontSize();
  void ToggleColumnGuide();
  void ShowLine(int line);  // 1-based
  // View switches of the main window's commands.
  void ToggleLineNumbers();
  void ToggleSpecialChars();
  bool ColumnGuideShown() const;
  // The paste of the paste command and the context menu's "Wklej": the
  // paste hook when one is set, else the control's plain paste.
  void PasteFromClipboard();
  using EditorHook = std::function<void(EditorWindow*)>;
  void SetPasteHook(EditorHook hook);
  // Runs after a file has been read into the document (before the markers
  // are cleared); the tabulator question plugs in here.
  void SetLoadedHook(EditorHook hook);

  // The document as Windows-1250 lines (see OpenDocument).
  wirko::Lines GetLines() const;
  int LineCount() const;
  std::string GetLine(int line) const;  // 1-based, Windows-1250

  // Caret and selection, 1-based lines and columns counted in characters.
  int CaretLine() const;
  int CaretColumn() const;
  wirko::TextPosition Caret() const;
  void SetCaret(int line, int column);
  // The caret as a character offset from the start of the text, every line
  // break counted as two characters; setting an offset past the end puts the
  // caret at the end.
  long long CaretOffset() const;
  void SetCaretOffset(long long offset);
  using SelectionMode = wirko::SelectionMode;
  SelectionMode GetSelectionMode() const;
  void SetSelectionMode(SelectionMode mode);
  std::string SelectedText() const;  // Windows-1250
  bool HasSelection() const;
  // A column block from (line1, col1) to (line2, col2), columns 1-based,
  // col2 exclusive.
  void SelectColumnBlock(int line1, int col1, int line2, int col2);

  // Markers (1-based line numbers). Has/Add/Remove neither refresh the status
  // bar nor repaint; call RefreshStatusBar() and RepaintMarkers() after.
  bool HasMarker(int line) const;
  bool AddMarker(int line);
  bool RemoveMarkers(int line);
  void ClearMarkers();  // also refreshes the status bar and repaints
  int MarkerCount() const;
  void RepaintMarkers();
  // Whether the control paints the line (1-based) as marked; syncs the
  // visible lines first. For tests.
  bool LinePaintedMarked(int line);

 signals:
  // The window closes for good (its closing was not cancelled).
  void WindowClosing();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RefreshCaretPanels();
  void RefreshTitle();
  bool WriteDocument(const QString& fileName, bool keepBackup);
  // Asks before a save writes over a change another program made to the
  // file since it was loaded or last saved; false when the user declines.
  bool MayOverwriteChangeOnDisk();

  struct Private;
  std::unique_ptr<Private> d;
};
