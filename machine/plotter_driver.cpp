/*
 * Drives three plotter-style machines through one set of functions that branch on the machine type
 * in the record. PlotterBeginJob fills the PlotterContext that the later calls share and
 * PlotterFinishJob releases it; outside that span the calls send nothing. Commands pass through
 * Send, which picks the command file or the serial port. Speed setters only note the wanted speed,
 * and PlotterMove sends it ahead of the next move that needs it.
 */
#include "machine/plotter_driver.h"

#include <algorithm>
#include <cmath>

#include "machine/command_output.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/plotter_state.h"
#include "machine/serial_port.h"
#include "platform/message_area_slots.h"

namespace pelo {
namespace {

constexpr std::int16_t kMessageBack = 15, kMessageText = 0;
constexpr float kRolandZSpeedLimit = 50.0f;  // mm/s

// Yes/no bytes of the machine record read by these drivers.
bool PauseAtStart(const ParMachine& m) {
  return m.PauseForOperator == 'J';
}
// The pause at a tool change hangs on MotorOffAtPause and the one at the start on
// PauseForOperator, so either can be on without the other.
bool PauseAtToolChange(const ParMachine& m) {
  return m.MotorOffAtPause == 'J';
}
bool SpindleSpeedByProgram(const ParMachine& m) {
  return m.SpindleSpeedControl == 'J';
}

PlotterContext* Context() {
  return MachineDriverContext.find<PlotterContext>();
}

const char* CommandFileName(std::uint8_t type) {
  return type == kMachineGravograph ? kGravographCommandFileName : kRolandCommandFileName;
}

// Without a context, or once the job state is non-zero, the command is dropped without a report,
// so callers need no check of their own between commands.
void Send(const ParMachine& m, const std::string& text) {
  PlotterContext* c = Context();
  if (!c || MachineJobState != 0 || text.empty()) return;
  const std::uint8_t type = MachineTypeOf(m);
  if (c->FileMode) {
    MachineCommandFileAppend(c->CommandFile, CommandFileName(type), text);
    return;
  }
  // Old input is discarded first, so that the handshake does not take a leftover byte for the
  // answer to this command.
  SerialPurgeReceive();
  MachineSendHandshake(text, PlotterSerialLineEnd(type));
}

// Whole mm/s, as every speed goes out.
std::string SpeedText(float speed) {
  return std::to_string(MachineRound32(speed));
}

// MaximumSpeed is in m/min and the result in mm/s: 3 m/min / 0.06 gives 50 mm/s.
float RapidSpeed(const ParMachine& m) {
  return static_cast<float>(double(m.MaximumSpeed) / 0.06);
}

bool Moved(float to, float from, float limit) {
  return std::fabs(double(to) - from) >= limit;
}

// SpindleOn keeps repeated calls from sending the command twice. When the program does not control
// the spindle it stays false, so GravographSpindleOff sends nothing either.
void GravographSpindleOn(const ParMachine& m, PlotterContext& c) {
  if (!SpindleSpeedByProgram(m) || c.SpindleOn) return;
  Send(m, "! 1");
  c.SpindleOn = true;
}

void GravographSpindleOff(const ParMachine& m, PlotterContext& c) {
  if (!c.SpindleOn) return;
  Send(m, "! 0");
  c.SpindleOn = false;
}

void SetSpeed(const ParMachine&, float speed) {
  // Taken always, also when it equals the speed last sent: a wanted speed
  // left over from an earlier call would otherwise go out in its place.
  if (PlotterContext* c = Context()) c->SpeedWanted = speed;
}

void BeginFromDispatcher(const ParMachine& m, const MachineJob*) {
  PlotterBeginJob(m);
}
void FinishFromDispatcher(const ParMachine& m, bool) {
  PlotterFinishJob(m);
}

}  // namespace

std::string PlotterSerialLineEnd(std::uint8_t type) {
  return type == kMachineRoland2D ? std::string() : std::string("\r\n");
}

void PlotterBeginJob(const ParMachine& m) {
  const std::uint8_t type = MachineTypeOf(m);
  PlotterContext& c = MachineDriverContext.get<PlotterContext>();
  // Both speeds start at the rapid speed, which the opening commands below also send, so the first
  // move repeats no speed unless another was set.
  c.SpeedSent = RapidSpeed(m);
  c.SpeedWanted = c.SpeedSent;
  c.LastMoveKind = 0;
  c.LastX = c.LastY = c.LastZ = kPlotterNoPosition;
  c.SpindleOn = false;
  c.StartPause = false;
  // Port 0 selects the command file. This must be settled, and the file created, before the first
  // Send, which relies on both.
  c.FileMode = m.Serial.Port == 0;
  if (c.FileMode) {
    MessageAreaShowLine(1, "Export in Datei!", kMessageBack, kMessageText);
    MachineCommandFileCreate(CommandFileName(type));
  }
  SerialStatus = 0;
  if (!c.FileMode) SerialOpen(m.Serial);
  const std::string speed = SpeedText(c.SpeedWanted);
  switch (type) {
    case kMachineRoland3D:
      if (PauseAtStart(m)) {
        Send(m, "!NR");
        c.StartPause = true;
      }
      Send(m, "V " + speed);
      Send(m, "F " + speed);
      break;
    case kMachineRoland2D:
      // The operator's pause at the start is taken as made.
      c.StartPause = PauseAtStart(m);
      Send(m, "^IN;+^CS0;^CA0;^IW0,0,61000,40700;^PA;^PU;");
      Send(m, "!RC20000;!MC1;");
      Send(m, "!PZ0,4250;");
      Send(m, "!PZ-100,200;");
      Send(m, "^VS" + speed);
      Send(m, "!VZ" + speed);
      break;
    default:  // Gravograph
      Send(m, "^DF");
      if (PauseAtStart(m)) {
        Send(m, "!NR");
        c.StartPause = true;
      }
      Send(m, "V " + speed);
      break;
  }
}

void PlotterMove(const ParMachine& m, bool rapid, float x, float y, float z) {
  PlotterContext* c = Context();
  if (!c) return;
  // A cut before any tool change is made with the tool the start pause
  // was for: the next change needs a pause of its own.
  if (!rapid) c->StartPause = false;
  const std::uint8_t type = MachineTypeOf(m);
  const bool roland2D = type == kMachineRoland2D;
  // A move is left out only when no axis reaches MinimumMove; Roland 2D does not look at Z. The
  // last position then stays as it was, so small steps add up: with a limit of 0.1, steps of 0.04
  // in X go out at the third, when the distance is 0.12. The first move of a job is sent whatever
  // its length.
  if (c->LastMoveKind != 0 && !Moved(x, c->LastX, m.MinimumMove) &&
      !Moved(y, c->LastY, m.MinimumMove) && (roland2D || !Moved(z, c->LastZ, m.MinimumMove)))
    return;
  const std::string sx = std::to_string(MachineSteps(x, m.StepX));
  const std::string sy = std::to_string(MachineSteps(y, m.StepY));
  if (roland2D) {
    if (rapid) {
      c->LastMoveKind = 11;
      Send(m, "^PU" + sx + "," + sy + ";");
    } else {
      // Only feed moves send a speed here, as the pen-up command goes out without one.
      if (c->SpeedWanted != c->SpeedSent) {
        Send(m, "^VS" + SpeedText(c->SpeedWanted));
        Send(m, "!VZ" + SpeedText(c->SpeedWanted));
        c->SpeedSent = c->SpeedWanted;
      }
      c->LastMoveKind = 10;
      Send(m, "^PD" + sx + "," + sy + ";");
    }
  } else {
    if (rapid) {
      c->LastMoveKind = 11;
      // The rapid speed replaces the wanted speed, so a feed speed has to be set after the rapid
      // move and not before it.
      c->SpeedWanted = RapidSpeed(m);
    } else {
      c->LastMoveKind = 12;
    }
    if (c->SpeedWanted != c->SpeedSent) {
      Send(m, "V " + SpeedText(c->SpeedWanted));
      if (type == kMachineRoland3D) Send(m, "F " + SpeedText(c->SpeedWanted));
      c->SpeedSent = c->SpeedWanted;
    }
    // The machine's Z counts downwards.
    Send(m, "Z " + sx + " " + sy + " " + std::to_string(-MachineSteps(z, m.StepZ)));
  }
  c->LastX = x;
  c->LastY = y;
  c->LastZ = z;
}

void PlotterSetSpeedXY(const ParMachine& m, float speed) {
  SetSpeed(m, speed);
}

void PlotterSetSpeedZ(const ParMachine& m, float speed) {
  // Z speed is capped at 50 mm/s except on Roland 2D: 80 becomes 50, 30 stays. XY and Z share one
  // wanted speed, so the later of the two calls counts for the next move.
  if (MachineTypeOf(m) != kMachineRoland2D) speed = std::min(speed, kRolandZSpeedLimit);
  SetSpeed(m, speed);
}

void PlotterSetSpindleSpeed(const ParMachine& m, float speed) {
  const std::uint8_t type = MachineTypeOf(m);
  if (type == kMachineGravograph || !SpindleSpeedByProgram(m)) return;
  // std::min and std::max take references, which cannot bind to packed fields, hence the local
  // copies. With limits 5000 and 20000, a speed of 25000 gives 20000 and 3000 gives 5000.
  const float lowest = m.SpindleMin, highest = m.SpindleMax;  // out of the packed record
  const float s = std::max(lowest, std::min(speed, highest));
  Send(m, (type == kMachineRoland3D ? "!RC " : "!RC") + SpeedText(s));
}

void PlotterSpindleOn(const ParMachine& m) {
  PlotterContext* c = Context();
  if (!c) return;
  switch (MachineTypeOf(m)) {
    case kMachineRoland3D:
      Send(m, "!MC 1");
      break;
    case kMachineRoland2D:
      Send(m, "!MC1");
      break;
    default:
      GravographSpindleOn(m, *c);
  }
}

void PlotterSpindleOff(const ParMachine& m) {
  PlotterContext* c = Context();
  if (!c) return;
  switch (MachineTypeOf(m)) {
    case kMachineRoland3D:
      Send(m, "!MC 0");
      break;
    case kMachineRoland2D:
      Send(m, "!MC0");
      break;
    default:
      GravographSpindleOff(m, *c);
  }
}

void PlotterToolChange(std::int16_t, const ParMachine& m) {
  PlotterContext* c = Context();
  if (!c) return;
  // The motor is stopped for the operator's pause and started again after
  // it: the next tool must not cut with a standing spindle.
  if (PauseAtToolChange(m) && !c->StartPause) {
    switch (MachineTypeOf(m)) {
      case kMachineRoland3D:
        Send(m, "!MC 0");
        Send(m, "!NR");
        Send(m, "!MC 1");
        break;
      case kMachineRoland2D:
        Send(m, "!MC0");
        Send(m, "^PU");
        Send(m, "!NR");
        Send(m, "!MC1");
        break;
      default:
        GravographSpindleOff(m, *c);
        Send(m, "!NR");
        GravographSpindleOn(m, *c);
    }
  }
  // The start pause covers one tool change only; the next one pauses again.
  c->StartPause = false;
  // Forgetting the position makes the next move differ by far more than a usual MinimumMove, so it
  // is sent even when it returns to the point before the change.
  c->LastX = c->LastY = c->LastZ = kPlotterNoPosition;
}

void PlotterFinishJob(const ParMachine& m) {
  PlotterContext* c = Context();
  if (!c) return;
  const std::uint8_t type = MachineTypeOf(m);
  switch (type) {
    case kMachineRoland3D:
      Send(m, "!ZM 0");
      Send(m, "!ZM 0");
      break;
    case kMachineRoland2D:
      Send(m, "^PU;!MC0;");
      Send(m, "!PZ0,4250;^PU;");
      break;
    default:
      Send(m, "H");
  }
  // Copied out because the context is gone after the release, while the offer of the command file
  // comes last, when all its commands are written.
  const bool fileMode = c->FileMode;
  if (!fileMode && m.KeepSerialConnection == 'N') SerialClose();
  MachineDriverContext.release<PlotterContext>();
  if (fileMode) MachineOfferCommandFile(CommandFileName(type));
}

// One table serves all three types, since each function reads the type from the machine record.
// Hooks not set here, such as pause and resume, keep the defaults of MachineDriver.
void PlotterRegisterDrivers() {
  MachineDriver d;
  d.beginJob = BeginFromDispatcher;
  d.move = PlotterMove;
  d.setSpindleSpeed = PlotterSetSpindleSpeed;
  d.toolChange = PlotterToolChange;
  d.spindleOn = PlotterSpindleOn;
  d.spindleOff = PlotterSpindleOff;
  d.setSpeedXY = PlotterSetSpeedXY;
  d.setSpeedZ = PlotterSetSpeedZ;
  d.finishJob = FinishFromDispatcher;
  MachineRegisterDriver(kMachineRoland3D, d);
  MachineRegisterDriver(kMachineRoland2D, d);
  MachineRegisterDriver(kMachineGravograph, d);
}

}  // namespace pelo
