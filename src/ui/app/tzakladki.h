#pragma once
// The tab strip: one tab per open editor window, in TabIndex order, with an
// icon telling whether the window holds a file of the survey object.
#include <QIcon>
#include <QTabBar>

class TMainForm;

class TZakladki : public QTabBar {
  Q_OBJECT
 public:
  explicit TZakladki(TMainForm* main, QWidget* parent = nullptr);

  // Icon 0: the survey package emblem (red); icon 1: a plain page.
  void SetIconSource(const QIcon& emblem, const QIcon& page);

  void AddTab();                 // appends a tab with an empty caption, rebuilds icons
  void RemoveTab(int index);     // deletes the tab, rebuilds icons
  void RebuildTabIcons();        // from the open editor windows
  void SetTabCaption(int index, const QString& caption);
  void SelectTabQuietly(int index);  // selects without running the change handler
  bool IsEmblemIcon(int index) const;  // for tests: tab shows the emblem

 private:
  TMainForm* main_;
  QIcon emblem_, page_;
  bool quiet_ = false;
  QList<bool> emblemShown_;
};
