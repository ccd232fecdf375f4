#pragma once
// Each tool folder connects its actions (created with captions, hints,
// shortcuts and enable rules by the main window) to its own handlers, and
// creates the dialogs that live for the whole run. The main window calls these
// in start-up order after building its action table.
class TMainForm;

void InstallMarkerActions(TMainForm* main);      // editor/   markers
void InstallLineToolActions(TMainForm* main);    // editor/   line selection tools
void InstallValidationActions(TMainForm* main);  // package/  file validation
void InstallOrbetaActions(TMainForm* main);      // package/  survey object file set
void InstallSettingsActions(TMainForm* main);    // app/      settings dialog
void InstallTransformActions(TMainForm* main);   // transform/
void InstallColumnToolActions(TMainForm* main);  // columns/  angles, rounding, sheets
