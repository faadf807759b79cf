#pragma once
// The serial line as the whole program sees it: the status of the last
// operation, whether the port is open, its handshake, character delay and
// wait-message delay.
#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace pelo {

// Status after every call: 0 ok, 5 read time-out, 6 handshake wait given up,
// 7 configuration failed, 8 port not open, 9 read ended without a byte,
// 10 the device went away (unplugged, hung up), 11 (set by a driver) an
// answer its protocol does not know, 1000 aborted with Esc.
// Sticky: only SerialOpen clears it.
inline std::int16_t SerialStatus = 0;
inline std::uint8_t SerialPortOpen = 0;
inline std::uint8_t SerialHandshakeMode = 0;
inline std::uint8_t SerialCharDelay = 0;
inline std::int32_t SerialWaitMessageDelay = 2000;

// Bytes of the open connection that the port accepted, less those a discard
// took back before they left; the bytes known to have left the port when it
// was last closed; and the bytes the controller confirmed by an answer sent
// after them. SerialOpen sets all three to 0.
inline std::uint64_t SerialBytesWritten = 0;
inline std::uint64_t SerialBytesLeftAtClose = 0;
inline std::uint64_t SerialBytesConfirmed = 0;
// The last bytes written, and the counts at which a driver's command was
// whole: a discard that cuts a command in two sends the rest of it, so the
// machine never gets half a command followed by the next one.
inline std::deque<std::uint8_t> SerialRecentBytes;
inline std::deque<std::uint64_t> SerialCommandEnds;

// The device path a COM port number stands for, where one was set; the
// others are /dev/ttyS<n-1>.
inline std::map<std::uint8_t, std::string> SerialDevicePaths;

}  // namespace pelo
