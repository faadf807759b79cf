/*
 * Turns a job's path file into one whose paths follow a measured surface. ProbeAndProject has the
 * split read the file once, filling a table of record ranges while it writes a copy, and then runs
 * the tasks from that copy; both files hold the same number of records, so the ranges fit either.
 * Each task goes to the profile or the grid code, which come back here for the measuring and for
 * their records. MachineJobState carries a stop from one step to the next, ErrorState the file and
 * grid errors.
 */
#include "machine/probe_and_mill.h"

#include <algorithm>
#include <cmath>

#include "machine/digitise_scan.h"
#include "machine/job_state_report.h"
#include "machine/machine_coords.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/mcg_driver.h"
#include "machine/probe_grid.h"
#include "machine/probe_profile.h"
#include "machine/surface_probe.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/message_area_slots.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/path_file_writer.h"
#include "platform/progress_bar.h"
#include "platform/settings_image.h"
#include "platform/settings_state.h"
#include "platform/world_view.h"
#include "vector/drawing_view.h"

namespace pelo {

namespace {

// Records per read while splitting; a read that returns fewer ends the loop.
constexpr std::int32_t kSplitBlock = 5000;
constexpr ColorCode kMessageBack = kColorWhite, kMessageText = 12, kMarkerColour = 12;
constexpr int kPointMarker = 6;

// What the split is inside of. It outlives a read, so a block may begin in one read and end in a
// later one.
enum class BlockKind { kNone, kTask, kProfile };

void ShowPoint(float x, float y, float z) {
  TextCellWrite(1, 1,
                "X=" + RealToStr(0, 3, x) + " Y=" + RealToStr(0, 3, y) + " Z=" + RealToStr(0, 3, z),
                kMessageBack, kMessageText);
  SetColor(kMarkerColour);
  DrawMarker(kPointMarker, x, y);
}

// The converted z is dropped, because the move is made at machine height 0 whatever the workpiece
// height.
void RapidAbove(const ParMachine& m, float x, float y) {
  float z = 0;
  WorkpieceToMachineCoords(m, x, y, z);
  MachineRapidTo(m, x, y, 0);
  ShowPoint(x, y, 0);
}

}  // namespace

// The vectors keep their full length, as points are stored by index and not pushed. Z must be 0
// again because a profile task without measuring uses it as it stands.
void ProbePointList::clear() {
  Count = 0;
  std::fill(X.begin(), X.end(), 0.0f);
  std::fill(Y.begin(), Y.end(), 0.0f);
  std::fill(Z.begin(), Z.end(), 0.0f);
}

std::vector<PathRecord> ReadPathRange(const std::string& name, std::int32_t first,
                                      std::int32_t last) {
  std::vector<PathRecord> out;
  if (first < 0 || last < first) return out;
  // File errors are reported through ErrorState, so it is cleared to test this file alone and put
  // back at the end. A failed open gives an empty result.
  const std::int32_t before = ErrorState;
  ErrorState = 0;
  FileRec f;
  FileAssign(f, name);
  FileReset(f, sizeof(PathRecord));
  if (ErrorState == 0 && f.isOpen()) {
    const std::int64_t size = SysFileSize(f);
    // The end is exclusive and 64 bits wide, so last + 1 cannot overflow. With 100 records in the
    // file and a range of 90..120, end is 100 and 10 records are read.
    const std::int64_t end = std::min<std::int64_t>(size, std::int64_t{last} + 1);
    if (first < end) {
      out.resize(static_cast<std::size_t>(end - first));
      SysSeek(f, first);
      std::int32_t got = 0;
      FileBlockReadL(f, out.data(), static_cast<std::int32_t>(out.size()), got);
      out.resize(static_cast<std::size_t>(std::max(got, 0)));
    }
    FileClose(f);
  }
  ErrorState = before;
  return out;
}

bool ProbeAndMillSplitTasks(const std::string& pathName, const std::string& bakName,
                            ProbeAndMillTaskTable& t) {
  const std::int32_t before = ErrorState;
  ErrorState = 0;
  FileRec in;
  FileAssign(in, pathName);
  FileReset(in, sizeof(PathRecord));
  const bool opened = ErrorState == 0 && in.isOpen();
  ErrorState = before;
  if (!opened) return false;
  PathFileWriter bak(bakName, kSplitBlock);
  std::vector<PathRecord> block(kSplitBlock);
  std::int32_t index = 0, blockStart = 0;
  BlockKind kind = BlockKind::kNone;
  for (;;) {
    std::int32_t got = 0;
    FileBlockReadL(in, block.data(), kSplitBlock, got);
    for (std::int32_t i = 0; i < got; ++i, ++index) {
      PathRecord& r = block[static_cast<std::size_t>(i)];
      // The bounds record comes before the tool record, so its index is kept until the tool code
      // shows whether a task begins there.
      if (r.type == kPathBoundsMin) blockStart = index;
      if (r.type == kPathTool157) {
        const double code = std::nearbyint(static_cast<double>(r.z));
        // A new tool record drops a block that has not reached its end record: its entry was not
        // counted yet, and the next one of its kind overwrites it.
        kind = BlockKind::kNone;
        // 9012 is profile 12, and 1234 is a task on profile 12 milled with station 34. The upper
        // limit keeps the profile number within 16 bits. With a full table or a negative code the
        // block is copied but not entered.
        if (code >= kProfileCodeBase) {
          if (t.ProfileCount < kProbeMaxTasks && code < kProfileCodeBase + 32768.0) {
            ProbeAndMillTask& e = t.Entries[static_cast<std::size_t>(t.ProfileCount)];
            e.ProfileNumber = static_cast<std::int16_t>(code - kProfileCodeBase);
            e.ProfileFirst = e.ProfileEnd = static_cast<std::uint16_t>(t.ProfileRecords.size());
            kind = BlockKind::kProfile;
          }
        } else if (t.TaskCount < kProbeMaxTasks && code >= 0) {
          const auto c = static_cast<std::int32_t>(code);
          ProbeAndMillTask& e = t.Entries[static_cast<std::size_t>(t.TaskCount)];
          e.TaskProfile = static_cast<std::int16_t>(c / 100);
          e.TaskFirst = blockStart;
          // Changed in the read buffer, so the copy gets 34 where the file had 1234. Profile codes
          // are copied unchanged.
          r.z = static_cast<float>(c % 100);
          kind = BlockKind::kTask;
        }
        continue;
      }
      if (kind == BlockKind::kProfile) {
        // ProfileCount is the index of the open entry and rises only at the end record, so a
        // half-read profile is never counted.
        ProbeAndMillTask& e = t.Entries[static_cast<std::size_t>(t.ProfileCount)];
        if (r.type == kPathBlockEnd) {
          e.ProfileEnd = static_cast<std::uint16_t>(t.ProfileRecords.size());
          ++t.ProfileCount;
          kind = BlockKind::kNone;
        } else if ((r.type == kPathDraw || r.type == kPathMove || r.type == kPathDraw3D) &&
                   t.ProfileRecords.size() < kProbeMaxProfileRecords) {
          t.ProfileRecords.push_back(r);
        }
      } else if (kind == BlockKind::kTask && r.type == kPathBlockEnd) {
        t.Entries[static_cast<std::size_t>(t.TaskCount)].TaskLast = index;
        ++t.TaskCount;
        kind = BlockKind::kNone;
      }
    }
    // Written only after the scan, because the scan changes the z of task tool records in place.
    for (std::int32_t i = 0; i < got; ++i) bak.put(block[static_cast<std::size_t>(i)]);
    if (got < kSplitBlock) break;
  }
  FileClose(in);
  bak.close();
  return bak.ok;
}

// Of two profiles with the wanted number the earlier one is used.
int ProbeTaskProfile(const ProbeAndMillTaskTable& t, int task) {
  const std::int16_t wanted = t.Entries[static_cast<std::size_t>(task)].TaskProfile;
  for (int i = 0; i < t.ProfileCount; ++i)
    if (t.Entries[static_cast<std::size_t>(i)].ProfileNumber == wanted) return i;
  int fallback = -1;
  for (int i = 0; i < t.ProfileCount; ++i)
    if (t.Entries[static_cast<std::size_t>(i)].ProfileNumber == kDefaultProfile) fallback = i;
  return fallback;
}

void ProbePointListRun(const ParMachine& m, ParDigitise& s, ProbePointList& points) {
  MessageAreaClear();
  if (points.Count < 1) return;
  // Every point lies in the machine's travel, or nothing moves; the state
  // is reported when the job ends.
  for (int i = 0; i < points.Count; ++i) {
    float x = points.X[i], y = points.Y[i], z = 0;
    WorkpieceToMachineCoords(m, x, y, z);
    if (const std::uint16_t outside = MachinePointOutsideWorkArea(m, x, y, std::max(z, 0.0f))) {
      MachineJobState = outside;
      return;
    }
  }
  // z0 is workpiece Z 0 in machine coordinates, the zero of every depth stored below.
  float x0 = points.X[0], y0 = points.Y[0], z0 = 0;
  WorkpieceToMachineCoords(m, x0, y0, z0);
  RapidAbove(m, points.X[0], points.Y[0]);
  SurfaceProbe probe = SurfaceProbeStart(x0, y0, 0, z0);
  for (int i = 0; i < points.Count && MachineJobState == 0; ++i) {
    float x = points.X[i], y = points.Y[i], z = 0;
    WorkpieceToMachineCoords(m, x, y, z);
    // Example for the depth below: with z0 20, start 18 and contact 25 it is 7 + 18 - 20 = 5.
    // After a stop the travel counts as -1, which gives -3, and the loop ends.
    float start = 0;
    const float contact = SurfaceProbeMeasure(m, s, probe, x, y, start);
    // Heights count from the first start height (workpiece Z 0), as the
    // travel from each start plus that start's height above it.
    const float v = (MachineJobState == 0 ? contact - start : -1.0f) + start - z0;
    ShowPoint(points.X[i], points.Y[i], v);
    points.Z[i] = v;
    // The unary plus passes a copy of the field, since std::min takes its arguments by reference.
    s.ZLow = std::min(+s.ZLow, v);
    s.ZHigh = std::max(+s.ZHigh, v);
  }
  RapidAbove(m, points.X[points.Count - 1], points.Y[points.Count - 1]);
}

void ProbeAndMillRunTasks(const std::string& input, ProbeAndMillTaskTable& t, ParMachine& m,
                          float& minHeight) {
  CreateEmptyFile(kProbeProjectionFileName);
  ProfileRun run;
  run.input = input;
  run.output = kProbeProjectionFileName;
  run.machine = &m;
  run.settings = ParGetRecord<ParDigitise>(kParDigitiseSection);
  // Takes the profile centre from run.settings, so the settings have to be loaded before it.
  ProfileMargins(run);
  run.records = &t.ProfileRecords;

  MachineJobState = 0;
  const bool mcg = MachineIsMcg(m);
  if (mcg) {
    MachineStartIfMcg(m);
    if (MachineJobState != 0) return;
    // The pause runs on a copy, so the caller's record keeps its own LangOutputsAtPause.
    ParMachine quiet = m;
    quiet.LangOutputsAtPause = 'N';
    McgPause(quiet);
    if (MachineJobState != 0) {
      MachineEndAndReport(m);
      return;
    }
  }
  ShowMessageBox("Bitte Taster einsetzen\r\n" + GetMessageText(823, -39));

  // Holds the state after the latest task. It is put back after MachineEndAndReport, so that the
  // caller sees how the probing ended.
  std::uint16_t remembered = 0;
  for (int i = 0; i < t.TaskCount; ++i) {
    const ProbeAndMillTask& task = t.Entries[static_cast<std::size_t>(i)];
    const int profile = ProbeTaskProfile(t, i);
    if (profile >= 0) {
      const ProbeAndMillTask& p = t.Entries[static_cast<std::size_t>(profile)];
      ProbeProfileTask(run, task.TaskFirst, task.TaskLast, p.ProfileFirst, p.ProfileEnd);
      if (MachineJobState == 0 && run.points.Count > 0)
        MachineStoreLastXY(m, run.points.X[run.points.Count - 1],
                           run.points.Y[run.points.Count - 1]);
    } else {
      ProbeGridTask(input, kProbeProjectionFileName, task.TaskFirst, task.TaskLast, m);
    }
    remembered = MachineJobState;
  }
  minHeight = run.minHeight;
  if (mcg) {
    MachineEndAndReport(m);
    MachineJobState = remembered;
  }
}

void ProbeAndProject(std::string& pathName, ParMachine& m, float& minHeight) {
  minHeight = 0;
  RedrawView(pathName, WorkArea, 1);
  ProbeAndMillTaskTable table;
  table.ProfileRecords.reserve(kProbeMaxProfileRecords);
  const std::string bak = BakFileName(pathName);
  std::string working = bak;
  if (!ProbeAndMillSplitTasks(pathName, bak, table) || table.TaskCount == 0) {
    ShowErrorBox("Datenfehler!");
    ErrorState = 1;
    MachineJobState = 1;
  } else {
    ProbeAndMillRunTasks(bak, table, m, minHeight);
    working = kProbeProjectionFileName;
  }
  pathName = working;
}

}  // namespace pelo
