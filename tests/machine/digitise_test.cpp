// Grid digitising: the grid arithmetic, the scan against a simulated LANG MCG
// controller on a pseudo-terminal over a workpiece of known depths, the
// relief built from the point file, and the menu with its form and corner
// teaching driven by scripted clicks and keys on the headless host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/selection_list.h"
#include "machine/digitise_relief.h"
#include "machine/digitise_scan.h"
#include "machine/digitise_settings.h"
#include "machine/jog_state.h"
#include "machine/machine_coords.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/mcg_driver.h"
#include "machine/mcg_state.h"
#include "machine/serial_port.h"
#include "machine/surface_probe.h"
#include "machine/ui/digitise_menu.h"
#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/input_state.h"
#include "platform/message_area_slots.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "relief/relief_header.h"
#include "relief/relief_io.h"
#include "tests/machine/mcg_pty_line.h"
#include "tests/machine/mcg_simulator.h"
#include "tests/machine/mcg_workpiece.h"
#include "tests/machine/mouse_list_click.h"
#include "tests/machine/quiet_line.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

constexpr std::uint8_t kPort = 6;
using Position = test::McgSimulator::Position;
using Rows = std::vector<std::vector<std::int16_t>>;
using test::MessageBoxCapture;

TEST(DigitiseGrid, CountsStartsAndSteps) {
  struct Case {
    float a, b, resolution;
    float start;
    std::int64_t count;
  };
  const Case cases[] = {
      {5, 15, 3, 5, 4},    // points at 5, 8, 11 and 14
      {15, 5, 3, 5, 4},    // the same grid from the other side
      {0, 9, 3, 0, 3},     // a range that divides: its far end is not probed
      {-2, -2, 1, -2, 0},  // no range, no points
      {0, 10, 0, 0, 0},    // no resolution, no points
      {0, 10, -1, 0, 0},  {0, 1e9f, 0.01f, 0, INT64_MAX},  // beyond any relief: refused by the scan
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b) + " " +
                 std::to_string(c.resolution));
    const DigitiseAxis axis = DigitiseGridAxis(c.a, c.b, c.resolution);
    EXPECT_EQ(axis.start, c.start);
    if (c.count == INT64_MAX)
      EXPECT_GT(axis.count, kDigitiseMaxPoints);
    else
      EXPECT_EQ(axis.count, c.count);
  }
}

TEST(DigitiseGrid, TheStartHeightFollowsTheSurfaceWithinTheMachine) {
  ParDigitise p{};
  p.MinProbeTravelZ = 1;
  p.MaxProbeTravelZ = 3;
  struct Case {
    float s, travel, next;
  };
  const Case cases[] = {
      {10, 2, 10},  // within the band: unchanged
      {10, 1, 10},        {10, 3, 10},
      {10, 0.25f, 9.25f},  // too short a travel: start higher by the shortfall
      {10, 5.5f, 12.5f},   // too long: deeper by the excess
      {0.5f, 0, 0},        // never above Z 0
      {49, 9, 50},         // never below the work area (50)
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(DigitiseNextStart(c.s, c.travel, p, 50), c.next) << c.s << " " << c.travel;
}

TEST(MachineCoords, AxisAssignmentsClampOriginAndToolLength) {
  ParMachine m{};
  MachineRecordDefaults(m);
  m.AxisX = 'x';
  m.AxisY = 'Y';
  m.AxisZ = 'z';
  m.ActiveClampDevice = 2;
  m.ClampDevices[1].OriginX = 100;
  m.ClampDevices[1].OriginY = 50;
  m.ClampDevices[1].OriginZ = 20;
  m.CurrentTool = 3;
  m.Stations[2].ToolLength = 4;
  float x = 1, y = 2, z = 3;
  WorkpieceToMachineCoords(m, x, y, z);
  EXPECT_FLOAT_EQ(x, 99);
  EXPECT_FLOAT_EQ(y, 52);
  EXPECT_FLOAT_EQ(z, 13);  // -3 + 20 - 4
  // Machine X taking Y, and a letter that is no axis leaving Z alone.
  m.AxisX = 'Y';
  m.AxisZ = 'A';
  m.CurrentTool = 0;  // no tool, no length
  x = 1, y = 2, z = 3;
  WorkpieceToMachineCoords(m, x, y, z);
  EXPECT_FLOAT_EQ(x, 102);
  EXPECT_FLOAT_EQ(z, 23);
  MachineStoreLastXY(m, 1, 2);
  EXPECT_FLOAT_EQ(m.LastPositionX, 102);
  EXPECT_FLOAT_EQ(m.LastPositionY, 52);
}

// A LANG MCG controller on a pseudo-terminal with steps of 0.01 mm, over a
// workpiece whose depth (machine Z, growing downwards) is given per grid
// point; the settings image holds the machine record and the digitising
// settings.
class DigitiseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.ok());
    ASSERT_TRUE(folder.copyFromProgramDir(kMessageTextFileName));
    CloseMessageTextFile();
    current = &sim;
    line.open(sim, kPort);
    test::McgPtyRecord(m, kPort);
    MessageAreaServices.line = [](int line, const std::string& text, std::int16_t, std::int16_t) {
      Shown.emplace_back(line, text);
    };
    MessageAreaServices.clear = nullptr;
    Shown.clear();
    ParImageAllocate();
    s.AreaLeftX = 10;
    s.AreaBottomY = 20;
    s.AreaRightX = 15;
    s.AreaTopY = 25;
    s.ZLow = 2;
    s.ZHigh = 3;
    s.ResolutionX = s.ResolutionY = 2;
    s.MinProbeTravelZ = 1;
    s.MaxProbeTravelZ = 3;
    s.ProbeLength = 7;  // not digitising's: kept as it is
    MouseX = 300;
    MouseY = 300;
  }
  void TearDown() override {
    line.close();
    ParImageFree();
    MachineJobState = savedJobState;
    SerialStatus = savedSerialStatus;
    ErrorState = savedErrorState;
    MessageAreaServices = savedMessageArea;
    JogWindowPanel = savedJogPanel;
    MouseX = savedMouse.first;
    MouseY = savedMouse.second;
    CloseMessageTextFile();
  }
  // Depths in mm at the points (x, y) in mm; anywhere else the probe finds
  // nothing within the machine.
  void surface(std::map<std::pair<int, int>, float> depths) {
    sim.setSurfaceDepth([depths = std::move(depths)](std::int32_t x, std::int32_t y) {
      auto it = depths.find({x, y});
      return it == depths.end() ? 99999 : static_cast<std::int32_t>(it->second * 100 + 0.5f);
    });
  }
  // The 3 x 3 grid of the settings (X 10, 12, 14; Y 20, 22, 24), probed
  // from a start height of 2 mm: along the first row the travel grows past
  // the maximum, so the start height goes down 1 mm before the second row.
  void knownSurface() {
    surface({{{1000, 2000}, 4.0f},
             {{1200, 2000}, 4.5f},
             {{1400, 2000}, 6.0f},
             {{1000, 2200}, 4.8f},
             {{1200, 2200}, 5.0f},
             {{1400, 2200}, 5.5f},
             {{1000, 2400}, 4.0f},
             {{1200, 2400}, 4.2f},
             {{1400, 2400}, 4.4f}});
  }
  // The heights of the point file after its header.
  static std::vector<float> PointFileHeights() {
    const std::string bytes = test::readFileBytes(kDigitisePointFileName);
    std::vector<float> v((bytes.size() - sizeof(ParDigitise)) / 4);
    std::memcpy(v.data(), bytes.data() + sizeof(ParDigitise), v.size() * 4);
    return v;
  }
  static ParDigitise PointFileHeader() {
    const std::string bytes = test::readFileBytes(kDigitisePointFileName);
    ParDigitise p{};
    std::memcpy(&p, bytes.data(), sizeof p);
    return p;
  }
  static Rows ReliefRows(ReliefHeader& h) {
    const std::string bytes = test::readFileBytes("RELAR0.TMR");
    std::memcpy(&h, bytes.data(), sizeof h);
    Rows rows(h.rows, std::vector<std::int16_t>(h.columns));
    EXPECT_EQ(bytes.size(), sizeof h + 2u * h.rows * h.columns);
    for (std::size_t r = 0; r < rows.size(); ++r)
      std::memcpy(rows[r].data(), bytes.data() + sizeof h + 2 * r * h.columns, 2 * h.columns);
    return rows;
  }
  std::vector<Position> track() {
    test::SettleLine(sim);
    return sim.track();
  }
  // Runs the scan inside a job, as the menu does.
  bool scan() {
    MachineBeginJob(m, nullptr);
    EXPECT_EQ(MachineJobState, 0);
    const bool done = DigitiseGridScan(m, s, &stoppedBy);
    EXPECT_EQ(MachineJobState, 0);  // the lift and park went out
    MachineEndJob(m);
    return done;
  }
  // Clicks entry n of the menu's list, which opens at the mouse: where the
  // click before it left the mouse.
  void clickEntry(int n) { test::ClickMouseListEntry(script, listMouse, n, BuildDigitiseList); }
  void storeSettings() {
    ParPutRecord(kParDigitiseSection, s);
    ParPut(kMachineSection, &m, sizeof m);
  }

  static inline std::vector<std::pair<int, std::string>> Shown;
  static inline test::McgSimulator* current = nullptr;
  test::TempProgramFolder folder;
  test::HeadlessScreen screen;
  test::InputScript script{screen};
  test::McgSimulator sim;
  // While an Esc waits for its command, the check first lets the line go
  // quiet, so the Esc comes after the command whatever the threads' timing.
  ScopedEscAbortCheck esc{[] {
    if (current->escArmed()) test::SettleLine(*current);
    return current->takeEsc();
  }};
  ParMachine m{};
  ParDigitise s{};
  std::uint16_t stoppedBy = 0;
  test::MouseAt listMouse{300, 300};

  test::McgPtyLine line;
  std::uint16_t savedJobState = MachineJobState;
  std::int16_t savedSerialStatus = SerialStatus;
  std::int32_t savedErrorState = ErrorState;
  MessageAreaSlots savedMessageArea = MessageAreaServices;
  JogWindowSlot savedJogPanel = JogWindowPanel;
  std::pair<std::int16_t, std::int16_t> savedMouse{MouseX, MouseY};
};

TEST_F(DigitiseTest, SerpentineScanFollowsTheSurfaceAndRecordsEveryPoint) {
  knownSurface();
  ASSERT_TRUE(scan());
  EXPECT_EQ(stoppedBy, 0);
  // v = travel + start height - first start height: the depth below 2 mm,
  // in probing order (the middle row backwards).
  const std::vector<float> expected = {2.0f, 2.5f, 4.0f, 3.5f, 3.0f, 2.8f, 2.0f, 2.2f, 2.4f};
  const std::vector<float> got = PointFileHeights();
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-4) << i;
  // The header as it stood at the end: counts and the range of the heights.
  const ParDigitise h = PointFileHeader();
  EXPECT_EQ(h.PointsPerRow, 3);
  EXPECT_EQ(h.RowCount, 3);
  EXPECT_FLOAT_EQ(h.ZLow, 2);
  EXPECT_NEAR(h.ZHigh, 4, 1e-4);
  EXPECT_EQ(h.ProbeLength, 7);
  EXPECT_EQ(std::memcmp(&h, &s, sizeof h), 0);

  // The first point is measured from Z 0 over it; then each starts where
  // the settings' rule says: 2 mm, and 3 mm after the 4 mm travel at the
  // end of the first row.
  test::SettleLine(sim);
  EXPECT_EQ(sim.measuringStarts(), (std::vector<Position>{{1000, 2000, 0},
                                                          {1200, 2000, 200},
                                                          {1400, 2000, 200},
                                                          {1400, 2200, 300},
                                                          {1200, 2200, 300},
                                                          {1000, 2200, 300},
                                                          {1000, 2400, 300},
                                                          {1200, 2400, 300},
                                                          {1400, 2400, 300}}));
  // Up before across, across before down: no move ever goes down and
  // across at once.
  const std::vector<Position> t = track();
  for (std::size_t i = 1; i < t.size(); ++i) {
    const bool across = t[i][0] != t[i - 1][0] || t[i][1] != t[i - 1][1];
    EXPECT_FALSE(across && t[i][2] > t[i - 1][2]) << i;
  }
  // From Z 0 over the first point; at the end straight up over the last
  // point measured and to the park position.
  EXPECT_EQ(t.front(), (Position{1000, 2000, 0}));
  EXPECT_EQ(t[t.size() - 2], (Position{1400, 2400, 0}));
  EXPECT_EQ(t.back(), (Position{20000, 15000, 0}));
  EXPECT_EQ(sim.measuringMovesEnded(), 9);
}

TEST_F(DigitiseTest, StartHeightGoesUpWhenTheTravelFallsShort) {
  // Rising surface: the travel of 0.5 mm of the second point lifts the
  // rule's start by 0.5 mm for the third. A row of one point each way.
  s.AreaRightX = 14.5f;
  s.AreaTopY = 21;  // one row
  surface({{{1000, 2000}, 4.0f}, {{1200, 2000}, 2.5f}, {{1400, 2000}, 2.5f}});
  ASSERT_TRUE(scan());
  test::SettleLine(sim);
  EXPECT_EQ(sim.measuringStarts(),
            (std::vector<Position>{{1000, 2000, 0}, {1200, 2000, 200}, {1400, 2000, 150}}));
  const std::vector<float> v = PointFileHeights();
  ASSERT_EQ(v.size(), 3u);
  EXPECT_NEAR(v[1], 0.5f, 1e-4);
  EXPECT_NEAR(v[2], 0.5f, 1e-4);  // 1 mm travel from 1.5 mm: the same depth
  EXPECT_NEAR(s.ZLow, 0.5f, 1e-4);
}

TEST_F(DigitiseTest, ATravelBeyondTheMachineStopsTheScanBeforeTheProbeFollowsIt) {
  // 65535 steps: 655 mm, deeper than the machine reaches, so no surface.
  knownSurface();
  test::writeFileBytes(kDigitisePointFileName, "the points before");
  sim.scriptMeasureCount(300);
  sim.scriptMeasureCount(65535);
  EXPECT_FALSE(scan());
  EXPECT_EQ(stoppedBy, kProbeNoSurface);
  // The point file of the last scan stays as it was.
  EXPECT_EQ(test::readFileBytes(kDigitisePointFileName), "the points before");
  EXPECT_FALSE(ReliefFileExists(ReplacementFileName(kDigitisePointFileName)));
  const std::vector<Position> t = track();
  for (const Position& p : t) EXPECT_LE(p[2], 200);
  EXPECT_EQ(t[t.size() - 2], (Position{1200, 2000, 0}));
  EXPECT_EQ(t.back(), (Position{20000, 15000, 0}));
}

TEST_F(DigitiseTest, EscStopsAfterThePointAndParks) {
  knownSurface();
  sim.queueEscOn(51, 4);  // the fourth count has been read
  EXPECT_FALSE(scan());
  EXPECT_EQ(ErrorState, 1);
  EXPECT_FALSE(ReliefFileExists(kDigitisePointFileName));
  test::SettleLine(sim);
  EXPECT_EQ(sim.measuringStarts().size(), 4u);
  const std::vector<Position> t = track();
  EXPECT_EQ(t[t.size() - 2], (Position{1400, 2200, 0}));
  EXPECT_EQ(t.back(), (Position{20000, 15000, 0}));
}

TEST_F(DigitiseTest, GridsWithoutPointsOrTooLargeNeverMove) {
  MessageBoxCapture boxes;
  struct Case {
    float right, resolution;
    bool refused;
  };
  for (const Case& c : {Case{10, 1, false}, Case{10 + 70000, 1, true}, Case{1e9f, 0.01f, true}}) {
    SCOPED_TRACE(c.right);
    s.AreaRightX = c.right;
    s.ResolutionX = c.resolution;
    std::remove(kDigitisePointFileName);
    boxes.boxes.clear();
    sim.clearReceived();
    MachineBeginJob(m, nullptr);
    test::SettleLine(sim);
    const std::size_t movesBefore = sim.track().size();
    EXPECT_FALSE(DigitiseGridScan(m, s));
    MachineEndJob(m);
    EXPECT_EQ(track().size(), movesBefore);
    EXPECT_FALSE(ReliefFileExists(kDigitisePointFileName));
    EXPECT_EQ(boxes.boxes.size(), c.refused ? 1u : 0u);
  }
  EXPECT_EQ(boxes.texts().back().rfind("Das Tastraster ist zu gro", 0), 0u);
  // A tall grid is refused just as a wide one.
  s.AreaRightX = 15;
  s.ResolutionX = 2;
  s.AreaTopY = 20 + 70000;
  s.ResolutionY = 1;
  boxes.boxes.clear();
  EXPECT_FALSE(DigitiseGridScan(m, s));
  EXPECT_EQ(boxes.boxes.size(), 1u);
}

// Over the workpiece, inside a machine whose limits the simulator keeps:
// the relief matches the surface and no rapid goes into the material, or
// the scan fails with its message and the relief stays as it was.
class DigitiseWorkpieceTest : public DigitiseTest {
 protected:
  void SetUp() override {
    DigitiseTest::SetUp();
    m.WorkAreaX = 480;
    m.WorkAreaY = 300;
    sim.setLimits({0, 0, 0}, {48000, 30000, 5000});
    sim.setSurfaceDepth(piece.depth(0.01));
    // A 9 x 9 grid at 10 mm over the bump, whose flank climbs up to 4.2 mm
    // from one point to the next: far more than the minimum travel.
    s.AreaLeftX = 60;
    s.AreaRightX = 141;
    s.AreaBottomY = 60;
    s.AreaTopY = 141;
    s.ResolutionX = s.ResolutionY = 10;
    s.MinProbeTravelZ = 1;
    s.MaxProbeTravelZ = 3;
    s.ZLow = s.ZHigh = static_cast<float>(piece.plate(60, 60)) - 2;
    test::writeFileBytes("RELAR0.TMR", kBefore);
  }
  // Every height of the relief is the surface's below the first start
  // height, within 0.01 mm.
  void expectTheSurface(float base) {
    ASSERT_TRUE(DigitiseBuildRelief());
    ReliefHeader h{};
    const Rows rows = ReliefRows(h);
    ASSERT_EQ(h.rows, 9);
    ASSERT_EQ(h.columns, 9);
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < 9; ++c) {
        const double want = piece.surface(60 + 10 * c, 60 + 10 * r) - base;
        EXPECT_NEAR(rows[r][c] * h.zStep + h.zOrigin, want, 0.01) << r << " " << c;
      }
  }
  void expectNoHarm() {
    test::SettleLine(sim);
    EXPECT_EQ(sim.rapidsIntoMaterial(), 0) << sim.deepestRapidIntoMaterial() << " steps deep";
    EXPECT_EQ(sim.movesBeyondLimits(), 0);
  }
  static constexpr const char* kBefore = "the relief before";
  test::McgWorkpiece piece;
};

TEST_F(DigitiseWorkpieceTest, AGridOverASteepBumpFollowsItWithoutRammingIt) {
  const float base = s.ZLow;
  ASSERT_TRUE(scan());
  expectTheSurface(base);
  expectNoHarm();
}

TEST_F(DigitiseWorkpieceTest, AStartTaughtBelowTheSurfaceIsNotReachedAtRapid) {
  const float base = static_cast<float>(piece.plate(60, 60)) + 5;
  s.ZLow = s.ZHigh = base;
  ASSERT_TRUE(scan());
  expectTheSurface(base);
  expectNoHarm();
}

// A grid of 5 x 5 points at 10 mm (X 10 to 50, Y 20 to 60) over a surface
// given in mm, with the default travels of 3 and 10 mm: walls between two
// points of a row and between two rows, a plate that rises across the
// rows and a step up under the start. The probe never rams the work at
// rapid, never pushes on into it once the stylus gave way, stays in the
// travel, and the relief is the surface at every point.
class DigitiseSurfaceTest : public DigitiseTest {
 protected:
  void SetUp() override {
    DigitiseTest::SetUp();
    m.WorkAreaX = 480;
    m.WorkAreaY = 300;
    sim.setLimits({0, 0, 0}, {48000, 30000, 5000});
    s.AreaLeftX = 10;
    s.AreaRightX = 51;
    s.AreaBottomY = 20;
    s.AreaTopY = 61;
    s.ResolutionX = s.ResolutionY = 10;
    s.MinProbeTravelZ = 3;
    s.MaxProbeTravelZ = 10;
  }
  void surface(std::function<double(double, double)> z) {
    shape = std::move(z);
    sim.setSurfaceDepth([this](std::int32_t x, std::int32_t y) {
      return static_cast<std::int32_t>(std::lround(shape(x * 0.01, y * 0.01) * 100));
    });
  }
  void scanAndCompare(float taught) {
    s.ZLow = s.ZHigh = taught;
    ASSERT_TRUE(scan());
    ASSERT_TRUE(DigitiseBuildRelief());
    ReliefHeader h{};
    const Rows rows = ReliefRows(h);
    ASSERT_EQ(h.rows, 5);
    ASSERT_EQ(h.columns, 5);
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c)
        EXPECT_NEAR(rows[r][c] * h.zStep + h.zOrigin, shape(10 + 10 * c, 20 + 10 * r) - taught,
                    0.01)
            << r << " " << c;
    test::SettleLine(sim);
    EXPECT_EQ(sim.rapidsIntoMaterial(), 0) << sim.deepestRapidIntoMaterial() << " steps deep";
    EXPECT_EQ(sim.pushesIntoMaterial(), 0);
    EXPECT_EQ(sim.movesBeyondLimits(), 0);
  }
  std::function<double(double, double)> shape;
};

TEST_F(DigitiseSurfaceTest, WallsInARowAndBetweenRowsAreClimbedOver) {
  for (const double height : {12.0, 20.0, 40.0}) {
    SCOPED_TRACE(height);
    surface([height](double x, double y) {
      const bool inRow = x > 23 && x < 27 && y > 15 && y < 25;
      const bool betweenRows = y > 33 && y < 37;
      return inRow || betweenRows ? 45 - height : 45.0;
    });
    scanAndCompare(40);
  }
}

TEST_F(DigitiseSurfaceTest, APlateRisingAcrossTheRowsAndAStepUpUnderTheStart) {
  const double rise = std::tan(30 * std::numbers::pi / 180);
  surface([rise](double, double y) { return 45 - rise * std::clamp(y - 20, 0.0, 45.0); });
  scanAndCompare(40);
  surface([](double x, double) { return x < 15 ? 30.0 : 45.0; });
  scanAndCompare(40);
}

// On a flat plate the measuring travel is the settings' rule's: the first
// point from Z 0 over it, every other one from the taught height.
TEST_F(DigitiseSurfaceTest, AFlatPlateIsMeasuredWithTheRulesTravel) {
  s.AreaRightX = 201;
  s.AreaTopY = 211;
  surface([](double, double) { return 45.0; });
  s.ZLow = s.ZHigh = 40;
  ASSERT_TRUE(scan());
  test::SettleLine(sim);
  const std::vector<Position> starts = sim.measuringStarts();
  ASSERT_EQ(starts.size(), 400u);
  double travel = 0;
  for (const Position& p : starts) travel += 45 - p[2] * 0.01;
  EXPECT_LE(travel, 1.2 * 400 * 5);
  EXPECT_EQ(sim.rapidsIntoMaterial(), 0);
  EXPECT_EQ(sim.pushesIntoMaterial(), 0);
}

TEST_F(DigitiseWorkpieceTest, AGridPastTheTravelIsRefusedBeforeAnythingMoves) {
  struct Case {
    float left, right, bottom, top;
    const char* axisLine;
  };
  for (const Case& c : {Case{400, 500, 60, 100, "XMax > "}, Case{-30, 40, 60, 100, "XMin < 0!"},
                        Case{60, 100, 250, 320, "YMax > "}}) {
    SCOPED_TRACE(c.axisLine);
    s.AreaLeftX = c.left;
    s.AreaRightX = c.right;
    s.AreaBottomY = c.bottom;
    s.AreaTopY = c.top;
    std::remove(kDigitisePointFileName);
    MessageBoxCapture boxes;
    MachineBeginJob(m, nullptr);
    test::SettleLine(sim);
    const std::size_t moves = sim.track().size();
    EXPECT_FALSE(DigitiseGridScan(m, s, &stoppedBy));
    MachineEndJob(m);
    EXPECT_EQ(track().size(), moves);
    EXPECT_EQ(stoppedBy & 0xFF, 4);
    EXPECT_FALSE(ReliefFileExists(kDigitisePointFileName));
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0].rfind(GetMessageText(836, 39), 0), 0u);
    EXPECT_NE(boxes.texts()[0].find(c.axisLine), std::string::npos);
  }
}

TEST_F(DigitiseWorkpieceTest, NoSurfaceBeforeTheEndOfZFailsTheScanAndLeavesTheRelief) {
  // The grid reaches past the plate's edge at X 20: there the controller
  // runs to the end of Z and answers that travel.
  s.AreaLeftX = 5;
  s.AreaRightX = 60;
  s.ZLow = s.ZHigh = 20;
  storeSettings();
  MessageBoxCapture boxes;
  clickEntry(4);
  DigitiseSurfaceCommand();
  EXPECT_EQ(script.overruns, 0);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.texts()[0],
            "Keine Oberfl\xE4"
            "che im Z-Verfahrweg gefunden!");
  EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), kBefore);
  EXPECT_EQ(MachineJobState, 0);
  expectNoHarm();
}

// A probe that touches where a measurement starts met the work outside a
// measurement: the scan stops there with the collision, parks, and leaves
// the settings' heights as they were.
TEST_F(DigitiseTest, ATouchWhereAMeasurementStartsIsACollisionThatStopsTheScan) {
  knownSurface();
  const ParDigitise first = s;
  sim.scriptMeasureCount(400);  // the first point, from Z 0
  sim.scriptMeasureCount(0);    // the second touches where it starts
  EXPECT_FALSE(scan());
  EXPECT_EQ(stoppedBy, kMachineCollision);
  test::SettleLine(sim);
  EXPECT_EQ(sim.measuringStarts(), (std::vector<Position>{{1000, 2000, 0}, {1200, 2000, 200}}));
  const std::vector<Position> t = track();
  EXPECT_EQ(t[t.size() - 2], (Position{1200, 2000, 0}));
  EXPECT_EQ(t.back(), (Position{20000, 15000, 0}));
  EXPECT_EQ(+s.ZLow, +first.ZLow);
  EXPECT_EQ(+s.ZHigh, +first.ZHigh);
}

TEST_F(DigitiseTest, ReliefFromAScanStoresBackwardRowsReversed) {
  knownSurface();
  ASSERT_TRUE(scan());
  ASSERT_TRUE(DigitiseBuildRelief());
  ReliefHeader h{};
  const Rows rows = ReliefRows(h);
  EXPECT_EQ(h.name.str(), "RelTast");
  EXPECT_EQ(h.rows, 3);
  EXPECT_EQ(h.columns, 3);
  EXPECT_FLOAT_EQ(h.xOrigin, 10);
  EXPECT_FLOAT_EQ(h.yOrigin, 20);
  EXPECT_FLOAT_EQ(h.xStep, 2);
  EXPECT_FLOAT_EQ(h.yStep, 2);
  EXPECT_FLOAT_EQ(h.zOrigin, 2);
  EXPECT_FLOAT_EQ(h.zStep, ReliefZStepForRange(s.ZHigh - s.ZLow));
  EXPECT_EQ(h.rawMin, 0);
  EXPECT_EQ(h.rawMax, 20000);
  // Row r at Y = 20 + 2r, column c at X = 10 + 2c: the depths below 2 mm.
  EXPECT_EQ(rows, (Rows{{0, 5000, 20000}, {8000, 10000, 15000}, {0, 2000, 4000}}));
}

TEST_F(DigitiseTest, AnIncompleteRowOfThePointFileStaysAtZero) {
  // Three rows of two points, the third row cut after one point.
  ParDigitise p = s;
  p.PointsPerRow = 2;
  p.RowCount = 3;
  p.ZLow = 0;
  p.ZHigh = 3;
  const std::vector<float> v = {1, 2, 3, 2.5f, 0.5f};
  std::string bytes(reinterpret_cast<const char*>(&p), sizeof p);
  bytes.append(reinterpret_cast<const char*>(v.data()), v.size() * 4);
  test::writeFileBytes(kDigitisePointFileName, bytes);
  ASSERT_TRUE(DigitiseBuildRelief());
  ReliefHeader h{};
  const Rows rows = ReliefRows(h);
  EXPECT_EQ(+h.zStep, 0.0001f);
  EXPECT_EQ(rows, (Rows{{10000, 20000}, {25000, 30000}, {0, 0}}));

  // A point file whose counts no relief can hold builds nothing and leaves
  // the relief there as it was.
  const std::string before = test::readFileBytes("RELAR0.TMR");
  for (float columns : {0.0f, 1.5f, 70000.0f, -3.0f}) {
    p.PointsPerRow = columns;
    bytes.replace(0, sizeof p, reinterpret_cast<const char*>(&p), sizeof p);
    test::writeFileBytes(kDigitisePointFileName, bytes);
    EXPECT_FALSE(DigitiseBuildRelief()) << columns;
  }
  EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), before);
}

TEST_F(DigitiseTest, MenuStartScansAndBuildsTheReliefEndToEnd) {
  knownSurface();
  m.MachineType = kMachineDinIso;  // forced to LANG MCG in a private copy
  storeSettings();
  MessageBoxCapture boxes;
  boxes.answers = {true};
  clickEntry(4);
  DigitiseSurfaceCommand();
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(boxes.boxes.size(), 1u);  // the question about the machine type
  ReliefHeader h{};
  EXPECT_EQ(ReliefRows(h), (Rows{{0, 5000, 20000}, {8000, 10000, 15000}, {0, 2000, 4000}}));
  const std::vector<Position> t = track();
  EXPECT_EQ(t.back(), (Position{20000, 15000, 0}));
  // The settings are stored with the scan's counts and range; the machine
  // record keeps its type.
  const ParDigitise stored = ParGetRecord<ParDigitise>(kParDigitiseSection);
  EXPECT_EQ(stored.PointsPerRow, 3);
  EXPECT_NEAR(stored.ZHigh, 4, 1e-4);
  ParMachine after{};
  ParGet(kMachineSection, &after, sizeof after);
  EXPECT_EQ(after.MachineType, kMachineDinIso);

  // A scan stopped with Esc builds no relief: the one there stays, and so
  // does the point file of the complete scan.
  const std::string relief = test::readFileBytes("RELAR0.TMR");
  const std::string points = test::readFileBytes(kDigitisePointFileName);
  sim.queueEscOn(51, 2);
  boxes.answers = {true};
  clickEntry(4);
  DigitiseSurfaceCommand();
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(test::readFileBytes(kDigitisePointFileName), points);
  EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), relief);
  EXPECT_EQ(track().back(), (Position{20000, 15000, 0}));

  // Answering no to the question does nothing at all.
  boxes.answers = {false};
  sim.clearReceived();
  DigitiseSurfaceCommand();
  test::SettleLine(sim);
  EXPECT_TRUE(sim.received().empty());
}

TEST_F(DigitiseTest, AFailedScanInTheMenuIsReportedAfterACleanEnd) {
  knownSurface();
  storeSettings();
  sim.scriptMeasureCount(65535);  // beyond the machine: no surface
  MessageBoxCapture boxes;
  clickEntry(4);
  const std::string before = "no relief";
  test::writeFileBytes("RELAR0.TMR", before);
  DigitiseSurfaceCommand();
  EXPECT_EQ(script.overruns, 0);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.texts()[0],
            "Keine Oberfl\xE4"
            "che im Z-Verfahrweg gefunden!");
  EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), before);
  // Lifted, parked, and the transfer closed with its end command.
  EXPECT_EQ(track().back(), (Position{20000, 15000, 0}));
  const std::vector<std::uint8_t> bytes = sim.received();
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.back(), 84);
  EXPECT_EQ(MachineJobState, 0);
}

// The jog window as a stand-in: it answers with a reached position, or is
// left with Esc.
struct JogAnswer {
  bool accept = true;
  JogValues reached;
  JogValues shown;
  std::uint8_t option = 0, mask = 0;
  std::string title, label;
};
JogAnswer* Jog = nullptr;
void FakeJogWindow(const std::string& title, const std::string& label, JogValues& v,
                   const ParMachine&, std::uint8_t option, std::uint8_t mask) {
  Jog->shown = v;
  Jog->title = title;
  Jog->label = label;
  Jog->option = option;
  Jog->mask = mask;
  if (Jog->accept)
    v = Jog->reached;
  else
    ErrorState = 1;
}

TEST_F(DigitiseTest, CornerTeachingFillsTheSlotsOfTheAxisAssignment) {
  JogAnswer answer;
  answer.reached = {30, 40, 5, 0};
  Jog = &answer;
  JogWindowPanel = FakeJogWindow;
  // The record is packed: its slots are read by name, never through a
  // member pointer, which would assume an aligned float.
  using Slot = float (*)(const ParDigitise&);
  const Slot leftX = [](const ParDigitise& d) -> float { return d.AreaLeftX; };
  const Slot rightX = [](const ParDigitise& d) -> float { return d.AreaRightX; };
  const Slot bottomY = [](const ParDigitise& d) -> float { return d.AreaBottomY; };
  const Slot topY = [](const ParDigitise& d) -> float { return d.AreaTopY; };
  struct Case {
    char axisX, axisY;
    bool upperRight;
    Slot xSlot, ySlot;
  };
  const Case cases[] = {
      {'X', 'Y', false, leftX, bottomY}, {'x', 'Y', false, rightX, bottomY},
      {'X', 'y', false, leftX, topY},    {'X', 'Y', true, rightX, topY},
      {'x', 'y', true, leftX, bottomY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((std::string{c.axisX, c.axisY, c.upperRight ? '+' : '-'}));
    m.AxisX = c.axisX;
    m.AxisY = c.axisY;
    ParDigitise p = s;
    answer.accept = true;
    DigitiseTeachCorner(m, p, c.upperRight);
    EXPECT_EQ(+answer.shown.x, c.xSlot(s));
    EXPECT_EQ(+answer.shown.y, c.ySlot(s));
    EXPECT_EQ(+answer.shown.z, 0);
    EXPECT_EQ(c.xSlot(p), 30);
    EXPECT_EQ(c.ySlot(p), 40);
    EXPECT_EQ(c.upperRight ? +p.ZHigh : +p.ZLow, 5);
    // Cancelled: X and Y as they were, the corner's Z 0.
    p = s;
    answer.accept = false;
    DigitiseTeachCorner(m, p, c.upperRight);
    EXPECT_EQ(c.xSlot(p), c.xSlot(s));
    EXPECT_EQ(c.ySlot(p), c.ySlot(s));
    EXPECT_EQ(c.upperRight ? +p.ZHigh : +p.ZLow, 0);
  }
  EXPECT_EQ(answer.title, "Position eingeben");
  EXPECT_EQ(answer.label, "Input XYZ");
  EXPECT_EQ(answer.mask, 15);
  EXPECT_EQ(answer.option, 0);
  m.ProbeWhileJogging = 'J';
  ParDigitise p = s;
  DigitiseTeachCorner(m, p, false);
  EXPECT_EQ(answer.option, 1);
}

TEST_F(DigitiseTest, MenuFormAndTeachingAreStoredWhenTheMenuIsLeft) {
  JogAnswer answer;
  answer.reached = {11, 21, 4, 0};
  Jog = &answer;
  JogWindowPanel = FakeJogWindow;
  storeSettings();
  // The form: six lines kept, the minimum travel 5 (above the maximum 3).
  clickEntry(1);
  script.text(std::string(6, '\r') + "5\r\r");
  clickEntry(2);
  script.keys({test::kEsc});
  DigitiseSurfaceCommand();
  EXPECT_EQ(script.overruns, 0);
  const ParDigitise stored = ParGetRecord<ParDigitise>(kParDigitiseSection);
  EXPECT_FLOAT_EQ(stored.MinProbeTravelZ, 5);
  EXPECT_FLOAT_EQ(stored.MaxProbeTravelZ, 5.01f);
  EXPECT_FLOAT_EQ(stored.AreaLeftX, 11);
  EXPECT_FLOAT_EQ(stored.AreaBottomY, 21);
  EXPECT_FLOAT_EQ(stored.ZLow, 4);
  EXPECT_FLOAT_EQ(stored.AreaRightX, 15);
}

TEST_F(DigitiseTest, TheFormTakesValuesOnlyAfterAChange) {
  // Stored values at odds with the rule: untouched unless a value changes.
  s.MinProbeTravelZ = 5;
  s.MaxProbeTravelZ = 3;
  ParDigitise p = s;
  script.text(std::string(8, '\r'));
  DigitiseSettingsForm(p);
  EXPECT_EQ(std::memcmp(&p, &s, sizeof p), 0);
  script.text("12").keys({test::kEsc});
  DigitiseSettingsForm(p);
  EXPECT_EQ(std::memcmp(&p, &s, sizeof p), 0);
  script.text("12\r" + std::string(7, '\r'));
  DigitiseSettingsForm(p);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_FLOAT_EQ(p.AreaLeftX, 12);
  EXPECT_FLOAT_EQ(p.MaxProbeTravelZ, 5.01f);
}

TEST_F(DigitiseTest, AJobThatCannotStartEndsTheMenuWithoutStoring) {
  storeSettings();
  SerialSetDeviceOpener({});  // the path alone names the port
  SerialSetDevicePath(kPort, "/nonexistent/tty");
  DigitiseSurfaceCommand();
  EXPECT_EQ(script.overruns, 0);  // no list was shown
  EXPECT_EQ(MachineJobState, 0);
}

}  // namespace
}  // namespace pelo
