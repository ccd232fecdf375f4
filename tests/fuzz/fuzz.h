#pragma once
// What the fuzz targets share: checks that stop the run with the values that
// differ, a reader that takes a target's options from the front of its input,
// and the few models more than one target compares with.
//
// A target is one function, LLVMFuzzerTestOneInput; the same source is built
// as a libFuzzer program (clang, scripts/fuzz) and into the replay program of
// the normal tests, which runs it over the kept inputs (tests/fuzz/seeds and
// tests/fuzz/regressions).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/temporaryfile.h"
#include "core/text/document.h"
#include "core/text/linereader.h"

namespace wirko::fuzz {

// A byte string as C escapes, cut after `limit` bytes.
inline std::string Escaped(std::string_view bytes, std::size_t limit = 400) {
  std::string out = "\"";
  for (std::size_t i = 0; i < bytes.size() && i < limit; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == '\\' || c == '"') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X", c);
      out += code;
    }
  }
  if (bytes.size() > limit) out += "...(" + std::to_string(bytes.size()) + " bytes)";
  return out + "\"";
}

template <typename T>
std::string Shown(const T& value) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return Escaped(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? "true" : "false";
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<long long>(value));
  } else if constexpr (std::is_arithmetic_v<T>) {
    return std::to_string(value);
  } else {
    // A list: its elements.
    std::string out = "{";
    std::size_t shown = 0;
    for (const auto& element : value) {
      if (shown) out += ", ";
      if (++shown > 40) {
        out += "...";
        break;
      }
      out += Shown(element);
    }
    return out + "}";
  }
}

[[noreturn]] inline void Fail(const char* file, int line, const std::string& what) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace wirko::fuzz

// Checks of a target's oracle: a failure aborts, which libFuzzer keeps as a
// crash and the replay program reports as a failed test.
#define FUZZ_CHECK(condition)                                               \
  do {                                                                      \
    if (!(condition)) ::wirko::fuzz::Fail(__FILE__, __LINE__, #condition);  \
  } while (false)

// The same with the values that explain a failure (a string).
#define FUZZ_CHECK_SAYING(condition, explanation)                                      \
  do {                                                                                 \
    if (!(condition))                                                                  \
      ::wirko::fuzz::Fail(__FILE__, __LINE__, std::string(#condition "\n  ") + (explanation)); \
  } while (false)

#define FUZZ_CHECK_EQ(actual, expected)                                                       \
  do {                                                                                        \
    const auto& fuzzActual = (actual);                                                        \
    const auto& fuzzExpected = (expected);                                                    \
    if (!(fuzzActual == fuzzExpected))                                                        \
      ::wirko::fuzz::Fail(__FILE__, __LINE__,                                                 \
                          std::string(#actual " == " #expected "\n  got:      ") +           \
                              ::wirko::fuzz::Shown(fuzzActual) +                              \
                              "\n  expected: " + ::wirko::fuzz::Shown(fuzzExpected));         \
  } while (false)

namespace wirko::fuzz {

// A target's input: option bytes taken from the front (0 once it is used
// up), then the rest as the text to work on. Seeds stay readable: a few bytes
// of options and a survey file after them.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size)
      : bytes_(reinterpret_cast<const char*>(data), size) {}

  std::uint8_t Byte() {
    if (bytes_.empty()) return 0;
    const auto b = static_cast<std::uint8_t>(bytes_.front());
    bytes_.remove_prefix(1);
    return b;
  }
  bool Bool() { return Byte() & 1; }
  // A whole number in [low, high], from one byte (two when the range is
  // wider than a byte).
  int Int(int low, int high) {
    const auto span = static_cast<unsigned>(high - low) + 1;
    unsigned value = Byte();
    if (span > 256) value = value << 8 | Byte();
    return low + static_cast<int>(value % span);
  }
  // A short text: a length byte (kept under `maxLength`), then that many bytes.
  std::string_view Text(std::size_t maxLength = 16) {
    const std::size_t wanted = Byte() % (maxLength + 1);  // (read before the size is taken)
    const std::size_t length = std::min(wanted, bytes_.size());
    const std::string_view text = bytes_.substr(0, length);
    bytes_.remove_prefix(length);
    return text;
  }
  std::string_view Rest() {
    const std::string_view rest = bytes_;
    bytes_ = {};
    return rest;
  }

 private:
  std::string_view bytes_;
};

// The lines a tool of the document works on: the models below apply a tool
// to these and keep the rest of the document as it is. Today that is every
// line; the one place to change when the empty line after a final line break
// stops being one.
inline std::size_t LinesToolsTouch(const Lines& lines) { return lines.size(); }

// Whether line i of a whole-document result is one the tool made (else it
// must be the document's own line i).
inline bool ToolMadeLine(const Lines& lines, std::size_t i) { return i < LinesToolsTouch(lines); }

// Lines by the loading rules written out byte by byte: CR LF, LF and CR
// alone each end a line; a text that ends with a break has an empty last
// line; the empty text is one empty line.
inline Document SplitByteByByte(std::string_view bytes) {
  Document doc;
  doc.lines.assign(1, std::string());
  bool crLf = false, lf = false, cr = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      crLf = true;
      ++i;
    } else if (c == '\r') {
      cr = true;
    } else if (c == '\n') {
      lf = true;
    } else {
      doc.lines.back().push_back(c);
      continue;
    }
    doc.lines.emplace_back();
  }
  doc.lineBreak = cr && !lf && !crLf ? LineBreak::Cr : lf && !cr && !crLf ? LineBreak::Lf : LineBreak::CrLf;
  return doc;
}

// Whether every line break of the text is of one kind (or there is none).
inline bool OneKindOfBreak(std::string_view bytes) {
  bool crLf = false, lf = false, cr = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') crLf = true, ++i;
    else if (bytes[i] == '\r') cr = true;
    else if (bytes[i] == '\n') lf = true;
  }
  return crLf + lf + cr <= 1;
}

inline LineViews ViewsOf(const Lines& lines) { return LineViews(lines.begin(), lines.end()); }

// A nameless file holding the bytes, read from its start.
inline std::FILE* FileHolding(std::string_view bytes) {
  std::FILE* file = TemporaryFile();
  FUZZ_CHECK(file != nullptr);
  FUZZ_CHECK(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
  std::rewind(file);
  return file;
}

// The runs of whole lines of the bytes read from a file in blocks of
// `block` bytes, as the batch program reads them: visit(run, lastRun).
template <typename Visit>
void ForEachRunOfFile(std::string_view bytes, std::size_t block, Visit visit) {
  std::FILE* file = FileHolding(bytes);
  {
    LineReader reader(file, block);
    std::string_view run;
    while (reader.NextRun(run)) visit(run, reader.Finished());
    FUZZ_CHECK(!reader.Failed());
  }
  std::fclose(file);
}

// A blank as the line tools see it.
inline bool IsBlankByte(char c) { return c == ' ' || c == '\t'; }

// The fields of a line, every run of non-blanks.
inline std::vector<std::string_view> FieldsOf(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    if (IsBlankByte(line[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < line.size() && !IsBlankByte(line[i])) ++i;
    fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

}  // namespace wirko::fuzz
