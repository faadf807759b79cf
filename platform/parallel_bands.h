#pragma once
// Work split into contiguous bands over the host's worker threads.
#include <cstddef>
#include <functional>

namespace pelo {

// Calls body(first, end) on at most `threads` contiguous bands of
// [0, count), one on the calling thread, and returns when all are done.
// Every index is visited once.
void RunInParallelBands(std::size_t count, unsigned threads,
                        const std::function<void(std::size_t first, std::size_t end)>& body);

}  // namespace pelo
