#pragma once
// Runs a command written for a POSIX shell as a Windows process, so the
// batch program's tests run unchanged on Windows. Understood: blanks between
// words, '...' and "..." quoting (with \" \\ \$ inside double quotes),
// $(printf '...') with octal escapes, and the redirections <, > and 2>.
// Bytes that are not UTF-8 reach the program as lone surrogates, the only
// way a Windows argument can fail to be text.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace windows_run {

// UTF-8 to UTF-16; every byte outside a valid sequence becomes U+DC00 + byte.
inline std::wstring WideKeepingBadBytes(const std::string& text) {
  std::wstring wide;
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      wide += static_cast<wchar_t>(c);
      ++i;
      continue;
    }
    const int extra = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : 0;
    if (extra > 0 && i + static_cast<size_t>(extra) < text.size()) {
      const int size = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data() + i, extra + 1, nullptr, 0);
      if (size > 0) {
        std::wstring piece(static_cast<size_t>(size), L'\0');
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data() + i, extra + 1, piece.data(), size);
        wide += piece;
        i += static_cast<size_t>(extra) + 1;
        continue;
      }
    }
    wide += static_cast<wchar_t>(0xDC00 + c);
    ++i;
  }
  return wide;
}

// The output of printf FORMAT for the escapes the tests use.
inline std::string Printf(const std::string& format) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '\\' && i + 1 < format.size() && format[i + 1] >= '0' && format[i + 1] <= '7') {
      int value = 0, digits = 0;
      while (digits < 3 && i + 1 < format.size() && format[i + 1] >= '0' && format[i + 1] <= '7')
        value = value * 8 + (format[++i] - '0'), ++digits;
      out += static_cast<char>(value);
    } else {
      out += format[i];
    }
  }
  return out;
}

struct ParsedCommand {
  std::vector<std::string> words;
  std::string input, output, error;  // redirections; empty: none
  bool ok = true;
};

inline ParsedCommand Parse(const std::string& command) {
  ParsedCommand parsed;
  std::string* target = nullptr;  // the redirection the next word names
  size_t i = 0;
  const auto readWord = [&](std::string& word) {
    bool any = false;
    while (i < command.size() && command[i] != ' ' && command[i] != '<' && command[i] != '>') {
      any = true;
      if (command[i] == '\'') {
        const size_t end = command.find('\'', i + 1);
        word += command.substr(i + 1, end - i - 1);
        i = end + 1;
      } else if (command[i] == '"') {
        for (++i; i < command.size() && command[i] != '"'; ++i) {
          if (command.compare(i, 10, "$(printf '") == 0) {
            const size_t end = command.find("')", i + 10);
            word += Printf(command.substr(i + 10, end - i - 10));
            i = end + 1;
          } else if (command[i] == '\\' && i + 1 < command.size() &&
                     (command[i + 1] == '"' || command[i + 1] == '\\' || command[i + 1] == '$')) {
            word += command[++i];
          } else {
            word += command[i];
          }
        }
        ++i;
      } else if (command[i] == ';' || command[i] == '{' || command[i] == '|' || command[i] == '$') {
        parsed.ok = false;  // more shell than this runner knows
        ++i;
      } else {
        word += command[i++];
      }
    }
    return any;
  };
  while (i < command.size()) {
    if (command[i] == ' ') {
      ++i;
    } else if (command[i] == '<') {
      target = &parsed.input, ++i;
    } else if (command.compare(i, 2, "2>") == 0 && (i == 0 || command[i - 1] == ' ')) {
      target = &parsed.error, i += 2;
    } else if (command[i] == '>') {
      target = &parsed.output, ++i;
    } else {
      std::string word;
      readWord(word);
      if (target) {
        *target = word;
        target = nullptr;
      } else {
        parsed.words.push_back(word);
      }
    }
  }
  return parsed;
}

// One argument quoted as the C runtime splits a command line.
inline std::wstring Quoted(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
    } else if (c == L'"') {
      quoted.append(backslashes * 2 + 1, L'\\');
      backslashes = 0;
    } else {
      backslashes = 0;
    }
    quoted += c;
  }
  quoted.append(backslashes, L'\\');
  return quoted + L"\"";
}

inline HANDLE OpenRedirection(const std::string& path, bool write) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const std::wstring name = path.empty() || path == "/dev/null" ? L"NUL" : WideKeepingBadBytes(path);
  return ::CreateFileW(name.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                       write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace windows_run

// Runs the command and returns its exit status (-1: it could not be run).
inline int RunShellLikeCommand(const std::string& command) {
  using namespace windows_run;
  const ParsedCommand parsed = Parse(command);
  if (!parsed.ok || parsed.words.empty()) {
    ADD_FAILURE() << "not runnable on Windows: " << command;
    return -1;
  }
  std::wstring line;
  for (const std::string& word : parsed.words) line += (line.empty() ? L"" : L" ") + Quoted(WideKeepingBadBytes(word));
  const HANDLE in = OpenRedirection(parsed.input, false);
  const HANDLE out = OpenRedirection(parsed.output, true);
  const HANDLE err = OpenRedirection(parsed.error, true);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  int status = -1;
  // Wine under load now and then fails to start a process (ERROR_INTERNAL_ERROR):
  // tried again a few times before the test fails.
  bool started = false;
  for (int attempt = 0; attempt < 5 && !started; ++attempt) {
    if (attempt > 0) ::Sleep(500);
    std::wstring commandLine = line;
    started = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                               &process);
  }
  if (started) {
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    if (::GetExitCodeProcess(process.hProcess, &code)) status = static_cast<int>(code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
  } else {
    ADD_FAILURE() << "CreateProcessW failed (" << ::GetLastError() << "): " << command;
  }
  for (HANDLE h : {in, out, err})
    if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
  return status;
}
