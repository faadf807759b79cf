#include "machine/mcg_measuring.h"

#include <array>
#include <cmath>
#include <numbers>

#include "machine/machine_coords.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/mcg_commands.h"
#include "machine/mcg_driver.h"
#include "machine/serial_port.h"
#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/message_area_slots.h"
#include "platform/number_format.h"
#include "platform/progress_bar.h"

namespace pelo {
namespace {

constexpr std::uint8_t kPotMeasuring = 3;
// Probe steps from coarse to fine, in mm.
constexpr std::array<float, 5> kProbeSteps = {1.0f, 0.2f, 0.04f, 0.008f, 0.001f};
constexpr const char* kCollisionText =
    "Taster hat au\xDF"
    "erhalb einer Messung Kontakt!";
// The status a read that timed out leaves behind.
constexpr std::int16_t kSerialReadTimeOut = 5;
constexpr ColorCode kMessageBack = kColorWhite, kMessageText = 12, kPromptText = 1;

// The 16-bit count that answers a measuring move; 0 when a byte failed.
std::uint32_t ReadCount() {
  std::uint32_t hi = SerialReadByteUntilEsc();
  if (SerialStatus != 0) return 0;
  std::uint32_t lo = SerialReadByteUntilEsc();
  if (SerialStatus != 0) return 0;
  return hi << 8 | lo;
}

struct InputReading {
  bool ok = false;
  std::uint8_t value = 0;
  bool escaped = false;  // Esc ended the read
};

// A reading that did not come is no reading at all: its 0 must never count
// as an input that closed.
InputReading ReadInputs() {
  McgSend(kMcgReadInputs);
  if (MachineJobState != 0) return {};
  std::uint8_t b = SerialReadByteUntilEsc();
  // An Esc that ended the wait is the user's stop, whichever look at the
  // keyboard saw it first: the probe ends as escaped, not as a failed line
  // that would refuse the next task.
  if (SerialStatus == 9) return {false, 0, true};
  if (SerialStatus != 0) {
    McgNoteSerialError();
    return {};
  }
  return {true, b};
}

// How far the probe can go from the start before it leaves the work area;
// without a work area (a size of 0) it is not limited.
float ProbeTravelInWorkArea(const ParMachine& m, bool vertical, float x0, float y0, float z0,
                            float cx, float cy) {
  constexpr float kUnlimited = 1e9f;
  if (vertical) return m.WorkAreaZ > 0 ? std::max(0.0f, m.WorkAreaZ - z0) : kUnlimited;
  float limit = kUnlimited;
  const auto axis = [&limit](float start, float direction, float size) {
    if (!(size > 0) || std::fabs(direction) < 1e-6f) return;
    const float room = direction > 0 ? (size - start) / direction : -start / direction;
    limit = std::min(limit, std::max(0.0f, room));
  };
  axis(x0, cx, m.WorkAreaX);
  axis(y0, cy, m.WorkAreaY);
  return limit;
}

bool StepAndSense(const ParMachine& m, float x, float y, float z, bool& escaped) {
  McgMove(m, false, x, y, z);
  McgPurge();
  InputReading r = ReadInputs();
  if (r.escaped) {
    escaped = true;
    // The line is fine: the answer the Esc cut off is purged before the
    // next read.
    SerialStatus = 0;
  }
  return r.ok && McgProbeTouches(r.value);
}

// The longest step of a sensed move: what the probe's stylus gives way
// before the move that pressed it is stopped (the edge probing's coarsest
// step).
constexpr float kSensedStepMm = 1.0f;

// The step of a sensed move from `from` to the target, and whether the
// probe touched after it; the position of the step that touched.
bool SensedSteps(const ParMachine& m, const std::array<float, 3>& from, float& x, float& y,
                 float& z) {
  const float dx = x - from[0], dy = y - from[1], dz = z - from[2];
  const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
  const int steps = std::max(1, static_cast<int>(std::ceil(length / kSensedStepMm)));
  for (int i = 1; i <= steps && MachineJobState == 0; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(steps);
    const float tx = from[0] + dx * f, ty = from[1] + dy * f, tz = from[2] + dz * f;
    bool escaped = false;
    const bool touched = StepAndSense(m, tx, ty, tz, escaped);
    if (escaped) {
      // The user's stop, as an Esc in a read is.
      SerialStatus = 9;
      McgNoteSerialError();
      return false;
    }
    if (touched) {
      x = tx, y = ty, z = tz;
      return true;
    }
  }
  return false;
}

// One measuring move where the probe stands: the count that answers it
// (after which the move is ended), 0 when it failed.
std::uint32_t MeasuringMove() {
  McgSend(kMcgStartMeasuring);
  if (SerialStatus != 0 || MachineJobState != 0) return 0;
  const std::uint32_t count = ReadCount();
  McgPurge();
  McgSend(kMcgEndMeasuring);
  return count;
}

}  // namespace

float McgMeasuringRun(const ParMachine& m) {
  if (MachineJobState != 0) return -1.0f;
  // The run goes to Z 0 and the measuring point first: outside the work
  // area nothing moves.
  const std::uint16_t outside =
      MachinePointOutsideWorkArea(m, m.MeasuringPointX, m.MeasuringPointY, m.MeasuringPointZ);
  if (outside != 0) {
    MachineJobState = outside;
    return -1.0f;
  }
  McgMove(m, true, m.MeasuringPointX, m.MeasuringPointY, 0.0f);
  // Down to the measuring height sensing the probe: a tool that meets the
  // sensor before it (a height taught below the tool's tip) is a collision,
  // not a measurement.
  float sx = m.MeasuringPointX, sy = m.MeasuringPointY, sz = m.MeasuringPointZ;
  if (McgSensedMove(m, sx, sy, sz) && MachineJobState == 0) MachineJobState = kMachineCollision;
  if (MachineJobState != 0) {
    McgMove(m, true, m.MeasuringPointX, m.MeasuringPointY, 0.0f);
    return -1.0f;
  }
  McgSelectPot(kPotMeasuring);
  McgSetSpeedCode(McgSpeedCode(m.MeasuringFeed / 0.06f, m.StepZ));
  SleepMs(100);
  McgPurge();
  McgWaitReady();
  McgSetBits(kMcgMeasuring, true);
  SleepMs(100);
  McgPurge();
  const float start = m.MeasuringPointZ;
  const std::uint32_t count = MeasuringMove();
  // A count of 0 is a tool that stood on the sensor already: it came there
  // outside the measurement, and there is no length.
  if (count == 0 && SerialStatus == 0 && MachineJobState == 0) MachineJobState = kMachineCollision;
  McgNoteSerialError();
  McgSetBits(kMcgMeasuring, false);
  if (MachineJobState == 0) {
    McgMove(m, true, m.MeasuringPointX, m.MeasuringPointY, 0.0f);
    McgNoteSerialError();
  }
  // A failed run is no length: the callers take a negative result as failed.
  if (SerialStatus != 0 || MachineJobState != 0) return -1.0f;
  const float touched = start + static_cast<float>(count) * m.StepZ;
  if (count == 0 || MachinePointAtZEnd(m, touched)) return -1.0f;
  return touched;
}

bool McgSensedMove(const ParMachine& m, float& x, float& y, float& z) {
  if (MachineJobState != 0) return false;
  const McgContext& c = McgGetContext();
  const std::array<float, 3> from = {static_cast<float>(c.PosX) * m.StepX,
                                     static_cast<float>(c.PosY) * m.StepY,
                                     static_cast<float>(c.PosZ) * m.StepZ};
  McgSelectPot(kPotMeasuring);
  McgSetSpeedCode(McgSpeedCode(m.MeasuringFeed / 0.06f, m.StepZ));
  return SensedSteps(m, from, x, y, z);
}

float McgProbePoint(const ParMachine& m, float x, float y, float z) {
  if (MachineJobState == 0) {
    const std::uint16_t outside = MachinePointOutsideWorkArea(m, x, y, z);
    if (outside != 0) {
      MachineJobState = outside;
      return -1.0f;
    }
  }
  McgMove(m, true, x, y, z);
  McgSelectPot(kPotMeasuring);
  McgSend(kMcgStartMeasuring);
  if (SerialStatus == 0 && MachineJobState == 0) {
    std::uint32_t count = ReadCount();
    if (SerialStatus == 0) {
      McgSend(kMcgEndMeasuring);
      if (SerialStatus == 0 && MachineJobState == 0) return static_cast<float>(count) * m.StepZ;
    }
  }
  McgNoteSerialError();
  return -1.0f;
}

McgProbeOutcome McgProbe(bool vertical, std::uint8_t approach, const ParMachine& m, float x0,
                         float y0, float z0, float angle, float maxTravel, float& x, float& y,
                         float& z) {
  x = x0;
  y = y0;
  z = z0;
  if (MachinePointOutsideWorkArea(m, x0, y0, z0) != 0) {
    MessageAreaShowLine(1,
                        "Startpunkt au\xDF"
                        "erhalb des Arbeitsbereichs!",
                        kMessageBack, kMessageText);
    return McgProbeOutcome::kOutsideTravel;
  }
  McgBeginJob(m, false, false);
  if (MachineJobState != 0 || !McgWaitReady()) {
    McgEndJob(m);
    return McgProbeOutcome::kInterfaceError;
  }
  const bool liftBefore = approach == 0 || approach == 2;
  const bool liftAfter = approach == 0 || approach == 1;
  if (liftBefore) McgMove(m, true, x0, y0, 0.0f);
  // To the start sensing the probe: the ground there is not known, and a
  // start taught inside the work is met by the stylus, not by a rapid.
  {
    float ax = x0, ay = y0, az = z0;
    if (McgSensedMove(m, ax, ay, az) && MachineJobState == 0) {
      MessageAreaShowLine(1, kCollisionText, kMessageBack, kMessageText);
      if (liftAfter) McgMove(m, true, ax, ay, 0.0f);
      McgEndJob(m);
      return McgProbeOutcome::kCollision;
    }
  }
  McgSelectPot(kPotMeasuring);
  SleepMs(100);
  McgPurge();
  MessageAreaShowLine(1, " ", kMessageBack, kMessageText);

  const double radians = angle * std::numbers::pi / 180.0;
  const float cx = static_cast<float>(std::cos(radians)),
              cy = static_cast<float>(std::sin(radians));
  bool escaped = false;
  // One run of ever finer steps from (x0, y0, from) for at most `travel`:
  // true on a contact at the finest step, with the distance of that contact.
  float tx = x0, ty = y0, tz = z0;
  const auto run = [&](float from, float travel, float& reached) {
    // The probe never leaves the machine's travel: the travel asked for
    // ends where the work area does (Z counts downwards from 0).
    travel = std::min(travel, ProbeTravelInWorkArea(m, vertical, x0, y0, from, cx, cy));
    std::size_t i = 0;
    float d = 0.0f;
    bool contact = false;
    for (;;) {
      d += kProbeSteps[i];
      if (vertical) {
        tx = x0, ty = y0, tz = from + d;
      } else {
        tx = x0 + cx * d, ty = y0 + cy * d, tz = from;
      }
      const bool esc = CheckEscAbort();
      escaped = escaped || esc;
      contact = false;
      if (d <= travel && !esc) {
        contact = StepAndSense(m, tx, ty, tz, escaped);
        if (!contact && MachineJobState == 0 && !escaped) continue;
      }
      d -= kProbeSteps[i];
      ++i;
      if (i >= kProbeSteps.size() || d > travel || MachineJobState != 0 || escaped) break;
    }
    reached = d + kProbeSteps.back();
    return contact && i == kProbeSteps.size() && MachineJobState == 0 && !escaped;
  };
  // A contact at the first finest step is where the probe stood: it
  // touched before it moved.
  const auto atStart = [](float reached) { return reached <= kProbeSteps.back() * 1.5f; };

  float reached = 0.0f;
  const bool contact = run(z0, maxTravel, reached);
  const bool startInContact = contact && atStart(reached);

  McgProbeOutcome outcome = McgProbeOutcome::kContact;
  if (contact && !startInContact) {
    x = tx;
    y = ty;
    z = tz;
  } else {
    const char* why =
        "Me\xDF"
        "weg wurde \xFC"
        "berschritten!";
    outcome = McgProbeOutcome::kTravelExceeded;
    if (startInContact) {
      why = "Taster hat schon am Start Kontakt!";
      outcome = McgProbeOutcome::kStartInContact;
    }
    if (MachineJobState != 0) {
      why = "Schnittstellenfehler!";
      outcome = McgProbeOutcome::kInterfaceError;
    }
    if (escaped) {
      why = "Abbruch mit <Es>!";
      outcome = McgProbeOutcome::kEscaped;
    }
    MessageAreaShowLine(1, why, kMessageBack, kMessageText);
  }
  McgMove(m, true, x0, y0, z0);
  if (liftAfter) McgMove(m, true, x0, y0, 0.0f);
  McgEndJob(m);
  return outcome;
}

void McgHandControlOn(const ParMachine& m) {
  McgBeginJob(m, false, false);
  if (MachineJobState != 0 || !McgWaitReady()) return;
  SleepMs(100);
  McgPurge();
  McgSend(kMcgHandControlOn);
  if (MachineJobState != 0) return;
  SleepMs(100);
  McgPurge();
  McgSend(kMcgQueryPosition);
  // The answer only shows that the controller took over; its bytes go.
  SerialReadByteUntilEsc();
  SerialReadByteUntilEsc();
  for (int k = 0; k < 5; ++k) {
    SleepMs(50);
    McgPurge();
  }
  McgPurge();
  McgSetBits(kMcgHandControl, true);
}

bool McgReadPosition(const ParMachine& m, float& x, float& y, std::int16_t& failures) {
  std::int32_t sx = 0, sy = 0, sz = 0;
  // A read that timed out before is counted, not a broken line: the jog
  // window polls on, and the next read must be able to succeed.
  if (MachineJobState == 0 && SerialStatus == kSerialReadTimeOut) SerialStatus = 0;
  if (MachineJobState == 0 && McgQueryPosition(sx, sy, sz)) {
    x = static_cast<float>(sx) * m.StepX;
    y = static_cast<float>(sy) * m.StepY;
    if (failures > 0) --failures;
    return true;
  }
  if (failures < 32767) ++failures;
  x = 0.0f;
  y = 0.0f;
  return false;
}

void McgHandControlOff(const ParMachine&) {
  // After failed position reads the time-out of the last one still stands;
  // it must not keep the switch-off from the machine, which would stay in
  // hand control and fail the job.
  if (MachineJobState == 0 && SerialStatus == kSerialReadTimeOut) SerialStatus = 0;
  McgSend(kMcgHandControlOff);
  McgSetBits(kMcgHandControl, false);
}

std::string McgInputTestText(std::uint8_t inputs) {
  std::string bits;
  ByteToBinaryText(inputs, bits);
  return bits.substr(0, 40) + (inputs == 255 ? " kein Kontakt" : " Kontakt     ");
}

void McgInputTest(const ParMachine& m) {
  MessageAreaClear();
  MessageAreaShowLine(0, "Teste MCG-Schalteing\xE4nge E7..E0 - Abbrechen mit <Esc>", kMessageBack,
                      kPromptText);
  McgBeginJob(m, false, false);
  if (MachineJobState != 0) {
    McgEndJob(m);  // closes what the begin left open; the message stays
    return;
  }
  if (McgWaitReady()) {
    SleepMs(100);
    McgPurge();
    do {
      InputReading r = ReadInputs();
      if (r.ok) TextCellWrite(1, 2, McgInputTestText(r.value), kColorWhite, 12);
    } while (SerialStatus == 0 && MachineJobState == 0 && !CheckEscAbort());
  }
  McgEndJob(m);
  MessageAreaClear();
}

}  // namespace pelo
