#include "app/toolhooks.h"

void InstallTransformActions(TMainForm*) {}
