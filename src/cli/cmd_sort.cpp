// sort [--numbers] [--descending] [--remove-duplicates] [--lines A:B]
// sort --key N[:text|:number|:id][:desc] [--key ...] [--remove-duplicates] [--lines A:B]
#include <algorithm>
#include <charconv>
#include <exception>
#include <ostream>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/cli.h"
#include "core/rearrange/parallel_sort.h"
#include "core/rearrange/sort_lines.h"

namespace wirko::cli {
namespace {
namespace {

// "A:B", 1-based and inclusive, within a document of `count` lines.
std::pair<int, int> ParseLineRange(const std::string& text, int count) {
  const size_t colon = text.find(':');
  int first = 0, last = 0;
  auto number = [](std::string_view digits, int& value) {
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return !digits.empty() && ec == std::errc() && end == digits.data() + digits.size();
  };
  const std::string_view all(text);
  if (colon == std::string::npos || !number(all.substr(0, colon), first) ||
      !number(all.substr(colon + 1), last) || first < 1 || first > last || last > count)
    throw UsageError{"opcja --lines wymaga zakresu A:B, 1 ≤ A ≤ B ≤ " + std::to_string(count) +
                     " (liczba linii dokumentu), podano: " + text};
  return {first, last};
}

constexpr int kLargestKeyColumn = 1000;

// "N[:text|:number|:id][:desc]".
SortKey ParseSortKey(const std::string& spec) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t colon = spec.find(':', start);
    parts.push_back(std::string_view(spec).substr(start, colon - start));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  SortKey key;
  const std::string_view column = parts[0];
  auto [end, ec] = std::from_chars(column.data(), column.data() + column.size(), key.column);
  bool good = !column.empty() && column[0] >= '0' && column[0] <= '9' && ec == std::errc() &&
              end == column.data() + column.size() && key.column >= 1 &&
              key.column <= kLargestKeyColumn;
  std::size_t next = 1;
  const std::pair<std::string_view, KeyKind> kinds[] = {
      {"text", KeyKind::Text}, {"number", KeyKind::Number}, {"id", KeyKind::Id}};
  for (const auto& [name, kind] : kinds) {
    if (next < parts.size() && parts[next] == name) {
      key.kind = kind;
      ++next;
      break;
    }
  }
  if (next < parts.size() && parts[next] == "desc") {
    key.descending = true;
    ++next;
  }
  if (!good || next != parts.size())
    throw UsageError{"sort: nieprawidłowy klucz --key " + spec +
                     " (N[:text|:number|:id][:desc], N od 1 do " +
                     std::to_string(kLargestKeyColumn) + ")"};
  return key;
}

// Writes the lines in `order`. Gathering lines from all over the text waits
// on memory at every line, so threads gather the next pieces of the result
// into buffers of their own while the caller writes the pieces gathered
// before them: a few megabytes in all, whatever the size of the document.
void WriteInOrder(const LineViews& lines, const std::vector<std::uint32_t>& order,
                  std::string_view lineBreak, unsigned threads, ResultWriter& result) {
  constexpr std::size_t kPieceLines = 8192;
  constexpr std::size_t kAhead = 16;  // lines asked for before they are copied
  const std::size_t pieces = (order.size() + kPieceLines - 1) / kPieceLines;
  const std::size_t perRound = std::max(1u, threads);
  std::vector<std::string> written(perRound), gathered(perRound);
  auto gatherRound = [&](std::size_t round, std::vector<std::string>& buffers) {
    struct Piece {
      std::size_t begin, end;
      std::string* bytes;
      const LineViews* lines;
      const std::vector<std::uint32_t>* order;
      std::string_view lineBreak;
      void operator()() {
        bytes->clear();
        for (std::size_t k = begin; k < end; ++k) {
          if (k + kAhead < end) __builtin_prefetch((*lines)[(*order)[k + kAhead]].data());
          if (k > 0) bytes->append(lineBreak);
          bytes->append((*lines)[(*order)[k]]);
        }
      }
    };
    std::vector<Piece> tasks;
    for (std::size_t p = round * perRound; p < std::min(pieces, (round + 1) * perRound); ++p)
      tasks.push_back({p * kPieceLines, std::min(order.size(), (p + 1) * kPieceLines),
                       &buffers[p - round * perRound], &lines, &order, lineBreak});
    RunTasks(tasks);
    return tasks.size();
  };
  const std::size_t rounds = (pieces + perRound - 1) / perRound;
  std::size_t ready = rounds > 0 ? gatherRound(0, written) : 0;
  for (std::size_t round = 0; round < rounds; ++round) {
    std::size_t next = 0;
    std::exception_ptr failure;
    std::thread gatherer;
    if (round + 1 < rounds) {
      try {
        gatherer = std::thread([&] {
          try {
            next = gatherRound(round + 1, gathered);
          } catch (...) {
            failure = std::current_exception();
          }
        });
      } catch (const std::system_error&) {
      }
    }
    for (std::size_t p = 0; p < ready; ++p) result.Write(written[p]);
    if (gatherer.joinable()) gatherer.join();
    else if (round + 1 < rounds) next = gatherRound(round + 1, gathered);
    if (failure) std::rethrow_exception(failure);
    std::swap(written, gathered);
    ready = next;
  }
}

}  // namespace

int RunSort(Command& cmd) {
  SortOptions options;
  options.kind = cmd.Flag("--numbers") ? SortKind::Number : SortKind::Text;
  options.order = cmd.Flag("--descending") ? SortOrder::Descending : SortOrder::Ascending;
  options.removeDuplicates = cmd.Flag("--remove-duplicates");
  for (const std::string& spec : cmd.Values("--key")) options.keys.push_back(ParseSortKey(spec));
  const bool numberKey = std::any_of(options.keys.begin(), options.keys.end(),
                                     [](const SortKey& key) { return key.kind == KeyKind::Number; });
  if (!numberKey) cmd.Refuse("--decimal-separator", "działa tylko z kluczem --key N:number");
  options.decimalSeparator = cmd.decimalSeparator;
  options.threads = std::thread::hardware_concurrency();
  const std::optional<std::string> range = cmd.Option("--lines");
  const auto doc = cmd.ReadDocument();
  if (!doc) return kFailure;
  const LineViews& lines = doc->lines();
  if (range)
    options.range = ParseLineRange(*range, static_cast<int>(lines.size()));
  std::vector<std::uint32_t> order;
  if (SortError error = SortedLineOrder(lines, options, order)) {
    cmd.err << "wirko-cli: " << error.message << "\n";
    return kFailure;
  }
  ResultWriter result = cmd.DocumentResult(doc->lineBreak());
  WriteInOrder(lines, order, LineBreakBytes(doc->lineBreak()), options.threads, result);
  return result.Finish();
}

}  // namespace

constexpr OptionSpec kSortOptions[] = {
    {"--numbers"},     {"--descending"},        {"--remove-duplicates"}, {"--lines", true},
    {"--key", true, true}, kDecimalSeparatorOption, kInPlaceOption,         kBackupOption};
// A number sort is always ascending and always covers the whole document;
// keys set the order and the direction of each column themselves.
constexpr OptionRule kSortRules[] = {
    {"--descending", OptionRule::Excludes, "--numbers"},
    {"--lines", OptionRule::Excludes, "--numbers"},
    {"--key", OptionRule::Excludes, "--numbers"},
    {"--key", OptionRule::Excludes, "--descending"},
};
const CommandSpec kSortCommand{
    "sort",
    "  sort [--descending] [--remove-duplicates] [--lines A:B]\n"
    "                               sortowanie linii jako tekstów (--lines: tylko linie A do B)\n"
    "  sort --numbers [--remove-duplicates]\n"
    "                               sortowanie według liczby na początku linii (cały dokument,\n"
    "                               rosnąco)\n"
    "  sort --key N[:text|:number|:id][:desc] [--key ...] [--remove-duplicates] [--lines A:B]\n"
    "                               sortowanie według kolumn: N-ta kolumna jako tekst, liczba\n"
    "                               lub numer punktu (1, 2, 10, 10a, P2, P10), :desc malejąco;\n"
    "                               równe według następnego klucza; linie bez tej kolumny na\n"
    "                               końcu\n",
    kSortOptions, kSortRules, RunSort};

}  // namespace wirko::cli
