// The line selection tools of the editor window: marking duplicates, single
// lines, blank lines and lines with or without a text; counting occurrences;
// going to a line; stretching a column block over the whole document.
// The results come from the core; this file adapts them to the window.
#include <QAction>
#include <QApplication>
#include <Qsci/qsciscintilla.h>

#include "base/prompter.h"
#include "app/toolhooks.h"
#include "app/toolhost.h"
#include "core/lines/linetools.h"
#include "core/text/cp1250.h"
#include "editor/editorwindow.h"

namespace {

std::string ToCp1250(const QString& text) {
  return wirko::Utf16ToCp1250(text.toStdU16String());
}

std::string SearchedText(const QString& text) {
  return wirko::SearchTextFromUtf8(text.toUtf8().toStdString());
}

bool TextIsEmpty(EditorWindow* editor) { return editor->Control()->length() == 0; }

// Hourglass over the editor and painting suspended while counting.
class BusyEditor {
 public:
  explicit BusyEditor(EditorWindow* editor) : editor_(editor) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    editor_->Control()->setUpdatesEnabled(false);
  }
  ~BusyEditor() {
    editor_->Control()->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
  }
  BusyEditor(const BusyEditor&) = delete;
  BusyEditor& operator=(const BusyEditor&) = delete;

 private:
  EditorWindow* editor_;
};

using wirko::MarkTool;

void RunMarkTool(EditorRef editor, MarkTool tool) {
  if (TextIsEmpty(editor)) return;
  const bool asksText = tool == MarkTool::WithText || tool == MarkTool::WithoutText;
  std::string text;
  if (asksText) {
    QString value;
    if (!Prompts().Input(editor, QStringLiteral("Ciąg znaków"), QStringLiteral("Ciąg znaków:"),
                         value) ||
        !editor)
      return;
    text = SearchedText(value);
  }

  // The text is unchanged, but a marking run ends the undo history and the
  // document counts as modified, like every tool that works on whole lines.
  std::size_t markedCount = 0;
  editor->Document().RunWholeDocumentTool(
      [tool, &text, &markedCount](const wirko::Document& document, const wirko::MarkerStore&) {
        WholeDocumentChange change;
        change.markers.emplace();
        const wirko::LineNumbers marked = wirko::LinesToMark(tool, document.lines, text);
        for (int line : marked) change.markers->AddMarker(line);
        markedCount = marked.size();
        return change;
      },
      UndoRule::ClearHistory);

  if (asksText) Prompts().Notice(editor, QString::fromStdString(wirko::MarkedLinesMessage(markedCount)));
}

void CountOccurrences(EditorRef editor) {
  QString value;
  if (!Prompts().Input(editor, QStringLiteral("Policz wystąpienia ciągu znaków"),
                       QStringLiteral("Ciąg znaków:"), value) ||
      !editor)
    return;
  const std::string text = SearchedText(value);
  wirko::OccurrenceCount count;
  {
    BusyEditor busy(editor);
    count = wirko::CountOccurrences(editor->GetLines(), text);
    if (count.occurrences > 0) {
      // The count is the number of hits of the editor's own replace-all of
      // the text by itself, which leaves that (character-neutral) step in
      // the undo history and the document modified. The hits are counted in
      // the core; one replacement of the first hit by itself gives the
      // editor the same history without rewriting every hit.
      QsciScintilla* ed = editor->Control();
      const int line = editor->CaretLine();
      const int column = editor->CaretColumn();
      const long top = ed->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
      const QByteArray utf8 = value.toUtf8();
      ed->SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, QsciScintillaBase::SCFIND_MATCHCASE);
      ed->SendScintilla(QsciScintillaBase::SCI_SETTARGETSTART, 0L);
      ed->SendScintilla(QsciScintillaBase::SCI_SETTARGETEND,
                        ed->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
      if (ed->SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET,
                            static_cast<unsigned long>(utf8.size()), utf8.constData()) >= 0) {
        ed->SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
        ed->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET,
                          static_cast<unsigned long>(utf8.size()), utf8.constData());
        ed->SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
      }
      editor->SetCaret(line, column);
      ed->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, top);
    }
  }
  Prompts().Notice(editor, QString::fromStdString(wirko::OccurrenceMessage(count)));
}

void GoToLine(EditorRef editor) {
  if (TextIsEmpty(editor)) return;
  QString value;
  if (!Prompts().Input(editor, QStringLiteral("Idź do linii"), QStringLiteral("Idź do linii numer:"),
                       value) ||
      !editor)
    return;
  const wirko::GoToLineResult result = wirko::ParseGoToLine(ToCp1250(value), editor->LineCount());
  if (!result.ok()) {
    Prompts().Notice(editor, QString::fromStdString(result.message));
    return;
  }
  editor->ShowLine(result.line);
}

// A selection end (anchor or caret) as a 1-based line and character column,
// virtual space past the line's end included.
wirko::TextPosition PositionOf(QsciScintilla* ed, long pos, long virtualSpace) {
  const long line = ed->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, pos);
  const long start = ed->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
  const long chars = ed->SendScintilla(QsciScintillaBase::SCI_COUNTCHARACTERS, start, pos);
  return {static_cast<int>(line + 1), static_cast<int>(chars + virtualSpace + 1)};
}

void SelectWholeColumn(EditorRef editor) {
  QsciScintilla* ed = editor->Control();
  wirko::TextPosition anchor, caret;
  if (ed->SendScintilla(QsciScintillaBase::SCI_SELECTIONISRECTANGLE)) {
    anchor = PositionOf(
        ed, ed->SendScintilla(QsciScintillaBase::SCI_GETRECTANGULARSELECTIONANCHOR),
        ed->SendScintilla(QsciScintillaBase::SCI_GETRECTANGULARSELECTIONANCHORVIRTUALSPACE));
    caret = PositionOf(
        ed, ed->SendScintilla(QsciScintillaBase::SCI_GETRECTANGULARSELECTIONCARET),
        ed->SendScintilla(QsciScintillaBase::SCI_GETRECTANGULARSELECTIONCARETVIRTUALSPACE));
  } else {
    const long main = ed->SendScintilla(QsciScintillaBase::SCI_GETMAINSELECTION);
    anchor = PositionOf(
        ed, ed->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONNANCHOR, main),
        ed->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONNANCHORVIRTUALSPACE, main));
    caret = PositionOf(
        ed, ed->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONNCARET, main),
        ed->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONNCARETVIRTUALSPACE, main));
  }
  const wirko::ColumnBlock block = wirko::WholeColumnBlock(anchor, caret, editor->LineCount());
  editor->SelectColumnBlock(block.start.line, block.start.column, block.end.line,
                            block.end.column);
}

}  // namespace

void InstallLineToolActions(ToolHost& host) {
  auto on = [&host](const char* name, void (*tool)(EditorRef)) {
    host.OnEditorCommand(QString::fromLatin1(name), tool);
  };
  on("usun_dupl", [](EditorRef e) { RunMarkTool(e, MarkTool::Duplicates); });
  on("zostaw_dupl", [](EditorRef e) { RunMarkTool(e, MarkTool::Singles); });
  on("usunpuste", [](EditorRef e) { RunMarkTool(e, MarkTool::Empty); });
  on("usun_tekst", [](EditorRef e) { RunMarkTool(e, MarkTool::WithText); });
  on("zostaw_tekst", [](EditorRef e) { RunMarkTool(e, MarkTool::WithoutText); });
  on("policz", CountOccurrences);
  on("idzdo", GoToLine);
  // The main window has switched the editor to column selection already.
  on("Blok_ZaznaczKolumne", SelectWholeColumn);
}
