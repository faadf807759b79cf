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

// Bytes kept for completing a command that a discard cuts: more than any
// port's output queue holds.
constexpr std::size_t kRecentBytesKept = 1 << 17;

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

void CharDelay() {
  if (SerialCharDelay > 0) Clock->sleepMs(SerialCharDelay);
}

// A failed wait ends the line: what is still queued and not yet on the wire
// is dropped, so that nothing written before the failure reaches the
// machine after it.
void Fail(std::int16_t status) {
  SerialStatus = status;
  SerialDiscardOutput();
}

// A device that has gone ends every wait at once: nothing will come.
bool DeviceLost() {
  if (!Port || !Port->lost()) return false;
  SerialStatus = kSerialDeviceLost;
  return true;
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
    } else if (waited > static_cast<std::uint32_t>(SerialWaitMessageDelay) && !shown) {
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
    if (!shown && waited > messageMs) {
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

void SerialWriteRaw(std::uint8_t byte) {
  if (!Port) return;
  std::uint32_t refusedSince = 0;
  bool refused = false, shown = false;
  while (!Port->writeByte(byte)) {
    if (DeviceLost()) break;
    SerialWaitHandshake();
    if (SerialStatus != 0) break;
    // A line that takes nothing with no handshake holding it (a machine
    // that stopped reading) shows the wait message after a second and can
    // be left with Esc; it is given up after the limit.
    if (!refused) {
      refused = true;
      refusedSince = Clock->nowMs();
    } else if (Elapsed(refusedSince) > kSerialWriteRefusedLimitMs) {
      Fail(5);
      break;
    } else if (!shown && Elapsed(refusedSince) > kSerialRefusedMessageMs) {
      ShowWaitMessage();
      shown = true;
    }
    if (shown && EscConfirmed()) {
      Fail(1000);
      break;
    }
    Clock->sleepMs(1);
  }
  if (shown) ClearMessageArea();
  if (SerialStatus != 0) return;
  ++SerialBytesWritten;
  SerialRecentBytes.push_back(byte);
  if (SerialRecentBytes.size() > kRecentBytesKept) SerialRecentBytes.pop_front();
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
  SerialBytesWritten = SerialBytesLeftAtClose = SerialBytesConfirmed = 0;
  SerialRecentBytes.clear();
  SerialCommandEnds.clear();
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
  if (Port) Port->purge(true, false);
  SerialBytesLeftAtClose = SerialBytesOnWire();
  Port.reset();
  SerialPortOpen = 0;
}

bool SerialRestoreState() {
  if (!Port) return false;
  return Port->configure(SavedLineSettings);
}

void SerialPurge() {
  if (Port) Port->purge(true, true);
}

void SerialPurgeReceive() {
  if (Port) Port->purge(true, false);
}

void SerialDiscardOutput() {
  if (!Port) return;
  // What the purge drops never left the port.
  const std::uint64_t unsent = std::min(Port->bytesUnsent(), SerialBytesWritten);
  Port->purge(false, true);
  const std::uint64_t cut = SerialBytesWritten - unsent;
  std::uint64_t end = cut;
  for (const std::uint64_t e : SerialCommandEnds)
    if (e >= cut) {
      end = e;
      break;
    }
  // The rest of the command in flight, from the bytes kept.
  const std::uint64_t keptFrom = SerialBytesWritten - SerialRecentBytes.size();
  std::vector<std::uint8_t> rest;
  if (SerialStatus == 0 && cut >= keptFrom)
    for (std::uint64_t i = cut; i < end; ++i)
      rest.push_back(SerialRecentBytes[static_cast<std::size_t>(i - keptFrom)]);
  SerialBytesWritten = cut;
  while (SerialRecentBytes.size() > static_cast<std::size_t>(cut - std::min(cut, keptFrom)))
    SerialRecentBytes.pop_back();
  while (!SerialCommandEnds.empty() && SerialCommandEnds.back() > cut) SerialCommandEnds.pop_back();
  for (const std::uint8_t b : rest) SerialWriteRaw(b);
  SerialMarkCommandEnd();
}

void SerialMarkCommandEnd() {
  if (!SerialCommandEnds.empty() && SerialCommandEnds.back() == SerialBytesWritten) return;
  SerialCommandEnds.push_back(SerialBytesWritten);
  const std::uint64_t keptFrom = SerialBytesWritten - SerialRecentBytes.size();
  while (SerialCommandEnds.size() > 1 && SerialCommandEnds[1] <= keptFrom)
    SerialCommandEnds.pop_front();
}

std::uint64_t SerialBytesOnWire() {
  if (!Port) return SerialBytesLeftAtClose;
  return SerialBytesWritten - std::min(Port->bytesUnsent(), SerialBytesWritten);
}

void SerialDrain(int limitMs) {
  if (!Port) return;
  const std::uint32_t start = Clock->nowMs();
  while (Port->bytesUnsent() > 0 && !Port->lost() &&
         Elapsed(start) < static_cast<std::uint32_t>(limitMs))
    Clock->idle(*Port, kPollSliceMs);
}

bool SerialFlush() {
  if (!Port || SerialStatus != 0) return SerialStatus == 0;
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
  SerialWaitForData();
  if (SerialStatus != 0) return ' ';
  return ReadOne();
}

std::uint8_t SerialReadByteShort() {
  if (!Port) {
    SerialStatus = 8;
    return 0;
  }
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
  CharDelay();
  SerialWaitHandshake();
  if (SerialStatus == 0) SerialWriteRaw(byte);
}

void SerialWriteByteHandshake(std::uint8_t byte) {
  CharDelay();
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
    if (!shown && Elapsed(start) > kSerialRefusedMessageMs) {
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
    CharDelay();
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
