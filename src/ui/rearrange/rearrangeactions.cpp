// Sorting, column arrangement, tabulator conversion (by command, after
// loading and after pasting) and block fill on the active editor window. The
// results come from the core; every rewrite of the whole document is one
// replacement through the open document.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <Qsci/qsciscintilla.h>

#include <cstring>
#include <thread>

#include "app/toolhooks.h"
#include "app/toolhost.h"
#include "base/documentnumbers.h"
#include "base/prompter.h"
#include "core/rearrange/arrange_columns.h"
#include "core/rearrange/block_fill.h"
#include "core/rearrange/expand_tabs.h"
#include "core/rearrange/sort_lines.h"
#include "document/controlcalls.h"
#include "document/viewplaces.h"
#include "document/workspace.h"
#include "editor/editorwindow.h"
#include "rearrange/arrangecolumnsdialog.h"
#include "rearrange/blockfilldialog.h"
#include "rearrange/rearrangeactions.h"
#include "rearrange/sortdialog.h"

namespace {

using Sci = QsciScintillaBase;

std::intptr_t Send(const EditorWindow* editor, unsigned int msg, std::uintptr_t w = 0, std::intptr_t l = 0) {
  return ControlCalls(editor->Control())(msg, w, l);
}

ControlPosition LineOf(const EditorWindow* editor, ControlPosition position) {
  return ControlCalls(editor->Control()).LineOf(position);
}

// The selected lines (1-based, both included) when text is selected: from the
// line of the selection's start to the line of its end, also when the end
// stands at the start of its line.
std::optional<std::pair<int, int>> SelectedLineRange(const EditorWindow* editor) {
  if (!editor->HasSelection()) return std::nullopt;
  return std::pair(static_cast<int>(LineOf(editor, Send(editor, Sci::SCI_GETSELECTIONSTART))) + 1,
                   static_cast<int>(LineOf(editor, Send(editor, Sci::SCI_GETSELECTIONEND))) + 1);
}

const char* const kTabArrangementQuestion =
    "Zamierzasz wyrównać kolumny używając tabulacji! \r"
    "To może spowodować, że tryb zaznaczania kolumnowego nie będzie działał intuicyjnie.\r"
    "Czy chcesz kontynuować?";
const char* const kPastedTabsQuestion =
    "Wkleiłeś tekst zawierający znaki tabulacji\r\r"
    "Wstawianie kolumnowe może teraz nie działać intuicyjnie.\r\r"
    "Czy chcesz zamienić wszystkie tabulacje na spacje?";

bool ControlTextHasTab(const EditorWindow* editor) {
  const std::string_view text = ControlCalls(editor->Control()).Text();
  return std::memchr(text.data(), '\t', text.size()) != nullptr;
}

// The selection as the block fill reads it: a column block by its screen
// columns, any other selection by the characters it begins and ends at.
wirko::TextSelection FillSelection(const EditorWindow* editor) {
  const ViewPlaces places(editor->Control());
  wirko::TextSelection selection;
  selection.mode = places.Mode();
  switch (selection.mode) {
    case wirko::SelectionMode::Column:
      selection.anchor = places.ScreenPositionOf(places.BlockAnchor());
      selection.caret = places.ScreenPositionOf(places.BlockCaret());
      break;
    case wirko::SelectionMode::Lines:
      // Whole lines, from the selection's first line to its last: the
      // control ends such a selection before the last line's break, but the
      // break is part of the line.
      selection.anchor = places.PositionOf(ViewPlace{Send(editor, Sci::SCI_GETSELECTIONSTART), 0});
      selection.caret = places.PositionOf(ViewPlace{Send(editor, Sci::SCI_GETSELECTIONEND), 0});
      break;
    case wirko::SelectionMode::Normal:
      selection.anchor = places.PositionOf(places.Anchor());
      selection.caret = places.PositionOf(places.Caret());
      break;
  }
  return selection;
}

// The markers after a plain paste over a stream selection: the selected
// lines joined into the first, then the new lines inserted after it.
wirko::MarkerStore MarkersAfterStreamFill(wirko::MarkerStore markers, const wirko::TextSelection& selection,
                                          int rows) {
  const int first = std::min(selection.anchor.line, selection.caret.line);
  const int last = std::max(selection.anchor.line, selection.caret.line);
  if (last > first) markers.LinesRemoved(first + 1, last - first);
  if (rows > 0) markers.LinesInserted(first, rows);
  return markers;
}

}  // namespace

bool SortDocument(EditorWindow* editor, wirko::SortOptions options) {
  options.range = SelectedLineRange(editor);
  options.decimalSeparator = DocumentDecimalSeparator();
  // Every core: the order is the one a single thread gives.
  options.threads = std::thread::hardware_concurrency();
  std::string error;
  editor->Document().RunWholeDocumentTool(
      [&options, &error](const ToolInput& input) {
        WholeDocumentChange change;
        std::vector<std::uint32_t> order;
        if (wirko::SortError failure = wirko::SortedLineOrder(input.lines, options, order)) {
          error = failure.message;
          change.failed = true;
          return change;
        }
        // The lines in their new order: the undo step keeps the order.
        change.lineOrder = std::move(order);
        // The text is new as a whole: the caret at its start, the view at the
        // top, and no markers (redo removes them again too).
        change.caret = wirko::TextPosition{1, 1};
        change.markers.emplace();
        return change;
      });
  if (!error.empty()) {
    Prompts().Notice(editor, QString::fromStdString(error), QString(), Prompter::Kind::Error);
    return false;
  }
  editor->RefreshStatusBar();
  return true;
}

void ArrangeDocument(EditorWindow* editor, const wirko::ArrangeOptions& options) {
  RewriteEachLine(editor->Document(), wirko::ArrangeLineInto, options);
}

void ExpandTabsInDocument(EditorWindow* editor) {
  editor->Document().RunWholeDocumentTool(
      [](const ToolInput& input) {
        if (!wirko::HasTabs(input.lines)) return WholeDocumentChange();
        return EachLineRewritten(input, wirko::ExpandTabsLineInto, wirko::ExpandTabsOptions{});
      });
}

void AskTabConversionAfterLoading(EditorWindow* editor) {
  if (!ControlTextHasTab(editor)) return;
  editor->SetCaret(1, 1);
  const EditorRef target(editor);  // the question runs an event loop
  if (Prompts().AskTabConversion(editor->window()) && target) ExpandTabsInDocument(target);
}

void PasteWithTabCheck(EditorWindow* editor) {
  // A text field of a dialog (search, replace) that has the focus takes the
  // paste; otherwise only the editor control does.
  QWidget* focus = QApplication::focusWidget();
  if (auto* field = qobject_cast<QLineEdit*>(focus)) {
    if (!field->isReadOnly()) field->paste();
    return;
  }
  if (focus != editor->Control()) return;

  const QString pasted = QApplication::clipboard()->text();
  if (RefuseTextOutsideCp1250(editor, pasted)) return;
  const auto start = static_cast<std::uintptr_t>(Send(editor, Sci::SCI_GETSELECTIONSTART));
  editor->Control()->paste();
  Send(editor, Sci::SCI_GOTOPOS, start);
  if (pasted.contains(QLatin1Char('\t'))) {
    // Converting moves the characters of a line but not their screen
    // columns: the pasted text starts at the same line and column after it.
    const ControlPosition line = LineOf(editor, static_cast<ControlPosition>(start));
    const std::intptr_t column = Send(editor, Sci::SCI_GETCOLUMN, start);
    if (Prompts().AskAttention(editor, QString::fromUtf8(kPastedTabsQuestion))) {
      ExpandTabsInDocument(editor);
      Send(editor, Sci::SCI_GOTOPOS,
           static_cast<std::uintptr_t>(Send(editor, Sci::SCI_FINDCOLUMN, static_cast<std::uintptr_t>(line), column)));
    }
  }
  Send(editor, Sci::SCI_CHOOSECARETX);
}

void FillSelectedBlock(EditorWindow* editor, QWidget* dialogParent) {
  wirko::TextSelection selection = FillSelection(editor);
  // The file's end is no line to fill: a block of lines that reaches it
  // stops before it (a stream selection over it ends with a line break, which
  // starts no further line of the fill).
  if (selection.mode != wirko::SelectionMode::Normal) {
    const int last = editor->Document().DataLineCount();
    if (std::min(selection.anchor.line, selection.caret.line) > last) return;
    selection.anchor.line = std::min(selection.anchor.line, last);
    selection.caret.line = std::min(selection.caret.line, last);
  }
  wirko::Lines lines = editor->GetLines();
  const int n = wirko::SelectedLineCount(lines, selection);
  if (n == 0) return;
  const EditorRef target(editor);
  BlockFillDialog dialog(dialogParent);
  if (dialog.exec() != QDialog::Accepted || !target) return;
  // Computed as the control's own paste of the fill text would leave the
  // document, without going through the clipboard (see core/rearrange).
  wirko::BlockFillResult result = wirko::FillBlock(lines, selection, dialog.FillLines(n), dialog.ReplaceContent());
  // The fill gives the whole document, its end with it (no block reaches
  // into it, and a stream paste ends with a line break); the tool's frame
  // keeps the file's end itself.
  if (wirko::DataLineCount(lines) < lines.size() && result.lines.size() > 1 && result.lines.back().empty())
    result.lines.pop_back();
  lines.clear();
  editor->Document().RunWholeDocumentTool(
      [&result, &selection, n](const ToolInput& input) {
        WholeDocumentChange change;
        change.lines = std::move(result.lines);
        // A column paste changes lines in place (and appends lines past the
        // end): markers stay on their lines. A plain paste moves them.
        if (selection.mode == wirko::SelectionMode::Normal)
          change.markers = MarkersAfterStreamFill(input.markers, selection, n);
        change.caret = result.caret;
        return change;
      });
  editor->RefreshStatusBar();
}

void InstallRearrangeActions(ToolHost& host) {
  // Every new editor window asks the tabulator question after loading and
  // pastes with the tabulator check.
  QObject::connect(&host.Documents(), &Workspace::Opened, host.HostWindow(), [](QWidget* window) {
    if (auto* editor = qobject_cast<EditorWindow*>(window)) {
      editor->SetLoadedHook(AskTabConversionAfterLoading);
      editor->SetPasteHook(PasteWithTabCheck);
    }
  });

  // The sort and arrangement dialogs live for the whole run and keep their
  // settings.
  auto* sortDialog = new SortDialog(host.HostWindow());
  sortDialog->hide();
  host.OnEditorCommand(QStringLiteral("Sortuj"), [&host, sortDialog](EditorRef target) {
    sortDialog->SetSortRunner([&host, target](const wirko::SortOptions& options) {
      bool sorted = false;
      host.RunCommand(QStringLiteral("Sortuj"), [&] { sorted = !target || SortDocument(target, options); });
      return sorted;
    });
    sortDialog->exec();
    sortDialog->SetSortRunner(nullptr);
    if (target) target->ClearMarkers();
  });

  auto* arrangeDialog = new ArrangeColumnsDialog(host.HostWindow());
  arrangeDialog->hide();
  host.OnEditorCommand(QStringLiteral("Uporzadkuj"), [arrangeDialog](EditorRef target) {
    if (arrangeDialog->exec() != QDialog::Accepted || !target) return;
    const wirko::ArrangeOptions options = arrangeDialog->Options();
    if (options.separation == wirko::ColumnSeparation::Tabs &&
        (!Prompts().AskAttention(target, QString::fromUtf8(kTabArrangementQuestion)) || !target))
      return;
    ArrangeDocument(target, options);
  });

  host.OnEditorCommand(QStringLiteral("TAB_SPAC"), [](EditorRef editor) {
    if (Prompts().Ask(editor, QStringLiteral("Zamienić wszystkie tabulacje na spacje?"),
                      QMessageBox::Ok | QMessageBox::Cancel, QStringLiteral("Edytor")) == QMessageBox::Ok &&
        editor)
      ExpandTabsInDocument(editor);
  });

  host.OnEditorCommand(QStringLiteral("wypelnij"),
                       [&host](EditorRef editor) { FillSelectedBlock(editor, host.HostWindow()); });
}
