#pragma once
// The command vocabulary of the main window as data: every action with its
// name, menu text, hint, shortcut, picture, enable rule and the places it
// shows in (menus, toolbars), then the menus and toolbars themselves. A new
// command is one row of the action table; app/commandbars builds the rest.
#include <array>
#include <vector>

enum class EnableRule {
  Always,            // no enable rule
  Window,            // an editor window is active
  WindowModified,    // ... and its Modified flag is set
  WindowTextModified,// ... and its editor control reports its text as modified
  AnyModified,       // at least one editor window has Modified set
  CanUndo,           // an editor window is active and can undo
  CanRedo,           // ... can redo
  Selection,         // ... and its selected text is not empty
  FocusedSelection,  // the focused editor control has a selection
  AnyWindow,         // at least one editor window is open
  ToolbarShown,      // always; checked while its toolbar is visible
  TabsShown,         // always; checked while the tab strip is visible
  BlockNormal,       // window; writes "Blok zwykły" into panel 4 when in that mode
  BlockLines,
  BlockColumn,
};

// One place an action shows in: a menu or toolbar named by its object name,
// at `order` among the entries there, with a separator before it if asked.
struct Placement {
  enum class Kind {
    None,    // an unused slot
    Action,  // the action itself
    Hidden,  // a hidden menu item of its own that starts the action
    Mirror,  // a second, shown menu item that mirrors the action
  };
  Kind kind = Kind::None;
  const char* container = nullptr;
  int order = 0;
  bool separatorBefore = false;
};

inline constexpr bool kSeparated = true;
constexpr Placement In(const char* container, int order, bool separatorBefore = false) {
  return {Placement::Kind::Action, container, order, separatorBefore};
}
constexpr Placement Hidden(const char* container, int order) {
  return {Placement::Kind::Hidden, container, order, false};
}
constexpr Placement Mirror(const char* container, int order) {
  return {Placement::Kind::Mirror, container, order, false};
}

struct ActionRow {
  const char* name;
  const char* text;  // menu text (caption)
  const char* hint;  // "short|long", or one text for both; may be empty
  const char* key;   // portable key sequence text; may be empty
  const char* icon;  // picture name in resources/icons; may be empty
  EnableRule rule;
  std::array<Placement, 3> places = {};
};

const std::vector<ActionRow>& ActionTable();

// A menu: top-level menus in menu bar order (parent nullptr), a submenu at
// `order` among its parent's entries. A menu named by placements but not
// listed here (the toolbar area's right-click menu) is built when needed.
struct MenuRow {
  const char* name;  // object name
  const char* title;
  const char* parent;
  int order;
};

const std::vector<MenuRow>& MenuTable();

// A toolbar, in the order they line up at the top of the main window.
struct ToolbarRow {
  const char* name;  // object name
  const char* caption;
  const char* switchAction;  // the action that shows and hides it; may be empty
  bool rowBreakBefore;       // starts the second row
  bool movable;
  // A borderless toolbar shown as one entry of another (the block modes),
  // at `order` there; nullptr for a toolbar of its own.
  const char* embeddedIn = nullptr;
  int order = 0;
};

const std::vector<ToolbarRow>& ToolbarTable();
