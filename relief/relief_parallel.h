#pragma once

#include <cstddef>
#include <functional>

namespace pelo {

// Worker threads of the row-parallel relief computations: 0 takes every
// core, 1 runs the one-thread reference. Results never depend on it.
inline unsigned ReliefWorkerThreads = 0;

// Calls body(first, end) on contiguous bands of [0, count) on several
// threads and returns when all are done. Every index is visited once.
void ReliefParallelFor(std::size_t count,
                       const std::function<void(std::size_t first, std::size_t end)>& body);

}  // namespace pelo
