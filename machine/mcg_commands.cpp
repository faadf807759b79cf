#include "machine/mcg_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "machine/machine_dispatcher.h"
#include "machine/serial_port.h"
#include "platform/cancel.h"
#include "platform/input.h"

namespace pelo {
namespace {

// Top speed of the controller in motor steps per second.
constexpr float kMcgTopStepRate = 28000.0f;
// The pause before a busy controller is asked again whether it is ready.
constexpr int kMcgBusyPollPauseMs = 10;
// The largest 24-bit two's complement value of the rapid move.
constexpr std::int32_t kMcgRapidLimit = 8388607;

bool IsReadyAnswer(std::uint8_t b) {
  return b == ' ' || b == 'E' || b == '$';
}

}  // namespace

McgContext& McgGetContext() {
  return MachineDriverContext.get<McgContext>();
}

void McgNoteSerialError() {
  if (SerialStatus != 0 && MachineJobState == 0)
    MachineJobState = MachineJobStateForSerial(SerialStatus);
}

void McgSend(std::uint8_t command, std::initializer_list<std::uint8_t> arguments) {
  if (MachineJobState != 0) return;
  SerialWriteByteHandshake(command);
  for (std::uint8_t b : arguments) {
    if (SerialStatus != 0) break;
    SerialWriteByteHandshake(b);
  }
  McgNoteSerialError();
}

void McgPurge() {
  SerialPurgeReceive();
}

std::uint8_t McgSpeedCode(float speed, float step) {
  double ratio = 0.0;
  if (step > 0.0f && speed > 0.0f) ratio = speed / (static_cast<double>(step) * kMcgTopStepRate);
  if (!(ratio < 1.0)) ratio = ratio > 0.0 ? 1.0 : 0.0;  // also NaN and infinity
  double code = ratio * 127.0;
  if (code < 1.0) code = 1.0;
  return static_cast<std::uint8_t>(std::lround(code));
}

void McgSelectPot(std::uint8_t selection) {
  McgContext& c = McgGetContext();
  if (selection == c.PotSelection) return;
  McgSend(kMcgSelectPot, {static_cast<std::uint8_t>(selection | 0x30)});
  c.PotSelection = selection;
  c.Outputs = static_cast<std::uint16_t>((c.Outputs & ~kMcgPotMask) | (selection & kMcgPotMask));
  McgDrawStatus();
}

void McgSetSpeedCode(std::uint8_t code) {
  McgContext& c = McgGetContext();
  if (code == c.SpeedCode) return;
  McgSend(kMcgSpeedCode, {static_cast<std::uint8_t>(code & 0x7F)});
  c.SpeedCode = code;
}

void McgDwell(std::int64_t n) {
  if (n <= 0) return;
  for (std::int64_t i = n / 255; i > 0 && MachineJobState == 0; --i) McgSend(kMcgDwell, {255});
  if (n % 255 != 0) McgSend(kMcgDwell, {static_cast<std::uint8_t>(n % 255)});
}

void McgSpindleSpeedCommand(float speed) {
  double s = std::isnan(speed) ? 0.0 : std::clamp(static_cast<double>(speed), 0.0, 50000.0);
  auto v = static_cast<std::uint16_t>(static_cast<int>(s) / 100);
  McgSend(kMcgSpindleSpeed, {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
}

void McgOutputOn(int output) {
  McgSend(kMcgOutputOn, {static_cast<std::uint8_t>(output | 0x30)});
}

void McgOutputOff(int output) {
  McgSend(kMcgOutputOff, {static_cast<std::uint8_t>(output | 0x30)});
}

void McgReferenceRun() {
  McgContext& c = McgGetContext();
  McgSend(kMcgReference, {48});
  // A reference run that did not go out leaves the positions unknown: the
  // next connect must send it again.
  if (MachineJobState != 0) return;
  c.PosX = c.PosY = c.PosZ = 0;
  c.ReferencePending = 0;
  SerialSleepMs(500);
}

namespace {

// Polls until the controller answers ready. A busy answer is asked again
// after a pause on the serial layer's clock, and once the controller has
// been busy for a second the wait message says that Esc ends the wait.
// With a limited read a silent controller ends the poll with a time-out;
// without it only Esc does.
bool PollReady(bool limitedRead) {
  McgSetBits(kMcgWaiting, true);
  SerialSleepMs(10);
  McgPurge();
  McgNoteSerialError();
  bool ready = false;
  if (MachineJobState == 0) {
    McgPurge();
    const std::uint32_t start = SerialNowMs();
    bool shown = false;
    while (!ready && MachineJobState == 0) {
      McgSend(kMcgReadyPoll);
      if (MachineJobState != 0) break;
      std::uint8_t answer = limitedRead ? SerialReadByte() : SerialReadByteUntilEsc();
      ready = SerialStatus == 0 && IsReadyAnswer(answer);
      McgPurge();
      // A controller that keeps answering busy never leaves the read waiting,
      // so the Esc of the user is asked here as well: the wait then ends as an
      // Esc in the read does.
      if (!ready && SerialStatus == 0 && CheckEscAbort()) SerialStatus = 9;
      McgNoteSerialError();
      if (ready || MachineJobState != 0) break;
      if (!shown && SerialNowMs() - start > kSerialRefusedMessageMs) {
        SerialShowWaitMessage();
        shown = true;
      }
      // A busy controller is asked again after a pause, not a hundred
      // times a millisecond.
      SerialSleepMs(kMcgBusyPollPauseMs);
    }
    if (shown) SerialClearWaitMessage();
  }
  // The answer came after every byte sent before the poll.
  if (ready) SerialConfirmTaken();
  McgSetBits(kMcgWaiting, false);
  return SerialStatus == 0;
}

}  // namespace

bool McgWaitReady() {
  return PollReady(false);
}

bool McgConfirmTaken() {
  return PollReady(true) && MachineJobState == 0;
}

bool McgQueryPosition(std::int32_t& x, std::int32_t& y, std::int32_t& z) {
  x = y = z = 0;
  SerialSleepMs(10);
  McgPurge();
  McgSend(kMcgQueryPosition);
  if (MachineJobState != 0) return false;
  std::int32_t v[3] = {0, 0, 0};
  for (std::int32_t& value : v) {
    std::uint32_t raw = 0;
    for (int i = 0; i < 3; ++i) raw = raw << 8 | SerialReadByteShort();
    if (SerialStatus != 0) {
      McgPurge();
      return false;
    }
    value = static_cast<std::int32_t>(raw & 0x800000 ? raw - 0x1000000 : raw);
  }
  McgPurge();
  x = v[0];
  y = v[1];
  z = v[2];
  return true;
}

std::vector<McgSegment> McgSplitFeed(std::int32_t dx, std::int32_t dy, std::int32_t dz) {
  std::vector<McgSegment> out;
  std::int64_t mx = std::llabs(dx), my = std::llabs(dy), mz = std::llabs(dz);
  const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1, sz = dz < 0 ? -1 : 1;
  while (mx > 0 || my > 0 || mz > 0) {
    std::int64_t m = std::max({mx, my, mz});
    // Round up: exactly 65536 steps must become two segments, as one would
    // not fit the 16-bit count.
    std::int64_t n = (m + kMcgSegmentLimit - 1) / kMcgSegmentLimit;
    std::int64_t x = mx / n, y = my / n, z = mz / n;
    out.push_back({static_cast<std::int32_t>(sx * x), static_cast<std::int32_t>(sy * y),
                   static_cast<std::int32_t>(sz * z)});
    mx -= x;
    my -= y;
    mz -= z;
  }
  return out;
}

std::int32_t McgToSteps(float mm, float step) {
  if (step == 0.0f) return 0;
  double steps = std::round(static_cast<double>(mm) / step);
  if (std::isnan(steps)) return 0;
  return static_cast<std::int32_t>(
      std::clamp(steps, static_cast<double>(-kMcgRapidLimit), static_cast<double>(kMcgRapidLimit)));
}

void McgSetBits(std::uint16_t bits, bool on) {
  McgContext& c = McgGetContext();
  c.Outputs = static_cast<std::uint16_t>(on ? c.Outputs | bits : c.Outputs & ~bits);
  McgDrawStatus();
}

}  // namespace pelo
