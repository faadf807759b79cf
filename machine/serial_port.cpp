#include "machine/serial_port.h"

#include <chrono>
#include <map>
#include <thread>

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

RealClock gRealClock;
SerialClock* gClock = &gRealClock;

SerialUiHooks gUi;
std::map<std::uint8_t, std::string> gDevicePaths;
SerialDeviceOpener gOpener;

std::unique_ptr<host::SerialDevice> gPort;
// Never filled: all zero, which the device refuses (see SerialRestoreState).
host::SerialLineSettings gSavedLineSettings{0, 0, 0, host::SerialParity::None, false, 0, 0};

// Slice of a wait between two looks at the port and the keyboard.
constexpr int kPollSliceMs = 20;

std::uint32_t Elapsed(std::uint32_t start) {
  return gClock->nowMs() - start;
}

bool EscConfirmed() {
  return CheckEscAbort();
}

void ShowWaitMessage() {
  if (gUi.clearMessageArea) gUi.clearMessageArea();
  if (gUi.showWaitMessage) gUi.showWaitMessage();
  if (gUi.clearKeyBuffer) gUi.clearKeyBuffer();
}

void ClearMessageArea() {
  if (gUi.clearMessageArea) gUi.clearMessageArea();
}

void CharDelay() {
  if (SerialCharDelay > 0) gClock->sleepMs(SerialCharDelay);
}

void SerialWaitHandshake() {
  if (!SerialHandshakeBlocked()) return;
  std::uint32_t start = gClock->nowMs();
  bool shown = false;
  while (SerialHandshakeBlocked()) {
    std::uint32_t waited = Elapsed(start);
    if (waited > 600000) {
      if (gUi.askGiveUp && gUi.askGiveUp()) {
        SerialStatus = 6;
        break;
      }
      start = gClock->nowMs();
    } else if (waited > static_cast<std::uint32_t>(SerialWaitMessageDelay) && !shown) {
      ShowWaitMessage();
      shown = true;
    }
    if (shown && EscConfirmed()) {
      SerialStatus = 1000;
      break;
    }
    gClock->sleepMs(kPollSliceMs);
  }
  if (shown) {
    ClearMessageArea();
    // Tells the caller quietly that the message area was used.
    if (ErrorState == 0) ErrorState = -1;
  }
}

void SerialWaitForData() {
  if (!gPort || gPort->bytesWaiting() > 0) return;
  std::uint32_t start = gClock->nowMs();
  bool shown = false;
  while (gPort->bytesWaiting() <= 0) {
    std::uint32_t waited = Elapsed(start);
    if (waited > 30000) {
      SerialStatus = 5;
      break;
    }
    if (waited > static_cast<std::uint32_t>(SerialWaitMessageDelay) && !shown) {
      ShowWaitMessage();
      shown = true;
    }
    if (shown && EscConfirmed()) {
      SerialStatus = 1000;
      break;
    }
    gClock->idle(*gPort, kPollSliceMs);
  }
  if (shown) ClearMessageArea();
}

void SerialWriteRaw(std::uint8_t byte) {
  if (!gPort) return;
  std::uint32_t refusedSince = 0;
  bool refused = false;
  while (!gPort->writeByte(byte)) {
    SerialWaitHandshake();
    if (SerialStatus != 0) return;
    // A port that keeps refusing with no handshake line holding it (an
    // adapter pulled out) must not be retried without end.
    if (!refused) {
      refused = true;
      refusedSince = gClock->nowMs();
    } else if (Elapsed(refusedSince) > kSerialWriteRefusedLimitMs) {
      SerialStatus = 5;
      return;
    }
    gClock->sleepMs(1);
  }
}

std::uint8_t ReadOne() {
  std::uint8_t byte = 0;
  gPort->readByte(byte);
  return byte;
}

}  // namespace

void SerialSetClock(SerialClock* clock) {
  gClock = clock ? clock : &gRealClock;
}
void SerialSetUiHooks(SerialUiHooks hooks) {
  gUi = std::move(hooks);
}

std::string SerialDevicePath(std::uint8_t port) {
  auto it = gDevicePaths.find(port);
  if (it != gDevicePaths.end()) return it->second;
  if (port == 0) return {};
  return "/dev/ttyS" + std::to_string(port - 1);
}

void SerialSetDevicePath(std::uint8_t port, const std::string& path) {
  if (path.empty())
    gDevicePaths.erase(port);
  else
    gDevicePaths[port] = path;
}

void SerialSetDeviceOpener(SerialDeviceOpener opener) {
  gOpener = std::move(opener);
}

void SerialOpen(std::uint8_t port, std::int32_t baud, char parity, std::uint8_t stopBits,
                std::uint8_t dataBits, std::uint8_t handshake, std::uint8_t charDelay) {
  if (SerialPortOpen) {
    gPort.reset();
    SerialPortOpen = 0;
  }
  SerialStatus = 8;
  if (gOpener) {
    gPort = gOpener(port);
  } else {
    std::string path = SerialDevicePath(port);
    if (!path.empty()) gPort = host::OpenSerialDevice(path);
  }
  if (!gPort) return;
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
  if (!gPort->configure(line)) {
    SerialClose();
    return;
  }
  gPort->purge(true, true);
  gPort->setDtrRts(true, true);
  SerialStatus = 0;
}

void SerialClose() {
  if (!SerialPortOpen) return;
  if (gPort) gPort->purge(true, true);
  gPort.reset();
  SerialPortOpen = 0;
}

void SerialCloseAfterSending() {
  if (!SerialPortOpen) return;
  if (gPort) gPort->purge(true, false);
  gPort.reset();
  SerialPortOpen = 0;
}

bool SerialRestoreState() {
  if (!gPort) return false;
  return gPort->configure(gSavedLineSettings);
}

void SerialPurge() {
  if (gPort) gPort->purge(true, true);
}

void SerialPurgeReceive() {
  if (gPort) gPort->purge(true, false);
}

std::int16_t SerialBytesWaiting() {
  if (!gPort) return 0;
  int n = gPort->bytesWaiting();
  return static_cast<std::int16_t>(n > 32767 ? 32767 : n);
}

bool SerialHandshakeBlocked() {
  if (!gPort || SerialHandshakeMode == 255) return false;
  if (SerialHandshakeMode == 3) return gPort->heldByXoff();
  auto lines = gPort->modemLines();
  if (!lines) return false;
  return SerialHandshakeMode == 1 ? !lines->cts : !lines->dsr;
}

std::uint8_t SerialReadByte() {
  if (!gPort) {
    SerialStatus = 8;
    return ' ';
  }
  SerialWaitForData();
  if (SerialStatus != 0) return ' ';
  return ReadOne();
}

std::uint8_t SerialReadByteShort() {
  if (!gPort) {
    SerialStatus = 8;
    return 0;
  }
  std::uint32_t start = gClock->nowMs();
  for (;;) {
    if (gPort->bytesWaiting() > 0) return ReadOne();
    std::uint32_t waited = Elapsed(start);
    if (waited > 500) {
      SerialStatus = 5;
      return 0;
    }
    gClock->idle(*gPort, static_cast<int>(std::min<std::uint32_t>(kPollSliceMs, 501 - waited)));
  }
}

std::uint8_t SerialReadByteUntilEsc() {
  // Without a port nothing can arrive: return at once instead of waiting
  // for an Esc that the user has no reason to press.
  if (!gPort) {
    SerialStatus = 8;
    return ' ';
  }
  for (;;) {
    if (gPort->bytesWaiting() > 0) return ReadOne();
    if (EscConfirmed()) {
      SerialStatus = 9;
      return ' ';
    }
    gClock->idle(*gPort, kPollSliceMs);
  }
}

std::uint8_t SerialReadByteTimeout(std::int32_t milliseconds) {
  if (!gPort) {
    SerialStatus = 8;
    return ' ';
  }
  std::uint32_t start = gClock->nowMs();
  std::uint32_t limit = milliseconds < 0 ? 0 : static_cast<std::uint32_t>(milliseconds);
  for (;;) {
    if (gPort->bytesWaiting() > 0) return ReadOne();
    std::uint32_t waited = Elapsed(start);
    if (waited > limit) {
      // A time-out, not an abort by the user: the same status as the other
      // read time-outs.
      SerialStatus = 5;
      return ' ';
    }
    gClock->idle(*gPort,
                 static_cast<int>(std::min<std::uint32_t>(kPollSliceMs, limit + 1 - waited)));
  }
}

void SerialWriteByte(std::uint8_t byte) {
  CharDelay();
  SerialWaitHandshake();
  if (SerialStatus == 0) SerialWriteRaw(byte);
}

void SerialWriteByteHandshake(std::uint8_t byte) {
  CharDelay();
  while (SerialHandshakeBlocked()) {
    if (EscConfirmed()) {
      SerialStatus = 1000;
      break;
    }
    gClock->sleepMs(kPollSliceMs);
  }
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
