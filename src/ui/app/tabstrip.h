#pragma once
// The tab strip: one tab per open document of the workspace, in its order,
// with an icon telling whether the document is a file of the survey object.
#include <QIcon>
#include <QTabBar>

class Workspace;

class TabStrip : public QTabBar {
  Q_OBJECT
 public:
  explicit TabStrip(Workspace* workspace, QWidget* parent = nullptr);

  // Icon 0: the survey package emblem (red); icon 1: a plain page.
  void SetIconSource(const QIcon& emblem, const QIcon& page);

  void RebuildTabIcons();  // from the workspace's documents
  void SetTabCaption(int index, const QString& caption);
  void SelectTabQuietly(int index);    // selects without emitting TabChosen
  bool IsEmblemIcon(int index) const;  // for tests: tab shows the emblem

 signals:
  // The user chose the tab at `index`.
  void TabChosen(int index);

 private:
  Workspace* workspace_;
  QIcon emblem_, page_;
  bool quiet_ = false;
  QList<bool> emblemShown_;
};
