#pragma once
#include <cstdint>

namespace pelo {

// The two filters that need the tool-centre surface live with the relief
// milling; it fills these slots at start-up. An empty slot leaves the
// working relief as it is.
struct ReliefFilterSlots {
  void (*correctionRun)(std::uint8_t sweepType, std::uint8_t shape, bool redraw,
                        float radius) = nullptr;
  void (*growByBall)(std::uint8_t sweepType, float radius) = nullptr;
};

}  // namespace pelo

// The state this header's routines keep, which needs the types above.
#include "relief/relief_slot_state.h"
