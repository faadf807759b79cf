#pragma once
#include <cstdint>

namespace pelo {

// The step of the jog buttons in millimetres for a step index: 0.01 to 500
// in steps of 1, 2, 5; index 15 and above 1000.
double JogStepSize(std::uint8_t index);

}  // namespace pelo
