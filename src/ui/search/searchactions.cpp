// The search commands of the main window: the search and replace dialogs,
// quick search on F1 ... F8 with its settings dialog, and the character-list
// window. All of them work on an editor window through its search target.
#include <QAction>
#include <QLineEdit>
#include <QPointer>

#include "app/mainwindow.h"
#include "app/toolhooks.h"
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
  explicit SearchTools(MainWindow* main) : QObject(main), main_(main) {
    quickTexts_.Load(SettingsStore());
    quickSettings_ = new QuickSearchSettingsDialog(quickTexts_, SettingsStore(), main);
    quickSettings_->hide();
    charList_ = new CharListSearchWindow(
        [main] { return EditorSearchTarget::For(main->ActiveEditor()); }, main);
    charList_->hide();

    // The search dialog follows the active window; the replace dialog keeps
    // the one it was opened for.
    connect(main->Documents(), &Workspace::Activated, this, [this](int index) {
      if (search_) search_->SetTarget(EditorSearchTarget::For(main_->FindEditorWindow(index)));
    });
  }

  void OpenSearch() {
    if (!search_) {
      EditorWindow* editor = main_->ActiveEditor();
      if (editor == nullptr) return;
      search_ = new SearchDialog(main_);
      search_->SetTarget(EditorSearchTarget::For(editor));
    }
    BringToFront(search_);
    search_->searchText->setFocus();
    search_->searchText->selectAll();
  }

  void OpenReplace() {
    if (!replace_) {
      EditorWindow* editor = main_->ActiveEditor();
      if (editor == nullptr) return;
      replace_ = new ReplaceDialog(EditorSearchTarget::For(editor), main_);
    }
    BringToFront(replace_);
  }

  void QuickSearch(int key) {
    if (EditorWindow* editor = main_->ActiveEditor())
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

  MainWindow* main_;
  wirko::QuickSearchTexts quickTexts_;
  QuickSearchSettingsDialog* quickSettings_ = nullptr;
  CharListSearchWindow* charList_ = nullptr;
  QPointer<SearchDialog> search_;
  QPointer<ReplaceDialog> replace_;
};

}  // namespace

void InstallSearchActions(MainWindow* main) {
  auto* tools = new SearchTools(main);
  auto on = [main, tools](const QString& name, auto handler) {
    if (QAction* action = main->Action(name)) QObject::connect(action, &QAction::triggered, tools, handler);
  };
  on(QStringLiteral("Szukaj"), [tools] { tools->OpenSearch(); });
  on(QStringLiteral("Zastap"), [tools] { tools->OpenReplace(); });
  on(QStringLiteral("SzukListy"), [tools] { tools->ShowCharListWindow(); });
  on(QStringLiteral("SzybSzukUst"), [tools] { tools->ShowQuickSearchSettings(); });
  for (int key = 1; key <= wirko::kQuickSearchKeyCount; ++key)
    on(QStringLiteral("SzybSzuk%1").arg(key), [tools, key] { tools->QuickSearch(key); });
}
