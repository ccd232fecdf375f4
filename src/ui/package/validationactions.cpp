#include "app/toolhooks.h"

void InstallValidationActions(TMainForm*) {}
