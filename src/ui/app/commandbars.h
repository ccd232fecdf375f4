#pragma once
// The main window's actions, menus and toolbars, built from the tables of
// app/actiontable: one action per row (its shortcut the main window's), each
// shown where its placements say.
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include "app/actiontable.h"

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;

class CommandBars {
 public:
  // Creates the actions in `window`, the menus in its menu bar and its
  // toolbars.
  explicit CommandBars(QMainWindow* window);

  QAction* Action(const QString& name) const;  // nullptr for an unknown name
  QMenu* Menu(const QString& name) const;      // a menu of the menu table
  QList<QMenu*> Menus() const;
  // The toolbar an action shows and hides, or nullptr.
  QToolBar* SwitchedToolbar(const QAction* action) const;
  // A new right-click menu of the toolbar area: the toolbar switches.
  QMenu* CreateToolbarPopup(QWidget* parent) const;
  // Every action with its enable rule, in table order.
  const QList<QPair<QAction*, EnableRule>>& Rules() const { return rules_; }
  // Whether a key (modifiers and key combined) starts a command.
  bool IsCommandKey(int combinedKey) const { return commandKeys_.contains(combinedKey); }

 private:
  void BuildActions(QMainWindow* window);
  void BuildMenus(QMainWindow* window);
  void BuildToolbars(QMainWindow* window);
  // Fills a menu or toolbar with the entries placed in it, in their order.
  void Fill(QWidget* container, const QString& name) const;

  QHash<QString, QAction*> actions_;
  QHash<QString, QMenu*> menus_;
  QList<QMenu*> menuOrder_;
  QHash<QString, QToolBar*> toolbars_;
  QHash<const QAction*, QToolBar*> switched_;
  QList<QPair<QAction*, EnableRule>> rules_;
  QSet<int> commandKeys_;
};
