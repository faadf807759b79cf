#pragma once
// What the message area and its one message-line input remember.
#include <cstdint>

namespace pelo {

// 0 idle; bit 0 active (white), bit 1 a line was written since.
inline std::uint8_t MessageAreaState = 0;

// The state of the one message-line input.
struct MessageLineEditor {
  std::int16_t column = 1;
  std::int16_t width = 1;
  std::int16_t cursor = 1;
  std::int16_t blinkTimer = 0;
  bool blinkOn = false;
};

inline MessageLineEditor MessageLine;

}  // namespace pelo
