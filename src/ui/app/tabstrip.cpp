#include "app/tabstrip.h"

#include <QFileInfo>

#include "document/opendocument.h"
#include "document/workspace.h"

namespace {
// Runs a change of the strip without the user's change handling.
class Quietly {
 public:
  explicit Quietly(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  ~Quietly() { flag_ = old_; }

 private:
  bool& flag_;
  bool old_;
};
}  // namespace

TabStrip::TabStrip(Workspace* workspace, QWidget* parent) : QTabBar(parent), workspace_(workspace) {
  setObjectName(QStringLiteral("Zakladki"));
  setFocusPolicy(Qt::NoFocus);
  setExpanding(false);
  setUsesScrollButtons(true);
  setElideMode(Qt::ElideNone);
  setIconSize(QSize(16, 16));
  setDrawBase(false);
  connect(this, &QTabBar::currentChanged, this, [this](int index) {
    if (!quiet_ && index >= 0) emit TabChosen(index);
  });
  // A click on the tab already selected changes nothing in the strip, but its
  // window may be minimised or behind another: it is chosen again.
  connect(this, &QTabBar::tabBarClicked, this, [this](int index) {
    if (index >= 0 && index == currentIndex()) emit TabChosen(index);
  });
  // A new document gets a tab with an empty caption at the end; a closed one
  // takes its tab along, so the later tabs move up with their documents.
  connect(workspace_, &Workspace::Opened, this, [this](QWidget* window) {
    {
      Quietly quiet(quiet_);
      insertTab(workspace_->IndexOfWindow(window), QString());
    }
    RebuildTabIcons();
  });
  connect(workspace_, &Workspace::Closed, this, [this](QWidget*, int index) {
    if (index < 0 || index >= count()) return;
    {
      Quietly quiet(quiet_);
      removeTab(index);
    }
    RebuildTabIcons();
  });
  connect(workspace_, &Workspace::Renamed, this, [this](QWidget* window) {
    const int index = workspace_->IndexOfWindow(window);
    if (const OpenDocument* document = workspace_->DocumentAt(index))
      if (!document->FileName().isEmpty())
        SetTabCaption(index, QFileInfo(document->FileName()).fileName());
    RebuildTabIcons();
  });
}

void TabStrip::SetIconSource(const QIcon& emblem, const QIcon& page) {
  emblem_ = emblem;
  page_ = page;
  RebuildTabIcons();
}

void TabStrip::RebuildTabIcons() {
  // One icon per open document; the survey object's files get the emblem.
  emblemShown_.clear();
  for (int k = 0; k < count(); ++k) {
    const OpenDocument* document = workspace_->DocumentAt(k);
    const bool emblem = document != nullptr && document->IsObjectFile();
    emblemShown_.append(emblem);
    setTabIcon(k, document == nullptr ? QIcon() : emblem ? emblem_ : page_);
  }
}

void TabStrip::SetTabCaption(int index, const QString& caption) {
  if (index < 0 || index >= count()) return;
  setTabText(index, caption);
}

void TabStrip::SelectTabQuietly(int index) {
  if (index < 0 || index >= count() || index == currentIndex()) return;
  Quietly quiet(quiet_);
  setCurrentIndex(index);
}

bool TabStrip::IsEmblemIcon(int index) const { return emblemShown_.value(index, false); }
