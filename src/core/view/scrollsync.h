#pragma once
// Two editor windows scrolled together.
//
// The pair is held by tab index (0-based), not by window: when a window
// closes the indices above it move down by one, and closing either window of
// the pair dissolves it. Nothing of it outlives the program run.
//
// The idle step copies the active view's top line, caret column and caret
// line into its partner, each limited by the partner's own document; it
// returns nothing when the partner already shows that, so the idle loop does
// no work while nobody scrolls.
#include <optional>
#include <string>

namespace wirko {

// The part of a view that synchronisation copies; lines and columns 1-based,
// columns counted in characters.
struct SyncView {
  int topLine = 1;
  int caretLine = 1;
  int caretColumn = 1;
  bool operator==(const SyncView&) const = default;
};

// How far the partner view can go.
struct SyncLimits {
  int lineCount = 1;    // lines of its document
  int maxTopLine = 1;   // the highest first visible line it can scroll to
  int maxColumn = 1;    // the highest caret column it allows
};

// The partner's new state: the active view's values in the order top line,
// caret column, caret line, each limited by `limits`. Nothing when the
// partner already shows exactly that.
std::optional<SyncView> SyncStep(const SyncView& active, const SyncView& partner,
                                 const SyncLimits& limits);

class ScrollSync {
 public:
  static constexpr int kNone = -1;

  bool Active() const { return active_; }
  int First() const { return first_; }
  int Second() const { return second_; }

  // The choice of the synchronisation dialog: the two windows (kNone when a
  // list has no selection) and the check box. Returns the message to show
  // when the choice is refused, in which case nothing changes; otherwise the
  // pair is stored, also when `active` is false.
  std::optional<std::string> Choose(int first, int second, bool active);

  // The window that follows the window at `activeTabIndex`, or nothing when
  // synchronisation is off or that window is not one of the pair.
  std::optional<int> PartnerOf(int activeTabIndex) const;

  // The window at `tabIndex` closed: a closed member of the pair becomes
  // kNone and switches synchronisation off; members above it move down.
  void WindowClosed(int tabIndex);

 private:
  bool active_ = false;
  int first_ = kNone;
  int second_ = kNone;
};

}  // namespace wirko
