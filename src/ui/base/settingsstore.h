#pragma once
// The user's settings in the platform's own place: registry values under
// HKEY_CURRENT_USER\Software\Orbeta\Wirko on Windows (integers as REG_DWORD,
// texts as REG_SZ), the user's configuration file (Orbeta/Wirko.conf)
// elsewhere. One file per platform: settingsstore_posix.cpp and
// settingsstore_windows.cpp.
#include "core/settings/settingsstore.h"

// The store the program uses (created on first use; tests point it at a
// place of their own before that).
wirko::SettingsStorage& SettingsStore();
