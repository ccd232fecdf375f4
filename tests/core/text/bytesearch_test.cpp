#include "core/text/bytesearch.h"

#include <random>
#include <string>

#include <gtest/gtest.h>

namespace wirko {
namespace {

TEST(FindBytes, FindsTheFirstOccurrenceAsStringFind) {
  // A two-letter alphabet makes near misses at every place; texts around
  // the short-text limit take both ways, haystacks around sixteen bytes the
  // steps and the tail of the short one.
  std::mt19937 random(3);
  for (int round = 0; round < 20000; ++round) {
    const std::size_t n = random() % 120, m = random() % (kShortTextBytes + 4);
    std::string bytes(n, 'a'), text(m, 'a');
    for (char& c : bytes) c = "ab"[random() % 5 == 0];
    for (char& c : text) c = "ab"[random() % 5 == 0];
    // Now and then a copy of the text at the very end.
    if (round % 7 == 0 && m <= n) bytes.replace(n - m, m, text);
    EXPECT_EQ(FindBytes(bytes, text), std::string_view(bytes).find(text))
        << ::testing::PrintToString(bytes) << " " << ::testing::PrintToString(text);
  }
  EXPECT_EQ(FindBytes(std::string("x\0y5", 4), std::string("\0y", 2)), 1u);
  EXPECT_EQ(FindBytes("\xb9\xe9", "\xe9"), 1u);
}

}  // namespace
}  // namespace wirko
