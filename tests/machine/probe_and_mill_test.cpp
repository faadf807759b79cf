// Probe and mill: the split of a path file into tasks and profiles, the
// points and the height curve of a profile, the grid marking, probing
// order and filling, the shared projection rules, the projection file,
// the menu driven by scripted clicks on the headless host, and a whole
// grid task probed against a simulated LANG MCG controller over a tilted
// plane.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "dialogs/selection_list.h"
#include "machine/digitise_settings.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_job.h"
#include "machine/machine_record.h"
#include "machine/mcg_driver.h"
#include "machine/mcg_state.h"
#include "machine/probe_and_mill.h"
#include "machine/probe_grid.h"
#include "machine/probe_profile.h"
#include "machine/projection_file.h"
#include "machine/serial_port.h"
#include "machine/surface_projection.h"
#include "machine/ui/probe_and_mill_menu.h"
#include "machine/ui/probe_and_mill_state.h"
#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/file_notes.h"
#include "platform/input_state.h"
#include "platform/message_area_slots.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "platform/settings_state.h"
#include "relief/relief_header.h"
#include "tests/machine/mcg_pty_line.h"
#include "tests/machine/mcg_simulator.h"
#include "tests/machine/mouse_list_click.h"
#include "tests/machine/quiet_line.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"
#include "vector/sld_header.h"

namespace pelo {
namespace {

using Records = std::vector<PathRecord>;
using test::MessageBoxCapture;

PathRecord R(std::uint8_t type, float x, float y, float z = 0) {
  return PathRecord{type, x, y, z};
}

// One tool block: bounds, the tool records with the change-station code,
// the body and its end.
Records Block(float code, const Records& body, float cutDepth = 0) {
  Records b = {R(kPathBoundsMin, 0, 0), R(kPathBoundsMax, 50, 50), R(kPathTool155, 10, 0, 1),
               R(kPathTool156, 100, cutDepth, 5), R(kPathTool157, 12000, 0, code)};
  b.insert(b.end(), body.begin(), body.end());
  b.push_back(R(kPathBlockEnd, 0, 0));
  return b;
}

Records Join(std::initializer_list<Records> blocks) {
  Records all;
  for (const Records& b : blocks) all.insert(all.end(), b.begin(), b.end());
  return all;
}

void WritePath(const std::string& name, const Records& r) {
  test::writeFileBytes(
      name, std::string(reinterpret_cast<const char*>(r.data()), r.size() * sizeof(PathRecord)));
}

Records ReadPath(const std::string& name, std::size_t skip = 0) {
  const std::string bytes = test::readFileBytes(name);
  if (bytes.size() < skip) return {};
  Records r((bytes.size() - skip) / sizeof(PathRecord));
  std::memcpy(r.data(), bytes.data() + skip, r.size() * sizeof(PathRecord));
  return r;
}

// A program folder with the message texts, a screen and a settings image.
class ProbeAndMillFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.copyFromProgramDir(kMessageTextFileName));
    CloseMessageTextFile();
    ParImageAllocate();
    MessageAreaServices.line = nullptr;
    MessageAreaServices.clear = nullptr;
  }
  void TearDown() override {
    ParImageFree();
    CloseMessageTextFile();
    ErrorState = savedErrorState;
    MachineJobState = savedJobState;
    MessageAreaServices = savedMessageArea;
    WorkArea = savedWorkArea;
  }
  test::TempProgramFolder folder;
  test::HeadlessScreen screen;
  std::int32_t savedErrorState = ErrorState;
  std::uint16_t savedJobState = MachineJobState;
  MessageAreaSlots savedMessageArea = MessageAreaServices;
  PathBounds2D savedWorkArea = WorkArea;
};

using ProbeAndMillSplit = ProbeAndMillFiles;

TEST_F(ProbeAndMillSplit, CodesMakeTasksProfilesAndTheRealStations) {
  const Records task1203 = Block(1203, {R(kPathMove, 1, 1), R(kPathDraw, 5, 1)});
  const Records profile12 =
      Block(9012, {R(kPathMove, 0, 0), R(kPathDraw, 10, 0), R(kPathDraw3D, 20, 0)});
  const Records task507 = Block(507, {R(kPathMove, 2, 2), R(kPathDraw, 3, 3)});
  const Records profile999 = Block(9999, {R(kPathMove, 0, 0), R(kPathDraw, 5, 0)});
  const Records task5 = Block(5, {R(kPathMove, 2, 2), R(kPathDraw, 3, 3)});
  WritePath("VekAR1.TMP", Join({task1203, profile12, task507, profile999, task5}));

  ProbeAndMillTaskTable t;
  ASSERT_TRUE(ProbeAndMillSplitTasks("VekAR1.TMP", "VekAR1.BAK", t));
  ASSERT_EQ(t.TaskCount, 3);
  ASSERT_EQ(t.ProfileCount, 2);
  const auto blockLength = static_cast<std::int32_t>(task1203.size());
  EXPECT_EQ(t.Entries[0].TaskProfile, 12);
  EXPECT_EQ(t.Entries[0].TaskFirst, 0);
  EXPECT_EQ(t.Entries[0].TaskLast, blockLength - 1);
  EXPECT_EQ(t.Entries[1].TaskProfile, 5);
  EXPECT_EQ(t.Entries[1].TaskFirst, blockLength + static_cast<std::int32_t>(profile12.size()));
  EXPECT_EQ(t.Entries[0].ProfileNumber, 12);
  EXPECT_EQ(t.Entries[0].ProfileFirst, 0);
  EXPECT_EQ(t.Entries[0].ProfileEnd, 3);
  EXPECT_EQ(t.Entries[1].ProfileNumber, 999);
  EXPECT_EQ(t.Entries[1].ProfileFirst, 3);
  EXPECT_EQ(t.Entries[1].ProfileEnd, 5);
  ASSERT_EQ(t.ProfileRecords.size(), 5u);
  EXPECT_EQ(t.ProfileRecords[2].type, kPathDraw3D);
  // Its own profile, else the last 999.
  EXPECT_EQ(ProbeTaskProfile(t, 0), 0);
  EXPECT_EQ(ProbeTaskProfile(t, 1), 1);
  EXPECT_EQ(ProbeTaskProfile(t, 2), 1);

  // The copy mills task 1203 with station 3, task 507 with 7; the profile
  // block keeps its code.
  const Records bak = ReadPath("VekAR1.BAK");
  ASSERT_EQ(bak.size(),
            task1203.size() + profile12.size() + task507.size() + profile999.size() + task5.size());
  std::vector<float> stations;
  for (const PathRecord& r : bak)
    if (r.type == kPathTool157) stations.push_back(+r.z);
  EXPECT_EQ(stations, (std::vector<float>{3, 9012, 7, 9999, 5}));

  // Without the profile 999 the tasks without their own go on a grid.
  WritePath("VekAR1.TMP", Join({task1203, profile12, task507}));
  ProbeAndMillTaskTable t2;
  ASSERT_TRUE(ProbeAndMillSplitTasks("VekAR1.TMP", "VekAR1.BAK", t2));
  EXPECT_EQ(ProbeTaskProfile(t2, 0), 0);
  EXPECT_EQ(ProbeTaskProfile(t2, 1), -1);
}

TEST_F(ProbeAndMillSplit, AFullTableTakesNoMoreTasksButCopiesEverything) {
  Records all;
  for (int i = 0; i < 105; ++i) {
    const Records b = Block(1, {R(kPathMove, 1, 1), R(kPathDraw, 2, 1)});
    all.insert(all.end(), b.begin(), b.end());
  }
  WritePath("VekAR1.TMP", all);
  ProbeAndMillTaskTable t;
  ASSERT_TRUE(ProbeAndMillSplitTasks("VekAR1.TMP", "VekAR1.BAK", t));
  EXPECT_EQ(t.TaskCount, kProbeMaxTasks);
  EXPECT_EQ(t.Entries[kProbeMaxTasks - 1].TaskLast,
            static_cast<std::int32_t>(100 * Block(1, {{}, {}}).size() - 1));
  EXPECT_EQ(ReadPath("VekAR1.BAK").size(), all.size());
}

TEST_F(ProbeAndMillSplit, AFileWithoutTasksIsADataError) {
  MessageBoxCapture boxes;
  ParMachine m{};
  MachineRecordDefaults(m);
  for (const Records& file : {Records{}, Block(9012, {R(kPathMove, 0, 0), R(kPathDraw, 10, 0)}),
                              Records{R(kPathMove, 0, 0), R(kPathDraw, 1, 1)}}) {
    WritePath("VekAR1.TMP", file);
    boxes.boxes.clear();
    ErrorState = 0;
    MachineJobState = 0;
    std::string name = "VekAR1.TMP";
    float minHeight = -5;
    ProbeAndProject(name, m, minHeight);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Datenfehler!"});
    EXPECT_EQ(ErrorState, 1);
    EXPECT_EQ(MachineJobState, 1);
    EXPECT_EQ(minHeight, 0);
    EXPECT_EQ(name, "VekAR1.BAK");
  }
}

using ProbeAndMillProfile = ProbeAndMillFiles;

TEST_F(ProbeAndMillProfile, PointsAlongTheLineEveryEqualStep) {
  ProbePointList p;
  // 10.4 mm at 1 mm: ten steps of 1.04 mm, the end point appended for the
  // last step left over.
  ASSERT_TRUE(ProfilePoints({R(kPathMove, 0, 0), R(kPathDraw, 10.4f, 0)}, 0, 2, 1, p));
  ASSERT_EQ(p.Count, 11);
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(p.X[i], 1.04f * i, 1e-4) << i;
  EXPECT_FLOAT_EQ(p.X[10], 10.4f);
  // A line shorter than half the spacing: its start only (one step of the
  // whole length is not more than itself).
  ASSERT_TRUE(ProfilePoints({R(kPathMove, 0, 0), R(kPathDraw, 0.3f, 0)}, 0, 2, 1, p));
  EXPECT_EQ(p.Count, 2);
  // A line in two pieces is reported and used as it stands.
  MessageBoxCapture boxes;
  EXPECT_FALSE(ProfilePoints(
      {R(kPathMove, 0, 0), R(kPathDraw, 2, 0), R(kPathMove, 5, 0), R(kPathDraw, 7, 0)}, 0, 4, 1,
      p));
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Fehler in Polylinie!"});
  // Never more points than the list holds.
  ASSERT_TRUE(ProfilePoints({R(kPathMove, 0, 0), R(kPathDraw, 200, 0)}, 0, 2, 0.01f, p));
  EXPECT_EQ(p.Count, kProbeMaxPoints);
}

TEST_F(ProbeAndMillProfile, CurveHeightsAndTheDepthAroundTheCentre) {
  WorkArea = PathBounds2D{{kPathBoundsMin, 0, 0}, {kPathBoundsMax, 100, 100}};
  ProfileRun run;
  run.step = 2;
  run.boxMinX = run.boxMinY = -1;
  run.boxMaxX = run.boxMaxY = 101;
  // All heights 0 or deeper: m = 0 and the curve is -Z.
  run.points.clear();
  run.points.append(10, 0, 1);
  run.points.append(20, 0, 2);
  run.points.append(30, 0, 3);
  ProfileCurve(run);
  EXPECT_EQ(run.minHeight, 0);
  ASSERT_GE(run.curve.size(), 3u);
  EXPECT_FLOAT_EQ(run.curve.front().x, 10);
  EXPECT_FLOAT_EQ(run.curve.front().y, -1);
  EXPECT_NEAR(run.curve.back().x, 30, 1e-3);
  EXPECT_NEAR(run.curve.back().y, -3, 1e-3);
  EXPECT_NEAR(ProfileHeightAt(run, 0, 20), 2, 0.05);  // 20 mm from the centre
  EXPECT_NEAR(ProfileHeightAt(run, 30, 0), 3, 1e-3);
  EXPECT_EQ(ProfileHeightAt(run, 40, 0), 0);       // beyond the last curve record
  EXPECT_EQ(ProfileHeightAt(run, 10, 101.5f), 0);  // outside the widened work area
  EXPECT_NE(ProfileHeightAt(run, 20, 0), 0);

  // A surface above the first start height: the curve hangs from its top.
  run.points.clear();
  run.points.append(10, 0, -1);
  run.points.append(20, 0, 0);
  run.points.append(30, 0, 1);
  ProfileCurve(run);
  EXPECT_EQ(run.minHeight, -1);
  EXPECT_NEAR(ProfileHeightAt(run, 10, 0), 0, 1e-3);
  EXPECT_NEAR(ProfileHeightAt(run, 30, 0), 2, 1e-3);
}

TEST_F(ProbeAndMillProfile, AProfileTaskProjectsOntoTheCurveWithCode32) {
  // Not a LANG MCG machine: nothing is probed, every height stays 0 and the
  // paths keep their own depth; the operation code becomes 32.
  ParMachine m{};
  MachineRecordDefaults(m);
  m.MachineType = kMachineDinIso;
  WritePath("IN.TMP", Block(1203, {R(kPathMove, 1, 1), R(kPathDraw, 3, 1)}, 0.5f));
  test::writeFileBytes("OUT.TMP", "");
  ProfileRun run;
  run.input = "IN.TMP";
  run.output = "OUT.TMP";
  run.machine = &m;
  run.settings.ResolutionX = 1;
  Records profile = {R(kPathMove, 0, 0), R(kPathDraw, 10, 0)};
  run.records = &profile;
  run.step = 1;
  run.boxMaxX = run.boxMaxY = 100;
  ProbeProfileTask(run, 0, 7, 0, 2);
  const Records out = ReadPath("OUT.TMP");
  ASSERT_FALSE(out.empty());
  int codes = 0;
  for (const PathRecord& r : out) {
    if (r.type == kPathTool155) {
      EXPECT_EQ(+r.x, 32);
      ++codes;
    }
    if (r.type == kPathDraw3D) {
      EXPECT_FLOAT_EQ(r.z, 0.5f);
    }
  }
  EXPECT_EQ(codes, 1);

  // A profile step of 0 refuses the task before anything is probed.
  MessageBoxCapture boxes;
  const std::string before = test::readFileBytes("OUT.TMP");
  run.step = 0;
  ProbeProfileTask(run, 0, 7, 0, 2);
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(test::readFileBytes("OUT.TMP"), before);
}

// The shared projection over a surface given by a function, divided every
// 1 mm.
Records Project(const Records& in, std::function<float(float, float)> depth, int code = 33) {
  SurfaceProjection p;
  p.depthAt = std::move(depth);
  p.parts = [](float dx, float dy) {
    const float l = std::max(std::fabs(dx), std::fabs(dy));
    return l <= 1 ? 1 : static_cast<int>(l) + 1;
  };
  p.operationCode = code;
  Records out;
  ProjectRecords(in, p, out);
  return out;
}

bool Same(const Records& a, const Records& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].type != b[i].type || std::fabs(a[i].x - b[i].x) > 1e-4 ||
        std::fabs(a[i].y - b[i].y) > 1e-4 || std::fabs(a[i].z - b[i].z) > 1e-4)
      return false;
  return true;
}

std::string Show(const Records& r) {
  std::string s;
  for (const PathRecord& x : r)
    s += std::to_string(x.type) + "(" + std::to_string(x.x) + "," + std::to_string(x.y) + "," +
         std::to_string(x.z) + ") ";
  return s;
}

TEST(SurfaceProjection, MovesDrawsAndSubdivisionsFollowTheSurface) {
  // A step in the surface at x = 2: 1 mm deep before it, 2 mm after.
  auto step = [](float x, float) { return x < 2 ? 1.0f : 2.0f; };
  const Records out = Project({R(kPathTool155, 10, 4, 1), R(kPathTool156, 100, 0.5f, 5),
                               R(kPathMove, 0, 0), R(kPathDraw, 4.5f, 0)},
                              step);
  // The first point twice: a move at Z 0 and a draw on the surface plus the
  // cutting depth. The segment in five parts; the points at one height
  // collapse to the last of them before the height changes (x 0.9 is
  // dropped, 3.6 is written before the end).
  const Records expected = {R(kPathTool155, 33, 4, 1),     R(kPathTool156, 100, 0.5f, 5),
                            R(kPathMove, 0, 0, 0),         R(kPathDraw3D, 0, 0, 1.5f),
                            R(kPathDraw3D, 1.8f, 0, 1.5f), R(kPathDraw3D, 2.7f, 0, 2.5f),
                            R(kPathDraw3D, 3.6f, 0, 2.5f), R(kPathDraw3D, 4.5f, 0, 2.5f)};
  EXPECT_TRUE(Same(out, expected)) << Show(out);

  // A 3D draw keeps its own depth, interpolated along the segment; a
  // plunge in place after a move starts at its own depth, and a second one
  // at the same depth adds nothing.
  auto flat = [](float, float) { return 1.0f; };
  const Records out2 = Project({R(kPathMove, 4, 4), R(kPathDraw3D, 4, 4, 0.4f),
                                R(kPathDraw3D, 6, 4, 0.8f), R(kPathDraw3D, 6, 4, 0.8f)},
                               flat);
  const Records expected2 = {R(kPathMove, 4, 4, 0), R(kPathDraw3D, 4, 4, 1.4f),
                             R(kPathDraw3D, 4.6666667f, 4, 1.5333333f),
                             R(kPathDraw3D, 5.3333333f, 4, 1.6666667f), R(kPathDraw3D, 6, 4, 1.8f)};
  EXPECT_TRUE(Same(out2, expected2)) << Show(out2);
}

using ProbeAndMillGrid = ProbeAndMillFiles;

std::set<std::pair<int, int>> Marked(ProbeGrid& g) {
  std::set<std::pair<int, int>> s;
  for (int r = 0; r < g.rows(); ++r)
    for (int c = 0; c < g.columns(); ++c)
      if (g.at(c, r) == 1) s.insert({c, r});
  return s;
}

TEST_F(ProbeAndMillGrid, PathsOnGridLinesMarkOnlyThoseNodes) {
  // The grid starts one step before the paths: x0 = 0, y0 = 0 at g = 1.
  const Records onLines = {R(kPathMove, 1, 1), R(kPathDraw, 1.04f, 3), R(kPathMove, 4, 2.97f),
                           R(kPathDraw, 4, 3)};
  ProbeGrid g;
  bool empty = true;
  ASSERT_TRUE(ProbeGridLayout(onLines, 1, g, empty));
  EXPECT_FALSE(empty);
  EXPECT_EQ(g.columns(), 6);
  EXPECT_EQ(g.rows(), 5);
  EXPECT_FLOAT_EQ(g.x0, 0);
  ProbeGridMark(onLines, g);
  EXPECT_EQ(Marked(g), (std::set<std::pair<int, int>>{{1, 1}, {1, 2}, {1, 3}, {4, 3}}));

  // A point between the lines marks the four nodes around it.
  const Records between = {R(kPathMove, 1, 1), R(kPathDraw, 1, 1), R(kPathMove, 2.5f, 2.5f),
                           R(kPathDraw, 2.5f, 2.5f)};
  ProbeGrid g2;
  ASSERT_TRUE(ProbeGridLayout(between, 1, g2, empty));
  ProbeGridMark(between, g2);
  EXPECT_EQ(Marked(g2), (std::set<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 2}, {2, 3}, {3, 3}}));
}

TEST_F(ProbeAndMillGrid, EmptyTasksBadStepsAndHugeGridsAreRefused) {
  MessageBoxCapture boxes;
  ProbeGrid g;
  bool empty = false;
  EXPECT_FALSE(ProbeGridLayout({R(kPathTool155, 1, 1)}, 1, g, empty));
  EXPECT_TRUE(empty);
  EXPECT_TRUE(boxes.boxes.empty());
  const Records line = {R(kPathMove, 0, 0), R(kPathDraw, 100, 100)};
  for (float step : {0.0f, -1.0f, 0.01f}) {
    boxes.boxes.clear();
    EXPECT_FALSE(ProbeGridLayout(line, step, g, empty)) << step;
    EXPECT_FALSE(empty);
    EXPECT_EQ(boxes.boxes.size(), 1u) << step;
  }
}

TEST_F(ProbeAndMillGrid, MarkedRowsAreProbedSerpentine) {
  ProbeGrid g;
  bool empty = false;
  ASSERT_TRUE(ProbeGridLayout({R(kPathMove, 1, 1), R(kPathDraw, 4, 4)}, 1, g, empty));
  ReliefGridFill(g.grid, -32768);
  g.at(1, 0) = g.at(3, 0) = 1;  // row 1 has none: no flip
  g.at(0, 2) = g.at(2, 2) = 1;
  g.at(1, 3) = 1;
  ProbePointList p;
  ASSERT_TRUE(ProbeGridCollect(g, p));
  std::vector<std::pair<float, float>> order;
  for (int i = 0; i < p.Count; ++i) order.emplace_back(p.X[i], p.Y[i]);
  EXPECT_EQ(order, (std::vector<std::pair<float, float>>{{1, 0}, {3, 0}, {2, 2}, {0, 2}, {1, 3}}));
}

TEST_F(ProbeAndMillGrid, NeighboursTakeProbedHeightsEdgesBeforeDiagonals) {
  ProbeGrid g;
  bool empty = false;
  ASSERT_TRUE(ProbeGridLayout({R(kPathMove, 1, 1), R(kPathDraw, 4, 3)}, 1, g, empty));
  ProbePointList p;
  p.append(1, 1, 1);  // A
  p.append(3, 2, 3);  // B
  ProbeGridFill(g, p);
  const float zs = g.grid.header.zStep;
  const auto a = static_cast<std::int16_t>(std::nearbyint(-1 / zs));
  const auto b = static_cast<std::int16_t>(std::nearbyint(-3 / zs));
  EXPECT_EQ(g.at(1, 1), a);
  EXPECT_EQ(g.at(3, 2), b);
  EXPECT_EQ(g.at(2, 1), a);  // an edge of A, a diagonal of B
  EXPECT_EQ(g.at(2, 2), b);  // a diagonal of A, an edge of B
  EXPECT_EQ(g.at(0, 0), a);  // a diagonal of A only
  EXPECT_EQ(g.at(5, 0), -32768);
  EXPECT_EQ(g.grid.header.rawMin, b);
  EXPECT_EQ(g.grid.header.rawMax, 0);
  // Bilinear between nodes: half-way from A to its right neighbour.
  EXPECT_NEAR(ProbeGridDepthAt(g, 1.5f, 1), 1, 1e-3);
  EXPECT_EQ(ProbeGridDepthAt(g, -1, 1), 0);
}

// A grid with more nodes than one run holds is refused with its message
// before anything moves, and the working relief and the output stay.
TEST_F(ProbeAndMillGrid, TooManyNodesProbeNothingAndLeaveTheRelief) {
  MessageBoxCapture boxes;
  ParDigitise s{};
  s.ResolutionX = 0.01f;
  ParPutRecord(kParDigitiseSection, s);
  ParMachine m{};
  MachineRecordDefaults(m);
  m.MachineType = kMachineDinIso;
  // 150 mm between two rows: 30000 nodes.
  WritePath("IN.TMP", Block(1, {R(kPathMove, 0, 0.005f), R(kPathDraw, 150, 0.005f)}));
  test::writeFileBytes("OUT.TMP", "");
  test::writeFileBytes("RELAR0.TMR", "the relief before");
  ProbeGridTask("IN.TMP", "OUT.TMP", 0, 100, m);
  EXPECT_EQ(ErrorState, 1);
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_TRUE(test::readFileBytes("OUT.TMP").empty());
  EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), "the relief before");
}

using ProjectionFile = ProbeAndMillFiles;

TEST_F(ProjectionFile, HeaderTextOffsetAndReadBack) {
  const std::string h = ProjectionHeader(1.5f, "27.12.2026 14:05:00");
  ASSERT_EQ(h.size(), 104u);
  const std::string text =
      "LANG MCG tasten & fr\xE4sen\r\nProjektion erstellt 27.12.2026 14:05:00\r\n*   1.500";
  EXPECT_EQ(h.substr(0, text.size()), text);
  EXPECT_EQ(h.find_first_not_of(' ', text.size()), std::string::npos);
  EXPECT_FLOAT_EQ(ProjectionHeaderOffset(h), 1.5f);
  EXPECT_FLOAT_EQ(ProjectionHeaderOffset(ProjectionHeader(-2.25f, "x")), -2.25f);
  std::string bad = h;
  bad.replace(bad.find('*') + 1, 8, "  1.5mm ");
  EXPECT_EQ(ProjectionHeaderOffset(bad), 0);
  EXPECT_EQ(ProjectionHeaderOffset(std::string(104, ' ')), 0);
  EXPECT_EQ(ProjectionDisplayText(h),
            "LANG MCG tasten & fr\xE4sen / Projektion erstellt 27.12.2026 14:05:00 / *   1.500");
  EXPECT_EQ(ProjectionDisplayText(h, true).substr(text.size() - 9), "EintOffs=   1.500");
}

TEST_F(ProjectionFile, SavedRecordsLoadSetOffsetAndBecomeADrawing) {
  const Records projected = {R(kPathMove, 1, 2), R(kPathDraw3D, 3, 4, 0.5f)};
  WritePath(kProbeProjectionFileName, projected);
  MachineJob job;
  job.PathFileName = kProbeProjectionFileName;
  job.ScreenPathFileName = "VekAR1.TMP";
  ASSERT_TRUE(ProjectionSave(job, 1.5f, true));
  const std::string bytes = test::readFileBytes(kProjectionFileName);
  ASSERT_EQ(bytes.size(), 104 + 2 * sizeof(PathRecord));
  EXPECT_EQ(bytes.substr(0, 24), "LANG MCG tasten & fr\xE4sen");
  EXPECT_TRUE(Same(ReadPath(kProjectionFileName, 104), projected));
  // Nothing stored without a run or without a projection of its own.
  test::writeFileBytes(kProjectionFileName, bytes);
  job.PathFileName = "VekAR1.TMP";
  EXPECT_TRUE(ProjectionSave(job, 3, true));
  EXPECT_EQ(test::readFileBytes(kProjectionFileName), bytes);

  ASSERT_TRUE(ProjectionSetOffset(-0.5f));
  std::string header;
  ASSERT_TRUE(ProjectionReadHeader(header));
  EXPECT_FLOAT_EQ(ProjectionHeaderOffset(header), -0.5f);
  EXPECT_TRUE(Same(ReadPath(kProjectionFileName, 104), projected));

  MachineJob loaded;
  loaded.PathFileName = "VekAR1.TMP";
  float offset = 0;
  ProjectionLoad(loaded, offset);
  EXPECT_FLOAT_EQ(offset, -0.5f);
  EXPECT_EQ(loaded.ScreenPathFileName, "VekAR1.TMP");
  EXPECT_EQ(loaded.PathFileName, "VekAR1.BAK");
  EXPECT_TRUE(Same(ReadPath("VekAR1.BAK"), projected));

  ASSERT_TRUE(ProjectionWriteDrawing("P.SLD", "Gravur auf Kuppel"));
  const std::string sld = test::readFileBytes("P.SLD");
  ASSERT_EQ(sld.size(), 379 + 2 * sizeof(PathRecord));
  SldHeaderRecord s{};
  std::memcpy(&s, sld.data(), sizeof s);
  EXPECT_EQ(s.Version, 8);
  EXPECT_EQ(FileNoteText(s.Note).substr(0, 17), "Gravur auf Kuppel");
  const std::int32_t end = 379 + 26;
  EXPECT_EQ(+s.VectorsOffset, 379);
  EXPECT_EQ(+s.GuideLinesOffset, end);
  EXPECT_EQ(+s.ToolsOffset, end);
  EXPECT_EQ(+s.FrameOffset, end);
  EXPECT_EQ(+s.PropertiesOffset, end);
  EXPECT_EQ(+s.PropertiesEnd, end);
  for (std::size_t i = 0; i < std::extent_v<decltype(s.ReservedOffsets)>; ++i)
    EXPECT_EQ(+s.ReservedOffsets[i], end);
  EXPECT_TRUE(Same(ReadPath("P.SLD", 379), projected));
}

// A stored projection cut inside a record, or with a point that is no
// number or lies beyond any drawing, is named as damaged: it is neither
// loaded for milling again nor written as a drawing.
TEST_F(ProjectionFile, ADamagedProjectionIsRefusedWithAMessage) {
  const std::string header = ProjectionHeader(1.5f, "x");
  const Records sound = {R(kPathMove, 1, 2), R(kPathDraw3D, 3, 4, 0.5f)};
  const auto bytesOf = [&](const Records& r) {
    return header + std::string(reinterpret_cast<const char*>(r.data()), r.size() * 13);
  };
  const std::string cut = bytesOf(sound).substr(0, 104 + 20);
  const std::string nan = bytesOf({R(kPathMove, 1, 2), R(kPathDraw, NAN, 4)});
  const std::string far = bytesOf({R(kPathDraw3D, 3, 4, -1e34f)});
  const std::string shortHeader = header.substr(0, 50);
  for (const std::string* bytes : {&cut, &nan, &far, &shortHeader}) {
    test::writeFileBytes(kProjectionFileName, *bytes);
    EXPECT_NE(ProjectionDamage(), "");
    MessageBoxCapture boxes;
    MachineJob job;
    job.PathFileName = "VekAR1.TMP";
    float offset = 0;
    ProjectionLoad(job, offset);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{ProjectionDamage()});
    EXPECT_EQ(job.PathFileName, "VekAR1.TMP");
    EXPECT_EQ(offset, 0);
    EXPECT_FALSE(ProjectionWriteDrawing("P.SLD", "x"));
    EXPECT_FALSE(std::filesystem::exists("P.SLD"));
  }
  test::writeFileBytes(kProjectionFileName, bytesOf(sound));
  EXPECT_EQ(ProjectionDamage(), "");
}

// A LANG MCG controller on a pseudo-terminal with steps of 0.01 mm, over a
// plane tilted in X and Y.
constexpr std::uint8_t kPort = 6;

float Plane(float x, float y) {
  return 3 + 0.1f * x + 0.05f * y;
}

class ProbeAndMillRun : public ProbeAndMillFiles {
 protected:
  void SetUp() override {
    ProbeAndMillFiles::SetUp();
    ASSERT_TRUE(sim.ok());
    current = &sim;
    line.open(sim, kPort);
    test::McgPtyRecord(m, kPort);
    m.ActiveClampDevice = 1;
    // The probe's length is taken off again at the clamping device.
    m.ClampDevices[0].OriginZ = 7;
    m.ClampDevices[0].OriginX = 0;
    m.ClampDevices[0].OriginY = 0;
    s.ResolutionX = s.ResolutionY = 1;
    s.MinProbeTravelZ = 1;
    s.MaxProbeTravelZ = 3;
    s.ProbeLength = 7;
    ParPutRecord(kParDigitiseSection, s);
    sim.setSurfaceDepth([](std::int32_t x, std::int32_t y) {
      return static_cast<std::int32_t>(std::lround(Plane(x / 100.0f, y / 100.0f) * 100));
    });
    MouseX = 300;
    MouseY = 300;
    job.PathFileName = job.ScreenPathFileName = "VekAR1.TMP";
    // A grid task: a line between two rows of nodes and one on a column.
    WritePath("VekAR1.TMP", Block(1,
                                  {R(kPathMove, 10.5f, 10.5f), R(kPathDraw, 14.5f, 10.5f),
                                   R(kPathDraw, 14.5f, 12.5f)},
                                  0.2f));
  }
  void TearDown() override {
    line.close();
    SerialStatus = savedSerialStatus;
    MouseX = savedMouse.first;
    MouseY = savedMouse.second;
    ProbeAndMillServices = savedServices;
    ProbeAndMillFiles::TearDown();
  }
  void clickEntry(int n) { test::ClickMouseListEntry(script, listMouse, n, BuildProbeAndMillList); }
  void leave() { script.keys({kEsc}); }
  // Every 3D draw of the projection lies on the plane plus the cut depth.
  void expectOnThePlane(const Records& out) {
    int draws = 0;
    for (const PathRecord& r : out)
      if (r.type == kPathDraw3D) {
        ++draws;
        EXPECT_NEAR(r.z, Plane(r.x, r.y) + 0.2f, 0.02) << r.x << " " << r.y;
      }
    EXPECT_GE(draws, 7);
  }

  // Probes and projects the task file with the probe in station 99, 7 mm
  // long; the run ends with the projected file at a lowest height of 0.
  void probeAndProject() {
    std::string name = "VekAR1.TMP";
    float minHeight = 1;
    m.CurrentTool = 99;
    m.Stations[98].ToolLength = 7;
    ProbeAndProject(name, m, minHeight);
    EXPECT_EQ(MachineJobState, 0);
    EXPECT_EQ(name, kProbeProjectionFileName);
    EXPECT_EQ(minHeight, 0);
  }

  static inline test::McgSimulator* current = nullptr;
  test::InputScript script{screen};
  test::McgSimulator sim;
  ScopedEscAbortCheck esc{[] { return current->takeEsc(); }};
  ParMachine m{};
  ParDigitise s{};
  MachineJob job;
  test::MouseAt listMouse{300, 300};
  test::McgPtyLine line;
  std::int16_t savedSerialStatus = SerialStatus;
  std::pair<std::int16_t, std::int16_t> savedMouse{MouseX, MouseY};
  ProbeAndMillSlots savedServices = ProbeAndMillServices;
};

TEST_F(ProbeAndMillRun, AGridTaskOverATiltedPlaneIsProjectedOntoIt) {
  MessageBoxCapture boxes;
  probeAndProject();
  ASSERT_FALSE(boxes.texts().empty());
  EXPECT_EQ(boxes.texts()[0].rfind("Bitte Taster einsetzen\r\n", 0), 0u);
  const Records out = ReadPath(kProbeProjectionFileName);
  expectOnThePlane(out);
  ASSERT_GE(out.size(), 8u);
  // The first point after the move: a move at Z 0, then the surface.
  std::size_t move = 0;
  while (move < out.size() && out[move].type != kPathMove) ++move;
  ASSERT_LT(move + 1, out.size());
  EXPECT_EQ(+out[move].z, 0);
  EXPECT_FLOAT_EQ(out[move + 1].x, 10.5f);
  for (const PathRecord& r : out) {
    if (r.type == kPathTool155) {
      EXPECT_EQ(+r.x, 33);
    }
  }

  // The grid is the working relief, its last row first: the top row holds
  // the deepest surface of the probed nodes.
  ReliefHeader h{};
  const std::string relief = test::readFileBytes("RELAR0.TMR");
  ASSERT_GE(relief.size(), sizeof h);
  std::memcpy(&h, relief.data(), sizeof h);
  EXPECT_EQ(h.name.str(), kProbeGridName);
  ASSERT_EQ(relief.size(), sizeof h + 2u * h.rows * h.columns);
  auto cell = [&](int fileRow, int column) {
    std::int16_t v;
    std::memcpy(&v, relief.data() + sizeof h + 2 * (fileRow * h.columns + column), 2);
    return v;
  };
  // Node column 5 (x 14.5) at y 12.5 is grid row 3, file row rows - 4.
  const int column = 5, row = 3;
  EXPECT_NEAR(-cell(h.rows - 1 - row, column) * h.zStep, Plane(14.5f, 12.5f), 0.02);
  // At the end the probe stands at Z 0 over the last point.
  test::SettleLine(sim);
  EXPECT_EQ(sim.track().back(), (test::McgSimulator::Position{1450, 1250, 0}));
}

// A line that hangs up in the middle of the grid's probing ends the task
// with the working relief as it was.
TEST_F(ProbeAndMillRun, AGridRunCutOffByTheLineLeavesTheRelief) {
  MessageBoxCapture boxes;
  test::writeFileBytes("RELAR0.TMR", "the relief before");
  sim.pump().closeFrom(100);
  std::string name = "VekAR1.TMP";
  float minHeight = 1;
  m.CurrentTool = 99;
  m.Stations[98].ToolLength = 7;
  ProbeAndProject(name, m, minHeight);
  EXPECT_TRUE(sim.pump().closed()) << sim.pump().handled() << " " << sim.pump().written();
  EXPECT_NE(MachineJobState, 0);
  EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), "the relief before");
  MachineJobState = 0;
}

// A grid whose nodes lie beyond the machine's X (the clamping device
// placed at its end) is refused before the probe moves to it.
TEST_F(ProbeAndMillRun, AGridPastTheTravelIsRefusedAndLeavesTheRelief) {
  MessageBoxCapture boxes;
  test::writeFileBytes("RELAR0.TMR", "the relief before");
  m.ClampDevices[0].OriginX = 470;
  sim.setLimits({0, 0, 0}, {48000, 30000, 5000});
  std::string name = "VekAR1.TMP";
  float minHeight = 1;
  m.CurrentTool = 99;
  m.Stations[98].ToolLength = 7;
  ProbeAndProject(name, m, minHeight);
  EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), "the relief before");
  ASSERT_FALSE(boxes.texts().empty());
  EXPECT_EQ(boxes.texts().back().rfind(GetMessageText(836, 39), 0), 0u);
  test::SettleLine(sim);
  EXPECT_TRUE(sim.measuringStarts().empty());
  EXPECT_EQ(sim.movesBeyondLimits(), 0);
  MachineJobState = 0;
}

TEST_F(ProbeAndMillRun, AProfileTaskLowersItsPathsOntoTheProbedCurve) {
  // A cone about the origin: 3 mm deep at the centre, 0.1 mm deeper per mm
  // outwards. The profile runs from the centre along X; the task is a line
  // whose points lie 5 to 10 mm from the centre.
  sim.setSurfaceDepth([](std::int32_t x, std::int32_t y) {
    const float r = std::hypot(x / 100.0f, y / 100.0f);
    return static_cast<std::int32_t>(std::lround((3 + 0.1f * r) * 100));
  });
  WorkArea = PathBounds2D{{kPathBoundsMin, -50, -50}, {kPathBoundsMax, 50, 50}};
  std::uint8_t view[25] = {};
  const float resolution = 1;
  std::memcpy(view + 17, &resolution, 4);
  std::memcpy(view + 21, &resolution, 4);
  ParPut(5, view, sizeof view);
  WritePath("VekAR1.TMP", Join({Block(1203, {R(kPathMove, 3, 4), R(kPathDraw, 6, 8)}, 0.2f),
                                Block(9012, {R(kPathMove, 0, 0), R(kPathDraw, 10, 0)})}));
  MessageBoxCapture boxes;
  probeAndProject();
  test::SettleLine(sim);
  EXPECT_EQ(sim.measuringMovesEnded(), 11);  // every mm of the profile
  const Records out = ReadPath(kProbeProjectionFileName);
  int draws = 0;
  for (const PathRecord& r : out) {
    if (r.type == kPathDraw3D) {
      ++draws;
      EXPECT_NEAR(r.z, 3 + 0.1f * std::hypot(r.x, r.y) + 0.2f, 0.02) << r.x << " " << r.y;
    }
    if (r.type == kPathTool155) {
      EXPECT_EQ(+r.x, 32);
    }
    if (r.type == kPathTool157) {
      EXPECT_EQ(+r.z, 3);  // the task's real station
    }
  }
  EXPECT_GE(draws, 6);  // 5 mm divided every 1 mm, and the start
}

// The run's stand-in: what the menu hands over.
struct RunCall {
  std::string file;
  int mode = 0;
  float originZ = 0;
  std::uint16_t tool = 0;
};
std::vector<RunCall>* Runs = nullptr;
void RecordRun(ParMachine& machine, MachineJob& job, int mode) {
  Runs->push_back({job.PathFileName, mode, machine.ClampDevices[0].OriginZ, machine.CurrentTool});
}

TEST_F(ProbeAndMillRun, MenuProbesMillsTheProjectionAndStoresIt) {
  std::vector<RunCall> runs;
  Runs = &runs;
  ProbeAndMillServices.runJob = RecordRun;
  // A stored projection with an offset: entry 4 starts from 0 all the same.
  WritePath(kProbeProjectionFileName, {R(kPathMove, 0, 0)});
  job.PathFileName = kProbeProjectionFileName;
  ASSERT_TRUE(ProjectionSave(job, 2.5f, true));
  job.PathFileName = "VekAR1.TMP";
  MessageBoxCapture boxes;
  clickEntry(4);
  leave();
  ProbeAndMillMenu(m, job);
  EXPECT_EQ(script.overruns, 0);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].file, kProbeProjectionFileName);
  EXPECT_EQ(runs[0].mode, 1);
  EXPECT_FLOAT_EQ(runs[0].originZ, 7);  // minimum height 0, offset 0
  EXPECT_EQ(runs[0].tool, 99);
  EXPECT_EQ(+m.Stations[98].ToolLength, 7);
  EXPECT_EQ(job.PathFileName, "VekAR1.TMP");
  EXPECT_FLOAT_EQ(m.ClampDevices[0].OriginZ, 7);
  std::string header;
  ASSERT_TRUE(ProjectionReadHeader(header));
  EXPECT_EQ(ProjectionHeaderOffset(header), 0);
  const Records stored = ReadPath(kProjectionFileName, 104);
  expectOnThePlane(stored);
  EXPECT_TRUE(Same(stored, ReadPath(kProbeProjectionFileName)));

  // "Fräswiederholung" mills the stored projection again (its .BAK copy)
  // without probing: no tool change.
  boxes.answers = {true, false};
  test::SettleLine(sim);
  const int measured = sim.measuringMovesEnded();
  clickEntry(5);
  leave();
  ProbeAndMillMenu(m, job);
  EXPECT_EQ(script.overruns, 0);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].file, "VekAR1.BAK");
  EXPECT_EQ(runs[1].mode, 1);
  EXPECT_EQ(job.PathFileName, "VekAR1.TMP");
  test::SettleLine(sim);
  EXPECT_EQ(sim.measuringMovesEnded(), measured);
}

TEST_F(ProbeAndMillRun, MenuRefusalsAndAFailedRunLeaveThePathFile) {
  std::vector<RunCall> runs;
  Runs = &runs;
  ProbeAndMillServices.runJob = RecordRun;
  MessageBoxCapture boxes;
  // Another machine type.
  m.MachineType = kMachineDinIso;
  ProbeAndMillMenu(m, job);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Ausgabe nur mit LANG-MCG m\xF6glich!"});
  m.MachineType = kMachineLangMcg;

  // No projection stored: the repeat says so.
  boxes.boxes.clear();
  clickEntry(5);
  leave();
  ProbeAndMillMenu(m, job);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Keine Projektionsdaten vorhanden!"});

  // No probe length.
  s.ProbeLength = 0;
  ParPutRecord(kParDigitiseSection, s);
  boxes.boxes.clear();
  clickEntry(6);
  leave();
  ProbeAndMillMenu(m, job);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(boxes.texts()[0], "Bitte zuerst Tasterl\xE4nge eingeben!");
  s.ProbeLength = 7;
  ParPutRecord(kParDigitiseSection, s);

  // An interface error while probing (a travel deeper than the machine
  // reaches): nothing is milled, the path file is the job's own again.
  std::string header;
  sim.scriptMeasureCount(65535);
  boxes.boxes.clear();
  clickEntry(6);
  leave();
  ProbeAndMillMenu(m, job);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(job.PathFileName, "VekAR1.TMP");
  EXPECT_EQ(job.ScreenPathFileName, "VekAR1.TMP");
  EXPECT_EQ(MachineJobState, 0);
  EXPECT_FLOAT_EQ(m.ClampDevices[0].OriginZ, 7);
  // The failed probing is not kept as a projection to mill again.
  EXPECT_FALSE(ProjectionReadHeader(header));
}

}  // namespace
}  // namespace pelo
