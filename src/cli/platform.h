#pragma once
// What wirko-cli needs of the system it runs on: standard streams that pass
// bytes unchanged, and its arguments as UTF-8.
#include <string>
#include <vector>

namespace wirko::cli {

// Puts standard input, output and error in binary mode (CR LF passes both
// ways unchanged) and lets a console show the UTF-8 messages.
void PrepareStandardStreams();

// The arguments after the program's name, as UTF-8. An argument the system
// cannot express in UTF-8 comes back as invalid UTF-8, which the caller
// refuses.
std::vector<std::string> ArgumentsAsUtf8(int argc, char** argv);

}  // namespace wirko::cli
