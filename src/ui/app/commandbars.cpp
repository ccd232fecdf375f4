/*
 * Turns the action, menu and toolbar tables into Qt objects for the main window. The actions come
 * first, because menus and toolbars are filled by looking actions up by name. Menus and toolbars
 * in turn are all created before the first of their kind is filled, since one may contain another.
 * Filling collects the table rows that name a container, sorts them by order and adds them; a name
 * that is not found adds no entry. The maps filled on the way serve the lookups and the toolbar
 * popup later.
 */
#include "app/commandbars.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>
#include <vector>

#include "app/icons.h"

namespace {

// One entry of a menu or toolbar: an action (or an item of its own for it),
// a submenu or an embedded toolbar.
struct Entry {
  int order;
  bool separatorBefore;
  // Exactly one of the three pointers is set, and it tells what the entry is; kind has a meaning
  // for actions alone.
  const ActionRow* action = nullptr;
  Placement::Kind kind = Placement::Kind::Action;
  const MenuRow* submenu = nullptr;
  const ToolbarRow* toolbar = nullptr;
};

// An action placed twice in the same container gives two entries. The sort is stable, so entries
// of equal order keep the order of collection: actions, then submenus, then embedded toolbars.
std::vector<Entry> EntriesOf(const QString& container) {
  std::vector<Entry> entries;
  // As a QByteArray the name is compared with the tables' C strings by content, not by pointer.
  const QByteArray name = container.toUtf8();
  for (const ActionRow& action : ActionTable())
    for (const Placement& place : action.places)
      if (place.kind != Placement::Kind::None && name == place.container)
        entries.push_back({place.order, place.separatorBefore, &action, place.kind});
  for (const MenuRow& menu : MenuTable())
    if (menu.parent != nullptr && name == menu.parent) entries.push_back({menu.order, false, nullptr, {}, &menu});
  for (const ToolbarRow& bar : ToolbarTable())
    if (bar.embeddedIn != nullptr && name == bar.embeddedIn)
      entries.push_back({bar.order, false, nullptr, {}, nullptr, &bar});
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.order < b.order; });
  return entries;
}

// A menu item of its own for an action: mirrors its text, picture and enable
// state and starts it; `shown` false gives a hidden item.
QAction* MenuItemFor(QAction* action, QObject* parent, bool shown) {
  auto* item = new QAction(parent);
  item->setObjectName(action->objectName() + QStringLiteral("_item"));
  // Captures the pointers by value, as it runs long after this function has returned. Visibility
  // is left out, so a hidden item stays hidden when its action changes.
  auto sync = [item, action] {
    item->setText(action->text());
    item->setIcon(action->icon());
    item->setEnabled(action->isEnabled());
    item->setStatusTip(action->statusTip());
  };
  // The signal reports later changes only, so the first copy is made by hand.
  sync();
  // With the item as context, Qt drops the connection when the item is deleted, for instance with
  // its popup; otherwise sync would write to a dead item.
  QObject::connect(action, &QAction::changed, item, sync);
  QObject::connect(item, &QAction::triggered, action, [action] { action->trigger(); });
  item->setVisible(shown);
  return item;
}

}  // namespace

CommandBars::CommandBars(QMainWindow* window) {
  // The order matters: Fill skips actions that are not yet in the map.
  BuildActions(window);
  BuildMenus(window);
  BuildToolbars(window);
}

// An unknown name gives a null pointer, which the callers here test for.
QAction* CommandBars::Action(const QString& name) const { return actions_.value(name); }
QMenu* CommandBars::Menu(const QString& name) const { return menus_.value(name); }
QList<QMenu*> CommandBars::Menus() const { return menuOrder_; }
QToolBar* CommandBars::SwitchedToolbar(const QAction* action) const { return switched_.value(action); }

void CommandBars::BuildActions(QMainWindow* window) {
  for (const ActionRow& entry : ActionTable()) {
    auto* action = new QAction(window);
    const QString name = QString::fromUtf8(entry.name);
    action->setObjectName(name);
    action->setText(QString::fromUtf8(entry.text));
    const QString hint = QString::fromUtf8(entry.hint);
    action->setProperty("hint", hint);
    if (!hint.isEmpty()) {
      // "Open|Opens a file" gives the tool tip "Open" and the status tip "Opens a file"; without a
      // bar both get the whole text.
      const int bar = hint.indexOf(QLatin1Char('|'));
      action->setToolTip(bar < 0 ? hint : hint.left(bar));
      action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
    }
    // The first character is read without a null check, so a row without a key needs an empty
    // string, not nullptr. The same holds for the icon and a toolbar's switchAction.
    if (entry.key[0] != '\0') {
      const QKeySequence key(QString::fromLatin1(entry.key), QKeySequence::PortableText);
      action->setShortcut(key);
      action->setShortcutContext(Qt::WindowShortcut);
      // Records the first chord, key and modifiers in one number; "Ctrl+K, Ctrl+C" would be stored
      // as Ctrl+K.
      commandKeys_.insert(key[0].toCombined());
    }
    if (entry.icon[0] != '\0') action->setIcon(CommandIcon(QString::fromUtf8(entry.icon)));
    // Eight letters plus one character: "SzybSzuk3" gets the picture for 3, replacing an icon set
    // from the table.
    if (name.startsWith(QLatin1String("SzybSzuk")) && name.size() == 9)
      action->setIcon(QuickSearchIcon(name.back().digitValue()));
    if (entry.rule == EnableRule::ToolbarShown || entry.rule == EnableRule::TabsShown) {
      action->setCheckable(true);
      action->setChecked(true);
    }
    action->setIconVisibleInMenu(true);
    window->addAction(action);  // the main window's shortcuts, whatever shows the action
    actions_.insert(name, action);
    rules_.append({action, entry.rule});
  }
}

// The container must be a menu or a toolbar, so one of the two casts is null. An entry that does
// not suit the container, such as a submenu in a toolbar or a mirrored item outside a menu, is not
// added.
void CommandBars::Fill(QWidget* container, const QString& name) const {
  auto* menu = qobject_cast<QMenu*>(container);
  auto* bar = qobject_cast<QToolBar*>(container);
  for (const Entry& entry : EntriesOf(name)) {
    if (entry.separatorBefore) menu ? (void)menu->addSeparator() : (void)bar->addSeparator();
    if (entry.submenu != nullptr) {
      if (QMenu* sub = menus_.value(QString::fromUtf8(entry.submenu->name)); sub && menu) menu->addMenu(sub);
    } else if (entry.toolbar != nullptr) {
      if (QToolBar* inner = toolbars_.value(QString::fromUtf8(entry.toolbar->name)); inner && bar)
        bar->addWidget(inner);
    } else if (QAction* action = Action(QString::fromUtf8(entry.action->name))) {
      // The action itself is shared, so its enable and check state shows alike wherever it
      // appears; the other kinds get an item of their own.
      if (entry.kind == Placement::Kind::Action)
        container->addAction(action);
      else if (menu)
        menu->addAction(MenuItemFor(action, menu, entry.kind == Placement::Kind::Mirror));
    }
  }
}

void CommandBars::BuildMenus(QMainWindow* window) {
  // Created first, then filled: a menu's entries may be submenus.
  for (const MenuRow& table : MenuTable()) {
    const QString name = QString::fromUtf8(table.name);
    // A top-level menu joins the menu bar at once, in table order; a submenu stays unattached
    // until its parent is filled.
    QMenu* menu = table.parent == nullptr ? window->menuBar()->addMenu(QString::fromUtf8(table.title))
                                         : new QMenu(QString::fromUtf8(table.title), window);
    menu->setObjectName(name);
    menus_.insert(name, menu);
    menuOrder_.append(menu);
  }
  for (QMenu* menu : menuOrder_) Fill(menu, menu->objectName());
}

void CommandBars::BuildToolbars(QMainWindow* window) {
  for (const ToolbarRow& table : ToolbarTable()) {
    auto* bar = new QToolBar(QString::fromUtf8(table.caption), window);
    bar->setObjectName(QString::fromUtf8(table.name));
    bar->setIconSize(QSize(20, 20));
    bar->setMovable(table.movable);
    if (table.embeddedIn != nullptr)
      bar->setStyleSheet(QStringLiteral("QToolBar { border: 0px; padding: 0px; spacing: 0px; }"));
    else {
      bar->setAllowedAreas(Qt::TopToolBarArea);
      bar->setFloatable(false);
    }
    toolbars_.insert(bar->objectName(), bar);
  }
  // A second pass, because a toolbar may hold one that stands later in the table. Embedded
  // toolbars are filled too, but not docked in the window.
  for (const ToolbarRow& table : ToolbarTable()) {
    QToolBar* bar = toolbars_.value(QString::fromUtf8(table.name));
    Fill(bar, bar->objectName());
    if (table.embeddedIn != nullptr) continue;
    // The break has to go in before the toolbar that is to start the new row.
    if (table.rowBreakBefore) window->addToolBarBreak(Qt::TopToolBarArea);
    window->addToolBar(Qt::TopToolBarArea, bar);
    if (table.switchAction[0] != '\0')
      if (QAction* action = Action(QString::fromUtf8(table.switchAction))) switched_.insert(action, bar);
  }
}

// Each call builds a new menu, owned by the parent; the items made for it belong to it and go with
// it.
QMenu* CommandBars::CreateToolbarPopup(QWidget* parent) const {
  auto* popup = new QMenu(parent);
  popup->setObjectName(QStringLiteral("PopupMenuPaski"));
  Fill(popup, popup->objectName());
  return popup;
}
