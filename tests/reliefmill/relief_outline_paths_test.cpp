#include "reliefmill/relief_outline_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error_state.h"
#include "platform/layer_files.h"
#include "platform/quiet_files.h"
#include "platform/settings_image.h"
#include "platform/settings_state.h"
#include "platform/tool_header.h"
#include "reliefmill/relief_layer_state.h"
#include "tests/reliefmill/relief_surface_fixtures.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "toolpath/hatch_area.h"
#include "toolpath/path_reduction.h"
#include "vector/scan_settings.h"

namespace pelo {
namespace {

using test::Line;
using test::Move;
using test::Point;

ReliefBox Box(float x1, float y1, float z1, float x2, float y2, float z2) {
  ReliefBox box{};
  box.flag = 10;
  box.minX = x1;
  box.minY = y1;
  box.minZ = z1;
  box.maxX = x2;
  box.maxY = y2;
  box.maxZ = z2;
  return box;
}

class ReliefOutlinePathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OperationState = 0;
    ErrorState = 0;
    savedHooks_ = ReliefOutlineHooks;
  }
  void TearDown() override {
    ReliefOutlineHooks = savedHooks_;
    OperationState = 0;
    ErrorState = 0;
  }
  test::TempProgramFolder folder_;
  ReliefOutlineSlots savedHooks_;
};

TEST_F(ReliefOutlinePathsTest, LevelsAreCappedEndAtTheBottomAndSliceNoDeeper) {
  // 2500 layers become 1000, the last exactly at the bottom.
  auto levels = PlanReliefLayers(Box(0, 0, 0, 10, 10, 7), 2500, 0);
  ASSERT_EQ(levels.size(), 1000u);
  EXPECT_EQ(levels.back().depth, 7.0f);
  EXPECT_FLOAT_EQ(levels[0].top, 0);
  EXPECT_FLOAT_EQ(levels[1].top, levels[0].depth);
  // A range with no depth does nothing.
  EXPECT_TRUE(PlanReliefLayers(Box(0, 0, -2, 10, 10, -2), 4, 0).empty());
  EXPECT_TRUE(PlanReliefLayers(Box(0, 0, 0, 10, 10, 0), 4, 0).empty());
  // A thickness of 10/3 that does not add up exactly still ends at 10.
  levels = PlanReliefLayers(Box(0, 0, 0, 10, 10, 10), 3, 0);
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[2].depth, 10.0f);
  // Allowance 0.5 on a level 0.3 short of the bottom slices at the bottom.
  levels = PlanReliefLayers(Box(0, 0, 0, 10, 10, 1.2f), 4, 0.5f);
  ASSERT_EQ(levels.size(), 4u);
  EXPECT_FLOAT_EQ(levels[2].depth, 0.9f);
  EXPECT_EQ(levels[2].sliceDepth, 1.2f);
  EXPECT_FLOAT_EQ(levels[0].sliceDepth, 0.8f);
  // A z minimum above 0 is raised to 0: the first level starts at 0.
  levels = PlanReliefLayers(Box(0, 0, 2, 10, 10, 4), 2, 0);
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_FLOAT_EQ(levels[0].depth, 2);
}

TEST_F(ReliefOutlinePathsTest, EmptySlicesAreSkippedErrorsAndEscStopTheLoop) {
  const auto levels = PlanReliefLayers(Box(0, 0, 0, 10, 10, 4), 4, 0);
  struct Case {
    int failingLevel;
    std::int32_t state;  // what that level leaves in ErrorState
    bool empty;          // and whether it reports an empty slice
    int runs;
    std::int32_t finalState;
  };
  const Case cases[] = {
      {2, 1, true, 4, 0},     // empty slice: the next levels still run
      {2, 1, false, 2, 1},    // Esc confirmed in an engine: stop
      {3, 43, false, 3, 43},  // hatch error byte 23: stop with 43
      {0, 0, false, 4, 0},
  };
  for (const Case& c : cases) {
    ErrorState = 0;
    int runs = 0;
    RunReliefLayerLoop(levels, [&](const ReliefLayerLevel&, int index) {
      ++runs;
      if (index != c.failingLevel) return false;
      if (c.empty)
        ErrorState = 1;
      else
        ErrorState = c.state;
      return c.empty;
    });
    EXPECT_EQ(runs, c.runs) << c.failingLevel << " " << c.state;
    EXPECT_EQ(ErrorState, c.finalState) << c.failingLevel << " " << c.state;
  }
}

TEST_F(ReliefOutlinePathsTest, SlicePathsBecomeThreeDPointsAtTheLevel) {
  test::WritePathRecords("SRC.TMP", {Move(1, 2),
                                     Line(3, 2),
                                     Line(3, 4),
                                     {kPathArc, 9, 9, 9},
                                     Move(5, 5),
                                     Move(6, 6),
                                     Point(7, 6, 99)});
  test::WritePathRecords("DST.TMP", {Move(0, 0)});
  WriteSlicePathsAtLevel("SRC.TMP", "DST.TMP", false, -1, 2.5f);
  const auto out = test::ReadPathRecords("DST.TMP");
  ASSERT_EQ(out.size(), 8u);
  EXPECT_EQ(test::PathTypes(out), "11 11 12 12 12 11 12 12 ");
  EXPECT_EQ(+out[1].z, 0);
  EXPECT_EQ(+out[2].z, 2.5f);
  EXPECT_EQ(+out[5].x, 6);  // the held move is the last one before the line
  EXPECT_EQ(out[7].z, 2.5f);
  EXPECT_EQ(out[7].x, 7);
  WriteSlicePathsAtLevel("SRC.TMP", "DST.TMP", true, -1, 1);
  EXPECT_EQ(test::ReadPathRecords("DST.TMP").size(), 7u);  // without the old move
}

TEST_F(ReliefOutlinePathsTest, ClampingMovesDrawRecordsIntoTheBoxOnly) {
  std::vector<PathRecord> records;
  for (int i = 0; i < 12000; ++i) records.push_back(Line(-5.0f + i % 30, 20));
  records.push_back({kPathArc, -9, -9, 0});
  test::WritePathRecords("P.TMP", records);
  ClampPathToBox("P.TMP", Box(0, 0, 0, 10, 10, 1));
  const auto out = test::ReadPathRecords("P.TMP");
  ASSERT_EQ(out.size(), records.size());
  for (std::size_t i = 0; i + 1 < out.size(); ++i) {
    ASSERT_GE(+out[i].x, 0);
    ASSERT_LE(+out[i].x, 10);
    ASSERT_EQ(+out[i].y, 10);
  }
  EXPECT_EQ(+out.back().x, -9);
}

TEST_F(ReliefOutlinePathsTest, LayerFileStartsWithTheToolsHeaderRecords) {
  WriteLayerToolRecords(0, 3);
  std::string name;
  PLayerFileName(0, name);
  const auto out = test::ReadPathRecords(name);
  ASSERT_EQ(out.size(), static_cast<std::size_t>(kPathHeaderRecords));
  EXPECT_EQ(out[3].zInt(), 3);
  EXPECT_EQ(+out[9].x, 40.0f);
}

// Two plateaus, 2 and 4 mm below the top of a 20 x 20 mm relief.
void WriteTwoPlateaus() {
  test::WriteSurface16("RELAR1.TMR", 81, 81, 0.25f, [](double x, double y) {
    if (x > 4 && x < 9 && y > 4 && y < 16) return -2.0;
    if (x > 11 && x < 16 && y > 4 && y < 16) return -4.0;
    return -6.0;
  });
}

std::set<float> LevelDepths(const std::vector<PathRecord>& records) {
  std::set<float> depths;
  for (const PathRecord& r : records)
    if (r.type == kPathDraw3D) depths.insert(std::round(r.z * 1000) / 1000);
  return depths;
}

// The two plateaus with the scan settings' defaults (the tracer's raster
// size in dpi) in a settings image, all put back afterwards.
class TwoPlateausTest : public ReliefOutlinePathsTest {
 protected:
  void SetUp() override {
    ReliefOutlinePathsTest::SetUp();
    WriteTwoPlateaus();
    header_.xStep = header_.yStep = 0.25f;
    savedHeights_ = HeightsWithZOrigin;
    HeightsWithZOrigin = 0;
    hadImage_ = ParImageLoaded();
    if (!hadImage_) ParImageAllocate();
    savedScan_ = ParGetRecord<ParScanSettings>(kParScanSection);
    ParScanSettings scan{};
    ScanSettingsDefaults(scan);
    ParPutRecord(kParScanSection, scan);
  }
  void TearDown() override {
    HeightsWithZOrigin = savedHeights_;
    ParPutRecord(kParScanSection, savedScan_);
    if (!hadImage_) ParImageFree();
    ReliefOutlinePathsTest::TearDown();
  }
  // The layer file of a 4-layer run over the 4 mm of the relief.
  std::vector<PathRecord> Run(char mode, bool withContours) {
    WriteLayerToolRecords(0, 0);
    ReliefOutlineOptions o{"PLayer0.TMP", withContours, mode, -1, 4, 0, 0, 1};
    ReliefOutlinePaths(o, header_, Box(0, 0, 0, 20, 20, 4));
    return test::ReadPathRecords("PLayer0.TMP");
  }
  ReliefHeader header_{};
  std::uint8_t savedHeights_ = 0;
  bool hadImage_ = false;
  ParScanSettings savedScan_{};
};

TEST_F(TwoPlateausTest, EveryModeMillsEveryLevel) {
  for (char mode : {'S', 'N', 'J'}) {
    int levels = 0;
    ReliefOutlineHooks.levelStarted = [&](int, int, float) { ++levels; };
    const auto out = Run(mode, true);
    EXPECT_EQ(ErrorState, 0) << mode;
    EXPECT_EQ(levels, 4) << mode;
    ASSERT_GT(out.size(), 12u);
    EXPECT_EQ(+out[9].x, 40.0f) << mode;  // the tool's header records come first
    EXPECT_EQ(LevelDepths(out), (std::set<float>{1, 2, 3, 4})) << mode;
    for (const PathRecord& r : out)
      if (r.type == kPathDraw3D) {
        ASSERT_GE(+r.x, -0.1f) << mode;
        ASSERT_LE(+r.x, 20.1f) << mode;
      }
  }
}

// Whether the milled point p of a level is one of the points of path.
bool HasPoint(const std::vector<PathRecord>& path, const PathRecord& p) {
  for (std::size_t i = kPathHeaderRecords; i < path.size(); ++i) {
    const PathRecord& r = path[i];
    if (r.type == kPathDraw3D && r.z == p.z && std::fabs(r.x - p.x) < 1e-3f &&
        std::fabs(r.y - p.y) < 1e-3f)
      return true;
  }
  return false;
}

TEST_F(TwoPlateausTest, HatchModeMillsTheContoursOnlyWhenAsked) {
  // The contours of every level as the contour mode mills them.
  const auto contours = Run('S', false);
  const auto linesOnly = Run('N', false);
  const auto withContours = Run('N', true);
  for (float depth : {1.0f, 2.0f, 3.0f, 4.0f}) {
    int points = 0, inLinesOnly = 0, inWithContours = 0;
    for (std::size_t i = kPathHeaderRecords; i < contours.size(); ++i) {
      const PathRecord& c = contours[i];
      if (c.type != kPathDraw3D || c.z != depth) continue;
      ++points;
      inLinesOnly += HasPoint(linesOnly, c);
      inWithContours += HasPoint(withContours, c);
    }
    // At line angle 0 the hatch lines run along x.
    float hatchLength = 0;
    for (std::size_t i = kPathHeaderRecords + 1; i < linesOnly.size(); ++i) {
      const PathRecord &a = linesOnly[i - 1], &b = linesOnly[i];
      if (a.type == kPathDraw3D && b.type == kPathDraw3D && a.z == depth && b.z == depth &&
          std::fabs(a.y - b.y) < 1e-3f)
        hatchLength += std::fabs(b.x - a.x);
    }
    ASSERT_GT(points, 20) << depth;
    EXPECT_EQ(inLinesOnly, 0) << depth;
    EXPECT_EQ(inWithContours, points) << depth;
    EXPECT_GT(hatchLength, 100) << depth;  // a 20 x 20 mm field at a spacing of 1 mm
  }
}

// The contour mode mills the traced contours as they are; the clearing
// modes thin them first. On a cone the thinning takes a point of the
// deepest contour away.
TEST_F(TwoPlateausTest, TheContourModeMillsTheContoursUnthinned) {
  test::WriteSurface16("RELAR1.TMR", 81, 81, 0.25f, [](double x, double y) {
    return -std::min(6.0, std::hypot(x - 10, y - 10) / 2);
  });
  std::vector<std::vector<PathRecord>> traced[2];
  for (int m = 0; m < 2; ++m) {
    ReliefOutlineHooks.contoursTraced = [&traced, m](std::string_view file, int) {
      traced[m].push_back(test::ReadPathRecords(std::string(file)));
    };
    Run(m == 0 ? 'S' : 'N', false);
  }
  ASSERT_EQ(traced[0].size(), 4u);
  ASSERT_EQ(traced[1].size(), 4u);
  const auto same = [](const std::vector<PathRecord>& a, const std::vector<PathRecord>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].type != b[i].type || a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
  };
  int unthinned = 0;
  for (std::size_t level = 0; level < 4; ++level) {
    // The same trace: thinned here it is what the hatch mode clears.
    test::WritePathRecords("THIN.TMP", traced[0][level]);
    ReducePathVectors("THIN.TMP", header_.xStep / 4);
    EXPECT_TRUE(same(test::ReadPathRecords("THIN.TMP"), traced[1][level])) << level;
    unthinned += !same(traced[0][level], traced[1][level]);
  }
  EXPECT_GT(unthinned, 0);
}

TEST_F(TwoPlateausTest, ABoxWithoutDepthMillsNothing) {
  int levels = 0;
  ReliefOutlineHooks.levelStarted = [&](int, int, float) { ++levels; };
  WriteLayerToolRecords(0, 0);
  ReliefOutlineOptions o{"PLayer0.TMP", true, 'J', -1, 4, 0, 0, 1};
  ReliefOutlinePaths(o, header_, Box(0, 0, 0, 20, 20, 0));
  EXPECT_EQ(levels, 0);
  EXPECT_EQ(ErrorState, 0);
  EXPECT_EQ(test::ReadPathRecords("PLayer0.TMP").size(), 12u);
}

TEST_F(TwoPlateausTest, AHatchErrorStopsTheLoopWithItsCode) {
  int levels = 0;
  ReliefOutlineHooks.levelStarted = [&](int, int, float) { ++levels; };
  WriteLayerToolRecords(0, 0);
  // 400 degrees is beyond the hatch's angle range (error byte 25).
  ReliefOutlineOptions o{"PLayer0.TMP", false, 'N', -1, 4, 0, 400, 1};
  test::MessageBoxCapture boxes;
  ReliefOutlinePaths(o, header_, Box(0, 0, 0, 20, 20, 4));
  EXPECT_EQ(ErrorState, kHatchAngleOutOfRange + 20);
  EXPECT_EQ(levels, 1);
  EXPECT_EQ(test::ReadPathRecords("PLayer0.TMP").size(), 12u);
}

}  // namespace
}  // namespace pelo
