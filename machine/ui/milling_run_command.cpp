/*
 * Checks a job against the machine record and then runs, resumes or previews it, or changes the
 * tool by hand. RunMachineJob picks the way by its mode. Both real runs pass their checks first,
 * clear the view and end in RunOnMachine, which drives the job and then stores the record. The
 * callers add no message of their own when a check returns false; they just stop.
 */
#include "machine/ui/milling_run_command.h"

#include <algorithm>
#include <string>

#include "dialogs/help_texts.h"
#include "dialogs/message_area.h"
#include "machine/job_start.h"
#include "machine/job_state_report.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_job.h"
#include "machine/machine_job_table.h"
#include "machine/machine_record.h"
#include "machine/machine_state.h"
#include "machine/milling_run.h"
#include "machine/tool_change.h"
#include "machine/ui/start_point_dialog.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "platform/view_background.h"
#include "platform/view_tracking.h"

namespace pelo {
namespace {

constexpr const char* kLineBreak = "\r\n";

std::string Msg(int n) {
  return GetMessageText(n, -39);
}

// The smallest of the three counts keeps every index below it valid in Items and Blocks alike; a
// ToolCount of 3 with two Items gives 2.
int JobBlockCount(const MachineJob& job) {
  return std::min<int>(
      {job.ToolCount, static_cast<int>(job.Items.size()), static_cast<int>(job.Blocks.size())});
}

void ShowToolShiftRefusal() {
  ShowMessageBox(Msg(609) + kLineBreak + Msg(2325));
}

// The tool-change X shift leaves room for two tools only.
bool CheckToolShiftJob(const ParMachine& m, const MachineJob& job, int changes) {
  // All three conditions must hold: three blocks that need only two tools still pass.
  if (m.ToolChangeShiftX != 0 && JobBlockCount(job) > 2 && changes > 2) {
    ShowToolShiftRefusal();
    return false;
  }
  return true;
}

// Stricter than CheckToolShiftJob: a second block is already refused, whichever tools the blocks
// use.
bool CheckToolShiftChanger(const ParMachine& m, const MachineJob& job) {
  if (m.ToolChangeShiftX != 0 && JobBlockCount(job) > 1) {
    ShowToolShiftRefusal();
    return false;
  }
  return true;
}

// Tool n sits at index n - 1. A number outside 1 to 99 counts as length 0, not as an error.
float StoredToolLength(const ParMachine& m, int tool) {
  return tool >= 1 && tool <= 99 ? m.Stations[tool - 1].ToolLength : 0.0f;
}

bool CheckJobToolLengths(const ParMachine& m, const MachineJob& job) {
  switch (m.MachineType) {
    case 0:
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
      break;
    default:
      return true;
  }
  // The reference height must exceed the reference tool's length; equal values are refused.
  // Measuring mode 3 skips this test.
  if (m.ToolMeasuringMode != 3 && !(m.ReferenceHeight > StoredToolLength(m, m.ReferenceTool))) {
    Beep();
    std::string text = Msg(609);
    for (int n : {1240, 1241, 1593, 1594, 1595, 1596}) text += kLineBreak + Msg(n);
    ShowMessageBox(text);
    return false;
  }
  const int blocks = JobBlockCount(job);
  // Must come before Blocks[0] is read below.
  if (blocks < 1) {
    ShowMessageBox(Msg(1243));
    return false;
  }
  float depth = job.BoundsMax.z;
  if (m.ZOffsetOn == 'J') {
    depth = job.Blocks[0].MaximumDepth;
    for (int i = 1; i < blocks; ++i) depth = std::max(depth, job.Blocks[i].MaximumDepth);
  }
  // Clamping keeps the index inside the 20 devices: 0 uses device 1, 25 uses device 20.
  const MachineClampDevice& clamp = m.ClampDevices[std::clamp<int>(m.ActiveClampDevice, 1, 20) - 1];
  bool toolTooLong = false;
  for (int i = 0; i < blocks; ++i) {
    const int tool = job.Items[i].ChangeStation;
    if (m.ZGuard != 0 && tool >= 1 && tool <= 99 && StoredToolLength(m, tool) >= clamp.OriginZ)
      toolTooLong = true;
  }
  if (toolTooLong) {
    SignalEvent();
    ShowHelpTopicNow(7803);
    return false;
  }
  // An origin of 60 and a depth of 50 need 110, so a work area of 100 is refused.
  if (clamp.OriginZ + depth > m.WorkAreaZ) {
    MachineJobState = (6 << 8) | 4;
    CheckJobTravelLimits();
    return false;
  }
  return true;
}

bool ConfirmVhfToolCount(const ParMachine& m, int changes) {
  // Other types, a single tool or an active ZGuard pass without a question.
  if (changes >= 2 && m.MachineType == kMachineVhf && m.ZGuard == 0)
    return AskYesNo(std::to_string(changes) + " " + Msg(1683) + kLineBreak + Msg(2716) +
                    kLineBreak + Msg(15));
  return true;
}

void StoreMachine(const ParMachine& m) {
  ParPut(kMachineSection, &m, sizeof m);
}

void RunOnMachine(ParMachine& m, MachineJob& job) {
  DriveMachineJob(job, true, m);
  ClearMessageArea();
  StoreMachine(m);
  MachineCloseStatusWindow(m);
}

void RunWholeJob(ParMachine& m, MachineJob& job) {
  // The start is reset before the tools are counted, so that the count belongs to the run that
  // follows.
  ResetJobStart(job);
  const int changes = CountJobMachineTools(job);
  if (!CheckToolShiftJob(m, job, changes) || !CheckJobToolLengths(m, job)) return;
  if (m.AutomaticToolChanger == 'J' && !CheckToolShiftChanger(m, job)) return;
  if (!ConfirmVhfToolCount(m, changes)) return;
  // Cleared only once every check has passed, so a refused job leaves the view as it was.
  ClearView();
  if (m.ToolChangeShiftX != 0) ShowMessageLine(1, Msg(2325), 261, 12);
  job.EndRecord = kJobNoEndRecord;
  RunOnMachine(m, job);
}

void ResumeJob(ParMachine& m, MachineJob& job) {
  if (!ChooseJobStart(m, job)) return;
  const int changes = CountJobMachineTools(job);
  if (!CheckToolShiftChanger(m, job) || !CheckJobToolLengths(m, job) ||
      !ConfirmVhfToolCount(m, changes))
    return;
  ClearView();
  RunOnMachine(m, job);
}

// A preview never stores the machine record; the option is switched on for
// it and back afterwards.
void Preview(ParMachine& m, MachineJob& job) {
  const char option = m.PreviewDuringRun;
  m.PreviewDuringRun = 'J';
  DriveMachineJob(job, false, m);
  m.PreviewDuringRun = option;
}

void ChangeToolByHand(ParMachine& m, MachineJob& job) {
  switch (m.MachineType) {
    case 0:
    case 2:
    case 5:
    case 6:
    case 7:
      ChangeToolAndMeasure(job, m, true, true);
      break;
    case 4:
      ChangeToolVhf(job, m, true);
      break;
    case 8:
    case 9:
    case 10:
      RecordToolNumber(m);
      break;
    // An unknown type returns here, before the record is stored.
    default:
      return;
  }
  StoreMachine(m);
}

}  // namespace

void RunMachineJob(ParMachine& machine, MachineJob& job, int mode) {
  // The extent of a copy must hold the drawing's bounds records.
  if (machine.StepAndRepeat == 'J') BuildMachinePathTable(job, true, GetZOffset(machine));
  switch (mode) {
    case 1:
      RunWholeJob(machine, job);
      break;
    case 2:
      ResumeJob(machine, job);
      break;
    case 3: {
      // The whole job is copied because the reset start and the end record below would otherwise
      // stay in the caller's job after the preview.
      const MachineJob saved = job;
      ResetJobStart(job);
      job.EndRecord = kJobNoEndRecord;
      Preview(machine, job);
      job = saved;
      break;
    }
    case 4:
      if (ChooseJobStart(machine, job)) Preview(machine, job);
      break;
    case 5:
      ChangeToolByHand(machine, job);
      break;
    default:
      break;
  }
}

}  // namespace pelo
