#include "cli/platform.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>

#include "core/text/fileio.h"

namespace wirko::cli {
namespace {

UINT g_consoleOutputCodePage = 0;  // the console's own, given back at exit

void RestoreConsoleCodePage() {
  if (g_consoleOutputCodePage != 0) ::SetConsoleOutputCP(g_consoleOutputCodePage);
}

bool IsConsole(int fd) {
  DWORD mode = 0;
  return ::GetConsoleMode(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)), &mode) != 0;
}

}  // namespace

void PrepareStandardStreams() {
  // Text mode would turn LF into CR LF on output and CR LF into LF (and
  // Ctrl+Z into the end) on input.
  ::_setmode(::_fileno(stdin), _O_BINARY);
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
  // Messages are UTF-8: a console shows them as such while the program
  // runs. Redirected output stays the bytes written, as on Linux.
  if (IsConsole(1) || IsConsole(2)) {
    g_consoleOutputCodePage = ::GetConsoleOutputCP();
    if (g_consoleOutputCodePage != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
      std::atexit(RestoreConsoleCodePage);
    else
      g_consoleOutputCodePage = 0;
  }
}

std::vector<std::string> ArgumentsAsUtf8(int, char**) {
  // The arguments as the system holds them, UTF-16, not the ANSI code
  // page's lossy copy in argv; a name with a lone surrogate stays that name.
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; wide && i < count; ++i) args.push_back(PathFromWide(wide[i]));
  if (wide) ::LocalFree(wide);
  return args;
}

}  // namespace wirko::cli
