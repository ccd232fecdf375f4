// sort [--numbers] [--descending] [--remove-duplicates] [--lines A:B]
// sort --key N[:text|:number|:id][:desc] [--key ...] [--remove-duplicates] [--lines A:B]
#include <algorithm>
#include <charconv>
#include <exception>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

#include "cli/cli.h"
#include "core/rearrange/parallel_sort.h"
#include "core/rearrange/sort_lines.h"

namespace wirko::cli {
namespace {

constexpr int kLargestKeyColumn = 1000;

// "N[:text|:number|:id][:desc]".
SortKey ParseSortKey(const std::string& keyText) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t colon = keyText.find(':', start);
    parts.push_back(std::string_view(keyText).substr(start, colon - start));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  SortKey key;
  const std::string_view column = parts[0];
  auto [end, ec] = std::from_chars(column.data(), column.data() + column.size(), key.column);
  const bool good = !column.empty() && column[0] >= '0' && column[0] <= '9' && ec == std::errc() &&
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
    throw UsageError{"sort: nieprawidłowy klucz --key " + keyText +
                     " (N[:text|:number|:id][:desc], N od 1 do " +
                     std::to_string(kLargestKeyColumn) + ")"};
  return key;
}

// Writes the lines in `order`. Gathering lines from all over the text waits
// on memory at every line, so threads gather the next pieces of the result
// into buffers of their own while the caller writes the pieces gathered
// before them. The buffers, a few megabytes in all whatever the size of the
// document, are had before anything is written: what does not fit into a
// piece's buffer (a run of very long lines) the caller writes itself.
class OrderedLineWriter {
 public:
  OrderedLineWriter(const LineViews& lines, const std::vector<std::uint32_t>& order,
                    std::string_view lineBreak, std::size_t textBytes, unsigned threads)
      : lines_(lines), order_(order), lineBreak_(lineBreak) {
    const std::size_t averageLine = textBytes / std::max<std::size_t>(1, lines.size()) + lineBreak.size();
    pieceLines_ = std::clamp<std::size_t>(kBufferBytes / (2 * averageLine + 1), 64, 1 << 16);
    pieces_ = (order.size() + pieceLines_ - 1) / pieceLines_;
    perRound_ = std::min<std::size_t>(ThreadsFor(order.size(), threads), std::max<std::size_t>(1, pieces_));
    for (auto* set : {&written_, &gathered_}) {
      set->resize(perRound_);
      for (Piece& piece : *set) piece.bytes.reset(new char[kBufferBytes]);
    }
  }

  void WriteTo(ResultWriter& result) {
    // The first line starts the document; the pieces hold the breaks between
    // lines, and the result adds the final one where the input had it.
    if (!order_.empty()) result.StartLine();
    const std::size_t rounds = (pieces_ + perRound_ - 1) / perRound_;
    if (rounds > 0) Gather(0, written_);
    for (std::size_t round = 0; round < rounds; ++round) {
      const bool more = round + 1 < rounds;
      {
        // The next round is gathered while this one is written.
        std::exception_ptr failure;
        std::thread gatherer;
        const JoinOnExit join{gatherer};
        if (more) {
          try {
            gatherer = std::thread([&] {
              try {
                Gather(round + 1, gathered_);
              } catch (...) {
                failure = std::current_exception();
              }
            });
          } catch (...) {
          }
        }
        for (const Piece& piece : written_) Write(piece, result);
        if (gatherer.joinable()) gatherer.join();
        else if (more) Gather(round + 1, gathered_);
        if (failure) std::rethrow_exception(failure);
      }
      std::swap(written_, gathered_);
    }
  }

 private:
  static constexpr std::size_t kBufferBytes = std::size_t{512} << 10;
  static constexpr std::size_t kAhead = 16;  // lines asked for before they are copied

  // Lines [begin, end) of the order: those before `stopped` in `bytes`.
  struct Piece {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
    std::size_t begin = 0, stopped = 0, end = 0;
  };
  struct JoinOnExit {
    std::thread& thread;
    ~JoinOnExit() {
      if (thread.joinable()) thread.join();
    }
  };

  std::string_view Line(std::size_t k) const { return lines_[order_[k]]; }

  void Gather(std::size_t round, std::vector<Piece>& set) {
    struct Task {
      OrderedLineWriter* writer;
      Piece* piece;
      void operator()() { writer->Fill(*piece); }
    };
    std::vector<Task> tasks;
    for (std::size_t p = 0; p < perRound_; ++p) {
      Piece& piece = set[p];
      piece.begin = std::min(order_.size(), (round * perRound_ + p) * pieceLines_);
      piece.end = std::min(order_.size(), piece.begin + pieceLines_);
      tasks.push_back({this, &piece});
    }
    RunTasks(tasks);
  }

  void Fill(Piece& piece) const {
    char* out = piece.bytes.get();
    std::size_t size = 0;
    std::size_t k = piece.begin;
    for (; k < piece.end; ++k) {
      if (k + kAhead < piece.end) __builtin_prefetch(Line(k + kAhead).data());
      const std::string_view line = Line(k);
      const std::size_t needed = (k > 0 ? lineBreak_.size() : 0) + line.size();
      if (needed > kBufferBytes - size) break;
      if (k > 0) out = std::copy(lineBreak_.begin(), lineBreak_.end(), out);
      out = std::copy(line.begin(), line.end(), out);
      size += needed;
    }
    piece.size = size;
    piece.stopped = k;
  }

  void Write(const Piece& piece, ResultWriter& result) const {
    result.Write(std::string_view(piece.bytes.get(), piece.size));
    for (std::size_t k = piece.stopped; k < piece.end; ++k) {
      if (k > 0) result.Write(lineBreak_);
      result.Write(Line(k));
    }
  }

  const LineViews& lines_;
  const std::vector<std::uint32_t>& order_;
  std::string_view lineBreak_;
  std::size_t pieceLines_ = 1, pieces_ = 0, perRound_ = 1;
  std::vector<Piece> written_, gathered_;
};


int RunSort(Command& cmd) {
  SortOptions options;
  options.kind = cmd.Flag("--numbers") ? SortKind::Number : SortKind::Text;
  options.order = cmd.Flag("--descending") ? SortOrder::Descending : SortOrder::Ascending;
  options.removeDuplicates = cmd.Flag("--remove-duplicates");
  for (const std::string& keyText : cmd.Values("--key")) options.keys.push_back(ParseSortKey(keyText));
  const bool numberKey = std::any_of(options.keys.begin(), options.keys.end(),
                                     [](const SortKey& key) { return key.kind == KeyKind::Number; });
  if (!numberKey) cmd.Refuse("--decimal-separator", "działa tylko z kluczem --key N:number");
  options.decimalSeparator = cmd.decimalSeparator;
  options.threads = std::thread::hardware_concurrency();
  const std::optional<std::string> range = cmd.Option("--lines");
  const auto doc = cmd.ReadDocument();
  if (!doc) return kFailure;
  const LineViews& lines = doc->lines();
  if (range) options.range = LineRangeOption(*range, *doc);
  std::vector<std::uint32_t> order;
  if (SortError error = SortedLineOrder(lines, options, order)) {
    cmd.err << "wirko-cli: " << error.message << "\n";
    return kFailure;
  }
  OrderedLineWriter writer(lines, order, LineBreakBytes(doc->lineBreak()), doc->bytes().size(),
                           options.threads);
  ResultWriter result = cmd.DocumentResult(*doc);
  writer.WriteTo(result);
  return result.Finish();
}

}  // namespace

constexpr OptionRow kSortOptions[] = {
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
const RegisteredCommand kSort({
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
    kSortOptions, kSortRules, RunSort, 100});

}  // namespace wirko::cli
