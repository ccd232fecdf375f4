// wirko-cli: batch access to the editor's tools.
#include "cli/cli.h"
#include "cli/platform.h"

int main(int argc, char** argv) {
  wirko::cli::PrepareStandardStreams();
  return wirko::cli::RunProgram(wirko::cli::ArgumentsAsUtf8(argc, argv));
}
