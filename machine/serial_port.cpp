#include "machine/serial_port.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>
#include <vector>

#include "machine/serial_device_map.h"
#include "machine/serial_state.h"
#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/input.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"

namespace pelo {
namespace {

class RealClock final : public SerialClock {
 public:
  std::uint32_t nowMs() override {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
  void sleepMs(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
  void idle(host::SerialDevice& device, int ms) override { device.waitReadable(ms); }
};

RealClock TheRealClock;
SerialClock* Clock = &TheRealClock;

SerialUiHooks UiHooks;
SerialDeviceOpener DeviceOpener;

std::unique_ptr<host::SerialDevice> Port;
// Never filled: all zero, which the device refuses (see SerialRestoreState).
host::SerialLineSettings SavedLineSettings{0, 0, 0, host::SerialParity::None, false, 0, 0};

// Slice of a wait between two looks at the port and the keyboard.
constexpr int kPollSliceMs = 20;

std::uint32_t Elapsed(std::uint32_t start) {
  return Clock->nowMs() - start;
}

bool EscConfirmed() {
  return CheckEscAbort();
}

void ShowWaitMessage() {
  if (UiHooks.clearMessageArea) UiHooks.clearMessageArea();
  if (UiHooks.showWaitMessage) UiHooks.showWaitMessage();
  if (UiHooks.clearKeyBuffer) UiHooks.clearKeyBuffer();
}

void ClearMessageArea() {
  if (UiHooks.clearMessageArea) UiHooks.clearMessageArea();
}

// The character delay, before each byte the device is handed.
void CharDelay() {
  if (SerialCharDelay > 0) Clock->sleepMs(SerialCharDelay);
}

// What the device holds and has not sent, as far as it can tell (a
// pseudo-terminal tells 0); what has left is sampled with it.
std::uint64_t Unsent() {
  const std::uint64_t unsent = std::min(Port->bytesUnsent(), SerialBytesHanded);
  SerialBytesLeft = std::max(SerialBytesLeft, SerialBytesHanded - unsent);
  return unsent;
}

// The rest of a command the device took in part goes at once if the device
// takes it; what the drivers wrote after it is dropped.
void DropQueued() {
  if (Port && SerialChunkEnd > SerialBytesHanded && !Port->lost() && !SerialHandshakeBlocked()) {
    const auto n = static_cast<std::size_t>(SerialChunkEnd - SerialBytesHanded);
    const std::size_t took =
        Port->write(reinterpret_cast<const std::uint8_t*>(SerialOutQueue.data()), n);
    SerialBytesHanded += took;
  }
  SerialOutQueue.clear();
  SerialBytesWritten = SerialBytesHanded;
  SerialChunkEnd = SerialBytesHanded;
}

// A failed wait ends the line: what the layer still holds is dropped, so
// that nothing written before the failure reaches the machine after it.
// What the device holds is not flushed: the flush cannot reach what an
// adapter already took, and it would cut a command in two.
void Fail(std::int16_t status) {
  SerialStatus = status;
  DropQueued();
}

// A device that has gone ends every wait at once: nothing will come.
bool DeviceLost() {
  if (!Port || !Port->lost()) return false;
  SerialStatus = kSerialDeviceLost;
  DropQueued();
  return true;
}

// The message of a handshake wait shows after the wait-message delay, but
// never later than a second: a held line is the first thing to tell.
std::uint32_t HandshakeMessageMs() {
  return std::min<std::uint32_t>(static_cast<std::uint32_t>(std::max(SerialWaitMessageDelay, 0)),
                                 kSerialRefusedMessageMs);
}

void SerialWaitHandshake() {
  if (!SerialHandshakeBlocked()) return;
  std::uint32_t start = Clock->nowMs();
  bool shown = false;
  while (SerialHandshakeBlocked()) {
    if (DeviceLost()) break;
    std::uint32_t waited = Elapsed(start);
    if (waited > 600000) {
      if (UiHooks.askGiveUp && UiHooks.askGiveUp()) {
        Fail(6);
        break;
      }
      start = Clock->nowMs();
    } else if (waited >= HandshakeMessageMs() && !shown) {
      ShowWaitMessage();
      shown = true;
    }
    if (shown && EscConfirmed()) {
      Fail(1000);
      break;
    }
    Clock->sleepMs(kPollSliceMs);
  }
  if (shown) {
    ClearMessageArea();
    // Tells the caller quietly that the message area was used.
    if (ErrorState == 0) ErrorState = -1;
  }
}

// Waits while `pending` holds: a gone device ends it with status 10, the
// limit with status 5; after messageMs the wait message shows and a
// confirmed Esc ends it with status 1000.
template <class Pending>
void WaitWhile(Pending pending, std::uint32_t limitMs, std::uint32_t messageMs) {
  const std::uint32_t start = Clock->nowMs();
  bool shown = false;
  while (pending()) {
    if (DeviceLost()) break;
    const std::uint32_t waited = Elapsed(start);
    if (waited > limitMs) {
      Fail(5);
      break;
    }
    if (!shown && waited >= messageMs) {
      ShowWaitMessage();
      shown = true;
    }
    if (shown && EscConfirmed()) {
      Fail(1000);
      break;
    }
    Clock->idle(*Port, kPollSliceMs);
  }
  if (shown) ClearMessageArea();
}

void SerialWaitForData() {
  if (!Port || Port->bytesWaiting() > 0) return;
  WaitWhile([] { return Port->bytesWaiting() <= 0; }, 30000,
            static_cast<std::uint32_t>(SerialWaitMessageDelay));
}

// Hands the queued bytes to the device, a whole command at a time: a new
// command only while the device holds less than the in-flight bound, and
// the rest of one it took in part before anything else. Waits while the
// handshake holds the line (as the handshake wait does) or the device takes
// nothing: a line that makes no progress for a second shows the wait message
// and takes Esc, and is given up after the write limit. False on a failure.
bool HandOver() {
  if (!Port) {
    SerialOutQueue.clear();
    return SerialStatus == 0;
  }
  std::uint32_t stalledSince = Clock->nowMs();
  std::uint64_t lastUnsent = ~std::uint64_t{0};
  bool shown = false;
  const auto progress = [&] {
    stalledSince = Clock->nowMs();
    if (shown) ClearMessageArea();
    shown = false;
  };
  while (!SerialOutQueue.empty() && SerialStatus == 0) {
    if (DeviceLost()) break;
    if (SerialHandshakeBlocked()) {
      SerialWaitHandshake();
      progress();
      continue;
    }
    bool moved = false;
    if (SerialChunkEnd <= SerialBytesHanded) {
      const std::uint64_t unsent = Unsent();
      if (unsent < lastUnsent) moved = lastUnsent != ~std::uint64_t{0};
      lastUnsent = unsent;
      if (unsent < kSerialInFlightBound) SerialChunkEnd = SerialBytesHanded + SerialOutQueue.size();
    }
    if (SerialChunkEnd > SerialBytesHanded) {
      // With a character delay the bytes go one at a time, each after it.
      std::size_t n = static_cast<std::size_t>(SerialChunkEnd - SerialBytesHanded);
      if (SerialCharDelay > 0) {
        CharDelay();
        n = 1;
      }
      const std::size_t took =
          Port->write(reinterpret_cast<const std::uint8_t*>(SerialOutQueue.data()), n);
      if (took > 0) {
        SerialBytesHanded += took;
        SerialOutQueue.erase(0, took);
        lastUnsent = ~std::uint64_t{0};
        progress();
        continue;
      }
    }
    if (moved) progress();
    if (DeviceLost()) break;
    const std::uint32_t stalled = Elapsed(stalledSince);
    if (stalled > kSerialWriteRefusedLimitMs) {
      Fail(5);
      break;
    }
    if (!shown && stalled >= kSerialRefusedMessageMs) {
      ShowWaitMessage();
      shown = true;
    }
    if (shown && EscConfirmed()) {
      Fail(1000);
      break;
    }
    Clock->idle(*Port, 1);
  }
  if (shown) ClearMessageArea();
  if (SerialStatus != 0) DropQueued();
  return SerialStatus == 0;
}

// One byte into the queue; outside a driver operation it goes at once.
void SerialWriteRaw(std::uint8_t byte) {
  if (!Port || SerialStatus != 0) return;
  SerialOutQueue.push_back(static_cast<char>(byte));
  ++SerialBytesWritten;
  if (SerialCommandDepth == 0) HandOver();
}

std::uint8_t ReadOne() {
  std::uint8_t byte = 0;
  Port->readByte(byte);
  return byte;
}

}  // namespace

void SerialSetClock(SerialClock* clock) {
  Clock = clock ? clock : &TheRealClock;
}
void SerialSetUiHooks(SerialUiHooks hooks) {
  UiHooks = std::move(hooks);
}

std::string SerialDevicePath(std::uint8_t port) {
  auto it = SerialDevicePaths.find(port);
  if (it != SerialDevicePaths.end()) return it->second;
  if (port == 0) return {};
  if (std::string mapped = MappedSerialDevice(port); !mapped.empty()) return mapped;
  return StandardSerialDevice(port);
}

void SerialSetDevicePath(std::uint8_t port, const std::string& path) {
  if (path.empty())
    SerialDevicePaths.erase(port);
  else
    SerialDevicePaths[port] = path;
}

void SerialSetDeviceOpener(SerialDeviceOpener opener) {
  DeviceOpener = std::move(opener);
}

void SerialOpen(std::uint8_t port, std::int32_t baud, char parity, std::uint8_t stopBits,
                std::uint8_t dataBits, std::uint8_t handshake, std::uint8_t charDelay) {
  if (SerialPortOpen) {
    Port.reset();
    SerialPortOpen = 0;
  }
  SerialStatus = 8;
  SerialBytesWritten = SerialBytesHanded = SerialBytesConfirmed = SerialBytesLeft = 0;
  SerialChunkEnd = 0;
  SerialOutQueue.clear();
  SerialBaud = baud;
  if (DeviceOpener) {
    Port = DeviceOpener(port);
  } else {
    std::string path = SerialDevicePath(port);
    if (!path.empty()) Port = host::OpenSerialDevice(path);
  }
  if (!Port) return;
  SerialPortOpen = 1;
  SerialStatus = 7;
  SerialCharDelay = charDelay;

  host::SerialLineSettings line;
  line.baud = baud;
  line.dataBits = dataBits;
  bool accepted = true;
  switch (parity) {
    case ' ':
      line.parity = host::SerialParity::Space;
      break;
    case 'E':
      line.parity = host::SerialParity::Even;
      break;
    case 'N':
      line.parity = host::SerialParity::None;
      break;
    case 'O':
      line.parity = host::SerialParity::Odd;
      break;
    default:
      accepted = false;
  }
  if (stopBits == 1 || stopBits == 2)
    line.stopBits = stopBits;
  else
    accepted = false;
  // A port that cannot be configured is closed rather than left open with
  // whatever settings it had before.
  if (!accepted) {
    SerialClose();
    return;
  }
  SerialHandshakeMode = handshake;
  line.xonXoff = handshake == 3;
  line.xonChar = 17;
  line.xoffChar = 19;
  if (!Port->configure(line)) {
    SerialClose();
    return;
  }
  Port->purge(true, true);
  Port->setDtrRts(true, true);
  SerialStatus = 0;
}

void SerialClose() {
  if (!SerialPortOpen) return;
  // Only what came in is dropped: the last commands written (a transfer's
  // end byte) must still reach the machine.
  if (Port) {
    HandOver();
    Port->purge(true, false);
    SerialBytesOnWire();
  }
  SerialOutQueue.clear();
  Port.reset();
  SerialPortOpen = 0;
}

bool SerialRestoreState() {
  if (!Port) return false;
  return Port->configure(SavedLineSettings);
}

void SerialPurge() {
  if (!Port) return;
  SerialOutQueue.clear();
  SerialBytesWritten = SerialChunkEnd = SerialBytesHanded;
  Port->purge(true, true);
}

void SerialPurgeReceive() {
  if (Port) Port->purge(true, false);
}

void SerialStopOutput() {
  if (!Port) return;
  // Only the bytes of the command a driver was still writing go; the rest
  // of one the device took in part is finished first.
  const std::uint64_t chunk = std::max(SerialChunkEnd, SerialBytesHanded);
  SerialOutQueue.resize(static_cast<std::size_t>(chunk - SerialBytesHanded));
  SerialBytesWritten = chunk;
  if (!HandOver()) return;
  // Ten bits a byte, twice over, and a tenth of a second for the device.
  const std::uint64_t unsent = Unsent();
  const std::int64_t baud = std::max<std::int32_t>(SerialBaud, 300);
  SerialDrain(static_cast<int>(100 + static_cast<std::int64_t>(unsent) * 20000 / baud));
}

void SerialBeginCommand() {
  ++SerialCommandDepth;
}

bool SerialMarkCommandEnd() {
  if (SerialCommandDepth > 0) --SerialCommandDepth;
  if (SerialCommandDepth > 0) return SerialStatus == 0;
  return HandOver();
}

std::uint64_t SerialBytesOnWire() {
  if (Port && !Port->lost()) Unsent();
  return SerialBytesLeft;
}

void SerialDrain(int limitMs) {
  if (!Port) return;
  const std::uint32_t start = Clock->nowMs();
  while (Unsent() > 0 && !Port->lost() && Elapsed(start) < static_cast<std::uint32_t>(limitMs))
    Clock->idle(*Port, kPollSliceMs);
}

bool SerialFlush() {
  if (!Port || SerialStatus != 0) return SerialStatus == 0;
  if (!HandOver()) return false;
  WaitWhile([] { return Port->bytesUnsent() > 0; }, kSerialWriteRefusedLimitMs,
            kSerialRefusedMessageMs);
  // A gone device holds nothing any more, but nothing left it either.
  DeviceLost();
  return SerialStatus == 0;
}

void SerialConfirmTaken() {
  SerialBytesConfirmed = SerialBytesWritten;
}

std::uint32_t SerialNowMs() {
  return Clock->nowMs();
}
void SerialSleepMs(int ms) {
  Clock->sleepMs(ms);
}
void SerialShowWaitMessage() {
  ShowWaitMessage();
}
void SerialClearWaitMessage() {
  ClearMessageArea();
}

std::int16_t SerialBytesWaiting() {
  if (!Port) return 0;
  int n = Port->bytesWaiting();
  return static_cast<std::int16_t>(n > 32767 ? 32767 : n);
}

bool SerialHandshakeBlocked() {
  if (!Port || SerialHandshakeMode == 255) return false;
  if (SerialHandshakeMode == 3) return Port->heldByXoff();
  auto lines = Port->modemLines();
  if (!lines) return false;
  return SerialHandshakeMode == 1 ? !lines->cts : !lines->dsr;
}

std::uint8_t SerialReadByte() {
  if (!Port) {
    SerialStatus = 8;
    return ' ';
  }
  // An answer comes only after what was asked has gone out.
  if (!HandOver()) return ' ';
  SerialWaitForData();
  if (SerialStatus != 0) return ' ';
  return ReadOne();
}

std::uint8_t SerialReadByteShort() {
  if (!Port) {
    SerialStatus = 8;
    return 0;
  }
  if (!HandOver()) return 0;
  std::uint32_t start = Clock->nowMs();
  for (;;) {
    if (Port->bytesWaiting() > 0) return ReadOne();
    if (DeviceLost()) return 0;
    std::uint32_t waited = Elapsed(start);
    if (waited > 500) {
      Fail(5);
      return 0;
    }
    Clock->idle(*Port, static_cast<int>(std::min<std::uint32_t>(kPollSliceMs, 501 - waited)));
  }
}

std::uint8_t SerialReadByteUntilEsc() {
  // Without a port nothing can arrive: return at once instead of waiting
  // for an Esc that the user has no reason to press.
  if (!Port) {
    SerialStatus = 8;
    return ' ';
  }
  if (!HandOver()) return ' ';
  // Only Esc ends this wait, so a line that stays silent says so.
  const std::uint32_t start = Clock->nowMs();
  bool shown = false;
  const auto done = [&](std::uint8_t byte) {
    if (shown) ClearMessageArea();
    return byte;
  };
  for (;;) {
    if (Port->bytesWaiting() > 0) return done(ReadOne());
    if (DeviceLost()) return done(' ');
    if (EscConfirmed()) {
      Fail(9);
      return done(' ');
    }
    if (!shown && Elapsed(start) > kSerialRefusedMessageMs) {
      ShowWaitMessage();
      shown = true;
    }
    Clock->idle(*Port, kPollSliceMs);
  }
}

std::uint8_t SerialReadByteTimeout(std::int32_t milliseconds) {
  if (!Port) {
    SerialStatus = 8;
    return ' ';
  }
  if (!HandOver()) return ' ';
  std::uint32_t start = Clock->nowMs();
  std::uint32_t limit = milliseconds < 0 ? 0 : static_cast<std::uint32_t>(milliseconds);
  for (;;) {
    if (Port->bytesWaiting() > 0) return ReadOne();
    if (DeviceLost()) return ' ';
    std::uint32_t waited = Elapsed(start);
    if (waited > limit) {
      // A time-out, not an abort by the user: the same status as the other
      // read time-outs.
      Fail(5);
      return ' ';
    }
    Clock->idle(*Port, static_cast<int>(std::min<std::uint32_t>(kPollSliceMs, limit + 1 - waited)));
  }
}

void SerialWriteByte(std::uint8_t byte) {
  SerialWaitHandshake();
  if (SerialStatus == 0) SerialWriteRaw(byte);
}

void SerialWriteByteHandshake(std::uint8_t byte) {
  // No limit: the machine may hold the line as long as it likes, but a
  // hold of more than a second says that only Esc ends it.
  const std::uint32_t start = Clock->nowMs();
  bool shown = false;
  while (SerialHandshakeBlocked()) {
    if (DeviceLost()) break;
    if (EscConfirmed()) {
      Fail(1000);
      break;
    }
    if (!shown && Elapsed(start) >= kSerialRefusedMessageMs) {
      ShowWaitMessage();
      shown = true;
    }
    Clock->sleepMs(kPollSliceMs);
  }
  if (shown) ClearMessageArea();
  if (SerialStatus == 0) SerialWriteRaw(byte);
}

void SerialWriteString(const std::string& text, char extra) {
  std::string line = text.substr(0, 255);
  if (line.size() < 255) line.push_back(extra);
  for (char c : line) {
    SerialWaitHandshake();
    if (SerialStatus == 0) SerialWriteRaw(static_cast<std::uint8_t>(c));
  }
}

bool SerialWaitReady() {
  CharDelay();
  SerialWaitHandshake();
  return SerialStatus == 0;
}

}  // namespace pelo
