#pragma once
// One open file: the text held by its editor control, the line-break kind, the
// line markers, the file name and stamp, the modified flag and whether the file
// belongs to the survey object. Editor windows show it; the workspace lists it.
//
// Every tool that works on the whole document runs through
// RunWholeDocumentTool: the tool gets the lines as a core Document (and the
// markers), computes with a core function and returns the new lines and/or
// markers; the document applies them as one replacement of the control's
// text, with the wait cursor, the undo rule and the Modified flag handled
// here. A new tool is one core function, one options struct and one call:
//
//   document.RunWholeDocumentTool([options](wirko::Document doc,
//                                           const wirko::MarkerStore&) {
//     WholeDocumentChange change;
//     change.lines = std::move(doc.lines);
//     wirko::SomeTool(*change.lines, options);
//     return change;
//   }, UndoRule::ClearHistory);
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "core/lines/markers.h"
#include "core/text/document.h"
#include "core/text/fileio.h"

class QsciScintilla;

// Whether a whole-document run ends the undo history or can be undone.
enum class UndoRule { ClearHistory, KeepHistory };

// What a whole-document tool gives back.
struct WholeDocumentChange {
  // The new lines; none when the text stays as it is. Markers keep their line
  // numbers across a new text unless `markers` is set.
  std::optional<wirko::Lines> lines;
  // The markers afterwards; none when they stay as they are.
  std::optional<wirko::MarkerStore> markers;
  // The tool failed (it tells the user itself): nothing changes, neither the
  // undo history nor the modified flag.
  bool failed = false;
};

// The tool gets its own copy of the lines: it may move them into the result.
using WholeDocumentTool =
    std::function<WholeDocumentChange(wirko::Document document, const wirko::MarkerStore& markers)>;

class OpenDocument : public QObject {
  Q_OBJECT
 public:
  // The text lives in `control` (which the editor window creates and owns);
  // the document follows its edits with the markers.
  explicit OpenDocument(QsciScintilla* control, QObject* parent = nullptr);
  ~OpenDocument() override;

  QsciScintilla* Control() const;

  // The file: full path (empty for a new document) and the stamp of the file
  // as last seen.
  const QString& FileName() const;
  void SetFileName(const QString& fileName);  // emits FileNameChanged (also for the same name)
  const wirko::FileStamp& FileStamp() const;
  void SetFileStamp(const wirko::FileStamp& stamp);

  // The one modified flag: set by the user's edits and by every tool run,
  // cleared by loading and saving.
  bool IsModified() const;
  void SetModified(bool modified);

  bool IsObjectFile() const;
  void MarkAsObjectFile();  // emits ObjectFileMarked

  wirko::LineBreak LineBreak() const;

  // The text as Windows-1250 lines.
  wirko::Document Contents() const;
  wirko::Lines Lines() const;
  int LineCount() const;
  std::string Line(int line) const;  // 1-based; empty outside the document

  // Replaces the control's text by a file's bytes without undo history and
  // takes the file's line-break kind; false when the control ran out of
  // memory (it is then left empty). Markers are cleared.
  bool LoadBytes(std::string& bytes);
  // The file's bytes as saving writes them.
  std::string Bytes() const;

  // The markers, brought up to date with the last edit.
  wirko::MarkerStore& Markers();
  const wirko::MarkerStore& Markers() const;
  // Emits MarkersChanged; call after changing Markers() directly.
  void NotifyMarkersChanged();

  // The single path of whole-document tools (see the top of this file).
  // The caret keeps its line and column and the view its first line where the
  // text allows; the document counts as modified afterwards.
  void RunWholeDocumentTool(const WholeDocumentTool& tool, UndoRule undo);

 signals:
  void FileNameChanged();
  void ObjectFileMarked();
  // Markers were changed as a whole (not by following an edit).
  void MarkersChanged();
  // The text was replaced as a whole.
  void TextReplaced();
  // The modified flag changed.
  void ModifiedChanged(bool modified);

 private:
  void ReplaceText(const wirko::Lines& lines, UndoRule undo);

  struct Private;
  Private* d;
};
