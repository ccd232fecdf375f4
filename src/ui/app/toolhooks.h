#pragma once
// Each tool folder connects its actions (created with captions, hints,
// shortcuts and enable rules by the main window from the action table) to its
// own commands through the tool host, and creates the dialogs that live for
// the whole run. The main window calls these in start-up order after building
// its actions, then installs the commands that register themselves
// (app/toolregistry.h: the line-local tools of columns/ and transform/).
class ToolHost;

void InstallMarkerActions(ToolHost& host);      // lines/    markers
void InstallLineToolActions(ToolHost& host);    // lines/    line selection tools
void InstallValidationActions(ToolHost& host);  // package/  file validation
void InstallOrbetaActions(ToolHost& host);      // package/  survey object file set
void InstallSettingsActions(ToolHost& host);    // settings/ settings dialog
void InstallRearrangeActions(ToolHost& host);   // rearrange/ sorting, columns, tabulators, block fill
void InstallScrollSyncActions(ToolHost& host);  // sync/     scroll synchronisation
void InstallPrintActions(ToolHost& host);       // print/    printing and print preview
void InstallSearchActions(ToolHost& host);      // search/  search, quick search, character list
