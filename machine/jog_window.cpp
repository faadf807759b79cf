/*
 * Lets the user position the machine through a jog panel and hands the chosen coordinates back to
 * the caller. The interactive run checks machine type and axis mask, begins a job, lets the panel
 * edit a working copy, copies back the axes in the mask and finishes the job. The job state is
 * shared with the rest of the run: when non-zero, it blocks jog moves and ends the run before the
 * panel opens.
 */
#include "machine/jog_window.h"

#include "machine/job_state_report.h"
#include "machine/jog_state.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "platform/error_state.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"

namespace pelo {

void JogMoveTo(const ParMachine& machine, float x, float y, float z) {
  if (MachineJobState != 0) return;
  MachineMove(machine, true, x, y, z);
  if (MachineTypeOf(machine) == kMachineRoland3D) MachineSpindleOff(machine);
}

float JogAxisStep(float value, int direction, float step, float limit) {
  if (direction < 0 && value > 0) {
    value -= step;
    if (value < 0) value = 0;
  } else if (direction > 0 && value < limit) {
    value += step;
    if (value > limit) value = limit;
  }
  return value;
}

// The name must be upper case: for 'Z' the letter 'z' turns direction 1 into -1, and any other
// letter leaves it alone.
int JogAxisDirection(int direction, char letter, char name) {
  return letter == name - 'A' + 'a' ? -direction : direction;
}

// A requested mode the machine cannot serve falls back to 0; mode 2 also needs tool measuring mode
// 1.
std::uint8_t JogSettleMode(const ParMachine& machine, std::uint8_t option) {
  const std::uint8_t mode = option & kJogModeMask;
  if (mode == 1 && MachineHasCapability(machine, 1)) return 1;
  if (mode == 2 && MachineHasCapability(machine, 2) && machine.ToolMeasuringMode == 1) return 2;
  return 0;
}

std::string JogDefaultLabel(std::uint8_t axisMask) {
  std::string label = "Input ";
  const char letters[] = "XYZA";
  for (int i = 0; i < 4; ++i)
    if (axisMask & (1 << i)) label += letters[i];
  return label;
}

void JogWindow(const std::string& title, const std::string& label, JogValues& v,
               const ParMachine& machine, std::uint8_t option, std::uint8_t axisMask) {
  // With no panel installed the values stay unchanged, and the caller carries on with those it
  // passed in.
  if (JogWindowPanel) JogWindowPanel(title, label, v, machine, option, axisMask);
}

namespace {

std::string Coordinate(const char* name, float value) {
  return std::string(name) + RealToStr(10, 3, value);
}

void ParkAtZeroHeight(const ParMachine& machine) {
  MachineMove(machine, true, machine.ParkX, machine.ParkY, 0);
}

}  // namespace

void MachinePositionInteractive(const std::string& title, std::string label, std::uint8_t axisMask,
                                std::uint8_t option, JogValues& v, ParMachine& machine,
                                const MachineJob* job, bool pause) {
  const std::uint8_t type = MachineTypeOf(machine);
  if (type == kMachineUndefined || type == kMachineDinIso) {
    ShowMessageBox("Error MaschTyp!");
    return;
  }
  // With Z and A cleared here, the copy-back below leaves the caller's values for them untouched.
  if (type == kMachineRoland2D) axisMask &= static_cast<std::uint8_t>(~(kJogAxisZ | kJogAxisA));
  if (!(axisMask & kJogAxisValid)) return;
  if ((axisMask & kJogNeedReferenceTool) && machine.CurrentTool != machine.ReferenceTool) {
    ShowMessageBox(GetMessageText(1517, -39) + "\r\n" + GetMessageText(1518, -39));
    return;
  }
  if (label.empty()) label = JogDefaultLabel(axisMask);
  JogValues work = v;

  // The job begins without its start-up extras.
  const char extraction = machine.Output2DuringJob, spray = machine.Output1DuringJob,
             operatorPause = machine.PauseForOperator;
  // The record belongs to the caller, so the three settings are off only while the job begins and
  // are put back straight after.
  machine.Output2DuringJob = machine.Output1DuringJob = machine.PauseForOperator = 'N';
  MachineBeginJob(machine, job);
  machine.Output2DuringJob = extraction;
  machine.Output1DuringJob = spray;
  machine.PauseForOperator = operatorPause;

  if (type == kMachineKuhlmann) {
    PathRecord reported{};
    MachineReadPositionKuhlmann(reported, machine);
    // The reported position goes to the caller at once, whatever the axis mask; a yes below ends
    // the job with exactly these values.
    v.x = reported.x;
    v.y = reported.y;
    v.z = reported.z;
    const std::string question = GetMessageText(2715, -39) + "\r\n" +
                                 Coordinate("X= ", reported.x) + "\r\n" +
                                 Coordinate("Y= ", reported.y) + "\r\n" +
                                 Coordinate("Z= ", reported.z) + "\r\n" + GetMessageText(44, -39);
    if (AskYesNo(question)) {
      MachineFinishJob(machine, false);
      CheckJobTravelLimits();
      return;
    }
    // After a no, the panel starts from the reported X and Y but from the caller's own Z.
    work.x = reported.x;
    work.y = reported.y;
  }
  const bool parkAroundPause = pause && (axisMask & kJogParkAroundPause);
  if (pause) {
    if (parkAroundPause) ParkAtZeroHeight(machine);
    MachinePause(machine);
  }
  if (MachineJobState != 0) return;

  JogWindow(title, label, work, machine, option, axisMask);

  if (axisMask & kJogAxisX) v.x = work.x;
  if (axisMask & kJogAxisY) v.y = work.y;
  if (axisMask & kJogAxisZ) v.z = work.z;
  if (axisMask & kJogAxisA) v.a = work.a;
  // Taken from the caller's values, not the working copy, so an axis outside the mask keeps its
  // unjogged coordinate.
  machine.LastPositionX = v.x;
  machine.LastPositionY = v.y;

  bool park = false;
  if (!(axisMask & kJogNoParkQuestion) && AskYesNoMsg(1209, park)) {
    // Travel to the park point happens at Z 0, and only then does Z go to the park height; a
    // single move would change all three axes together.
    ParkAtZeroHeight(machine);
    MachineMove(machine, true, machine.ParkX, machine.ParkY, machine.ParkZ);
    machine.LastPositionX = machine.ParkX;
    machine.LastPositionY = machine.ParkY;
  }
  if (pause) {
    if (parkAroundPause) ParkAtZeroHeight(machine);
    MachineResume(machine);
  }
  MachineFinishJob(machine, false);
  CheckJobTravelLimits();
}

}  // namespace pelo
