#include "relief/relief_parallel.h"
#include "relief/relief_slot_state.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace pelo {

void ReliefParallelFor(std::size_t count,
                       const std::function<void(std::size_t first, std::size_t end)>& body) {
  if (count == 0) return;
  unsigned threads = ReliefWorkerThreads;
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, count));
  if (threads <= 1) {
    body(0, count);
    return;
  }
  std::vector<std::thread> workers;
  workers.reserve(threads - 1);
  const std::size_t band = (count + threads - 1) / threads;
  for (unsigned t = 1; t < threads; ++t) {
    const std::size_t first = t * band;
    if (first >= count) break;
    workers.emplace_back(body, first, std::min(count, first + band));
  }
  body(0, std::min(count, band));
  for (auto& worker : workers) worker.join();
}

}  // namespace pelo
