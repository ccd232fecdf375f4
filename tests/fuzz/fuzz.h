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
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/temporaryfile.h"
#include "core/text/document.h"
#include "core/text/linereader.h"
#include "core/text/linetool.h"
#include "core/text/textsink.h"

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

// The lines a tool of the document works on: all but the file's end, the
// empty line after a final line break (core/text/document.h), so none of
// the empty text and one empty line of a text of one line break. The models
// below apply a tool to these and keep the rest of the document as it is;
// the one place of that rule.
inline std::size_t LinesToolsTouch(const Lines& lines) { return DataLineCount(lines); }

// Whether line i of a document is one its tools are given (else it is the
// file's end).
inline bool ToolMadeLine(const Lines& lines, std::size_t i) { return i < LinesToolsTouch(lines); }

// The lines a tool is given, as a list of their own.
inline Lines ToolLinesOf(const Lines& lines) {
  return Lines(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(LinesToolsTouch(lines)));
}

// The text a whole-document tool leaves of `doc` when it makes `toolLines`
// of the lines it was given: those lines with the document's line break,
// and the file's end put back after them (a final line break when the
// document had one and a line is left).
inline std::string ToolResultText(const Document& doc, const Lines& toolLines) {
  std::string text = SerializeDocument(toolLines, doc.lineBreak);
  if (LinesToolsTouch(doc.lines) < doc.lines.size() && !toolLines.empty()) text += LineBreakBytes(doc.lineBreak);
  return text;
}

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

// Where field n of a line starts, or the line's end when it has fewer.
inline std::size_t FieldStartOr(std::string_view line, std::size_t n, std::size_t otherwise) {
  const std::vector<std::string_view> fields = FieldsOf(line);
  return n >= 1 && n <= fields.size() ? static_cast<std::size_t>(fields[n - 1].data() - line.data()) : otherwise;
}

// `text` inserted as a new column before column n, as the column tools
// insert: before the field's first character, or after the line's end when
// it has fewer fields, with a space either side.
inline std::string InsertedBefore(std::string_view line, std::string_view text, std::size_t n) {
  const std::size_t at = FieldStartOr(line, n, line.size());
  return std::string(line.substr(0, at)) + " " + std::string(text) + " " + std::string(line.substr(at));
}

// The lines a tool is given rewritten by a line-local tool
// (core/text/linetool.h) in the two ways the frames run one: a line at a time
// into one string kept from line to line (wirko-cli's way), and a block at a
// time into strings that held other lines (the way of a tool spread over the
// cores). Both must give the same lines, and each string holds its new line
// only, whatever it held before.
template <typename Tool, typename Options>
Lines RewrittenByTheFrames(Tool tool, const Lines& lines, const Options& options) {
  const LineViews views(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(LinesToolsTouch(lines)));
  Lines byLine;
  std::string room(70, '#');  // as a longer line before would have left it
  for (std::string_view line : views) {
    std::string text;
    StringSink sink(text);
    AppendRewrittenLine(tool, line, options, room, sink);
    byLine.push_back(std::move(text));
  }
  Lines byBlock(views.size() + 2, std::string(70, '#'));
  RewriteBlockOverCores(tool, std::span<const std::string_view>(views), options, byBlock);
  FUZZ_CHECK_EQ(byBlock, byLine);
  return byLine;
}

// Strict UTF-8.
inline bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int extra = c < 0x80                 ? 0
                      : c >= 0xC2 && c <= 0xDF ? 1
                      : c >= 0xE0 && c <= 0xEF ? 2
                      : c >= 0xF0 && c <= 0xF4 ? 3
                                               : -1;
    if (extra < 0 || text.size() - i <= static_cast<std::size_t>(extra)) return false;
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = cp << 6 | (cc & 0x3F);
    }
    const char32_t shortest = extra == 3 ? 0x10000 : extra == 2 ? 0x800 : extra == 1 ? 0x80 : 0;
    if (cp < shortest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

}  // namespace wirko::fuzz
