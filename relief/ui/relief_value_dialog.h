#pragma once

#include <cstdint>
#include <string>

namespace pelo {

// One number between two limits, with three lines of explanation; code 2
// means OK, 3 cancel.
void ReliefValueDialog(const std::string& title, const std::string& line1, const std::string& line2,
                       const std::string& line3, float& value, float lower, float upper,
                       std::uint8_t& code);

// The two reduction entries of the scale menu.
void ReliefReduceByPercent();
void ReliefReduceToStep();

}  // namespace pelo
