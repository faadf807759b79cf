#include "machine/milling_run.h"

#include <algorithm>

#include "machine/job_run_state.h"
#include "machine/job_state_report.h"
#include "machine/job_streaming.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_job.h"
#include "machine/machine_record.h"
#include "machine/machine_state.h"
#include "machine/reached_points.h"
#include "machine/run_display.h"
#include "machine/serial_port.h"
#include "nc/nc_path_check.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "vector/path_preview_3d.h"

namespace pelo {
namespace {

// The machine types that ask before every further repetition.
bool AsksBeforeRepetition(std::uint8_t type) {
  switch (type) {
    case 0:
    case 2:
    case 4:
    case 5:
    case 8:
    case 9:
    case 10:
      return true;
    default:
      return false;
  }
}

void PreviewPenTo(float x, float y, float z) {
  if (RunState.PreviewOn) Preview3DMoveTo(RunPreview, z, x, y);
}
void PreviewPenToBoxMinimum() {
  const PathRecord& b = RunState.PreviewBox.min;
  PreviewPenTo(b.x, b.y, b.z);
}

void RunRepetitions(ParMachine& m) {
  JobRunState& s = RunState;
  const int repetitions = m.Repetitions;
  s.Status.PassCount = static_cast<std::int16_t>(repetitions + 1);
  for (int i = 0; i <= repetitions && MachineJobState == 0; ++i) {
    if (i > 0) {
      s.RecordIndex = 12;
      if (m.PauseForOperator == 'J' && AsksBeforeRepetition(m.MachineType)) {
        bool yes = false;
        AskYesNoTwoLines(GetMessageText(1104, -39), GetMessageText(15, -39), yes);
        if (!yes) {
          MachineJobState = 5;
          MachineRelease(m);
          break;
        }
      }
      MachineRepeatPause(m);
    }
    s.Status.Pass = static_cast<std::int16_t>(i + 1);
    RunPreviewSetup();
    if (i == 0)
      PreviewPenToBoxMinimum();
    else if (m.PreviewWholeArea == 'J')
      PreviewPenTo(s.MachineX, s.MachineY, s.MachineZ);
    else
      PreviewPenToBoxMinimum();
    StreamJobCopy(m.ParkAfterJob == 'J', true, 0, 0);
  }
}

void RunCopyGrid(MachineJob& job, ParMachine& m) {
  JobRunState& s = RunState;
  const int copiesX = std::max<int>(m.CopiesX, 1);
  const int copiesY = std::max<int>(m.CopiesY, 1);
  if (m.PreviewWholeArea != 'J') {
    PathRecord& top = s.PreviewBox.max;
    top.x = copiesX * m.SpacingX - (m.SpacingX - top.x);
    top.y = copiesY * m.SpacingY - (m.SpacingY - top.y);
  }
  RunPreviewSetup();
  PreviewPenToBoxMinimum();
  s.Status.PassCount = static_cast<std::int16_t>(copiesX * copiesY);
  for (int r = job.StartCopyRow; r <= copiesY; ++r) {
    bool stopped = false;
    for (int c = job.StartCopyColumn; c <= copiesX; ++c) {
      // Every row after the start row begins at column 1; the comparison
      // below already sees the 1.
      job.StartCopyColumn = 1;
      s.Status.Pass = static_cast<std::int16_t>((r - 1) * copiesX + c);
      const float offsetX = (c - 1) * m.SpacingX;
      const float offsetY = (r - 1) * m.SpacingY;
      if (c == copiesX && r == copiesY)
        StreamJobCopy(m.ParkAfterJob == 'J', false, offsetX, offsetY);
      else if (c == job.StartCopyColumn && r == job.StartCopyRow)
        StreamJobCopy(false, true, offsetX, offsetY);
      else
        StreamJobCopy(false, false, offsetX, offsetY);
      if (MachineJobState != 0) {
        stopped = true;
        break;
      }
      s.RecordIndex = 12;
    }
    if (stopped) break;
  }
}

}  // namespace

float GetZOffset(const ParMachine& machine) {
  return machine.ZOffsetOn == 'J' ? machine.ZOffset : 0.0f;
}

int CountJobMachineTools(const MachineJob& job) {
  const int count = std::min<int>(
      {job.ToolCount, static_cast<int>(job.Items.size()), static_cast<int>(job.Blocks.size())});
  int changes = 0;
  unsigned previous = 0;
  for (int i = std::max<int>(job.StartTool, 1) - 1; i < count; ++i) {
    if (job.Blocks[i].HeaderRecord > job.EndRecord) break;
    const unsigned tool = job.Items[i].ChangeStation;
    if (tool != previous) ++changes;
    previous = tool;
  }
  return changes;
}

void DriveMachineJob(MachineJob& job, bool send, ParMachine& m) {
  // A path with a value that is no number would reach the machine as one
  // (or a command file as "nan"): nothing goes out, and nothing is replaced.
  if (send && job.Status == 0) {
    const NcPathFault fault = NcCheckPathFile(job.PathFileName, -1);
    if (fault == NcPathFault::NotFinite || fault == NcPathFault::TooLarge) {
      ShowMessageBox(NcPathFaultText(fault));
      return;
    }
  }
  if (job.Status != 0) {
    MachineJobState = 2;
  } else {
    const float startX = m.LastPositionX, startY = m.LastPositionY;
    RunStateBegin(m, job, send);
    JobRunState& s = RunState;
    OpenRunWindow(s.Status);
    LastResumePoint = {};
    if (send) MachineBeginJob(m, &job);
    const bool overSerial = send && SerialPortOpen != 0;
    if (MachineJobState == 0) {
      if (m.Repetitions > 0) m.StepAndRepeat = 'N';
      if (m.Repetitions > 0 && send) {
        RunRepetitions(m);
      } else if (m.StepAndRepeat == 'J') {
        RunCopyGrid(job, m);
      } else {
        RunPreviewSetup();
        PreviewPenToBoxMinimum();
        s.Status.Pass = 1;
        s.Status.PassCount = 1;
        StreamJobCopy(m.ParkAfterJob == 'J', true, 0, 0);
      }
      if (s.PreviewOn) Preview3DFinish(RunPreview);
    }
    // A job is done only once everything sent has left the port: a
    // machine that stopped taking bytes makes it a failure.
    if (overSerial && MachineJobState == 0 && !SerialFlush())
      MachineJobState = MachineJobStateForSerial(SerialStatus);
    // The driver's end asks the controllers that can answer whether they
    // have taken everything, so what the run stores comes after it.
    if (send) MachineEndJob(m);
    m.LastPositionX = s.MachineX;
    m.LastPositionY = s.MachineY;
    // A run that did not end normally keeps the last point the machine is
    // known to have reached, not the last one sent; a stop has taken it
    // before its park moves.
    if (overSerial && MachineJobState != 0) {
      if (LastResumePoint.kind == ResumePointKind::None)
        TakeResumePoint(m.MachineType, startX, startY);
      LastResumePoint.jobState = MachineJobState;
      m.LastPositionX = LastResumePoint.x;
      m.LastPositionY = LastResumePoint.y;
    }
    CloseRunWindow(s.Status);
  }
  if ((MachineJobState & 0xFF) == 4) ShowJobPlacement(job, m);
  CheckJobTravelLimits();
  if (m.KeepSerialConnection == 'N') SerialClose();
}

}  // namespace pelo
