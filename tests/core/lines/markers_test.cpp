#include "core/lines/markers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace wirko {
namespace {

MarkerStore StoreWith(std::initializer_list<int> lines) {
  MarkerStore store;
  for (int line : lines) store.AddMarker(line);
  return store;
}

Lines Numbered(int n) {
  Lines lines;
  for (int i = 1; i <= n; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

TEST(MarkerStore, AddRefusesSecondEntryAndRemoveTakesAll) {
  MarkerStore store;
  EXPECT_TRUE(store.AddMarker(4));
  EXPECT_FALSE(store.AddMarker(4));
  EXPECT_EQ(store.Count(), 1);
  EXPECT_FALSE(store.AddMarker(0));
  EXPECT_FALSE(store.RemoveMarkers(3));
  // Joining lines 4 and 5 after marking 5 gives line 4 two entries.
  store.AddMarker(5);
  store.LinesRemoved(5, 1);
  EXPECT_EQ(store.EntriesAt(4), 2);
  EXPECT_EQ(store.Count(), 2);
  EXPECT_TRUE(store.RemoveMarkers(4));
  EXPECT_EQ(store.Count(), 0);
}

// The lines DeleteMarkedLines keeps; its form that gives the kept lines'
// numbers keeps the same lines and leaves the same markers.
Lines Kept(const Lines& lines, MarkerStore& store) {
  MarkerStore byNumbers = store;
  Lines kept;
  LinesSink sink(kept);
  DeleteMarkedLines(LineViews(lines.begin(), lines.end()), store, sink);
  Lines keptByNumbers;
  for (std::uint32_t index : DeleteMarkedLines(static_cast<int>(lines.size()), byNumbers))
    keptByNumbers.push_back(lines[index]);
  EXPECT_EQ(keptByNumbers, kept);
  EXPECT_EQ(byNumbers.MarkedLines(), store.MarkedLines());
  EXPECT_EQ(byNumbers.Count(), store.Count());
  return kept;
}

TEST(MarkerStore, DeleteMarkedLinesTwoThreeSevenOfEight) {
  MarkerStore store = StoreWith({2, 3, 7});
  EXPECT_EQ(Kept(Numbered(8), store), (Lines{"line 1", "line 4", "line 5", "line 6", "line 8"}));
  EXPECT_EQ(store.Count(), 0);
}

TEST(MarkerStore, DeleteMarkedLinesEdges) {
  // Every line marked: nothing is left.
  MarkerStore every = StoreWith({1, 2, 3});
  EXPECT_TRUE(Kept(Numbered(3), every).empty());
  // An entry beyond the end is not deleted but moves up with the lines.
  MarkerStore store = StoreWith({1, 3, 9});
  EXPECT_EQ(Kept(Numbered(4), store), (Lines{"line 2", "line 4"}));
  EXPECT_EQ(store.MarkedLines(), std::vector<int>{7});
  EXPECT_EQ(store.Count(), 1);
  // An empty document stays empty.
  MarkerStore empty;
  EXPECT_TRUE(Kept({}, empty).empty());
}

// A cut of the marked lines keeps and takes out complementary lines, in
// order, whatever the store holds beyond the end or twice on one line.
TEST(MarkerStore, CopyMarkedLinesTakesWhatDeletingRemoves) {
  MarkerStore store = StoreWith({2, 3, 7, 12});
  store.LinesRemoved(4, 1);  // the entries below move up: 2, 3, 6, 11
  store.AddMarker(5);
  store.LinesRemoved(5, 1);  // line 5's entry joins line 4: 2, 3, 4, 5 and 10, beyond the end
  const Lines lines = Numbered(8);
  Lines taken;
  LinesSink sink(taken);
  CopyMarkedLines(LineViews(lines.begin(), lines.end()), store, sink);
  EXPECT_EQ(taken, (Lines{"line 2", "line 3", "line 4", "line 5"}));
  EXPECT_EQ(Kept(lines, store), (Lines{"line 1", "line 6", "line 7", "line 8"}));
}

TEST(MarkerStore, InvertTwiceRestoresAndLeavesEntriesBeyondTheEnd) {
  MarkerStore store = StoreWith({2, 5, 14});
  InvertMarkers(store, 10);
  EXPECT_EQ(store.MarkedLines(), (std::vector<int>{1, 3, 4, 6, 7, 8, 9, 10, 14}));
  InvertMarkers(store, 10);
  EXPECT_EQ(store.MarkedLines(), (std::vector<int>{2, 5, 14}));
  EXPECT_EQ(store.Count(), 3);
  // A line with two entries is unmarked by one inversion.
  store.AddMarker(3);
  store.LinesRemoved(3, 1);  // line 3's entry joins line 2
  InvertMarkers(store, 3);
  EXPECT_FALSE(store.HasMarker(2));
  EXPECT_TRUE(store.HasMarker(1));
}

TEST(MarkerStore, NextAndPreviousSkipTheCaretLine) {
  MarkerStore store = StoreWith({2, 4, 9, 20});
  EXPECT_EQ(NextMarker(store, 4, 12), 9);
  EXPECT_EQ(PreviousMarker(store, 4), 2);
  EXPECT_EQ(NextMarker(store, 9, 12), std::nullopt);  // 20 lies beyond the end
  EXPECT_EQ(PreviousMarker(store, 2), std::nullopt);
  EXPECT_EQ(NextMarker(MarkerStore(), 1, 12), std::nullopt);
}

TEST(MarkerStore, FollowsLineBreaksAndDeletions) {
  struct Case {
    const char* what;
    int marked;
    void (*edit)(MarkerStore&);
    int expected;
  };
  const Case cases[] = {
      {"break in line 3", 5, [](MarkerStore& s) { s.LinesInserted(3, 1); }, 6},
      {"break at the start of line 5", 5, [](MarkerStore& s) { s.LinesInserted(5, 1); }, 5},
      {"paste of 3 lines into line 7", 5, [](MarkerStore& s) { s.LinesInserted(7, 3); }, 5},
      // Selecting from the start of line 5 to the start of line 8 and deleting
      // joins lines 6..8 into line 5.
      {"three lines above 9 deleted", 9, [](MarkerStore& s) { s.LinesRemoved(6, 3); }, 6},
      {"marked line joined into the line above", 9, [](MarkerStore& s) { s.LinesRemoved(9, 1); }, 8},
      {"lines below removed", 9, [](MarkerStore& s) { s.LinesRemoved(11, 4); }, 9},
  };
  for (const Case& c : cases) {
    MarkerStore store = StoreWith({c.marked});
    c.edit(store);
    EXPECT_EQ(store.MarkedLines(), std::vector<int>{c.expected}) << c.what;
    EXPECT_EQ(store.Count(), 1) << c.what;
  }
}

}  // namespace
}  // namespace wirko
