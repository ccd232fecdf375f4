#pragma once
// An editor window: one document in a QScintilla control `ED`, a status bar
// with five panels, the document's file, its markers.
#include <QString>
#include <QWidget>

#include "core/lines/markers.h"
#include "core/text/document.h"
#include "core/text/fileio.h"

class QsciScintilla;
class QStatusBar;
class TMainForm;

class TEDYTOR : public QWidget {
  Q_OBJECT
 public:
  explicit TEDYTOR(TMainForm* main);
  ~TEDYTOR() override;

  QsciScintilla* ED = nullptr;       // the editor control
  QStatusBar* StatusBar1 = nullptr;  // panels 0..4, see StatusPanel()

  QString FileName;        // full path; empty for a new document
  wirko::FileStamp FileTime;  // the file as last seen by this window
  bool Modified = false;   // the window's own modified flag
  int TabIndex = 0;        // 0-based position of the tab
  bool Closing = false;    // set when the window really closes
  bool IsObjectFile = false;

  // Window operations.
  bool LoadFile(const QString& fileName);
  void SaveFile(bool keepBackup);
  bool SaveFileAs(const QString& fileName);
  void CheckFileChanged();
  void RefreshStatusBar();
  void ApplyFontSize();
  void MarkAsObjectFile();
  void ToggleColumnGuide();
  void ShowLine(int line);  // 1-based
  // The window became the active one: application title, change check.
  void HandleActivation();
  // View switches of the main window's commands.
  void ToggleLineNumbers();
  bool LineNumbersShown() const;
  void ToggleSpecialChars();
  bool SpecialCharsShown() const;
  bool ColumnGuideShown() const;
  // The context menu's paste (plain paste of the clipboard's text).
  void PasteFromClipboard();
  void SetModified(bool modified);
  QString StatusPanel(int index) const;
  void SetStatusPanel(int index, const QString& text);

  // The document as Windows-1250 lines, and its line-break kind.
  wirko::Lines GetLines() const;
  wirko::LineBreak GetLineBreak() const;
  int LineCount() const;
  std::string GetLine(int line) const;  // 1-based, Windows-1250
  // Rewrites the whole document directly (not through undoable editing):
  // one replacement with painting suspended and the hourglass cursor shown,
  // then the undo history is cleared and Modified set. Markers keep their
  // line numbers. The caret stays at its line and column where possible.
  void SetLines(const wirko::Lines& lines);

  // Caret and selection, 1-based lines and columns counted in characters.
  int CaretLine() const;
  int CaretColumn() const;
  void SetCaret(int line, int column);
  // The caret as a character offset from the start of the text, every line
  // break counted as two characters; setting an offset past the end puts the
  // caret at the end.
  long long CaretOffset() const;
  void SetCaretOffset(long long offset);
  enum class SelectionMode { Normal, Lines, Column };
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
  // The store itself, for the whole-document marker operations.
  wirko::MarkerStore& Markers();
  // Brings the control's line marks of every line in step with the store
  // (painting keeps only the visible lines current); for printing.
  void SyncAllMarkers();
  // Whether the control paints the line (1-based) as marked; syncs the
  // visible lines first. For tests.
  bool LinePaintedMarked(int line);

 signals:
  // The window closes for good (its closing was not cancelled); the other
  // windows' tab indices are already renumbered. Whoever keeps tab indices
  // of its own (the scroll synchronisation) follows them from here.
  void WindowClosing(int tabIndex);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RefreshCaretPanels();
  bool WriteDocument(const QString& fileName, bool keepBackup);
  // Puts a file's bytes into the control; false when memory ran out.
  bool ShowFileBytes(std::string& bytes);
  // Runs after a file was loaded: the place of the question whether to turn
  // tabulators into spaces.
  void AskTabConversionAfterLoad();

  struct Private;
  Private* d;
};
