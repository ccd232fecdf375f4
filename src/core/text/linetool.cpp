/*
 * Divides an index range into contiguous chunks, one per thread, runs the first on the calling
 * thread and joins the others before returning.
 */
#include "core/text/linetool.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace wirko {

void SplitOverCores(std::size_t count, std::size_t minimum,
                    const std::function<void(std::size_t begin, std::size_t end)>& work) {
  constexpr unsigned kMaxThreads = 8;
  // hardware_concurrency() may return 0 when the count is unknown; max turns that into one thread.
  const unsigned cores = std::max(1u, std::min(std::thread::hardware_concurrency(), kMaxThreads));
  const std::size_t threads = std::min<std::size_t>(cores, count / std::max<std::size_t>(minimum, 1) + 1);
  if (threads <= 1) {
    if (count > 0) work(0, count);
    return;
  }
  std::vector<std::thread> workers;
  const std::size_t chunk = (count + threads - 1) / threads;
  for (std::size_t t = 1; t < threads; ++t) {
    // The chunk is rounded up, so late ranges can be short or empty: 5 items over 4 threads give
    // 0-2, 2-4, 4-5, 5-5.
    const std::size_t begin = std::min(count, t * chunk);
    const std::size_t end = std::min(count, begin + chunk);
    try {
      workers.emplace_back(std::cref(work), begin, end);
    } catch (const std::system_error&) {
      work(begin, end);  // no thread to be had: done here
    }
  }
  work(0, std::min(count, chunk));
  for (auto& worker : workers) worker.join();
}

}  // namespace wirko
