/*
 * Keeps one tab per editor window and turns a tab change by the user into activating the editor
 * with that index. Changes made by the program set quiet_ through a Quietly guard, so the
 * currentChanged handler ignores them. Adding a tab, removing one or supplying new icons ends in
 * RebuildTabIcons, which works the pictures out again from the main form's window list.
 */
#include "app/tzakladki.h"

#include "app/mainform.h"
#include "editor/tedytor.h"

namespace {
// Runs a change of the strip without the user's change handling.
class Quietly {
 public:
  // Saves the old value instead of assuming false, so a nested guard leaves the flag set until the
  // outer one ends.
  explicit Quietly(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  ~Quietly() { flag_ = old_; }

 private:
  bool& flag_;
  bool old_;
};
}  // namespace

TZakladki::TZakladki(TMainForm* main, QWidget* parent) : QTabBar(parent), main_(main) {
  setObjectName(QStringLiteral("Zakladki"));
  setFocusPolicy(Qt::NoFocus);
  setExpanding(false);
  setUsesScrollButtons(true);
  setElideMode(Qt::ElideNone);
  setIconSize(QSize(16, 16));
  setDrawBase(false);
  connect(this, &QTabBar::currentChanged, this, [this](int index) {
    // Qt reports -1 when the last tab goes, and no editor has that index.
    if (quiet_ || index < 0) return;
    if (TEDYTOR* editor = main_->FindEditorWindow(index)) main_->ActivateEditor(editor);
  });
}

void TZakladki::SetIconSource(const QIcon& emblem, const QIcon& page) {
  emblem_ = emblem;
  page_ = page;
  RebuildTabIcons();
}

void TZakladki::AddTab() {
  // The first tab added to an empty bar becomes current and emits currentChanged, which must not
  // activate an editor here.
  Quietly quiet(quiet_);
  addTab(QString());
  RebuildTabIcons();
}

void TZakladki::RemoveTab(int index) {
  if (index < 0 || index >= count()) return;
  {
    Quietly quiet(quiet_);
    removeTab(index);
  }
  RebuildTabIcons();
}

void TZakladki::RebuildTabIcons() {
  // One icon per open window; the survey object's files get the emblem at
  // their tab's position.
  QList<bool> icons;
  const QList<TEDYTOR*> windows = main_->EditorWindows();
  for (int i = 0; i < windows.size(); ++i) icons.append(false);
  for (TEDYTOR* editor : windows)
    if (editor->IsObjectFile && editor->TabIndex >= 0 && editor->TabIndex < icons.size())
      icons[editor->TabIndex] = true;
  emblemShown_.clear();
  for (int k = 0; k < count(); ++k) {
    // A tab beyond the window count gets an empty icon and no emblem: with 2 windows and 3 tabs,
    // tab 2 stays blank.
    const bool hasIcon = k < icons.size();
    emblemShown_.append(hasIcon && icons[k]);
    setTabIcon(k, !hasIcon ? QIcon() : icons[k] ? emblem_ : page_);
  }
}

void TZakladki::SetTabCaption(int index, const QString& caption) {
  if (index < 0 || index >= count()) return;
  setTabText(index, caption);
}

void TZakladki::SelectTabQuietly(int index) {
  if (index < 0 || index >= count() || index == currentIndex()) return;
  Quietly quiet(quiet_);
  setCurrentIndex(index);
}

bool TZakladki::IsEmblemIcon(int index) const { return emblemShown_.value(index, false); }
