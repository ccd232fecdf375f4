#pragma once
// Where a tool writes a result that may be long, piece by piece, so that a
// caller can pass it on without holding it whole.
#include <string>
#include <string_view>
#include <vector>

namespace wirko {

class TextSink {
 public:
  virtual void Append(std::string_view piece) = 0;

 protected:
  ~TextSink() = default;
};

// Where a tool writes a document line by line: the lines it begins are
// joined by line breaks.
class LineSink : public TextSink {
 public:
  virtual void StartLine() = 0;

 protected:
  ~LineSink() = default;
};

// Gathers the pieces into a string.
class StringSink final : public TextSink {
 public:
  explicit StringSink(std::string& text) : text_(text) {}
  void Append(std::string_view piece) override { text_.append(piece); }

 private:
  std::string& text_;
};

// Gathers the lines into a list.
class LinesSink final : public LineSink {
 public:
  explicit LinesSink(std::vector<std::string>& lines) : lines_(lines) {}
  void StartLine() override { lines_.emplace_back(); }
  void Append(std::string_view piece) override { lines_.back().append(piece); }

 private:
  std::vector<std::string>& lines_;
};

}  // namespace wirko
