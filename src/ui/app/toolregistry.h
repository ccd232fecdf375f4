#pragma once
// Commands that connect themselves: a tool's own file (its dialog's) holds a
// registration, and the main window installs every registration once its
// actions exist, after the tool folders' Install…Actions. A new tool so
// needs no line in any list.
#include <functional>

class ToolHost;

class ToolRegistration {
 public:
  using Install = std::function<void(ToolHost& host)>;
  // At start-up, before main(): `install` is kept and run by
  // InstallRegisteredTools.
  explicit ToolRegistration(Install install);
  ToolRegistration(const ToolRegistration&) = delete;
  ToolRegistration& operator=(const ToolRegistration&) = delete;
};

// Runs every registration's installation (in no particular order: each
// connects its own action).
void InstallRegisteredTools(ToolHost& host);
