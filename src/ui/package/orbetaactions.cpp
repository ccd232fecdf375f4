#include "app/toolhooks.h"

void InstallOrbetaActions(TMainForm*) {}
