#include "app/toolhooks.h"

void InstallMarkerActions(TMainForm*) {}
