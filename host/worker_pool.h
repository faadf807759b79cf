#pragma once
// Threads for work split into bands: started once, kept waiting between
// jobs, so that a short job does not pay for starting them.
#include <cstddef>
#include <functional>

namespace pelo {

using HostBandBody = std::function<void(std::size_t first, std::size_t end)>;

// Calls body(first, end) for the bands [0, band), [band, 2 band) ... of
// [0, count): the first on the calling thread, the others on the pool's
// workers, and returns when all are done. A call from inside a band, or
// with one band, runs the whole range on the calling thread.
void HostRunInBands(std::size_t count, std::size_t band, const HostBandBody& body);

}  // namespace pelo
