#include "formats/plotter_serial_line.h"

#include <cstdint>

#include "machine/serial_port.h"
#include "platform/input.h"

namespace pelo {
namespace {

// The handshake numbers of the plotter settings in those of the serial
// layer: 1 RTS/CTS, 2 DTR/DSR, 3 XON/XOFF, 4 none.
std::uint8_t SerialHandshake(std::uint8_t plotter) {
  return plotter == 4 ? 255 : plotter;
}

}  // namespace

bool OpenPlotterSerialLine(const ParPlotter& s) {
  SerialOpen(s.Port, s.BaudRate, s.Parity, s.StopBits, s.DataBits, SerialHandshake(s.Handshake),
             s.CharDelay);
  SleepMs(80);
  if (!SerialWaitReady()) return false;
  SleepMs(200);
  return true;
}

}  // namespace pelo
