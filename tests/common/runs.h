#pragma once
// A text read as LineReader::NextRun gives it, for the tests of the tools
// that work on runs of whole lines.
#include <cstdio>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "common/temporaryfile.h"
#include "core/text/linereader.h"

namespace wirko {

// Gives visit(run, lastRun) for each run of `text` read from a file in blocks
// of `block` bytes.
template <typename Visit>
void ForEachRunOf(const std::string& text, std::size_t block, Visit visit) {
  std::FILE* file = TemporaryFile();
  ASSERT_NE(file, nullptr);
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  LineReader reader(file, block);
  std::string_view run;
  while (reader.NextRun(run)) visit(run, reader.Finished());
  EXPECT_FALSE(reader.Failed());
  std::fclose(file);
}

}  // namespace wirko
