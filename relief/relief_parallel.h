#pragma once

#include <cstddef>
#include <functional>

#include "relief/relief_slot_state.h"

namespace pelo {

// Calls body(first, end) on contiguous bands of [0, count) on several
// threads and returns when all are done. Every index is visited once.
void ReliefParallelFor(std::size_t count,
                       const std::function<void(std::size_t first, std::size_t end)>& body);

}  // namespace pelo
