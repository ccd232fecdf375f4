#pragma once
// One open file. The document owns its text: a Scintilla document (created
// here, with its undo history and line marks) together with the line-break
// kind, the line markers, the file name and stamp, the one modified flag and
// whether the file belongs to the survey object. It loads and saves its file.
// Views (the editor window's control, the print component, the synchronised
// partner) attach to it and only show it.
//
// Every tool that works on the whole document runs through
// RunWholeDocumentTool: the tool gets the lines as a core Document (and the
// markers), computes with a core function and returns the new lines and/or
// markers; the document applies them as one replacement of its text, with
// the wait cursor, the undo rule and the Modified flag handled here. A new
// tool is one core function, one options struct and one call:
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
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/lines/markers.h"
#include "core/text/document.h"
#include "core/text/fileio.h"

class QsciScintillaBase;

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

// Why a file could not be read or written, for the user.
struct FileFailure {
  QString message;
  bool error = true;  // false for a plain notice (the file does not exist)
  // The file cannot be shown at all (a line too long for the editor).
  bool refused = false;
};

// The tool gets its own copy of the lines: it may move them into the result.
using WholeDocumentTool =
    std::function<WholeDocumentChange(wirko::Document document, const wirko::MarkerStore& markers)>;

class OpenDocument : public QObject {
  Q_OBJECT
 public:
  // An empty document with a new Scintilla document of its own.
  explicit OpenDocument(QObject* parent = nullptr);
  ~OpenDocument() override;

  // Shows this document's text in `view` (which keeps a reference to the
  // text, so a view may outlive the document). A view sends no message that
  // changes the text except the user's own typing, pasting and undoing.
  void AttachView(QsciScintillaBase* view);

  // The file: full path (empty for a new document) and the stamp of the file
  // as last seen.
  const QString& FileName() const;
  void SetFileName(const QString& fileName);  // emits FileNameChanged (also for the same name)
  const wirko::FileStamp& FileStamp() const;
  void SetFileStamp(const wirko::FileStamp& stamp);
  // The name a new document goes by ("NowyN") until it is saved.
  void SetUntitledName(const QString& name);
  // What windows, tabs and questions call the document: the file's full
  // path, or the untitled name.
  QString Caption() const;

  // The one modified flag: set by the user's edits and by every tool run,
  // cleared by loading and saving.
  bool IsModified() const;
  void SetModified(bool modified);

  bool IsObjectFile() const;
  void MarkAsObjectFile();  // emits ObjectFileMarked

  wirko::LineBreak LineBreak() const;

  // The text as the document holds it (UTF-8; every character a Windows-1250
  // one), without a copy: valid until the text next changes.
  std::string_view Utf8Text() const;

  // The text as Windows-1250 lines.
  wirko::Document Contents() const;
  wirko::Lines Lines() const;
  int LineCount() const;
  std::string Line(int line) const;  // 1-based; empty outside the document

  // Reads the file into the document: the text without undo history, the
  // file's line-break kind, no markers, unmodified, with the file's name and
  // stamp. On failure returns the message for the user and keeps the
  // document as it was (a file that cannot be shown whole is not opened).
  [[nodiscard]] std::optional<FileFailure> LoadFile(const QString& fileName);
  // Writes the document to the file atomically (a backup copy when asked);
  // on success it takes the file's name and stamp and becomes unmodified, on
  // failure returns the message for the user and stays as it was.
  [[nodiscard]] std::optional<FileFailure> SaveFile(const QString& fileName, bool keepBackup);

  // Replaces the text by a file's bytes without undo history and takes the
  // file's line-break kind; false when memory ran out (the document is then
  // left empty). Markers are cleared.
  bool LoadBytes(std::string& bytes);
  // The file's bytes as saving writes them.
  std::string Bytes() const;

  // The markers, brought up to date with the last edit.
  wirko::MarkerStore& Markers();
  const wirko::MarkerStore& Markers() const;
  // Emits MarkersChanged; call after changing Markers() directly.
  void NotifyMarkersChanged();

  // The single path of whole-document tools (see the top of this file).
  // The caret of every view keeps its line and column and the view its first
  // line where the text allows; the document counts as modified afterwards.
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
  std::unique_ptr<Private> d;
};
