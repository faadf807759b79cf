#include "machine/jog_steps.h"

#include <array>

namespace pelo {

double JogStepSize(std::uint8_t index) {
  // Single-precision constants, as the jog window has always shown them.
  static constexpr std::array<float, 16> kSteps = {0.01f, 0.02f, 0.05f, 0.1f, 0.2f, 0.5f, 1,   2, 5,
                                                   10,    20,    50,    100,  200,  500,  1000};
  return kSteps[index < kSteps.size() ? index : kSteps.size() - 1];
}

}  // namespace pelo
