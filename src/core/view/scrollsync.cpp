/*
 * Keeps a pair of tab indices in step with opening and closing windows, and computes the view the
 * partner should take. Choose stores the pair, PartnerOf looks up the other side, and SyncStep
 * limits the copied values.
 */
#include "core/view/scrollsync.h"

#include <algorithm>

namespace wirko {

std::optional<SyncView> SyncStep(const SyncView& active, const SyncView& partner,
                                 const SyncLimits& limits) {
  SyncView next;
  // The inner max keeps the upper bound at 1 or more, since std::clamp needs low <= high.
  next.topLine = std::clamp(active.topLine, 1, std::max(1, limits.maxTopLine));
  next.caretColumn = std::clamp(active.caretColumn, 1, std::max(1, limits.maxColumn));
  next.caretLine = std::clamp(active.caretLine, 1, std::max(1, limits.lineCount));
  if (next == partner) return std::nullopt;
  return next;
}

std::optional<std::string> ScrollSync::Choose(int first, int second, bool active) {
  if (first < 0 || second < 0) return std::string("Nie wybrano okien do synchronizacji!");
  if (first == second) return std::string("Nie można synchronizować tych samych okien!");
  first_ = first;
  second_ = second;
  active_ = active;
  return std::nullopt;
}

std::optional<int> ScrollSync::PartnerOf(int activeTabIndex) const {
  if (!active_ || activeTabIndex < 0) return std::nullopt;
  if (activeTabIndex == first_) return second_;
  if (activeTabIndex == second_) return first_;
  return std::nullopt;
}

void ScrollSync::WindowClosed(int tabIndex) {
  // With the pair (2, 5), closing 3 gives (2, 4); closing 2 gives (kNone, 4) and switches off.
  for (int* member : {&first_, &second_}) {
    if (*member == tabIndex) {
      *member = kNone;
      active_ = false;
    } else if (*member > tabIndex) {
      --*member;
    }
  }
}

}  // namespace wirko
