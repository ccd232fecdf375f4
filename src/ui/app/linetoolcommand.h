#pragma once
// The command of a line-local tool (core/text/linetool.h), registered in its
// dialog's file and nowhere else:
//
//   const LineToolCommand<RoundingDialog> kRounding("Zaokraglij", wirko::RoundLineInto);
//
// At start-up the dialog (an OptionDialog of the tool's options) is created
// hidden and kept for the run. The action shows it modally over the active
// editor window; after OK, when that window is still open and the dialog is
// ReadyToRun(), every line of its document is rewritten by the tool with the
// dialog's Options() (and, for options that read numbers, the documents'
// decimal separator), as one change of the whole document, and the dialog's
// AfterRun() follows. A tool registered for the selected lines
// (ToolScope::SelectedLines, app/toollines.h) rewrites only those when text
// is selected.
#include <QDialog>
#include <QString>

#include "app/toolhost.h"
#include "app/toollines.h"
#include "app/toolregistry.h"
#include "base/documentnumbers.h"
#include "document/opendocument.h"
#include "editor/editorwindow.h"

// The lines a line tool's command rewrites.
enum class ToolScope {
  WholeDocument,  // every line (the tools of the package's own commands)
  SelectedLines,  // the selected lines when text is selected, else every line
};

template <typename Dialog, typename Tool>
void InstallLineToolCommand(ToolHost& host, const QString& action, Tool tool, ToolScope scope) {
  auto* dialog = new Dialog(host.HostWindow());
  dialog->hide();
  host.OnEditorCommand(action, [dialog, tool, scope](EditorRef editor) {
    if (dialog->exec() != QDialog::Accepted || !editor || !dialog->ReadyToRun()) return;  // closed meanwhile
    auto options = dialog->Options();
    if constexpr (requires { options.decimalSeparator; }) options.decimalSeparator = DocumentDecimalSeparator();
    if (scope == ToolScope::SelectedLines)
      RewriteSelectedLines(editor, tool, options);
    else
      RewriteEachLine(editor->Document(), tool, options);
    dialog->AfterRun(options);
  });
}

template <typename Dialog>
class LineToolCommand {
 public:
  template <typename Tool>
    requires wirko::LineTool<Tool, typename Dialog::ToolOptions>
  LineToolCommand(const char* action, Tool tool, ToolScope scope = ToolScope::WholeDocument)
      : registration_([action, tool, scope](ToolHost& host) {
          InstallLineToolCommand<Dialog>(host, QString::fromUtf8(action), tool, scope);
        }) {}

 private:
  ToolRegistration registration_;
};
