// The search commands of the main window: the search and replace dialogs,
// find next and previous of the last search, quick search on F1 ... F8 with
// its settings dialog, and the character-list window. All of them work on an
// editor window through its search target.
#include <QAction>
#include <QLineEdit>
#include <QPointer>

#include <optional>

#include "app/toolhooks.h"
#include "app/toolhost.h"
#include "base/settingsstore.h"
#include "core/search/quicksearch.h"
#include "document/workspace.h"
#include "editor/editorwindow.h"
#include "search/editorsearchtarget.h"
#include "search/quicksearchdialogs.h"
#include "search/searchdialogs.h"
#include "search/searchflow.h"

namespace {

// What the search commands keep for the run: the quick search texts, the
// dialogs that live as long as the main window, and the two dialogs that
// exist only while they are open.
class SearchTools : public QObject {
 public:
  explicit SearchTools(ToolHost& host) : QObject(host.HostWindow()), host_(host) {
    QWidget* main = host.HostWindow();
    quickTexts_.Load(SettingsStore());
    quickSettings_ = new QuickSearchSettingsDialog(quickTexts_, SettingsStore(), main);
    quickSettings_->hide();
    charList_ = new CharListSearchWindow(
        [&host] { return EditorSearchTarget::For(host.ActiveEditor()); }, main);
    charList_->hide();

    // The search dialog follows the active window; the replace dialog keeps
    // the one it was opened for.
    connect(&host.Documents(), &Workspace::Activated, this, [this](QWidget* window) {
      if (search_) search_->SetTarget(EditorSearchTarget::For(qobject_cast<EditorWindow*>(window)));
    });
  }

  void OpenSearch(EditorWindow* editor) {
    if (!search_) {
      search_ = new SearchDialog(host_.HostWindow());
      search_->SetTarget(EditorSearchTarget::For(editor));
      connect(search_, &SearchDialog::Searched, this, [this](const SearchRequest& r) { last_ = r; });
    }
    BringToFront(search_);
    search_->searchText->setFocus();
    search_->searchText->selectAll();
  }

  void OpenReplace(EditorWindow* editor) {
    if (!replace_) {
      replace_ = new ReplaceDialog(EditorSearchTarget::For(editor), host_.HostWindow());
      connect(replace_, &ReplaceDialog::Searched, this, [this](const SearchRequest& r) { last_ = r; });
    } else {
      // A dialog whose window has closed would otherwise stay without one,
      // its buttons doing nothing, until it is closed and opened again.
      replace_->TakeTargetIfClosed(EditorSearchTarget::For(editor));
    }
    BringToFront(replace_);
  }

  // The last search again, downwards or upwards, in the active window,
  // with the options it ran with (the texts and options of the search dialog
  // while it is open), asking the dialog's question at the end of the text.
  // It goes on beyond the selection, the occurrence found before, whichever
  // end of it the caret is at. With no search yet, the search dialog opens.
  void FindAgain(EditorWindow* editor, bool up) {
    std::optional<SearchRequest> request = last_;
    if (search_ && search_->isVisible()) request = search_->Request();
    if (!request || request->text.isEmpty()) {
      OpenSearch(editor);
      return;
    }
    request->up = up;
    last_ = *request;
    SearchTarget& target = *EditorSearchTarget::For(editor);
    const wirko::TextSpan selection = target.Selection();
    // (A search within the selection keeps it: it is the region searched.)
    if (!request->selectionOnly && !selection.empty())
      target.SetCaret(up ? selection.start : selection.end);
    FindNext(target, *request);
  }

  void QuickSearch(EditorWindow* editor, int key) {
    QuickSearchIn(*EditorSearchTarget::For(editor), quickTexts_.SearchText(key));
  }

  void ShowQuickSearchSettings() { quickSettings_->exec(); }

  void ShowCharListWindow() { BringToFront(charList_); }

 private:
  static void BringToFront(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
  }

  ToolHost& host_;
  wirko::QuickSearchTexts quickTexts_;
  QuickSearchSettingsDialog* quickSettings_ = nullptr;
  CharListSearchWindow* charList_ = nullptr;
  QPointer<SearchDialog> search_;
  QPointer<ReplaceDialog> replace_;
  std::optional<SearchRequest> last_;  // the last search run, with its direction
};

}  // namespace

void InstallSearchActions(ToolHost& host) {
  auto* tools = new SearchTools(host);
  host.OnEditorCommand(QStringLiteral("Szukaj"), [tools](EditorRef editor) { tools->OpenSearch(editor); });
  host.OnEditorCommand(QStringLiteral("Zastap"), [tools](EditorRef editor) { tools->OpenReplace(editor); });
  host.OnEditorCommand(QStringLiteral("SzukajNastepny"), [tools](EditorRef editor) { tools->FindAgain(editor, false); });
  host.OnEditorCommand(QStringLiteral("SzukajPoprzedni"), [tools](EditorRef editor) { tools->FindAgain(editor, true); });
  host.OnCommand(QStringLiteral("SzukListy"), [tools] { tools->ShowCharListWindow(); });
  host.OnCommand(QStringLiteral("SzybSzukUst"), [tools] { tools->ShowQuickSearchSettings(); });
  for (int key = 1; key <= wirko::kQuickSearchKeyCount; ++key)
    host.OnEditorCommand(QStringLiteral("SzybSzuk%1").arg(key),
                         [tools, key](EditorRef editor) { tools->QuickSearch(editor, key); });
}
