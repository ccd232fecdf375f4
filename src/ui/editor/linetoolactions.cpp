/*
 * Installs no line tool actions: the function body is empty.
 */
#include "app/toolhooks.h"

void InstallLineToolActions(TMainForm*) {}
