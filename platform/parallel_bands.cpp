/*
 * Divides an index range among worker threads, or calls the body directly when one band is enough.
 */
#include "platform/parallel_bands.h"

#include <algorithm>

#include "host/worker_pool.h"

namespace pelo {

void RunInParallelBands(std::size_t count, unsigned threads,
                        const std::function<void(std::size_t first, std::size_t end)>& body) {
  if (count == 0) return;
  threads = static_cast<unsigned>(std::min<std::size_t>(std::max(threads, 1u), count));
  if (threads <= 1) {
    body(0, count);
    return;
  }
  // Rounding up covers the remainder: 10 items on 4 threads make bands of 3.
  HostRunInBands(count, (count + threads - 1) / threads, body);
}

}  // namespace pelo
