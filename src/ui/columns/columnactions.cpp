#include "app/toolhooks.h"

void InstallColumnToolActions(TMainForm*) {}
