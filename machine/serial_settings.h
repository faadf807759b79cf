#pragma once

#include <cstddef>
#include <cstdint>

namespace pelo {

#pragma pack(push, 1)
// A serial line as stored in the machine record and the plotter settings.
struct SerialSettings {
  std::uint8_t Port;  // COM port number; 0 = no port
  std::int32_t Baud;
  char Parity;  // ' ' space, 'E' even, 'N' none, 'O' odd
  std::uint8_t StopBits;
  std::uint8_t DataBits;
  std::uint8_t Handshake;  // 1 CTS, 3 XON/XOFF, 255 none, other DSR
  std::uint8_t CharDelay;  // ms before each written character
};
#pragma pack(pop)
static_assert(sizeof(SerialSettings) == 10);
static_assert(offsetof(SerialSettings, Baud) == 1);
static_assert(offsetof(SerialSettings, Parity) == 5);
static_assert(offsetof(SerialSettings, CharDelay) == 9);

}  // namespace pelo
