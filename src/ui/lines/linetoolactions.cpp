// The line selection tools of the editor window: marking duplicates, single
// lines, blank lines and lines with or without a text; counting occurrences;
// going to a line; stretching a column block over the whole document.
// The results come from the core; this file adapts them to the window.
#include <QAction>
#include <QApplication>
#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <tuple>

#include "base/prompter.h"
#include "app/toolhooks.h"
#include "app/toolhost.h"
#include "app/toollines.h"
#include "core/lines/linetools.h"
#include "core/text/cp1250.h"
#include "document/opendocument.h"
#include "document/viewplaces.h"
#include "editor/editorwindow.h"
#include "lines/columnmarkdialog.h"
#include "lines/markercommands.h"

namespace {

std::string ToCp1250(const QString& text) {
  return wirko::Utf16ToCp1250(text.toStdU16String());
}

std::string SearchedText(const QString& text) {
  return wirko::SearchTextFromUtf8(text.toUtf8().toStdString());
}

bool TextIsEmpty(EditorWindow* editor) { return editor->Control()->length() == 0; }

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

  // The text is unchanged, and so is its undo history; the document counts
  // as modified all the same, like every tool that works on whole lines.
  std::size_t markedCount = 0;
  editor->Document().RunWholeDocumentTool(
      [tool, &text, &markedCount](const ToolInput& input) {
        WholeDocumentChange change;
        change.markers.emplace();
        const wirko::LineNumbers marked = wirko::LinesToMark(tool, input.lines, text);
        for (int line : marked) change.markers->AddMarker(line);
        markedCount = marked.size();
        return change;
      });

  if (asksText) Prompts().Notice(editor, QString::fromStdString(wirko::MarkedLinesMessage(markedCount)));
}

void CountOccurrences(EditorRef editor) {
  QString value;
  if (!Prompts().Input(editor, QStringLiteral("Policz wystąpienia ciągu znaków"),
                       QStringLiteral("Ciąg znaków:"), value) ||
      !editor)
    return;
  const std::string text = SearchedText(value);
  OpenDocument& document = editor->Document();
  const wirko::LineViews& lines = document.LineViews();
  const wirko::OccurrenceCount count = wirko::CountOccurrences(lines, text);
  if (count.occurrences > 0) {
    // The count is the number of hits of the editor's own replace-all of the
    // text by itself, which leaves that (character-neutral) step in the undo
    // history and the document modified. The hits are counted in the core;
    // the line of the first hit put back as it is gives the editor the same
    // history without rewriting every hit.
    const auto first = std::find_if(lines.begin(), lines.end(),
                                    [&text](std::string_view line) { return wirko::LineHasText(line, text); });
    const int line = static_cast<int>(first - lines.begin()) + 1;
    const std::string same = document.DocumentText({std::string(*first)});
    document.ReplaceLines(line, line, same);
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

void SelectWholeColumn(EditorRef editor) {
  const ViewPlaces places(editor->Control());
  const bool inBlock = places.InColumnBlock();
  const wirko::TextPosition anchor = places.PositionOf(inBlock ? places.BlockAnchor() : places.Anchor());
  const wirko::TextPosition caret = places.PositionOf(inBlock ? places.BlockCaret() : places.Caret());
  // Down to the last line of data: the file's end is no line of the column.
  const int lines = std::max(1, editor->Document().DataLineCount());
  const wirko::ColumnBlock block = wirko::WholeColumnBlock(anchor, caret, lines);
  editor->SelectColumnBlock(block.start.line, block.start.column, block.end.line,
                            block.end.column);
}

}  // namespace

void MarkByColumn(EditorWindow* editor, MarkTool tool, int column) {
  if (TextIsEmpty(editor)) return;
  const std::optional<LineRange> range = SelectedLines(editor);
  editor->Document().RunWholeDocumentTool(
      [tool, column, &range](const ToolInput& input) {
        WholeDocumentChange change;
        change.markers.emplace();
        auto mark = [&](const wirko::LineViews& lines, int firstLine) {
          const wirko::LineNumbers marked = tool == MarkTool::Singles ? wirko::MarkSinglesByColumn(lines, column)
                                                                      : wirko::MarkDuplicatesByColumn(lines, column);
          for (int line : marked) change.markers->AddMarker(firstLine + line - 1);
        };
        if (!range) {
          mark(input.lines, 1);
        } else {
          const auto first = std::min(static_cast<std::size_t>(range->first - 1), input.lines.size());
          const auto last = std::min(static_cast<std::size_t>(range->second), input.lines.size());
          mark(wirko::LineViews(input.lines.begin() + first, input.lines.begin() + std::max(first, last)),
               range->first);
        }
        return change;
      });
}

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
  // Duplicate and single point numbers: one dialog, the column kept for both.
  auto* columnDialog = new ColumnMarkDialog(host.HostWindow());
  columnDialog->hide();
  for (const auto& [name, tool, caption] :
       {std::tuple("DuplikatyKolumny", MarkTool::Duplicates, "Zaznacz duplikaty w kolumnie"),
        std::tuple("PojedynczeKolumny", MarkTool::Singles, "Zaznacz pojedyncze w kolumnie")}) {
    host.OnEditorCommand(QString::fromLatin1(name), [columnDialog, tool, caption](EditorRef editor) {
      if (TextIsEmpty(editor)) return;
      columnDialog->setWindowTitle(QString::fromUtf8(caption));
      if (columnDialog->exec() == QDialog::Accepted && editor)
        MarkByColumn(editor, tool, columnDialog->Options().column);
    });
  }
  on("idzdo", GoToLine);
  // The main window has switched the editor to column selection already.
  on("Blok_ZaznaczKolumne", SelectWholeColumn);
}
