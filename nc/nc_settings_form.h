#pragma once

#include <cstdint>

namespace pelo {

// Runs the NC output settings form; the result is the chosen controller on
// OK, -1 when the form was left.
void EditNcOutputSettings(std::int16_t& result);

}  // namespace pelo
