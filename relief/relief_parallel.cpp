/*
 * Chooses the thread count for RunInParallelBands: ReliefWorkerThreads, or when that is 0 the
 * hardware's count, raised to 1 because hardware_concurrency may return 0.
 */
#include "relief/relief_parallel.h"
#include "relief/relief_slot_state.h"

#include <algorithm>
#include <thread>

#include "platform/parallel_bands.h"

namespace pelo {

void ReliefParallelFor(std::size_t count,
                       const std::function<void(std::size_t first, std::size_t end)>& body) {
  unsigned threads = ReliefWorkerThreads;
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  RunInParallelBands(count, threads, body);
}

}  // namespace pelo
