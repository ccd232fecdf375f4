#pragma once
// The command vocabulary of the main window: every action with its name,
// menu text, hint, shortcut, picture and enable rule. Menus and toolbars
// refer to the actions by name.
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

struct ActionSpec {
  const char* name;
  const char* text;  // menu text (caption)
  const char* hint;  // "short|long", or one text for both; may be empty
  const char* key;   // portable key sequence text; may be empty
  const char* icon;  // picture name in resources/icons; may be empty
  EnableRule rule;
};

const std::vector<ActionSpec>& ActionTable();
