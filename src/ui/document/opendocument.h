#pragma once
// One open file. The document owns its text: a Scintilla document (created
// here, with its undo history and line marks) together with the line-break
// kind, the line markers, the file name and stamp, the one modified flag and
// whether the file belongs to the survey object. It loads and saves its file.
// Views (the editor window's control, the print component, the synchronised
// partner) attach to it and only show it.
//
// Every tool that works on the whole document runs through
// RunWholeDocumentTool: the tool reads the lines where the document holds
// them (ToolInput: no copy), computes with a core function and returns the
// new text and/or markers; the document puts them in place as one undo step,
// under the wait cursor, with the markers and the Modified flag. A
// line-local tool (core/text/linetool.h) is one call:
//
//   RewriteEachLine(document, wirko::RoundLineInto, options);
//
// Undo. A change the document makes itself (a tool, a replace all) is one
// step of the control's undo history, but the control keeps none of its
// text: the step is an undo action of the document's own (a container
// action) standing for a compact record (document/textrecords.h) of what
// turns the text back and forth. The user's typing stays the control's own
// undo. Ctrl+Z gives back the text, the markers and every view's caret as
// they were before the change, and the unmodified state of a document saved
// before it (Modified follows the control's save point); redo gives back
// the change's result the same way.
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/lines/markers.h"
#include "core/search/textsearch.h"
#include "core/text/document.h"
#include "core/text/fileio.h"
#include "core/text/foreigntext.h"
#include "core/text/linebreakkinds.h"
#include "core/text/linetool.h"
#include "core/text/places.h"
#include "core/text/textsink.h"

class QsciScintillaBase;
class StepProgress;

// What a whole-document tool reads: the document's lines as Windows-1250
// views into its own text (or, for a text beyond ASCII, into the one
// conversion the document keeps), valid while the tool runs. They are the
// lines of data: the file's end (core/text/document.h), the empty last line
// the document shows after a final line break, is not among them, and it
// stays after whatever new lines the tool gives.
class NewDocumentText;
struct ToolInput {
  const wirko::LineViews& lines;
  wirko::LineBreak lineBreak;
  const wirko::MarkerStore& markers;
  std::size_t textBytes;  // the size of the text as the document holds it
};

// A new text written line by line in Windows-1250 and kept as the document
// keeps its text (UTF-8, the document's line break between the lines), so
// that it goes into the document without a further copy.
class NewDocumentText final : public wirko::LineSink {
 public:
  // `expectedBytes`: about how long the text will be (room made at once).
  NewDocumentText(wirko::LineBreak lineBreak, std::size_t expectedBytes = 0);
  // Begins the next line: every line but the first follows a line break.
  void StartLine() override;
  void Append(std::string_view windows1250) override;
  void AddLine(std::string_view windows1250) {
    StartLine();
    Append(windows1250);
  }
  // Whether a line was begun: a text of no lines is not one empty line.
  bool HasLines() const { return started_; }
  // The text written, UTF-8.
  std::string& Utf8();

 private:
  // Room for `bytes` more bytes of UTF-8 after what is written.
  char* Room(std::size_t bytes);

  std::string utf8_;  // written up to used_, room after it
  std::size_t used_ = 0;
  std::string_view lineBreak_;
  bool started_ = false;
};

// The room a tool's new text about the size of `input`'s gets at once.
inline std::size_t ExpectedTextBytes(const ToolInput& input) { return input.textBytes + input.textBytes / 8; }

// The new form of lines from..to (1-based, inclusive), written into `text`.
// It is asked for a piece at a time, the pieces in any order, and may read
// only those lines (of the views it was made for, which stay valid).
using LineRewrite = std::function<void(int from, int to, NewDocumentText& text)>;

// The rewrite of a line-local tool (core/text/linetool.h): every line of a
// piece as `tool` rewrites it with `options`, written as it is made (a tool
// spread over the cores a piece at a time, its new lines then written in
// order). `options` is copied: the rewrite runs after the tool has returned.
template <typename Tool, typename Options>
  requires wirko::LineTool<Tool, Options>
LineRewrite EachLineOf(const ToolInput& input, Tool tool, const Options& options) {
  return [&lines = input.lines, tool, options](int from, int to, NewDocumentText& text) mutable {
    const auto piece = std::span<const std::string_view>(lines).subspan(static_cast<std::size_t>(from - 1),
                                                                          static_cast<std::size_t>(to - from + 1));
    if constexpr (wirko::kSplitsOverCores<Options>) {
      wirko::Lines results;
      wirko::RewriteBlockOverCores(tool, piece, options, results);
      for (const std::string& line : results) text.AddLine(line);
    } else {
      std::string room;  // the whole-line tools' buffer, for every line
      for (std::string_view line : piece) {
        text.StartLine();
        wirko::AppendRewrittenLine(tool, line, options, room, text);
      }
    }
  };
}

// What a whole-document tool gives back. The new text comes in the form that
// suits the tool (none when the text stays as it is); the document records
// the undo step that suits that form:
struct WholeDocumentChange {
  // Every line rewritten on its own (a column tool, the arrangement, the
  // transformation): the document asks for the new lines a piece at a time
  // after the tool has returned and puts each piece in place at once, so
  // the new text is never held whole beside the old one; the undo step
  // keeps only what changed within the lines.
  LineRewrite rewrite;
  // At most how many lines a piece of `rewrite` holds (none: the document's
  // choice, some thousand): a tool that spreads a piece over the cores wants
  // bigger ones.
  int rewritePieceLines = 0;
  // The document's own lines in a new order (a sort, lines deleted): line i
  // of the new text is line lineOrder[i] of the old, each old line at most
  // once, the others left out. The undo step keeps 4 bytes a line and the
  // lines left out.
  std::optional<std::vector<std::uint32_t>> lineOrder;
  // The new text whole, as lines or written line by line; the undo step
  // keeps what differs from the old one.
  std::optional<wirko::Lines> lines;
  std::optional<NewDocumentText> text;
  // The markers afterwards; none when they keep their line numbers.
  std::optional<wirko::MarkerStore> markers;
  // Where the caret of every view goes afterwards (the view scrolled to it);
  // none: each keeps its line and column.
  std::optional<wirko::TextPosition> caret;
  // The tool failed (it tells the user itself): nothing changes, neither the
  // undo history nor the modified flag.
  bool failed = false;
};

// Why a file could not be read or written, for the user.
struct FileFailure {
  QString message;
  bool error = true;  // false for a plain notice (the file does not exist)
  // The file cannot be shown at all (a line too long for the editor, a
  // folder, a pipe, a device).
  bool refused = false;
  // A save refused because the file is read-only: another name may do.
  bool readOnly = false;
  // A load the user stopped: nothing to tell (`refused` is set too).
  bool stopped = false;
};

using WholeDocumentTool = std::function<WholeDocumentChange(const ToolInput& input)>;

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
  // cleared by loading and saving and by undo or redo back to the text as it
  // was saved or loaded.
  bool IsModified() const;
  void SetModified(bool modified);

  bool IsObjectFile() const;
  void MarkAsObjectFile();  // emits ObjectFileMarked

  wirko::LineBreak LineBreak() const;


  // The lines as Windows-1250 views, made at the first call after a change
  // of the text and valid until the next change: for a plain ASCII text
  // (a coordinate list) views into the text itself, else into one
  // conversion of it. 16 bytes a line.
  const wirko::LineViews& LineViews() const;
  // The same lines a block at a time, for a search: the views where they
  // are made or cost nothing but themselves (a plain ASCII text), else the
  // blocks of a text beyond ASCII converted one at a time, so that a search
  // never holds a second copy of the text. Valid until the text changes.
  const wirko::LineBlocks& LineBlocks() const;
  // A copy of the lines (Windows-1250).
  wirko::Lines Lines() const;
  int LineCount() const;
  // The lines a tool is given: all but the file's end (an empty last line).
  int DataLineCount() const;
  std::string Line(int line) const;  // 1-based; empty outside the document

  // Reads the file into the document: the text without undo history, the
  // file's line-break kind, no markers, unmodified, with the file's name and
  // its stamp as it was when the reading began. The file is read a block at
  // a time into a new text, which takes the old one's place only once it is
  // complete: on failure (the file cannot be read, a line is too long to be
  // shown, memory runs out) the message for the user is returned and the
  // document is as it was. Only a regular file is read; a folder, a pipe or a
  // device is refused before anything is read. A load may be stopped
  // through SetProgress's progress (FileFailure::stopped). A file with a line the
  // editor cannot show is refused as soon as that line passes the limit; in a
  // file above 64 MiB the line lengths are read alone first, so that such a
  // file costs the memory of a block, not the room for its text. File names
  // are those of base/filenames.h.
  [[nodiscard]] std::optional<FileFailure> LoadFile(const QString& fileName);
  // The kinds of line break the file last loaded held: more than one, and
  // saving writes one kind everywhere.
  const wirko::LineBreakKinds& LoadedLineBreaks() const;
  // Whether the text loaded last looks like no Windows-1250 text: NUL bytes,
  // or UTF-8.
  const wirko::ForeignTextSigns& LoadedTextSigns() const;
  // Writes the document to the file atomically (a backup copy when asked);
  // on success it takes the file's name and stamp and becomes unmodified, on
  // failure returns the message for the user and stays as it was.
  [[nodiscard]] std::optional<FileFailure> SaveFile(const QString& fileName, bool keepBackup);

  // Replaces the text by a file's bytes without undo history and takes the
  // file's line-break kind; false when memory ran out (the document is then
  // as it was). Markers are cleared.
  bool LoadBytes(std::string_view bytes);
  // The file's bytes as saving writes them.
  std::string Bytes() const;

  // The markers, brought up to date with the last edit.
  wirko::MarkerStore& Markers();
  const wirko::MarkerStore& Markers() const;

  // The one write primitive: lines first..last (1-based, inclusive) become
  // `utf8`, whole lines in the document's own form (UTF-8, the document's
  // line break between them, none after the last), under the wait cursor,
  // as one undo step. The markers keep their line numbers unless `markers`
  // is given; the caret of every view keeps its line and column and the view
  // its first line where the text allows; the document counts as modified.
  // When memory runs out before the text is touched, std::bad_alloc is
  // thrown and nothing has changed.
  void ReplaceLines(int first, int last, std::string_view utf8,
                    std::optional<wirko::MarkerStore> markers = std::nullopt);
  // The same for lines first..last whose new text would be too big to hold
  // beside the document: `rewrite(from, to, text)` writes the new text of
  // lines from..to (1-based, inclusive) into `text`, reading the document's
  // LineViews, which stay valid throughout. Pieces of some thousand lines go
  // in from the last to the first, as one undo step; `growth` is about how
  // many bytes the text grows by at most (room made at once).
  using LineRewrite = ::LineRewrite;
  void RewriteLines(int first, int last, std::size_t growth, const LineRewrite& rewrite);
  // Lines in the document's own form (see ReplaceLines).
  std::string DocumentText(const wirko::Lines& lines) const;

  // The single path of whole-document tools (see the top of this file): one
  // undo step, unless the text stays as it is (a tool that only sets markers
  // keeps the undo history as it is and makes no step). The tool is given
  // the lines of data, without the file's end, which stays after the tool's
  // new lines (and goes with them when the tool leaves no line at all).
  void RunWholeDocumentTool(const WholeDocumentTool& tool);

  // The memory the undo steps of the document's own changes hold.
  std::size_t UndoRecordBytes() const;

  // Whoever shows how far a long load, save or change has come
  // (document/stepprogress.h), not owned; none: nobody. A load shown there
  // may be stopped by the user, as a failed one: the document stays as it
  // was.
  void SetProgress(StepProgress* progress);
  // A load, save or change is running (its progress may let events through:
  // nothing may start another one meanwhile).
  bool IsBusy() const;

 signals:
  void FileNameChanged();
  void ObjectFileMarked();
  // Markers were changed as a whole (not by following an edit).
  void MarkersChanged();
  // The text was replaced as a whole.
  void TextReplaced();
  // The modified flag changed.
  void ModifiedChanged(bool modified);
  // Undo or redo of one of the document's own changes ran out of memory
  // half way: the text is as far as it got, and the undo history is gone.
  void UndoFailed();

 private:
  struct Private;
  std::unique_ptr<Private> d;
};

// The change of a line-local tool (core/text/linetool.h) over the whole
// document: every line as `tool` rewrites it with `options`, a piece of
// lines at a time, so that the new text is never held whole. A tool spread
// over the cores gets pieces of a block each.
template <typename Tool, typename Options>
  requires wirko::LineTool<Tool, Options>
WholeDocumentChange EachLineRewritten(const ToolInput& input, Tool tool, const Options& options) {
  WholeDocumentChange change;
  change.rewrite = EachLineOf(input, tool, options);
  if constexpr (wirko::kSplitsOverCores<Options>) change.rewritePieceLines = static_cast<int>(wirko::kLinesPerBlock);
  return change;
}

// A line-local tool over the whole document, through RunWholeDocumentTool,
// as one undo step.
template <typename Tool, typename Options>
  requires wirko::LineTool<Tool, Options>
void RewriteEachLine(OpenDocument& document, Tool tool, const Options& options) {
  document.RunWholeDocumentTool(
      [&](const ToolInput& input) { return EachLineRewritten(input, tool, options); });
}
