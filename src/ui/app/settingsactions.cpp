/*
 * Gives the settings hook an empty body, so calling it changes nothing.
 */
#include "app/toolhooks.h"

void InstallSettingsActions(TMainForm*) {}
