#pragma once
// The user's editor settings (font size, backup on save).
namespace wirko {

struct TUst {
  int FontSize = 10;       // points
  bool KeepBackup = false; // keep NAME.bak when saving
};

// The process-wide settings object.
TUst& Ust();

}  // namespace wirko
