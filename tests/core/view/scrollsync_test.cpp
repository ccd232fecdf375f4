/*
 * Checks how one editor view follows another, first the pure step and then the pair that decides
 * who follows whom. SyncStep turns the active view and the partner's limits into the view the
 * partner should take, or nothing when it is already there. ScrollSync keeps two window indices
 * and a switch; Choose sets them, PartnerOf reads them, and WindowClosed must be told of each
 * closing so the indices stay right.
 */
#include "core/view/scrollsync.h"

#include <gtest/gtest.h>

namespace wirko {
namespace {

TEST(SyncStep, CopiesTopColumnAndLineWithinThePartnersLimits) {
  struct Case {
    const char* name;
    SyncView active, partner;
    SyncLimits limits;
    std::optional<SyncView> expected;
  };
  // Each value is capped on its own, and the comparison with the partner comes after capping: 500
  // and 520 become 100 and 100, so a partner already at 100, 100 is left alone.
  const Case cases[] = {
      {"plain copy", {10, 15, 7}, {1, 1, 1}, {100, 100, 500}, SyncView{10, 15, 7}},
      // Line 500 of the active document; the partner has 100 lines.
      {"beyond the partner's end", {500, 520, 3}, {1, 1, 1}, {100, 100, 500}, SyncView{100, 100, 3}},
      {"column beyond the partner's limit", {1, 1, 900}, {1, 1, 1}, {10, 10, 500}, SyncView{1, 1, 500}},
      {"partner already there", {4, 5, 6}, {4, 5, 6}, {100, 100, 500}, std::nullopt},
      {"partner already at its end", {500, 520, 3}, {100, 100, 3}, {100, 100, 500}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(SyncStep(c.active, c.partner, c.limits), c.expected) << c.name;
}

TEST(ScrollSync, RefusedChoicesChangeNothing) {
  ScrollSync sync;
  EXPECT_EQ(sync.Choose(ScrollSync::kNone, ScrollSync::kNone, true),
            "Nie wybrano okien do synchronizacji!");
  EXPECT_EQ(sync.Choose(0, ScrollSync::kNone, true), "Nie wybrano okien do synchronizacji!");
  EXPECT_FALSE(sync.Active());
  // A valid pair is set first so that the next refusal has something to preserve; its false
  // argument must not switch the pair off.
  ASSERT_EQ(sync.Choose(0, 1, true), std::nullopt);
  EXPECT_EQ(sync.Choose(2, 2, false), "Nie można synchronizować tych samych okien!");
  EXPECT_TRUE(sync.Active());
  EXPECT_EQ(sync.First(), 0);
  EXPECT_EQ(sync.Second(), 1);
}

TEST(ScrollSync, PairIsStoredEvenWhenSwitchedOffAndOnlyItsMembersLead) {
  ScrollSync sync;
  ASSERT_EQ(sync.Choose(2, 0, false), std::nullopt);
  EXPECT_EQ(sync.First(), 2);
  EXPECT_EQ(sync.PartnerOf(2), std::nullopt);
  sync.Choose(2, 0, true);
  EXPECT_EQ(sync.PartnerOf(2), 0);
  EXPECT_EQ(sync.PartnerOf(0), 2);
  EXPECT_EQ(sync.PartnerOf(1), std::nullopt);  // an unrelated window
  EXPECT_EQ(sync.PartnerOf(-1), std::nullopt);  // no active window
}

TEST(ScrollSync, ClosingAWindowRenumbersOrDissolvesThePair) {
  ScrollSync sync;
  sync.Choose(0, 2, true);
  sync.WindowClosed(3);  // above the pair: nothing moves
  EXPECT_EQ(std::make_pair(sync.First(), sync.Second()), std::make_pair(0, 2));
  sync.WindowClosed(1);  // between: the second moves down
  EXPECT_TRUE(sync.Active());
  EXPECT_EQ(std::make_pair(sync.First(), sync.Second()), std::make_pair(0, 1));
  sync.WindowClosed(1);  // the second itself
  EXPECT_FALSE(sync.Active());
  EXPECT_EQ(std::make_pair(sync.First(), sync.Second()), std::make_pair(0, int(ScrollSync::kNone)));

  // The pair 1, 2 becomes 0, 1 after the first closing. The second closing removes its first
  // member, and the survivor moves from 1 to 0.
  sync.Choose(1, 2, true);
  sync.WindowClosed(0);  // below both
  sync.WindowClosed(0);  // the first of the pair, now at 0
  EXPECT_FALSE(sync.Active());
  EXPECT_EQ(std::make_pair(sync.First(), sync.Second()), std::make_pair(int(ScrollSync::kNone), 0));
}

}  // namespace
}  // namespace wirko
