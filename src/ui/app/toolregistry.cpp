/*
 * Keeps the installers in a function-local static, built on first use, so registrations made
 * during static initialisation find it ready.
 */
#include "app/toolregistry.h"

#include <vector>

namespace {

std::vector<ToolRegistration::Install>& Registrations() {
  static std::vector<ToolRegistration::Install> registrations;
  return registrations;
}

}  // namespace

ToolRegistration::ToolRegistration(Install install) { Registrations().push_back(std::move(install)); }

void InstallRegisteredTools(ToolHost& host) {
  for (const auto& install : Registrations()) install(host);
}
