#pragma once
// The serial line as the whole program sees it: the status of the last
// operation, whether the port is open, its handshake, character delay and
// wait-message delay.
#include <cstdint>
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

// Bytes the drivers wrote on the open connection, of them those handed to
// the device, and those the controller confirmed by an answer sent after
// them; the bytes known to have left the port (sampled while it could tell,
// kept after it was closed or went away). SerialOpen sets them to 0.
inline std::uint64_t SerialBytesWritten = 0;
inline std::uint64_t SerialBytesHanded = 0;
inline std::uint64_t SerialBytesConfirmed = 0;
inline std::uint64_t SerialBytesLeft = 0;
// What is written and not yet handed to the device (the bytes from
// SerialBytesHanded to SerialBytesWritten): the command a driver is writing.
// The device is given a command only whole, so a stop never leaves half of
// one on the line.
inline std::string SerialOutQueue;
// The end of the command being handed over: above SerialBytesHanded while
// the device has taken only a part of it.
inline std::uint64_t SerialChunkEnd = 0;
// Above 0 while a driver operation writes its commands: they are held until
// the operation ends. Outside one (the plotter streams, a driver's routine
// called on its own) every byte is handed over as it is written.
inline int SerialCommandDepth = 0;
// The baud rate of the open connection: it bounds how long what the device
// holds may take to leave.
inline std::int32_t SerialBaud = 0;

// The device path a COM port number stands for, where one was set; the
// others are /dev/ttyS<n-1>.
inline std::map<std::uint8_t, std::string> SerialDevicePaths;

}  // namespace pelo
