#pragma once
// Sorting and per-item work spread over several threads, with exactly the
// result of the work done in one.
//
// ParallelSort requires `less` to be a strict total order of the items (no
// two items equivalent; the sorts here break every tie by the line's index),
// so that there is one sorted order and every way of reaching it gives the
// same bytes. The items are cut into one block per thread, the blocks sorted
// side by side and then merged pairwise, each merge cut into pieces of equal
// output by a binary search on the merge path, one piece a thread. A thread
// the system refuses is done by the caller's own; a scratch buffer that
// cannot be had means one thread and no extra memory. What a task throws is
// thrown to the caller once every thread has ended.
#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>
#include <new>
#include <span>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/text/hugepages.h"

namespace wirko {

// Below this many items a thread of their own costs more than it saves.
inline constexpr std::size_t kMinItemsPerThread = std::size_t{1} << 17;

// The number of threads for `count` items: at most `threads`, at least one,
// no more than gives every thread `minPerThread` items.
inline unsigned ThreadsFor(std::size_t count, unsigned threads,
                           std::size_t minPerThread = kMinItemsPerThread) {
  const std::size_t useful = std::max<std::size_t>(1, count / std::max<std::size_t>(1, minPerThread));
  return static_cast<unsigned>(std::max<std::size_t>(1, std::min<std::size_t>(threads, useful)));
}

// Runs every task, on up to tasks.size() threads (the caller's among them).
// What a task throws (running out of memory) is thrown again here, once
// every task has ended.
template <typename Task>
void RunTasks(std::vector<Task>& tasks) {
  if (tasks.empty()) return;
  std::vector<std::exception_ptr> failures(tasks.size());
  auto run = [&](std::size_t t) {
    try {
      tasks[t]();
    } catch (...) {
      failures[t] = std::current_exception();
    }
  };
  std::vector<std::thread> workers;
  workers.reserve(tasks.size() - 1);
  for (std::size_t t = 1; t < tasks.size(); ++t) {
    try {
      workers.emplace_back(run, t);
    } catch (...) {
      run(t);  // no thread to be had (or no memory for one): done here
    }
  }
  run(0);
  for (std::thread& worker : workers) worker.join();
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

// Calls work(begin, end) for consecutive parts of [0, count) that together
// cover it, on up to `threads` threads.
template <typename Work>
void ForEachPart(std::size_t count, unsigned threads, Work work,
                 std::size_t minPerThread = kMinItemsPerThread) {
  const unsigned parts = ThreadsFor(count, threads, minPerThread);
  if (parts <= 1) {
    work(std::size_t{0}, count);
    return;
  }
  struct Slice {
    Work* work;
    std::size_t begin, end;
    void operator()() { (*work)(begin, end); }
  };
  std::vector<Slice> tasks;
  for (unsigned p = 0; p < parts; ++p)
    tasks.push_back({&work, count * p / parts, count * (p + 1) / parts});
  RunTasks(tasks);
}

// Room for `count` items, left as it is: every item is written before it is
// read, so nothing is spent on clearing it, and its pages are first touched
// by the threads that fill them.
template <typename T>
std::unique_ptr<T[]> UninitialisedItems(std::size_t count) {
  static_assert(std::is_trivially_default_constructible_v<T>);
  std::unique_ptr<T[]> items(new T[count]);
  AdviseHugePages(items.get(), count * sizeof(T));
  return items;
}

namespace parallel_sort_detail {

// How many items of `a` are among the first k of the merge of a and b (the
// merge taking a's item first when neither is less): the merge path's
// crossing of diagonal k.
template <typename T, typename Less>
std::size_t TakenFromFirst(std::span<const T> a, std::span<const T> b, std::size_t k, Less& less) {
  std::size_t lo = k > b.size() ? k - b.size() : 0;
  std::size_t hi = std::min(k, a.size());
  while (lo < hi) {
    const std::size_t i = lo + (hi - lo) / 2;
    const std::size_t j = k - i;  // 1 <= j <= b.size() here
    if (!less(b[j - 1], a[i])) lo = i + 1;
    else hi = i;
  }
  return lo;
}

}  // namespace parallel_sort_detail

// Sorts `items` by `less` on up to `threads` threads; see the top of the file.
template <typename T, typename Less>
void ParallelSort(std::span<T> items, Less less, unsigned threads,
                  std::size_t minPerThread = kMinItemsPerThread) {
  using parallel_sort_detail::TakenFromFirst;
  const std::size_t n = items.size();
  const unsigned blocks = ThreadsFor(n, threads, minPerThread);
  std::unique_ptr<T[]> scratch;
  if (blocks > 1) {
    try {
      scratch = UninitialisedItems<T>(n);
    } catch (const std::bad_alloc&) {
    }
  }
  if (!scratch) {
    std::sort(items.begin(), items.end(), less);
    return;
  }

  // Block b is [bounds[b], bounds[b + 1]).
  std::vector<std::size_t> bounds;
  for (unsigned b = 0; b <= blocks; ++b) bounds.push_back(n * b / blocks);
  ForEachPart(
      blocks, blocks,
      [&](std::size_t first, std::size_t last) {
        for (std::size_t b = first; b < last; ++b)
          std::sort(items.begin() + static_cast<std::ptrdiff_t>(bounds[b]),
                    items.begin() + static_cast<std::ptrdiff_t>(bounds[b + 1]), less);
      },
      1);

  struct Piece {
    const T* a;
    std::size_t aSize;
    const T* b;
    std::size_t bSize;
    T* out;
    Less* less;
    void operator()() { std::merge(a, a + aSize, b, b + bSize, out, *less); }
  };
  T* from = items.data();
  T* to = scratch.get();
  while (bounds.size() > 2) {
    std::vector<Piece> pieces;
    std::vector<std::size_t> merged{0};
    for (std::size_t r = 0; r + 1 < bounds.size(); r += 2) {
      const std::size_t begin = bounds[r];
      if (r + 2 >= bounds.size()) {  // an odd block out: carried over as it is
        pieces.push_back({from + begin, bounds[r + 1] - begin, nullptr, 0, to + begin, &less});
        merged.push_back(bounds[r + 1]);
        break;
      }
      const std::size_t middle = bounds[r + 1], end = bounds[r + 2];
      const std::span<const T> a(from + begin, middle - begin), b(from + middle, end - middle);
      // Each pair's share of the threads follows its share of the items.
      const std::size_t size = end - begin;
      const std::size_t share = std::max<std::size_t>(1, (size * blocks + n - 1) / n);
      std::size_t i0 = 0, k0 = 0;
      for (std::size_t p = 1; p <= share; ++p) {
        const std::size_t k1 = size * p / share;
        const std::size_t i1 = p == share ? a.size() : TakenFromFirst(a, b, k1, less);
        pieces.push_back({a.data() + i0, i1 - i0, b.data() + (k0 - i0), (k1 - i1) - (k0 - i0),
                          to + begin + k0, &less});
        i0 = i1;
        k0 = k1;
      }
      merged.push_back(end);
    }
    RunTasks(pieces);
    bounds = std::move(merged);
    std::swap(from, to);
  }
  if (from != items.data()) {
    ForEachPart(n, blocks, [&](std::size_t first, std::size_t last) {
      std::copy(from + first, from + last, items.data() + first);
    });
  }
}

}  // namespace wirko
