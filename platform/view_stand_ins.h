#pragma once

#include <cstdint>

// The least form of the start-up's work mode (0 drawing, 1 relief workflow,
// 2, 3, 4, 5, 99 and 261 special screens), which the view reads, until
// start-up keeps the real one; nothing sets it yet.
namespace pelo::standin {

inline std::uint16_t WorkMode = 0;

}  // namespace pelo::standin

namespace pelo::standin {

// The menu layer's menu mode: 1 side menu, 2 icon panel, 3 both.
inline std::uint8_t MenuMode = 1;

}  // namespace pelo::standin
