#pragma once
// What wirko-cli needs of the system it runs on: standard streams that pass
// bytes unchanged, and its arguments as UTF-8.
#include <string>
#include <vector>

namespace wirko::cli {

// Puts standard input, output and error in binary mode (CR LF passes both
// ways unchanged) and lets a console show the UTF-8 messages.
void PrepareStandardStreams();

// The arguments after the program's name as the file layer takes a path: on
// Linux the bytes given, on Windows UTF-8 with a lone surrogate kept as its
// own three bytes. Only a command's texts must be valid UTF-8, and the
// command checks them.
std::vector<std::string> ArgumentsAsUtf8(int argc, char** argv);

}  // namespace wirko::cli
