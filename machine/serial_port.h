#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "host/serial_device.h"
#include "machine/serial_settings.h"
#include "machine/serial_state.h"

namespace pelo {

void SerialOpen(std::uint8_t port, std::int32_t baud, char parity, std::uint8_t stopBits,
                std::uint8_t dataBits, std::uint8_t handshake, std::uint8_t charDelay);
inline void SerialOpen(const SerialSettings& s) {
  SerialOpen(s.Port, s.Baud, s.Parity, s.StopBits, s.DataBits, s.Handshake, s.CharDelay);
}
// Hands over what is still written and not yet on its way, then purges
// only the receive queue, so the bytes written last still leave the port
// (the system's close waits for them).
void SerialClose();
bool SerialRestoreState();
void SerialPurge();
void SerialPurgeReceive();
// A driver operation writes its commands between these two: they are held
// until the end, which hands them to the device, whole, once what the device
// holds is below kSerialInFlightBound. The end waits as a write waits; false
// when that failed (SerialStatus tells why).
void SerialBeginCommand();
bool SerialMarkCommandEnd();
// A user's stop: nothing the device holds is dropped (the machine carries
// it out, as it would what is in its own buffer), only the layer's own
// queue; the command the device took in part is finished, and the stop waits,
// within what the line's rate allows for the bytes in flight, until they
// have left. The lift that follows comes after whole commands only.
void SerialStopOutput();

std::uint8_t SerialReadByte();
std::uint8_t SerialReadByteShort();
std::uint8_t SerialReadByteUntilEsc();
std::uint8_t SerialReadByteTimeout(std::int32_t milliseconds);

void SerialWriteByte(std::uint8_t byte);
void SerialWriteByteHandshake(std::uint8_t byte);
void SerialWriteString(const std::string& text, char extra);
bool SerialWaitReady();

std::int16_t SerialBytesWaiting();
bool SerialHandshakeBlocked();

// Bytes of this connection that have left the port: those written less
// those still in its output queue; after closing, the count at the close.
std::uint64_t SerialBytesOnWire();
// Waits up to the limit (on the layer's clock) for the output queue to
// empty, as tcdrain does but never longer; a gone device ends it at once.
void SerialDrain(int limitMs);
// Waits until everything written has left the port, as the end of a job
// must: a line that keeps it shows the wait message after a second, takes
// Esc, and is given up with status 5 after the write limit; a gone device
// is status 10 at once. True when all of it left.
bool SerialFlush();
// A driver whose controller has just answered a question asked after every
// byte so far: all of them are taken.
void SerialConfirmTaken();

// The layer's clock and its wait message, for the drivers' own waits (a
// busy controller polled again and again).
std::uint32_t SerialNowMs();
void SerialSleepMs(int ms);
void SerialShowWaitMessage();
void SerialClearWaitMessage();

// --- seams ---------------------------------------------------------------

// Time as the layer sees it. Tests install a clock whose waits only advance
// a counter, so that 30-second and 10-minute waits run at once.
class SerialClock {
 public:
  virtual ~SerialClock() = default;
  virtual std::uint32_t nowMs() = 0;
  virtual void sleepMs(int ms) = 0;
  // Waits up to ms for a byte on the device (returns early when one comes).
  virtual void idle(host::SerialDevice& device, int ms) = 0;
};
// Installs a clock (null: the real one). The caller keeps ownership.
void SerialSetClock(SerialClock* clock);

// What the waits show and ask through the rest of the program: the wait
// message in the message area, the give-up question and the key buffer.
// Unset entries do nothing. Esc is asked through the shared cancel check.
struct SerialUiHooks {
  std::function<void()> showWaitMessage;
  std::function<void()> clearMessageArea;
  std::function<bool()> askGiveUp;
  std::function<void()> clearKeyBuffer;
};
void SerialSetUiHooks(SerialUiHooks hooks);

// The device path of COM port n: the path set for it in this run, else the
// one the device map file names for it, else /dev/ttyS<n-1>.
std::string SerialDevicePath(std::uint8_t port);
void SerialSetDevicePath(std::uint8_t port, const std::string& path);
// Opens the device of a port; tests may wrap the real device (modem lines).
using SerialDeviceOpener = std::function<std::unique_ptr<host::SerialDevice>(std::uint8_t port)>;
void SerialSetDeviceOpener(SerialDeviceOpener opener);

// A write the port keeps refusing while no handshake line holds it is given
// up after this long, with status 5.
constexpr std::uint32_t kSerialWriteRefusedLimitMs = 30000;
// Before that, a line that has taken nothing for this long shows the wait
// message and reads Esc; so do the waits without a limit of their own (an
// XOFF that holds, a read that only Esc ends, a busy controller).
constexpr std::uint32_t kSerialRefusedMessageMs = 1000;
// The device is handed the next command only while it holds fewer bytes
// than this (a command longer than that is handed whole), so that a stop or
// a failure finds at most this much and one command on its way.
constexpr std::uint64_t kSerialInFlightBound = 256;
// SerialStatus of a device that went away (unplugged, hung up).
constexpr std::int16_t kSerialDeviceLost = 10;
// The status a driver reports for an answer that is no answer of its
// protocol (line noise, a wrong baud rate).
constexpr std::int16_t kSerialGarbled = 11;

}  // namespace pelo
