/*
 * Drives the LANG MCG controller by turning job steps into byte commands on the serial line;
 * McgRegisterDriver hands the functions to the dispatcher. They share one McgContext, which holds
 * the position in steps, the last speed code and potentiometer selection, and the Outputs bits for
 * what is switched on. McgBeginJob has to run before the moves, as it opens the line and brings
 * that context into step with the controller. Once MachineJobState is set, McgSend drops every
 * command, so most functions need no check of their own. McgPause saves the Outputs bits from
 * which McgResume switches things back on.
 */
#include "machine/mcg_driver.h"

#include <cmath>

#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/mcg_commands.h"
#include "machine/mcg_measuring.h"
#include "machine/serial_port.h"
#include "platform/message_boxes.h"

namespace pelo {
namespace {

// Potentiometer selections: each kind of move has its own speed knob.
constexpr std::uint8_t kPotZFeed = 0, kPotRapid = 1, kPotXYFeed = 2;
constexpr std::uint8_t kTopSpeedCode = 127;
// Shown when a pause found the clamp released or the hand control on.
constexpr int kPauseStateMessage = 58;

// The interface number is stored unsigned but judged as signed, so 65535 counts as -1 and means no
// program control.
bool SpindleByProgram(const ParMachine& m) {
  return static_cast<std::int16_t>(m.SpindleInterface) > 0 && m.SpindleSpeedControl == 'J';
}

// The negated comparison also turns NaN into 0, and the cap keeps llround within range. A run-up
// of 1.0 s gives 1000 units, which McgDwell sends as three dwells of 255 and one of 235.
std::int64_t DwellUnits(float value) {
  if (!(value > 0.0f)) return 0;
  return std::llround(std::fmin(value, 2.0e9f));
}

// Going through unsigned yields the two's complement bytes, high byte first: -2 becomes FF FF FE.
// The value must fit 24 bits, which McgToSteps ensures by clamping.
void Put24(std::uint8_t* out, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  out[0] = static_cast<std::uint8_t>(u >> 16);
  out[1] = static_cast<std::uint8_t>(u >> 8);
  out[2] = static_cast<std::uint8_t>(u);
}

// Direction travels in the command byte and the counts are magnitudes. For x = -300, y = 20, z = 0
// the nibble is 8 + 4 = 12, and 300 needs the long form: command 0x2C, then 1, 44, 0, 20, 0, 0.
void SendSegment(const McgSegment& s) {
  std::uint8_t d = kMcgSegmentBase;
  if (s.x < 0) d |= kMcgXDecreases;
  if (s.y < 0) d |= kMcgYDecreases;
  if (s.z < 0) d |= kMcgZDecreases;
  const auto ax = static_cast<std::uint32_t>(std::abs(s.x)),
             ay = static_cast<std::uint32_t>(std::abs(s.y)),
             az = static_cast<std::uint32_t>(std::abs(s.z));
  // One axis above 255 switches all three to 16 bits, because the command byte fixes a single
  // width for the whole segment.
  if (ax > 255 || ay > 255 || az > 255) {
    McgSend(kMcgLongSegment + d,
            {static_cast<std::uint8_t>(ax >> 8), static_cast<std::uint8_t>(ax),
             static_cast<std::uint8_t>(ay >> 8), static_cast<std::uint8_t>(ay),
             static_cast<std::uint8_t>(az >> 8), static_cast<std::uint8_t>(az)});
  } else {
    McgSend(kMcgShortSegment + d, {static_cast<std::uint8_t>(ax), static_cast<std::uint8_t>(ay),
                                   static_cast<std::uint8_t>(az)});
  }
}

// The driver's entry for the dispatcher: the start flags from the record.
void BeginFromRecord(const ParMachine& m, const MachineJob*) {
  McgBeginJob(m, m.Output2DuringJob == 'J', m.Output1DuringJob == 'J');
}

void FinishJob(const ParMachine& m, bool) {
  McgEndJob(m);
}

// Clearing Outputs also drops kMcgTransferOpen, which makes the next McgBeginJob open the port
// again.
void CloseTransfer() {
  McgContext& c = McgGetContext();
  SerialClose();
  c.Outputs = 0;
  McgCloseStatusWindowNow();
}

}  // namespace

void McgBeginJob(const ParMachine& m, bool extraction, bool spray) {
  // A failure left over from an earlier run would otherwise be turned into a job error by the next
  // McgNoteSerialError.
  SerialStatus = 0;
  McgContext& c = McgGetContext();
  if (!(c.Outputs & kMcgTransferOpen)) {
    SerialOpen(m.Serial);
    McgNoteSerialError();
  }
  // Opening the window clears Outputs, so it has to happen before the transfer, spray and
  // extraction bits are set below.
  if (!c.StatusOpen) {
    McgOpenStatusWindow();
    McgDrawStatus();
  }
  if (MachineJobState != 0) return;
  // Written directly instead of through McgSend, so the serial status is examined here; a failed
  // connect closes the port and the window again.
  SerialWriteByte(kMcgConnect);
  if (SerialStatus != 0) {
    McgNoteSerialError();
    CloseTransfer();
    return;
  }
  McgSetBits(kMcgTransferOpen, true);
  McgSend(kMcgInit, {1});
  McgSend(kMcgDrive, {static_cast<std::uint8_t>(m.LangStartValue)});
  // 255 lies outside the codes 1 to 127, so the comparison in McgSetSpeedCode cannot match and the
  // code is really sent. The potentiometer selection below is forced out the same way.
  c.SpeedCode = 255;
  McgSetSpeedCode(kTopSpeedCode);
  c.PotSelection = 255;
  McgSelectPot(kPotRapid);
  // ReferencePending stays 1 until a reference run has gone out, so a failed one is repeated here
  // even when the record does not ask for it.
  if (m.InitAtJobStart == 'J' || c.ReferencePending == 1) McgReferenceRun();
  McgDwell(100);
  if (spray) {
    McgOutputOn(kMcgOutputSpray);
    c.Outputs |= kMcgSprayOn;
  }
  if (extraction) {
    McgOutputOn(kMcgOutputExtraction);
    c.Outputs |= kMcgExtractionOn;
  }
  if (SpindleByProgram(m)) McgSpindleSpeedCommand(0);
  McgDwell(255);
  McgDrawStatus();
}

// Targets are absolute, in mm. A rapid move sends them as absolute steps, a feed move as the
// difference from the stored position: with a step of 0.01, a move to 12.5 mm from PosX 1000 sends
// 250 steps. Storing whole steps keeps rounding errors from adding up over many moves.
void McgMove(const ParMachine& m, bool rapid, float x, float y, float z) {
  McgContext& c = McgGetContext();
  const std::int32_t sx = McgToSteps(x, m.StepX), sy = McgToSteps(y, m.StepY),
                     sz = McgToSteps(z, m.StepZ);
  if (rapid) {
    McgSelectPot(kPotRapid);
    McgSetSpeedCode(kTopSpeedCode);
    c.PosX = sx;
    c.PosY = sy;
    c.PosZ = sz;
    std::uint8_t b[9];
    Put24(b, sx);
    Put24(b + 3, sy);
    Put24(b + 6, sz);
    McgSend(kMcgRapid, {b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8]});
    return;
  }
  if (MachineJobState != 0) return;
  // A target equal to the stored position gives no segments. A distance of 70000 steps is split
  // into two of 35000.
  for (const McgSegment& s : McgSplitFeed(sx - c.PosX, sy - c.PosY, sz - c.PosZ)) {
    if (MachineJobState != 0) break;
    SendSegment(s);
  }
  c.PosX = sx;
  c.PosY = sy;
  c.PosZ = sz;
}

// StepX stands for both axes of the plane. At 50 mm/s and a step of 0.01 the ratio is 50 / 280,
// which gives code 23.
void McgSetSpeedXY(const ParMachine& m, float speed) {
  McgSelectPot(kPotXYFeed);
  McgSetSpeedCode(McgSpeedCode(speed, m.StepX));
}

void McgSetSpeedZ(const ParMachine& m, float speed) {
  McgSelectPot(kPotZFeed);
  McgSetSpeedCode(McgSpeedCode(speed, m.StepZ));
}

void McgSetSpindleSpeed(const ParMachine& m, float speed) {
  float s = speed;
  if (s > m.SpindleMax) s = m.SpindleMax;
  // The lower limit is applied last and wins if the two contradict each other. A request of 0 is
  // raised to SpindleMin, so stopping is the task of McgSpindleOff.
  if (s < m.SpindleMin) s = m.SpindleMin;
  if (static_cast<std::int16_t>(m.SpindleInterface) > 0)
    McgSpindleSpeedCommand(m.SpindleSpeedControl == 'J' ? std::round(s) : 0.0f);
  // The run-up wait is sent whether or not the speed is under program control.
  McgDwell(DwellUnits(m.SpindleRunUp * 1000.0f));
}

void McgSpindleOn(const ParMachine&) {
  McgContext& c = McgGetContext();
  // With the tool clamp released the request is dropped silently and the spindle bit stays clear.
  if (c.Outputs & kMcgClampReleased) return;
  McgOutputOn(kMcgOutputSpindleA);
  McgOutputOn(kMcgOutputSpindleB);
  McgSetBits(kMcgSpindleOn, true);
}

void McgSpindleOff(const ParMachine& m) {
  McgOutputOff(kMcgOutputSpindleA);
  McgOutputOff(kMcgOutputSpindleB);
  McgDwell(DwellUnits(m.SpindleRunUp * 1000.0f));
  McgSetBits(kMcgSpindleOn, false);
}

// A running spindle is switched off first, and the dwell in McgSpindleOff goes out ahead of the
// clamp command, so the tool is not let go at speed.
void McgClampReleaseOn(const ParMachine& m) {
  if (McgGetContext().Outputs & kMcgSpindleOn) McgSpindleOff(m);
  McgOutputOn(kMcgOutputClamp);
  McgSetBits(kMcgClampReleased, true);
  McgDwell(DwellUnits(m.ClampReleaseWaitMs));
}

void McgClampReleaseOff(const ParMachine& m) {
  McgOutputOff(kMcgOutputClamp);
  McgSetBits(kMcgClampReleased, false);
  McgDwell(DwellUnits(m.ClampReleaseWaitMs));
}

void McgSetOutput(const ParMachine&, float x, float y) {
  // Written so that NaN fails too; the bound keeps lround within range. x selects the output and y
  // the action: x = 3 means output 5, x = 14 would be 16 and is refused.
  if (!(std::fabs(x) < 1000.0f) || !(std::fabs(y) < 1000.0f)) return;
  const int n = static_cast<int>(std::lround(x));
  // Output records reach the controller outputs 2 to 15: 0 and 1 (spray and
  // the tool clamp) are the driver's own, and '0' + 16 would name output 0.
  const int output = n + 2;
  if (n < 0 || output > kMcgHighestOutput) return;
  // The spindle never starts while the tool clamp is released.
  const bool spindle = output == kMcgOutputSpindleA || output == kMcgOutputSpindleB;
  switch (std::lround(y)) {
    case 1:
      if (spindle && (McgGetContext().Outputs & kMcgClampReleased)) return;
      McgOutputOn(output);
      break;
    case 2:
      McgOutputOff(output);
      break;
    case 3:
      // This command is limited to outputs up to 7 and takes the bare number, without the 0x30 of
      // the on and off commands.
      if (output <= 7) McgSend(kMcgOutputCommand, {static_cast<std::uint8_t>(output)});
      break;
    default:
      break;
  }
}

void McgPause(const ParMachine& m) {
  McgContext& c = McgGetContext();
  McgWaitReady();
  // The copy must be taken before anything is switched off, since each step below clears its bit
  // in Outputs.
  c.OutputsAtPause = c.Outputs;
  if (c.Outputs & kMcgSpindleOn) McgSpindleOff(m);
  if (c.Outputs & kMcgSprayOn) {
    McgOutputOff(kMcgOutputSpray);
    c.Outputs &= ~kMcgSprayOn;
  }
  if (m.LangOutputsAtPause == 'J' && !(c.Outputs & kMcgFlapOpen)) {
    McgOutputOn(kMcgOutputFlapA);
    McgOutputOn(kMcgOutputFlapB);
    McgDwell(500);
    c.Outputs |= kMcgFlapOpen;
  }
  if (c.Outputs & kMcgExtractionOn) {
    McgOutputOff(kMcgOutputExtraction);
    c.Outputs &= ~kMcgExtractionOn;
  }
  McgDrawStatus();
  // Tests the saved bits, that is, the state in which the pause found the machine.
  if (c.OutputsAtPause & (kMcgClampReleased | kMcgHandControl)) ShowErrorNo(kPauseStateMessage);
}

void McgResume(const ParMachine& m) {
  McgContext& c = McgGetContext();
  const std::uint16_t saved = c.OutputsAtPause;
  if (saved & kMcgSpindleOn) McgSpindleOn(m);
  // Flaps that were already open before the pause stay open; otherwise they are closed, even if
  // the pause did not open them.
  if (!(saved & kMcgFlapOpen)) {
    McgOutputOff(kMcgOutputFlapA);
    McgOutputOff(kMcgOutputFlapB);
    c.Outputs &= ~kMcgFlapOpen;
  }
  if (saved & kMcgSprayOn) {
    McgOutputOn(kMcgOutputSpray);
    c.Outputs |= kMcgSprayOn;
  }
  if (saved & kMcgExtractionOn) {
    McgOutputOn(kMcgOutputExtraction);
    c.Outputs |= kMcgExtractionOn;
  }
  McgDrawStatus();
}

void McgEndJob(const ParMachine& m) {
  McgContext& c = McgGetContext();
  // A job is done only once the controller has taken and carried out
  // everything: one that stopped taking bytes or answering ends the run
  // with an interface error instead.
  if (MachineJobState == 0) McgConfirmTaken();
  // With a job error McgSend would drop the switch-off commands below, so only the port and the
  // window are closed.
  if (MachineJobState != 0) {
    CloseTransfer();
    return;
  }
  McgOutputOff(kMcgOutputSpray);
  McgOutputOff(kMcgOutputClamp);
  McgOutputOff(kMcgOutputExtraction);
  McgOutputOff(kMcgOutputSpindleA);
  McgOutputOff(kMcgOutputSpindleB);
  c.Outputs &= ~(kMcgSprayOn | kMcgClampReleased | kMcgExtractionOn | kMcgSpindleOn);
  if (SpindleByProgram(m)) McgSpindleSpeedCommand(0);
  // SerialWriteByte does not look at the job state as McgSend does, hence the check here.
  if (MachineJobState == 0) SerialWriteByte(kMcgEndTransfer);
  McgSetBits(kMcgTransferOpen, false);
  McgNoteSerialError();
  CloseTransfer();
}

void McgCloseStatusWindow(const ParMachine&) {
  McgCloseStatusWindowNow();
}

void McgFreeContext() {
  McgCloseStatusWindowNow();
  MachineDriverContext.release<McgContext>();
}

// Uses find because McgGetContext would create a context just to free it.
void CloseMcgTransfer() {
  if (MachineDriverContext.find<McgContext>()) McgFreeContext();
}

void McgRegisterDriver() {
  MachineDriver d;
  d.beginJob = BeginFromRecord;
  d.confirmTaken = [](const ParMachine&) { return McgConfirmTaken(); };
  d.setOutput = McgSetOutput;
  d.pause = McgPause;
  d.measuringRun = McgMeasuringRun;
  d.resume = McgResume;
  d.probePoint = McgProbePoint;
  d.sensedMove = McgSensedMove;
  d.move = McgMove;
  d.setSpindleSpeed = McgSetSpindleSpeed;
  // The dispatcher's auxiliary switch is the tool clamp on this machine: on releases it, off
  // closes it.
  d.auxOn = McgClampReleaseOn;
  d.auxOff = McgClampReleaseOff;
  d.spindleOn = McgSpindleOn;
  d.spindleOff = McgSpindleOff;
  d.setSpeedXY = McgSetSpeedXY;
  d.setSpeedZ = McgSetSpeedZ;
  d.finishJob = FinishJob;
  d.handControlOn = McgHandControlOn;
  d.readPosition = McgReadPosition;
  d.handControlOff = McgHandControlOff;
  d.closeStatusWindow = McgCloseStatusWindow;
  MachineRegisterDriver(kMachineLangMcg, d);
}

}  // namespace pelo
