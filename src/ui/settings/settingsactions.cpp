/*
 * Creates the one settings dialog at start-up, hidden, loads the stored editor settings and ties
 * the "Ustawienia" command to it. The dialog's FontSizeApplied signal makes every open editor
 * window take the size.
 */
#include <QAction>

#include "base/appstate.h"
#include "base/settingsstore.h"
#include "app/toolhooks.h"
#include "app/toolhost.h"
#include "editor/editorwindow.h"
#include "settings/settingsdialog.h"
#include "core/settings/ust.h"

namespace {
SettingsDialog* form = nullptr;
}

SettingsDialog* FormUstawienia() { return form; }

void InstallSettingsActions(ToolHost& host) {
  // The dialog lives as long as the main window and keeps its controls.
  form = new SettingsDialog(host.HostWindow());
  QObject::connect(form, &SettingsDialog::FontSizeApplied, form, [&host] {
    for (EditorWindow* editor : host.EditorWindows()) editor->ApplyFontSize();
  });
  // Clears the pointer together with the dialog, unless it already names another one.
  QObject::connect(form, &QObject::destroyed, [dialog = form] {
    if (form == dialog) form = nullptr;
  });
  form->hide();

  AppEditorSettings().LoadSettings(SettingsStore());

  host.OnCommand(QStringLiteral("Ustawienia"), [dialog = form] { dialog->exec(); });
}
