#pragma once
// The forms of the LG1 file operations: the pen-record question and the
// export options.
#include <cstdint>

namespace pelo {

bool AskLg1PenRemoval(std::uint8_t& answer);
bool AskLg1ExportOptions(std::uint8_t& withMoves, float& distance);

}  // namespace pelo
