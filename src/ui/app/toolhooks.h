#pragma once
// Each tool folder connects its actions (created with captions, hints,
// shortcuts and enable rules by the main window) to its own handlers, and
// creates the dialogs that live for the whole run. The main window calls these
// in start-up order after building its action table.
class MainWindow;

void InstallMarkerActions(MainWindow* main);      // lines/    markers
void InstallLineToolActions(MainWindow* main);    // lines/    line selection tools
void InstallValidationActions(MainWindow* main);  // package/  file validation
void InstallOrbetaActions(MainWindow* main);      // package/  survey object file set
void InstallSettingsActions(MainWindow* main);    // settings/ settings dialog
void InstallTransformActions(MainWindow* main);   // transform/
void InstallColumnToolActions(MainWindow* main);  // columns/  angles, rounding, sheets
void InstallRearrangeActions(MainWindow* main);   // rearrange/ sorting, columns, tabulators, block fill
void InstallScrollSyncActions(MainWindow* main);  // sync/     scroll synchronisation
void InstallPrintActions(MainWindow* main);       // print/    printing and print preview
void InstallSearchActions(MainWindow* main);      // search/  search, quick search, character list
