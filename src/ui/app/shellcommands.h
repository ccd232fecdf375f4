#pragma once
// The main window's own commands: files (new, open, close, save, save as,
// save all, exit), editing, selection modes, view and toolbar switches, the
// arrangement of the windows and the window list, the About box.
#include <QString>

class CommandBars;
class MainWindow;
class QWidget;
class WindowArea;

// Starting folders of the Open and Save dialogs: set at the first activation,
// then following the last folder used.
struct DialogStartFolders {
  QString open;
  QString save;
};

void InstallShellCommands(MainWindow& main, WindowArea& area, CommandBars& bars, QWidget* tabPanel,
                          DialogStartFolders& folders);
