// The search commands of the main window: the search and replace dialogs,
// quick search on F1 ... F8 with its settings dialog, and the character-list
// window. All of them work on an editor window through its search target.
#include <QAction>
#include <QLineEdit>
#include <QPointer>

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
    }
    BringToFront(search_);
    search_->searchText->setFocus();
    search_->searchText->selectAll();
  }

  void OpenReplace(EditorWindow* editor) {
    if (!replace_) replace_ = new ReplaceDialog(EditorSearchTarget::For(editor), host_.HostWindow());
    BringToFront(replace_);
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
};

}  // namespace

void InstallSearchActions(ToolHost& host) {
  auto* tools = new SearchTools(host);
  host.OnEditorCommand(QStringLiteral("Szukaj"), [tools](EditorRef editor) { tools->OpenSearch(editor); });
  host.OnEditorCommand(QStringLiteral("Zastap"), [tools](EditorRef editor) { tools->OpenReplace(editor); });
  host.OnCommand(QStringLiteral("SzukListy"), [tools] { tools->ShowCharListWindow(); });
  host.OnCommand(QStringLiteral("SzybSzukUst"), [tools] { tools->ShowQuickSearchSettings(); });
  for (int key = 1; key <= wirko::kQuickSearchKeyCount; ++key)
    host.OnEditorCommand(QStringLiteral("SzybSzuk%1").arg(key),
                         [tools, key](EditorRef editor) { tools->QuickSearch(editor, key); });
}
