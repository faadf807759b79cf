#include "machine/tool_change.h"

#include <cmath>
#include <string>

#include "machine/job_run_state.h"
#include "machine/job_state_report.h"
#include "machine/job_streaming.h"
#include "machine/jog_window.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_job.h"
#include "machine/machine_record.h"
#include "machine/machine_state.h"
#include "machine/tool_change_state.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"

namespace pelo {
namespace {

constexpr const char* kLineBreak = "\r\n";
constexpr std::uint8_t kAllAxes = kJogAxisX | kJogAxisY | kJogAxisZ | kJogAxisA;

bool HasStation(int tool) {
  return tool >= 1 && tool <= 99;
}

std::string Msg(int n) {
  return GetMessageText(n, -39);
}

// The trip to a tool's station: its approach point and over the pocket at
// the safe height, down into the pocket, where the holder grips the tool to
// fetch it or lets it go to put it down, and back the same way.
template <class Move>
void VisitPocket(const ParMachine& m, std::int16_t tool, bool fetch, Move move) {
  if (!HasStation(tool)) return;
  const MachineToolStation st = m.Stations[tool - 1];
  const float safe = m.ChangerSafeHeight;
  const float path[5][3] = {{st.ApproachX, st.ApproachY, safe},
                            {st.PocketX, st.PocketY, safe},
                            {st.PocketX, st.PocketY, st.PocketZ},
                            {st.PocketX, st.PocketY, safe},
                            {st.ApproachX, st.ApproachY, safe}};
  for (int i = 0; i < 5 && MachineJobState == 0; ++i) {
    move(path[i][0], path[i][1], path[i][2]);
    if (i == 2 && MachineJobState == 0) {
      if (fetch)
        MachineAuxOff(m);
      else
        MachineAuxOn(m);
    }
  }
}

std::uint8_t JogMeasuringOption(const ParMachine& m) {
  return MachineHasCapability(m, 2) ? 2 : 0;
}

std::string JogCaption(std::int16_t tool) {
  return Msg(824) + std::to_string(tool) + " " + Msg(825);
}

// Length of tool after its tip touched the setter at height z: a new
// length when z differs from the measuring point Z (stored for tools 1 to
// 99), else the stored one. False when the length is not usable.
bool TakeMeasuredLength(ParMachine& m, std::int16_t tool, float z, float& length) {
  if (z != m.MeasuringPointZ) {
    length = m.ReferenceHeight - z;
    if (HasStation(tool)) m.Stations[tool - 1].ToolLength = length;
  } else if (HasStation(tool)) {
    length = m.Stations[tool - 1].ToolLength;
  }
  return length > 0;
}

// The operator's change: the panel with the tool symbol and, but for the
// Kuhlmann machine, the box that asks for tool n. False when the operator
// left the box with Esc or "Abbrechen": the tool was not changed.
bool ShowToolChangePanel(const ParMachine& m, const ToolRecord* current, std::int16_t tool) {
  ToolRecord fallback{};
  if (!current) {
    InitToolRecord(fallback, 0);
    current = &fallback;
  }
  if (ToolChangeDialogs.openChangePanel) ToolChangeDialogs.openChangePanel(Msg(1784), *current);
  bool changed = true;
  if (m.MachineType != kMachineKuhlmann)
    changed = AskOkCancel(Msg(821) + kLineBreak + Msg(822) + std::to_string(tool) + kLineBreak +
                          Msg(823));
  if (ToolChangeDialogs.closeChangePanel) ToolChangeDialogs.closeChangePanel();
  return changed;
}

const ToolRecord* RunCurrentItem() {
  const JobRunState& s = RunState;
  if (!s.Job) return nullptr;
  const int i = s.ToolIndex - 1;
  if (i < 0 || i >= static_cast<int>(s.Job->Items.size())) return nullptr;
  return &s.Job->Items[i];
}

// Outside a run: the old tool back into its pocket and the new one out,
// or the operator's change; lastX, lastY follow the machine.
void ExchangeToolOutsideRun(const ParMachine& m, const MachineJob& job, std::int16_t current,
                            std::int16_t next, float& lastX, float& lastY) {
  if (m.AutomaticToolChanger != 'J') {
    MachineMove(m, true, lastX, lastY, 0);
    if (MachineJobState == 0 && m.MachineType != kMachineKuhlmann &&
        !ShowToolChangePanel(m, job.Items.empty() ? nullptr : &job.Items[0], next))
      MachineJobState = 5;
    return;
  }
  if (HasStation(current) && MachineJobState == 0) {
    const MachineToolStation& st = m.Stations[current - 1];
    MachineMove(m, true, st.ApproachX, st.ApproachY, 0);
    if (MachineJobState == 0) ManualPocketVisit(m, current, false);
  }
  if (HasStation(next) && MachineJobState == 0) {
    ManualPocketVisit(m, next, true);
    const MachineToolStation& st = m.Stations[next - 1];
    if (MachineJobState == 0) {
      MachineMove(m, true, st.ApproachX, st.ApproachY, 0);
      lastX = st.ApproachX;
      lastY = st.ApproachY;
    }
  }
}

// The Z the tip reached on the tool setter, by jogging down onto it.
float MeasureToolByJogging(const ParMachine& m, std::int16_t tool) {
  JogValues v{m.MeasuringPointX, m.MeasuringPointY, m.MeasuringPointZ, 0};
  JogWindow(JogCaption(tool), "", v, m, JogMeasuringOption(m), kAllAxes);
  if (MachineJobState == 0) MachineMove(m, true, v.x, v.y, 0);
  return v.z;
}

// The two auxiliary outputs of a job, off while a command runs a job of
// its own.
struct SavedOutputs {
  explicit SavedOutputs(ParMachine& m)
      : machine(m), output1(m.Output1DuringJob), output2(m.Output2DuringJob) {
    m.Output1DuringJob = 'N';
    m.Output2DuringJob = 'N';
  }
  ~SavedOutputs() {
    machine.Output1DuringJob = output1;
    machine.Output2DuringJob = output2;
  }
  ParMachine& machine;
  char output1, output2;
};

}  // namespace

void ChangerPocketVisit(std::int16_t tool, bool fetch) {
  JobRunState& s = RunState;
  VisitPocket(*s.Machine, tool, fetch,
              [&](float x, float y, float z) { RunMoveRaw(s.Send, x, y, z); });
}

void ManualPocketVisit(const ParMachine& m, std::int16_t tool, bool fetch) {
  VisitPocket(m, tool, fetch, [&](float x, float y, float z) { MachineMove(m, true, x, y, z); });
}

void ChangerExchangeTools() {
  JobRunState& s = RunState;
  const ParMachine& m = *s.Machine;
  RunSetTraverseSpeed();
  if (m.AutomaticToolChanger == 'J') {
    const float x = s.MachineX, y = s.MachineY;
    if (MachineJobState == 0) RunMoveRaw(s.Send, x, y, 0);
    if (HasStation(s.SpindleTool) && MachineJobState == 0) {
      const MachineToolStation& st = m.Stations[s.SpindleTool - 1];
      RunMoveRaw(s.Send, st.ApproachX, st.ApproachY, 0);
      ChangerPocketVisit(s.SpindleTool, false);
    }
    if (HasStation(s.NextTool) && MachineJobState == 0) {
      ChangerPocketVisit(s.NextTool, true);
      const MachineToolStation& st = m.Stations[s.NextTool - 1];
      if (MachineJobState == 0) RunMoveRaw(s.Send, st.ApproachX, st.ApproachY, 0);
    }
    return;
  }
  if (m.ToolChangeShiftX == 0) {
    const float x = s.MachineX, y = s.MachineY;
    RunMoveRaw(s.Send, x, y, 0);
    if (m.ParkAfterJob == 'J' && m.MachineType != kMachineKuhlmann)
      RunMoveRaw(s.Send, m.ParkX, m.ParkY, 0);
    // A change the operator declines stops the run: the next tool's paths
    // must not be cut with the old one.
    if (MachineJobState == 0 && !ShowToolChangePanel(m, RunCurrentItem(), s.NextTool)) {
      RunStop(5, true);
      return;
    }
  }
  // With a shift the next tools mill beside the first one's paths instead
  // of asking for a change.
  if (s.ToolIndex > 1) s.ClampOriginX += m.ToolChangeShiftX;
  const float x = s.MachineX, y = s.MachineY;
  RunMoveRaw(s.Send, x, y, 0);
}

void RunToolChange() {
  JobRunState& s = RunState;
  ParMachine& m = *s.Machine;
  const bool skip = m.MachineType == kMachineVhf && m.ZGuard == 0;
  if (s.NextTool == 0) s.NextTool = 1;
  if (s.Send) {
    const float rememberedX = s.MachineX, rememberedY = s.MachineY;
    if (s.NextTool != s.SpindleTool && !skip) {
      const std::uint8_t type = m.MachineType;
      if (type == kMachineMimaki || type == kMachineLangMcg || type == kMachineKuhlmann) {
        MachinePause(m);
        if (type == kMachineKuhlmann) MachineToolChange(s.NextTool, m);
        s.SpindleSetFlag = false;
        s.Status.Tool = 0;
        if (s.NextTool > 99) {
          // No pocket and no stored length: the operator changes it by hand.
          if (!AskYesNo(Msg(1103) + std::to_string(s.NextTool) + kLineBreak + Msg(15))) {
            RunStop(5, true);
            return;
          }
          s.SpindleTool = s.NextTool;
        }
        const std::uint8_t mode = m.ToolMeasuringMode;
        if (mode == 1 || mode == 2) {
          if (s.NextTool != s.SpindleTool) ChangerExchangeTools();
          if (MachineJobState != 0) return;
          float z = m.MeasuringPointZ;
          if (mode == 1 && MachineHasCapability(m, 2)) {
            z = MachineMeasuringRun(m);
            if (z < 0 && MachineJobState == 0) MachineJobState = 8;
            if (MachineJobState != 0) return;
          } else {
            JogValues v{m.MeasuringPointX, m.MeasuringPointY, m.MeasuringPointZ, 0};
            JogWindow(JogCaption(s.NextTool), s.ShownToolName, v, m, JogMeasuringOption(m),
                      kAllAxes);
            if (MachineJobState != 0) return;
            RunMoveRaw(s.Send, v.x, v.y, 0);
            if (MachineJobState != 0) return;
            z = v.z;
          }
          // A tool above 99 that was not measured keeps the spindle
          // tool's length: there is no stored one for it.
          if (!TakeMeasuredLength(m, s.NextTool, z, s.SpindleToolLength)) {
            MachineJobState = 8;
            return;
          }
        } else if (mode == 3) {
          if (s.NextTool != s.SpindleTool) ChangerExchangeTools();
          if (MachineJobState != 0) return;
          if (HasStation(s.NextTool)) s.SpindleToolLength = m.Stations[s.NextTool - 1].ToolLength;
        } else {
          MachineJobState = 20;
          return;
        }
        RunMoveRaw(s.Send, rememberedX, rememberedY, 0);
        MachineResume(m);
      } else {
        MachineToolChange(s.NextTool, m);
        // A driver may stop the spindle for the change: the new tool's
        // speed is set again before its first cut.
        s.SpindleSetFlag = false;
      }
      m.CurrentTool = static_cast<std::uint16_t>(s.NextTool);
    }
    if (m.SpindleSpeedControl == 'J' &&
        (!s.SpindleSetFlag ||
         s.Status.Tool != static_cast<std::int32_t>(std::lround(s.SpindleSpeed)))) {
      MachineSpindleOn(m);
      MachineSetSpindleSpeed(m, s.SpindleSpeed);
      s.Status.Tool = static_cast<std::int32_t>(std::lround(s.SpindleSpeed));
      s.SpindleSetFlag = true;
    }
  }
  s.ToolLifeFlag = false;
  s.Status.LengthDone = 0;
  s.ContourCounter = 0;
  s.SpindleTool = s.NextTool;
}

std::uint8_t AskToolNumber(std::int16_t& tool, std::int16_t minimum, const ParMachine&) {
  if (!ToolChangeDialogs.askToolNumber) return 3;
  const std::string title = Msg(1257) + "(" + std::to_string(tool) + ")";
  const std::string label = GetMessageText(1784, 39).substr(0, 39);
  std::int16_t value = tool;
  const std::uint8_t result = ToolChangeDialogs.askToolNumber(title, label, value, minimum);
  if (result == 3) return result;
  if (value < minimum) value = minimum;
  if (value > 99) value = 99;
  tool = value;
  return result;
}

void ChangeToolAndMeasure(MachineJob& job, ParMachine& m, bool ask, bool park) {
  std::int16_t next = static_cast<std::int16_t>(m.CurrentTool);
  if (AskToolNumber(next, 1, m) == 3) return;
  if (next == static_cast<std::int16_t>(m.CurrentTool)) {
    if (m.ToolMeasuringMode >= 3) {
      ShowMessageBox(Msg(1785) + kLineBreak + Msg(1786));
      return;
    }
    if (ask && !AskYesNo(Msg(942) + " J/N?")) return;
  }
  {
    SavedOutputs outputs(m);
    MachineBeginJob(m, &job);
    MachineSetSpeedXY(m, static_cast<float>(m.TraverseSpeed / 0.06));
    float lastX = m.LastPositionX, lastY = m.LastPositionY;
    MachinePause(m);
    const std::int16_t current = static_cast<std::int16_t>(m.CurrentTool);
    if (current != next) ExchangeToolOutsideRun(m, job, current, next, lastX, lastY);
    const std::uint8_t mode = m.ToolMeasuringMode;
    if ((mode == 1 || mode == 2) && MachineJobState == 0) {
      const float z = mode == 1 && MachineHasCapability(m, 2) ? MachineMeasuringRun(m)
                                                              : MeasureToolByJogging(m, next);
      if (MachineJobState == 0) {
        float length = 0;
        if (z < 0 || !TakeMeasuredLength(m, next, z, length)) MachineJobState = 8;
      }
    }
    m.CurrentTool = static_cast<std::uint16_t>(next);
    if (m.ParkAfterJob == 'J' && park) {
      MachineMove(m, true, m.ParkX, m.ParkY, 0);
      lastX = m.ParkX;
      lastY = m.ParkY;
    } else {
      lastX = m.MeasuringPointX;
      lastY = m.MeasuringPointY;
    }
    m.LastPositionX = lastX;
    m.LastPositionY = lastY;
    MachineResume(m);
    MachineEndJob(m);
  }
  CheckJobTravelLimits();
}

void ChangeToolVhf(MachineJob& job, ParMachine& m, bool park) {
  std::int16_t next = static_cast<std::int16_t>(m.CurrentTool);
  if (AskToolNumber(next, 0, m) == 3) return;
  {
    SavedOutputs outputs(m);
    MachineBeginJob(m, &job);
    MachineSetSpeedXY(m, static_cast<float>(m.TraverseSpeed / 0.06));
    MachinePause(m);
    MachineSetSpindleSpeed(m, 0);
    MachineToolChange(next, m);
    m.CurrentTool = static_cast<std::uint16_t>(next);
    if (m.ParkAfterJob == 'J' && park) {
      MachineMove(m, true, m.ParkX, m.ParkY, 0);
      m.LastPositionX = m.ParkX;
      m.LastPositionY = m.ParkY;
    }
    MachineResume(m);
    MachineFinishJob(m, false);
  }
  CheckJobTravelLimits();
}

void RecordToolNumber(ParMachine& m) {
  std::int16_t tool = static_cast<std::int16_t>(m.CurrentTool);
  if (AskToolNumber(tool, 0, m) != 3) m.CurrentTool = static_cast<std::uint16_t>(tool);
}

void PromptToolChange(MachineJob& job, ParMachine& m, bool park) {
  if (m.ToolMeasuringMode == 3) return;
  const int reference = m.ReferenceTool;
  const float referenceLength = HasStation(reference) ? m.Stations[reference - 1].ToolLength : 0;
  if (m.ReferenceHeight > referenceLength) {
    const int firstTool = job.Items.empty() ? 0 : job.Items[0].ChangeStation;
    const std::string text = Msg(1787) + kLineBreak + Msg(1788) + kLineBreak + Msg(1789) +
                             std::to_string(m.CurrentTool) + kLineBreak + Msg(1790) +
                             std::to_string(firstTool) + kLineBreak + Msg(2062) +
                             std::to_string(reference) + " !" + kLineBreak + Msg(1791);
    if (AskYesNo(text)) ChangeToolAndMeasure(job, m, false, park);
    return;
  }
  ShowMessageBox(Msg(1240) + kLineBreak + Msg(1241) + kLineBreak + Msg(1242));
  MachineJobState = 11;
}

}  // namespace pelo
