/*
 * Creates the settings dialog, loads the editor settings at start-up and opens the dialog modally
 * from its action.
 */
#include <QAction>

#include "app/mainwindow.h"
#include "base/appstate.h"
#include "base/settingsstore.h"
#include "app/toolhooks.h"
#include "settings/settingsdialog.h"
#include "core/settings/ust.h"

namespace {
SettingsDialog* form = nullptr;
}

SettingsDialog* FormUstawienia() { return form; }

void InstallSettingsActions(MainWindow* main) {
  // The dialog lives as long as the main window and keeps its controls.
  form = new SettingsDialog(main);
  QObject::connect(form, &QObject::destroyed, [dialog = form] {
    // Only the dialog still held here is cleared, so one that has replaced it stays.
    if (form == dialog) form = nullptr;
  });
  form->hide();

  AppEditorSettings().LoadSettings(SettingsStore());

  if (QAction* action = main->Action(QStringLiteral("Ustawienia")))
    QObject::connect(action, &QAction::triggered, form, [dialog = form] { dialog->exec(); });
}
