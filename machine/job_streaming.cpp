/*
 * Streams a machine job to the driver, one copy at a time, by turning path records into rapids,
 * feeds and speed commands. RunStateBegin must fill RunState first, since the other routines work
 * on the machine and job it points to; StreamJobCopy then loads a tool and reads record after
 * record. The path points pass through RunSendPoint, which places them on the machine, draws the
 * preview and keeps the tool-life length. Depth passes are made by seeking back to the start of
 * the tool's records with new Z levels. A nonzero MachineJobState silences RunSendPoint and makes
 * the loop end the copy.
 */
#include "machine/job_streaming.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "machine/job_run_state.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_job.h"
#include "machine/machine_record.h"
#include "machine/machine_state.h"
#include "machine/reached_points.h"
#include "machine/run_display.h"
#include "machine/serial_port.h"
#include "machine/serial_state.h"
#include "machine/tool_change.h"
#include "platform/file_slots.h"
#include "platform/file_state.h"
#include "toolpath/tool_table.h"

namespace pelo {
namespace {

// m/min to mm/s.
constexpr double kPerMinute = 0.06;
// A tool-life limit at or above this counts as none.
constexpr double kNoLimit = 3.4e39;
// Length of each of the two legs of a corner mark, in path units.
constexpr float kCornerLeg = 5.0f;
// The record type that switches a machine output (x the command, y the
// output number).
constexpr std::uint8_t kPathSwitchOutput = 133;

// Valid from RunStateBegin on; before that the pointer is null.
ParMachine& M() {
  return *RunState.Machine;
}

// A device number outside 1 to 20 is drawn to the nearest entry: 0 takes the first device, 25 the
// twentieth.
const MachineClampDevice& ActiveClamp(const ParMachine& m) {
  const int n = std::clamp<int>(m.ActiveClampDevice, 1, 20);
  return m.ClampDevices[n - 1];
}

bool SpindleControlled() {
  return RunState.Send && M().SpindleSpeedControl == 'J';
}

// x, y or z of a record for an axis letter; lower case negates, any other
// letter gives 0.
float BoundsAxisValue(const PathRecord& r, char letter) {
  switch (letter) {
    case 'X':
      return r.x;
    case 'Y':
      return r.y;
    case 'Z':
      return r.z;
    case 'x':
      return -r.x;
    case 'y':
      return -r.y;
    case 'z':
      return -r.z;
    default:
      return 0;
  }
}

// Rounds to thousandths so that depths stored as floats compare cleanly: 1.2346 becomes 1.235.
double Round3(double v) {
  return std::nearbyint(v * 1000.0) / 1000.0;
}

void Rapid(float x, float y, float z) {
  RunSendPoint(true, false, x, y, z);
}
void Feed(float x, float y, float z) {
  RunSendPoint(false, false, x, y, z);
}
// A rapid to Z 0 above the point.
void ZeroZ(float x, float y) {
  RunSendPoint(true, true, x, y, RunState.SafeZ);
}

void ContourStart() {
  JobRunState& s = RunState;
  if (s.Send) MachineContourStart(M());
}
void CountContour() {
  JobRunState& s = RunState;
  ++s.ContourCounter;
  s.Status.ContourCount = static_cast<std::int16_t>(s.ContourCounter);
}

// Depth of a 3D point in the current pass.
float PassDepthOf(float z) {
  // A flat pass caps the depth, the others scale the whole relief. With a maximum of 6 and a pass
  // depth of 2 the ratio is 1/3: a point at 4.5 is cut at 2 in a flat pass and at 1.5 in a scaled
  // one. At ratio 1 both give the full depth.
  const JobRunState& s = RunState;
  if (s.Ratio < 1.0f && s.Flat) return std::min(z, s.PassDepth);
  return z * s.Ratio;
}

// The values of a tool that a load and the cut marks take alike.
void TakeToolValues(const ToolRecord& t) {
  JobRunState& s = RunState;
  s.PenColour = t.ToolColor;
  RunPreview.belowColour = static_cast<ColorCode>(t.ToolColor);
  s.ShownToolName = t.Name.str().substr(0, 21);
  s.PlungeFeed = t.PlungeFeed;
  s.FeedXY = t.FeedXY;
  s.SpindleSpeed = t.SpindleSpeed;
  s.CuttingDepth = t.PlungeDepth;
  s.FlyHeight = t.FlyHeight;
  s.NextTool = static_cast<std::int16_t>(t.ChangeStation);
  // A life of 1 or less means no limit; infinity then fails the comparison with kNoLimit in
  // RunSendPoint, so no change is asked for.
  s.Status.LengthLimit = t.ToolLife > 1 ? t.ToolLife : std::numeric_limits<float>::infinity();
  s.Status.LengthTotal = t.JobPathLength;
  const ParMachine& m = M();
  s.TraverseSpeed = static_cast<float>(m.TraverseSpeed / kPerMinute);
  const float feed = s.FeedXY, maximum = m.MaximumSpeed;  // packed fields
  // Both feeds change their unit in place, from m/min to mm/s, after the cap at the machine's
  // maximum. A feed of 6 with a maximum of 4.5 gives 4.5 / 0.06 = 75 mm/s.
  s.FeedXY = static_cast<float>(std::min(feed, maximum) / kPerMinute);
  s.PlungeFeed = static_cast<float>(std::min(+s.PlungeFeed, maximum) / kPerMinute);
}

void CloseFile() {
  JobRunState& s = RunState;
  // Slot 0 means no open file, so closing a second time does nothing; RunStop and the copy loop
  // can both call this.
  if (s.FileSlot != 0) {
    DatClose(s.FileSlot);
    DatBuffers(kDatPathOpen, false);
    s.FileSlot = 0;
  }
}

}  // namespace

// The lift and park moves and the spindle off, sent while the job state is
// still 0 (the drivers send nothing otherwise); then the state is set.
void RunStop(std::uint16_t state, bool release) {
  JobRunState& s = RunState;
  ParMachine& m = M();
  if (s.Send && SerialPortOpen) {
    // The points the driver holds back go, and so does the command it was
    // still writing; what the device holds is carried out, so the lift
    // rises where the machine will stand then, at the last point that went
    // out whole.
    MachineDropPending(m);
    SerialStopOutput();
    float x, y;
    if (LastPointKept(x, y)) {
      s.MachineX = x;
      s.MachineY = y;
    }
    // Where to resume is known now, before the park moves: a controller
    // that can answer is asked what it has taken.
    if (MachineConfirmsTaken(m.MachineType) && MachineJobState == 0) MachineConfirmTaken(m);
    TakeResumePoint(m.MachineType, s.StartX, s.StartY);
  }
  // Every machine on the line rises straight up; only those whose park
  // moves reach the machine move on to the park position.
  if (s.Send && SerialPortOpen && !MachineUsesToolLength(m.MachineType))
    RunMoveRaw(true, s.MachineX, s.MachineY, 0);
  RunParkMachine();
  if (SpindleControlled()) MachineSpindleOff(m);
  // A failure that came up during the moves above keeps its own code; the stop reason is entered
  // when the state is still 0.
  if (MachineJobState == 0) MachineJobState = state;
  CloseFile();
  if (release) MachineRelease(m);
}

namespace {

void StopCopy(std::uint16_t state, bool release) {
  RunStop(state, release);
}

// A copy that a failure ended lets the driver go (a declined tool change
// has done so already when it set the stop).
void ReleaseAfterFailure(const ParMachine& m) {
  // Kind 5 in the low byte is the stop that has released the driver already.
  if ((MachineJobState & 0xFF) != 5) MachineRelease(m);
}

// The pen state decides how the tool gets to a draw: fresh from Z 0, lifted from the last point,
// or on from where it is cutting. Levels grow downwards, so SafeZ is the smallest value and CutZ
// the deepest. A record may send several points, and a failure in between silences the remaining
// ones.
void HandleRecord(const PathRecord& r) {
  JobRunState& s = RunState;
  switch (r.type) {
    case kPathDraw:
      switch (s.PenState) {
        // No move has given a start point since the tool load, so the tool goes down at the draw's
        // own end point.
        case kRunPenFresh:
          ContourStart();
          ZeroZ(r.x, r.y);
          Rapid(r.x, r.y, s.SafeZ);
          Rapid(r.x, r.y, s.ApproachZ);
          RunSetPlungeSpeed();
          Feed(r.x, r.y, s.CutZ);
          CountContour();
          break;
        // The move before has left the tool at SafeZ over the last point. It goes down there, at
        // plunge speed from ApproachZ on, and only then sideways at feed speed.
        case kRunPenLifted: {
          ContourStart();
          const float lx = s.LastX, ly = s.LastY;
          Rapid(lx, ly, s.ApproachZ);
          RunSetPlungeSpeed();
          Feed(lx, ly, s.CutZ);
          RunSetFeedSpeed();
          Feed(r.x, r.y, s.CutZ);
          CountContour();
          break;
        }
        case kRunPenCutting2D:
          RunSetFeedSpeed();
          Feed(r.x, r.y, s.CutZ);
          break;
        // The last 3D point may lie at another depth. The tool first goes to CutZ on the spot,
        // because a direct feed to the new point would cut a ramp.
        default: {
          RunSetFeedSpeed();
          const float lx = s.LastX, ly = s.LastY;
          Feed(lx, ly, s.CutZ);
          Feed(r.x, r.y, s.CutZ);
          s.PenState = kRunPenCutting3D;
          return;
        }
      }
      s.PenState = kRunPenCutting2D;
      break;
    case kPathMove:
    case kPathArc:
    case kPathRapid3D:
      // A cutting tool must rise to SafeZ over the last point before it travels, or the rapid
      // would pass through the work.
      if (s.PenState == kRunPenCutting2D || s.PenState == kRunPenCutting3D) {
        RunSetTraverseSpeed();
        const float lx = s.LastX, ly = s.LastY;
        Rapid(lx, ly, s.SafeZ);
      } else if (s.PenState == kRunPenFresh) {
        ZeroZ(r.x, r.y);
      }
      // Arc and 3D rapid records are treated like plain moves; their own Z is not used, and the
      // travel runs at SafeZ.
      Rapid(r.x, r.y, s.SafeZ);
      s.PenState = kRunPenLifted;
      break;
    case kPathDraw3D:
      if (s.PenState == kRunPenFresh) {
        ContourStart();
        ZeroZ(r.x, r.y);
        Rapid(r.x, r.y, s.SafeZ);
        Rapid(r.x, r.y, s.ApproachZ);
        RunSetPlungeSpeed();
        CountContour();
      } else if (s.PenState == kRunPenLifted) {
        ContourStart();
        float px = s.LastX, py = s.LastY;
        // In a flat pass a segment that goes below the pass depth is entered where it crosses that
        // depth. From (0,0) at the surface to x = 10 at depth 4, with a pass depth of 1, the
        // crossing lies at a quarter of the way, so the tool goes down at x = 2.5.
        if (s.Ratio < 1.0f && s.Flat && r.z >= s.PassDepth)
          PathDepthCrossing(s.LastX, s.LastY, s.ApproachZ, r.x, r.y, r.z + s.ApproachZ,
                            s.PassDepth + s.ApproachZ, px, py);
        Rapid(px, py, s.SafeZ);
        Rapid(px, py, s.ApproachZ);
        // When the entry point differs from the target the cut runs sideways and takes the feed
        // speed; straight down it takes the plunge speed.
        if (px != r.x || py != r.y)
          RunSetFeedSpeed();
        else
          RunSetPlungeSpeed();
        CountContour();
      } else {
        RunSetFeedSpeed();
      }
      // Depths in the file count from the surface, which lies at ApproachZ in the levels of the
      // run.
      Feed(r.x, r.y, PassDepthOf(r.z) + s.ApproachZ);
      s.PenState = kRunPenCutting3D;
      break;
    case kPathSwitchOutput:
      if (s.Send) MachineSetOutput(M(), r.x, r.y);
      break;
    case kPathTool156:
      // The new feed takes effect with the next cut: RunSetFeedSpeed compares the value itself,
      // not just the speed state.
      s.FeedXY = static_cast<float>(r.x / kPerMinute);
      break;
    case kPathTool157:
      // Forgetting the speed state makes the next speed call reach the driver, even if it is the
      // same kind as before.
      s.SpeedState = kRunSpeedNone;
      // The end of a tool's records: either the file goes back to the block start for a deeper
      // pass, or the next tool is loaded. RecordIndex already points behind this record, so the
      // new tool's block begins there.
      if (!RunNextDepthPass()) {
        ++s.ToolIndex;
        RunLoadTool();
      }
      s.ToolStartFlag = true;
      break;
    default:
      break;
  }
}

// A used-up tool is replaced by the one a tool-life step further; in the
// middle of a contour the machine lifts, changes and plunges back in.
void ReplaceWornTool() {
  JobRunState& s = RunState;
  s.ToolLifeFlag = false;
  s.Status.LengthDone = 0;
  // With a step of 10 a worn tool 3 is followed by 13, then 23.
  s.NextTool = static_cast<std::int16_t>(s.NextTool + M().ToolLifeStep);
  if (s.PenState == kRunPenLifted) {
    RunToolChange();
    return;
  }
  const std::uint8_t pen = s.PenState;
  // The depth must be taken before the lift, which overwrites LastZ with SafeZ. The pen state is
  // kept as well, so the contour goes on as if it had not been interrupted.
  const float x = s.LastX, y = s.LastY, z = s.LastZ;
  RunSetTraverseSpeed();
  Rapid(x, y, s.SafeZ);
  RunToolChange();
  Rapid(x, y, s.ApproachZ);
  RunSetPlungeSpeed();
  Feed(x, y, z);
  RunSetFeedSpeed();
  s.PenState = pen;
}

}  // namespace

// These types get Z reduced by the length of the tool in the spindle, and the park moves are sent
// to them. For the others RunStop sends a plain lift instead.
bool MachineUsesToolLength(std::uint8_t type) {
  switch (type) {
    case kMachineMimaki:
    case kMachineLangMcg:
    case kMachineVhf:
    case kMachineKuhlmann:
    case kMachineGravograph:
    case kMachineRoland3D:
    case kMachineRoland2D:
      return true;
    default:
      return false;
  }
}

// A lower-case letter takes the axis negated, an unknown letter keeps the axis's own value. With
// AxisX 'y' and AxisY 'X' the point (10, 20) becomes (-20, 10).
void AssignMachineAxes(const ParMachine& m, float x, float y, float z, float& mx, float& my,
                       float& mz) {
  const auto pick = [&](char letter, float own) {
    switch (letter) {
      case 'X':
        return x;
      case 'Y':
        return y;
      case 'Z':
        return z;
      case 'x':
        return -x;
      case 'y':
        return -y;
      case 'z':
        return -z;
      default:
        return own;
    }
  };
  mx = pick(m.AxisX, x);
  my = pick(m.AxisY, y);
  mz = pick(m.AxisZ, z);
}

void PathDepthCrossing(float x1, float y1, float z1, float x2, float y2, float z2, float level,
                       float& x, float& y) {
  // At equal depths there is no single crossing and the division would be by zero; the end point
  // is taken.
  if (z2 == z1) {
    x = x2;
    y = y2;
    return;
  }
  const double t = (static_cast<double>(level) - z1) / (static_cast<double>(z2) - z1);
  x = static_cast<float>(x1 + (x2 - x1) * t);
  y = static_cast<float>(y1 + (y2 - y1) * t);
}

void RunStateBegin(ParMachine& m, MachineJob& job, bool send) {
  JobRunState& s = RunState;
  // Starts from the defaults, so tool, speed and counter values of an earlier run do not carry
  // over. The machine and the job are held by pointer and must outlive the run.
  s = JobRunState{};
  s.Machine = &m;
  s.Job = &job;
  s.Send = send;
  const char letters[3] = {m.AxisX, m.AxisY, m.AxisZ};
  for (int k = 0; k < 3; ++k) {
    s.ExtentMin[k] = BoundsAxisValue(job.BoundsMin, letters[k]);
    s.ExtentMax[k] = BoundsAxisValue(job.BoundsMax, letters[k]);
    // A negated axis turns the order round: 10 to 50 becomes -10 to -50 and is swapped to -50 to
    // -10.
    if (s.ExtentMin[k] > s.ExtentMax[k]) std::swap(s.ExtentMin[k], s.ExtentMax[k]);
  }
  s.LastX = m.LastPositionX;
  s.LastY = m.LastPositionY;
  s.LastZ = s.ExtentMin[2];
  s.MachineX = m.LastPositionX;
  s.MachineY = m.LastPositionY;
  s.MachineZ = 0;
  s.StartX = m.LastPositionX;
  s.StartY = m.LastPositionY;
  s.RecordIndex = job.StartRecord;
  s.ToolBlockStart = job.StartRecord;
  s.ToolIndex = job.StartTool;
  s.StartDepthPass = job.StartDepthPass;
  job.PassesDone = 0;
  s.Status = RunWindowState{};
  s.Status.Pass = 1;
  s.Status.PassCount = 1;
  s.SpindleTool = static_cast<std::int16_t>(m.CurrentTool);
  // A tool number outside 1 to 99 has no station; the length of station 1 stands in for it.
  const int lengthOf = (m.CurrentTool >= 1 && m.CurrentTool <= 99) ? m.CurrentTool : 1;
  s.SpindleToolLength = m.Stations[lengthOf - 1].ToolLength;
  s.PreviewOn = m.PreviewDuringRun == 'J';
  if (m.PreviewWholeArea == 'J') {
    s.PreviewBox.min = PathRecord{kPathBoundsMin, 0, 0, 0};
    s.PreviewBox.max = PathRecord{kPathBoundsMax, m.WorkAreaX, m.WorkAreaY, m.WorkAreaZ};
  } else {
    s.PreviewBox.min = job.BoundsMin;
    s.PreviewBox.max = job.BoundsMax;
    if (m.ZOffsetOn == 'J') {
      s.PreviewBox.min.z -= m.ZOffset;
      s.PreviewBox.max.z -= m.ZOffset;
    }
  }
}

// Takes a point in path coordinates and carries it through copy placement, axis assignment, clamp
// origin and tool length to the machine. The order matters: the copy shift comes before the axes
// are exchanged, the clamp origin after it.
void RunSendPoint(bool rapid, bool zToZero, float x, float y, float z) {
  JobRunState& s = RunState;
  // After a failure a sequence of moves runs through without sending anything, so callers need not
  // test the state between two points. The last point then stays at the last one accepted.
  if (MachineJobState != 0) return;
  const ParMachine& m = M();
  // The tool-life length grows with feeds; rapids do not wear the tool.
  if (!rapid) {
    const double dx = x - s.LastX, dy = y - s.LastY, dz = z - s.LastZ;
    s.Status.LengthDone += static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
    const double limit = s.Status.LengthLimit;
    // The limit just raises a flag here, and the change follows when the record's moves are done.
    // A ToolLifeStep of 0 names no successor tool, so the flag stays down.
    if (limit < kNoLimit && s.Status.LengthDone >= limit && m.ToolLifeStep > 0)
      s.ToolLifeFlag = true;
  }
  // Kept before the shifts, because later records build their lifts and plunges from this point
  // and send it through here again.
  s.LastX = x;
  s.LastY = y;
  s.LastZ = z;
  const bool pathPreview = s.PreviewOn && m.PreviewWholeArea != 'J';
  const bool machinePreview = s.PreviewOn && m.PreviewWholeArea == 'J';
  const auto draw = [&](float px, float py, float pz) {
    if (rapid)
      Preview3DStroke(RunPreview, pz, px, py);
    else
      Preview3DLineTo(RunPreview, pz, px, py);
  };
  // The two placements exclude each other: without step and repeat the centring shift applies,
  // with it the offset of the copy. The path preview shows the job unshifted in the first case and
  // at the copy's place in the second.
  if (m.StepAndRepeat != 'J') {
    if (pathPreview) draw(x, y, z);
    x += s.CentreX;
    y += s.CentreY;
  } else {
    x += s.CopyOffsetX;
    y += s.CopyOffsetY;
    if (pathPreview) draw(x, y, z);
  }
  float mx, my, mz;
  AssignMachineAxes(m, x, y, z, mx, my, mz);
  const MachineClampDevice& clamp = ActiveClamp(m);
  mx += s.ClampOriginX;
  my += clamp.OriginY;
  mz += clamp.OriginZ;
  if (MachineUsesToolLength(m.MachineType)) mz -= s.SpindleToolLength;
  // Comes after the clamp origin and the tool length, so the result is the machine's own zero
  // whatever the offsets are.
  if (zToZero) mz = 0;
  s.MachineX = mx;
  s.MachineY = my;
  s.MachineZ = mz;
  if (machinePreview) draw(mx, my, mz);
  // Without sending, the preview, the positions and the tool-life length have been kept up to here
  // all the same.
  if (!s.Send) return;
  const std::uint8_t type = m.MachineType;
  const bool guarded = type == kMachineMimaki || type == kMachineLangMcg || type == kMachineVhf ||
                       type == kMachineKuhlmann;
  // On these types the Z guard refuses a height below machine zero: the run gets state 10 and the
  // point is not sent.
  if (guarded && m.ZGuard != 0 && mz < 0) {
    MachineJobState = 10;
    return;
  }
  MachineMove(m, rapid, mx, my, mz);
}

// Takes machine coordinates as they are, without placement or tool length, and leaves the last
// path point alone. It does not test the job state itself.
void RunMoveRaw(bool send, float x, float y, float z) {
  JobRunState& s = RunState;
  s.MachineX = x;
  s.MachineY = y;
  s.MachineZ = z;
  const ParMachine& m = M();
  if (s.PreviewOn && m.PreviewWholeArea == 'J') Preview3DStroke(RunPreview, z, x, y);
  if (send) MachineMove(m, true, x, y, z);
}

void RunSetTraverseSpeed() {
  JobRunState& s = RunState;
  // The state changes when something is sent, so a run without output refreshes the shown feeds on
  // each call.
  if (s.SpeedState == kRunSpeedTraverse) return;
  // The run window shows m/min, so the mm/s values are multiplied back; it gets the tool's feeds,
  // not the traverse speed.
  s.Status.FeedZ = static_cast<float>(kPerMinute * s.PlungeFeed);
  s.Status.FeedXY = static_cast<float>(kPerMinute * s.FeedXY);
  if (s.Send) {
    MachineSetSpeedXY(M(), s.TraverseSpeed);
    MachineSetSpeedZ(M(), s.TraverseSpeed);
    s.SpeedState = kRunSpeedTraverse;
  }
}

void RunSetPlungeSpeed() {
  JobRunState& s = RunState;
  if (s.SpeedState == kRunSpeedPlunge) return;
  s.Status.FeedZ = static_cast<float>(kPerMinute * s.PlungeFeed);
  if (s.Send) {
    MachineSetSpeedZ(M(), s.PlungeFeed);
    s.SpeedState = kRunSpeedPlunge;
  }
}

void RunSetFeedSpeed() {
  JobRunState& s = RunState;
  const float v = static_cast<float>(kPerMinute * s.FeedXY);
  // The state alone is not enough, because a feed record can change the value between two cuts.
  // The value last shown serves as the comparison.
  if (s.SpeedState == kRunSpeedFeed && s.Status.FeedXY == v) return;
  s.Status.FeedXY = v;
  if (s.Send) {
    MachineSetSpeedXY(M(), s.FeedXY);
    s.SpeedState = kRunSpeedFeed;
  }
}

// Picks the next deeper step of the tool, or the block's maximum when the steps are used up, and
// sets the file back to the block start. With steps 2, 4 and 6 and a maximum of 5 the calls give
// 2, 4 and 5, then false.
bool RunNextDepthPass() {
  JobRunState& s = RunState;
  if (MachineJobState != 0) return false;
  const ParMachine& m = M();
  const MachineJob& job = *s.Job;
  const int index = s.ToolIndex - 1;
  bool found = false;
  float next = s.PassDepth;
  float maximum = 0;
  s.Flat = false;
  if (index >= 0 && index < static_cast<int>(job.Items.size()) &&
      index < static_cast<int>(job.Blocks.size())) {
    const ToolRecord& item = job.Items[index];
    maximum = job.Blocks[index].MaximumDepth;
    for (int i = 0; i < 5; ++i) {
      const float step = item.PassDepths[i];
      // The margin of 0.001 keeps a step that equals the current depth apart from rounding from
      // being milled twice.
      if (Round3(step) - 0.001 > s.PassDepth) {
        next = step;
        s.PassIndex = static_cast<std::int16_t>(i + 1);
        // Bit i of the flags tells whether step i is cut flat or scaled.
        s.Flat = (item.PassFlags >> i) & 1;
        found = true;
        break;
      }
    }
    if (!found && Round3(maximum) - 0.001 > s.PassDepth) {
      next = maximum;
      found = true;
    }
    // A step below the maximum is cut back to it. If that brings nothing deeper than the last
    // pass, the tool is finished.
    next = std::min(next, maximum);
    if (next > s.PassDepth)
      s.PassDepth = next;
    else
      found = false;
  }
  if (maximum > 0) {
    s.Ratio = s.PassDepth / maximum;
  } else {
    // Without a depth there is nothing to divide by; the ratio becomes 1 and no further pass is
    // reported.
    s.Ratio = 1.0f;
    found = false;
  }
  if (found) {
    // The index and the position in the file must go back together, since the loop ends by the
    // index but reads from the slot.
    s.RecordIndex = s.ToolBlockStart;
    if (s.FileSlot != 0) DatSeek(s.FileSlot, s.RecordIndex);
    s.ContourCounter = 0;
  }
  // With the Z offset on, the surface is Z 0 and travel runs above it; otherwise travel is at 0
  // and the surface lies at the fly height. For cutting depth 5, ratio 0.4 and fly height 3 the
  // levels are 0, 3 and 5; with an offset of 10 they are -10, 0 and 2. They are set even when no
  // new pass was found.
  if (m.ZOffsetOn == 'J') {
    s.SafeZ = -m.ZOffset;
    s.ApproachZ = 0;
    s.CutZ = s.CuttingDepth * s.Ratio;
  } else {
    s.SafeZ = 0;
    s.ApproachZ = s.FlyHeight;
    s.CutZ = s.CuttingDepth * s.Ratio + s.FlyHeight;
  }
  return found;
}

void RunLoadTool() {
  JobRunState& s = RunState;
  ParMachine& m = M();
  const MachineJob& job = *s.Job;
  // On the first piece the driver may correct the assumed position before the tool goes to Z 0
  // there. Later loads lift to Z 0 over the last path point.
  if (s.FirstPiece) {
    if (s.Send) {
      PathRecord at{kPathMove, m.LastPositionX, m.LastPositionY, 0};
      MachineReadPositionKuhlmann(at, m);
      MachineMove(m, true, at.x, at.y, 0);
    }
    s.FirstPiece = false;
  } else {
    const float x = s.LastX, y = s.LastY, z = s.LastZ;
    RunSendPoint(true, true, x, y, z);
  }
  s.PenState = kRunPenFresh;
  const int count = std::min<int>(
      {job.ToolCount, static_cast<int>(job.Items.size()), static_cast<int>(job.Blocks.size())});
  if (count < 1) {
    MachineJobState = 2;  // no tool table to run from
    return;
  }
  // More tool ends in the file than tools in the job leave the index at the last tool.
  s.ToolIndex = static_cast<std::int16_t>(std::clamp<int>(s.ToolIndex, 1, count));
  const ToolRecord& item = job.Items[s.ToolIndex - 1];
  const JobToolBlock& block = job.Blocks[s.ToolIndex - 1];
  TakeToolValues(item);
  s.Status.ToolSteps = static_cast<std::int16_t>(block.ContourCount);
  s.Status.ToolDepth = block.MaximumDepth;
  s.ContourCounter = 0;
  RunToolChange();
  if (MachineJobState != 0) return;
  const int startPass = s.StartDepthPass;
  s.StartDepthPass = 1;  // only the run's first tool starts at a later pass
  // The depth is preset to the step before the wanted one, so that RunNextDepthPass goes on to it.
  // With steps 2, 4 and 6 a start at pass 3 sets 4, and the next deeper step is 6.
  s.PassDepth = startPass > 1 && startPass <= 5 ? item.PassDepths[startPass - 2] : 0.0f;
  // Must come before RunNextDepthPass, which goes back to this record. For the run's first tool it
  // is the chosen start record, so its deeper passes begin there too.
  s.ToolBlockStart = s.RecordIndex;
  RunNextDepthPass();
  s.Status.ContourCount = static_cast<std::int16_t>(s.ContourCounter);
}

void RunParkMachine() {
  JobRunState& s = RunState;
  const ParMachine& m = M();
  // For types without tool length the park moves are entered in the state and the preview but not
  // sent.
  const bool send = s.Send && MachineUsesToolLength(m.MachineType);
  const float x = s.MachineX, y = s.MachineY;
  // Rises to Z 0 on the spot first, so the way to the park position does not lead through the
  // work.
  RunMoveRaw(send, x, y, 0);
  RunMoveRaw(send, m.ParkX, m.ParkY, 0);
  s.PenState = kRunPenLifted;
}

void RunCutMarks() {
  JobRunState& s = RunState;
  ParMachine& m = M();
  if (m.CutMarkType == 0 || m.StepAndRepeat != 'J') return;
  RunSetTraverseSpeed();
  {
    const float x = s.LastX, y = s.LastY;
    Rapid(x, y, s.SafeZ);
  }
  s.PenState = kRunPenLifted;
  // Types 1 to 3 exist; a higher number ends the run with state 20.
  if (m.CutMarkType > 3) {
    MachineJobState = 20;
    return;
  }
  ToolRecord tool{};
  // The marks use a tool from the general tool table, not one of the job's, with the number held
  // inside the table.
  GetToolRecord(tool, static_cast<std::int16_t>(std::clamp<int>(m.CutMarkTool, 0, kToolCount - 1)));
  TakeToolValues(tool);
  // The marks are cut in one pass at the tool's full depth, so no ratio enters these levels.
  if (m.ZOffsetOn == 'J') {
    s.SafeZ = -m.ZOffset;
    s.ApproachZ = 0;
    s.CutZ = s.CuttingDepth;
  } else {
    s.SafeZ = 0;
    s.ApproachZ = s.FlyHeight;
    s.CutZ = s.FlyHeight + s.CuttingDepth;
  }
  RunToolChange();
  const float x1 = s.ExtentMin[0], x2 = s.ExtentMax[0];
  const float y1 = s.ExtentMin[1], y2 = s.ExtentMax[1];
  // Tested before each mark, so a failure in one keeps the others from being started.
  const auto ok = [] { return MachineJobState == 0; };
  const auto enter = [&](float x, float y) {
    Rapid(x, y, s.SafeZ);
    Rapid(x, y, s.ApproachZ);
    RunSetPlungeSpeed();
    Feed(x, y, s.CutZ);
  };
  const auto leave = [&] {
    RunSetTraverseSpeed();
    const float x = s.LastX, y = s.LastY;
    Rapid(x, y, s.SafeZ);
  };
  // The corners in order round the job, starting at the smallest X and Y; the corner marks derive
  // the direction of their legs from this order.
  const float cx[4] = {x1, x2, x2, x1}, cy[4] = {y1, y1, y2, y2};
  switch (m.CutMarkType) {
    case 1:
      if (!ok()) break;
      enter(x1, y1);
      RunSetFeedSpeed();
      Feed(x2, y1, s.CutZ);
      Feed(x2, y2, s.CutZ);
      Feed(x1, y2, s.CutZ);
      Feed(x1, y1, s.CutZ);
      leave();
      break;
    case 2:
      for (int i = 0; i < 4 && ok(); ++i) {
        // The legs point into the job from each corner.
        const float dx = i == 0 || i == 3 ? kCornerLeg : -kCornerLeg;
        const float dy = i < 2 ? kCornerLeg : -kCornerLeg;
        // Each corner is cut in one stroke: in along X, then out along Y. At the second corner it
        // starts at x2 - 5, goes to x2 and on to y1 + 5.
        enter(cx[i] + dx, cy[i]);
        RunSetFeedSpeed();
        Feed(cx[i], cy[i], s.CutZ);
        Feed(cx[i], cy[i] + dy, s.CutZ);
        leave();
      }
      break;
    // Type 3 plunges once at each corner and lifts again.
    default:
      for (int i = 0; i < 4 && ok(); ++i) {
        enter(cx[i], cy[i]);
        leave();
      }
      break;
  }
}

void RunPreviewSetup() {
  JobRunState& s = RunState;
  if (!s.PreviewOn) return;
  const ParMachine& m = M();
  Preview3DSetup(s.PreviewBox, RunPreview, false, true, 'N', m.PreviewTilt, m.PreviewTurn);
  static constexpr ColorCode kMoveColours[4] = {0, 7, 3, 12};
  const std::uint8_t mode = m.PreviewPositionMode;
  // Modes outside 1 to 3 hide the moves, and the colour table is not read for them.
  RunPreview.drawMoves = mode >= 1 && mode <= 3;
  if (RunPreview.drawMoves) RunPreview.moveColour = kMoveColours[mode];
}

// Mills one copy from RecordIndex on, which must stand at the first record wanted; a finished copy
// leaves it at the end. Placement and work area are settled before the file is opened, so a job
// that does not fit sends nothing.
void StreamJobCopy(bool parkAtEnd, bool firstPiece, float copyOffsetX, float copyOffsetY) {
  JobRunState& s = RunState;
  ParMachine& m = M();
  const MachineJob& job = *s.Job;
  s.ParkAtEnd = parkAtEnd;
  s.FirstPiece = firstPiece;
  s.CopyOffsetX = copyOffsetX;
  s.CopyOffsetY = copyOffsetY;
  s.SpeedState = kRunSpeedNone;
  s.ToolLifeFlag = false;
  s.SpindleSetFlag = false;
  s.ShownToolName.clear();
  const MachineClampDevice& clamp = ActiveClamp(m);
  // Taken afresh for this copy, because tool changes shift the value in the run state.
  s.ClampOriginX = clamp.OriginX;

  const float offset[3] = {clamp.OriginX + copyOffsetX, clamp.OriginY + copyOffsetY, clamp.OriginZ};
  for (int k = 0; k < 3; ++k) {
    s.CopyMin[k] = s.ExtentMin[k] + offset[k];
    s.CopyMax[k] = s.ExtentMax[k] + offset[k];
  }

  if (m.WorkAreaCheck == 'J') {
    // The low byte is kind 4, the high byte the limit hit: 1 to 3 for X, Y, Z below zero, 4 to 6
    // for above the area. A later test replaces an earlier one, so with X too low and Z too high 6
    // is reported.
    std::uint16_t failure = 0;
    if (job.BoundsMin.x + offset[0] < 0) failure = (1 << 8) | 4;
    if (job.BoundsMin.y + offset[1] < 0) failure = (2 << 8) | 4;
    if (job.BoundsMin.z + offset[2] < 0) failure = (3 << 8) | 4;
    if (job.BoundsMax.x + offset[0] > m.WorkAreaX) failure = (4 << 8) | 4;
    if (job.BoundsMax.y + offset[1] > m.WorkAreaY) failure = (5 << 8) | 4;
    if (job.BoundsMax.z + offset[2] > m.WorkAreaZ) failure = (6 << 8) | 4;
    if (failure != 0) {
      MachineJobState = failure;
      return;
    }
  } else {
    MachineJobState = 0;
  }

  // The copy bounds already hold the origin, so the shift moves the job's middle onto it. With
  // origin 100 and an extent of 0 to 40 they are 100 to 140, the shift is 100 - 120 = -20, and the
  // middle at 20 ends at 20 - 20 + 100 = 100.
  s.CentreX = clamp.CentreX == 'J' ? clamp.OriginX - (s.CopyMin[0] + s.CopyMax[0]) / 2 : 0.0f;
  s.CentreY = clamp.CentreY == 'J' ? clamp.OriginY - (s.CopyMin[1] + s.CopyMax[1]) / 2 : 0.0f;

  IoResultPending = 0;
  DatOpen(job.PathFileName, kDatPathOpen, s.FileSlot);
  if (s.FileSlot == 0) {
    MachineJobState = 1;  // a file that cannot be read is a read error
    return;
  }
  // Counted through the open slot: the job is a path file whatever its
  // name ends in.
  const std::int32_t total = DatSlotRecordCount(s.FileSlot);
  DatBuffers(kDatPathOpen, true);
  // The file must stand at the start record before the tool is loaded, as the load takes
  // RecordIndex for the block start.
  DatSeek(s.FileSlot, s.RecordIndex);

  RunLoadTool();
  if (MachineJobState != 0) {
    CloseFile();
    ReleaseAfterFailure(m);
    return;
  }

  while (s.RecordIndex < total && s.RecordIndex < job.EndRecord) {
    std::int32_t got = 0;
    DatRead(s.FileSlot, 1, got);
    // The index was still inside the file, so a missing record is a read failure; the machine is
    // lifted and parked with state 1.
    if (got < 1 || IoResultPending != 0) {
      IoResultPending = 0;
      StopCopy(1, false);
      return;
    }
    const PathRecord r = PathBlockBuffer[0];
    // Counted up before the record is handled: a tool end then remembers the record behind it, and
    // a new depth pass can set the index back without losing a step.
    ++s.RecordIndex;
    HandleRecord(r);

    // Done between two records, so that the moves of one record are not torn apart by a tool
    // change.
    if (s.ToolLifeFlag) ReplaceWornTool();
    // The end of the file and a job's end record both end a pass: a tool
    // object milled alone gets all its depth passes before the copy ends.
    if (s.RecordIndex >= total || s.RecordIndex >= job.EndRecord) RunNextDepthPass();
    if (MachineJobState != 0) {
      CloseFile();
      ReleaseAfterFailure(m);
      return;
    }
    // The window is served on every fourth record and after a tool end, and a stop request is
    // noticed just then; a few more records may go out before it takes effect.
    if (s.ToolStartFlag || s.RecordIndex % 4 == 0) {
      UpdateRunWindow(s.Status, s.ToolStartFlag);
      s.ToolStartFlag = false;
      if (s.Status.StopRequested) {
        StopCopy(5, true);
        return;
      }
    }
  }

  RunSetTraverseSpeed();
  {
    const float x = s.LastX, y = s.LastY;
    Rapid(x, y, s.SafeZ);
  }
  s.PenState = kRunPenLifted;
  // The marks come after the job is cut and before parking and spindle off, since they still need
  // a running tool.
  RunCutMarks();
  if (MachineJobState == 0) {
    if (s.ParkAtEnd) RunParkMachine();
    if (SpindleControlled()) MachineSpindleOff(m);
    CloseFile();
    // A following copy begins with the first tool again, even if this run was started at a later
    // one.
    s.ToolIndex = 1;
  } else {
    MachineRelease(m);
    CloseFile();
  }
}

}  // namespace pelo
