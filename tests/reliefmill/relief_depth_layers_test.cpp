#include "reliefmill/relief_depth_layers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/main_window.h"
#include "platform/progress_bar.h"
#include "platform/quiet_files.h"
#include "relief/relief_io.h"
#include "reliefmill/relief_draping.h"
#include "reliefmill/relief_milling_state.h"
#include "tests/reliefmill/relief_surface_fixtures.h"
#include "tests/support/headless_screen.h"
#include "tests/support/path_record_files.h"
#include "tests/support/progress_field.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

using test::Line;
using test::Move;
using test::Point;

ReliefBox DepthBox(float depth) {
  ReliefBox box{};
  box.flag = 10;
  box.maxX = box.maxY = 100;
  box.maxZ = depth;
  return box;
}

class DepthLayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OperationState = 0;
    DepthSignFlag = 0;
  }
  void TearDown() override {
    OperationState = 0;
    ErrorState = 0;
  }

  std::vector<PathRecord> Clip(const std::vector<PathRecord>& source, float top, float bottom,
                               float depth = 10) {
    std::vector<PathRecord> band;
    DepthBandClipper clipper(DepthBox(depth), top, bottom, band);
    for (const PathRecord& r : source) clipper.add(r);
    clipper.finish();
    return band;
  }

  test::TempProgramFolder folder_;
};

TEST_F(DepthLayersTest, PlanClampsCountAndAngleAndOffsetsTheTopPlane) {
  const ReliefBox box = DepthBox(10);
  EXPECT_EQ(PlanDepthLayers(box, 0.01f, false, 45, 150).count, 100);
  EXPECT_EQ(PlanDepthLayers(box, 0.01f, false, 45, 0).count, 1);

  const auto shallow = PlanDepthLayers(box, 0.01f, false, 3, 2);
  EXPECT_FLOAT_EQ(shallow.step, 5);
  EXPECT_NEAR(shallow.rampRun, 5 / std::tan(5 * std::numbers::pi / 180), 1e-3);
  EXPECT_FALSE(PlanDepthLayers(box, 0.01f, false, 89, 2).ramped());
  // 0.004 / tan(5 degrees) is about 0.046: too short for a ramp.
  EXPECT_FALSE(PlanDepthLayers(DepthBox(0.4f), 0.01f, false, 5, 100).ramped());
  EXPECT_TRUE(PlanDepthLayers(DepthBox(0.6f), 0.01f, false, 5, 100).ramped());

  const auto plane = PlanDepthLayers(box, 0.00001f, true, 45, 4);
  EXPECT_FLOAT_EQ(plane.top(1), 0.0002f);
  EXPECT_FLOAT_EQ(plane.top(2), 2.5f);
  EXPECT_FLOAT_EQ(plane.bottom(1), 2.51f);
  EXPECT_FLOAT_EQ(PlanDepthLayers(box, 0.01f, true, 45, 4).top(1), 0.0102f);
  EXPECT_FLOAT_EQ(PlanDepthLayers(box, 0.01f, false, 45, 4).top(1), 0);
}

TEST_F(DepthLayersTest, LayerBoxFollowsTheSignFlag) {
  ReliefBox box = DepthBox(7);
  box.minZ = 3;
  LayerDepthBox(box);
  EXPECT_EQ(+box.minZ, 0);
  EXPECT_EQ(+box.maxZ, 4);
  box.minZ = 3;
  box.maxZ = 7;
  DepthSignFlag = 1;
  LayerDepthBox(box);
  EXPECT_EQ(+box.minZ, -7);
  EXPECT_EQ(+box.maxZ, -3);
  DepthSignFlag = 0;
}

TEST_F(DepthLayersTest, BandKeepsPointsFromItsTopAndLowersDeeperOnes) {
  auto band =
      Clip({Move(0, 0), Point(0, 0, 2), Point(1, 0, 1.999f), Point(2, 0, 3), Point(3, 0, 6)}, 2, 4);
  // The point exactly at the top starts a piece after the move; the one
  // 0.001 above is dropped, and the next point in the band enters again
  // from it.
  ASSERT_EQ(test::PathTypes(band), "11 12 11 12 12 12 ");
  EXPECT_EQ(+band[1].z, 2);
  EXPECT_EQ(+band[2].x, 1);
  EXPECT_EQ(+band[3].z, 1.999f);
  EXPECT_EQ(+band[4].z, 3);
  EXPECT_EQ(+band[5].z, 4);  // 6 lowered to the band bottom
}

TEST_F(DepthLayersTest, ExactlyCollinearMiddlePointsAreDropped) {
  auto band =
      Clip({Move(0, 0), Point(0, 0, 3), Point(1, 0, 3), Point(2, 0, 3), Point(3, 1, 3)}, 1, 5);
  ASSERT_EQ(test::PathTypes(band), "11 12 12 12 ");
  EXPECT_EQ(+band[1].x, 0);
  EXPECT_EQ(+band[2].x, 2);
  EXPECT_EQ(+band[3].x, 3);
}

TEST_F(DepthLayersTest, LinesLieAtTheBoxDepthAndNothingBelowTheLowestCell) {
  // A depth beyond the box (the relief's lowest cell) comes back at the box
  // depth, whatever band bottom it falls into.
  auto band = Clip({Move(0, 0), Point(0, 0, 40), Line(5, 0)}, 8, 10.01f, 10);
  for (const PathRecord& r : band) {
    if (r.type == kPathDraw3D) {
      EXPECT_LE(+r.z, 10);
    }
  }
  ASSERT_FALSE(band.empty());
  EXPECT_EQ(+band.back().z, 10);
}

TEST_F(DepthLayersTest, DeepPiecesAreRampedInAndNeverClimbBackToPlungeAtTheirStart) {
  std::vector<PathRecord> out;
  // Band 4..8, run 4: ramps of 2 mm.
  EntryRamper ramper(4, 8, 4, out);
  for (const PathRecord& r : {Move(0, 0), Point(0, 0, 8), Point(10, 0, 8)}) ramper.add(r);
  ramper.finish();
  ASSERT_EQ(test::PathTypes(out), "11 12 12 12 12 12 ");
  EXPECT_EQ(+out[1].z, 4);        // start at the band top
  EXPECT_FLOAT_EQ(+out[2].x, 2);  // down over 2 mm
  EXPECT_FLOAT_EQ(+out[2].z, 6);  // halfway down
  EXPECT_EQ(+out[3].x, 0);        // back to the start ...
  EXPECT_EQ(+out[3].z, 8);        // ... at full depth
  EXPECT_EQ(+out[5].x, 10);       // then the piece
  // The move of the piece has z 0; the way back must not climb to it and
  // then plunge the whole band at the start.
  for (std::size_t i = 1; i < out.size(); ++i) {
    EXPECT_GE(+out[i].z, 4);
    EXPECT_LE(+out[i].z, 8);
  }

  // A piece that starts shallow away from its move is entered straight.
  out.clear();
  EntryRamper shallow(4, 8, 4, out);
  for (const PathRecord& r : {Move(0, 0), Point(1, 0, 4.2f), Point(10, 0, 8)}) shallow.add(r);
  shallow.finish();
  EXPECT_EQ(test::PathTypes(out), "11 12 12 ");
}

TEST_F(DepthLayersTest, InMemoryLayersEqualTheFileByFileRun) {
  test::WriteSurface16("SURF.TMR", 41, 41, 0.25f, [](double x, double y) {
    return 5 * std::exp(-((x - 5) * (x - 5) + (y - 5) * (y - 5)) / 8);
  });
  std::vector<PathRecord> rows;
  for (int i = 0; i < 20; ++i) {
    rows.push_back(i == 0 ? Move(0.2f, 0.5f) : Line(i % 2 ? 9.8f : 0.2f, 0.5f + i * 0.45f));
    rows.push_back(Line(i % 2 ? 0.2f : 9.8f, 0.5f + i * 0.45f));
  }
  test::WritePathRecords("VekAR1.TMP", rows);
  ReliefHeader header{};
  ReadReliefFileHeader("SURF.TMR", header);
  float greatest = 0;
  DrapePaths("VekAR1.TMP", "VekAR2.TMP", "SURF.TMR", header, 0, 0, greatest, 0.01f);
  ReliefBox box{};
  ReliefHeaderToExtents(header, box);
  LayerDepthBox(box);

  for (float angle : {10.0f, 90.0f}) {
    SCOPED_TRACE(angle);
    CreateEmptyFileQuiet("MEM.TMP");
    CreateEmptyFileQuiet("FILE.TMP");
    WriteDepthLayers("VekAR2.TMP", "MEM.TMP", box, 0.01f, true, angle, 4);
    const auto lastBand = test::ReadPathRecords("VekAR3.TMP");
    const DepthLayerPlan plan = PlanDepthLayers(box, 0.01f, true, angle, 4);
    for (int k = 1; k <= plan.count; ++k) {
      ClipPathToDepthBand("VekAR2.TMP", "VekAR3.TMP", box, plan.top(k), plan.bottom(k));
      if (plan.ramped())
        RampLayerEntries("VekAR3.TMP", "FILE.TMP", plan.top(k), plan.bottom(k), plan.rampRun);
      else
        CopyOrAppendFile("VekAR3.TMP", "FILE.TMP", true);
    }
    ASSERT_EQ(OperationState, 0);
    const auto mem = test::ReadPathRecords("MEM.TMP");
    const auto file = test::ReadPathRecords("FILE.TMP");
    EXPECT_GT(mem.size(), 100u);
    ASSERT_EQ(mem.size(), file.size());
    EXPECT_EQ(0, std::memcmp(mem.data(), file.data(), mem.size() * sizeof(PathRecord)));
    const auto fileBand = test::ReadPathRecords("VekAR3.TMP");
    ASSERT_EQ(lastBand.size(), fileBand.size());
    EXPECT_EQ(0,
              std::memcmp(lastBand.data(), fileBand.data(), lastBand.size() * sizeof(PathRecord)));
  }
}

TEST_F(DepthLayersTest, EscStopsTheLayersAndLaterStepsSkip) {
  test::WritePathRecords("VekAR2.TMP", {Move(0, 0), Point(0, 0, 5), Point(5, 0, 5)});
  CreateEmptyFileQuiet("LAYER.TMP");
  {
    ScopedEscAbortCheck esc{[] { return true; }};
    WriteDepthLayers("VekAR2.TMP", "LAYER.TMP", DepthBox(10), 0.01f, false, 45, 3);
  }
  EXPECT_EQ(OperationState, 1);
  EXPECT_TRUE(test::ReadPathRecords("LAYER.TMP").empty());
  WriteDepthLayers("VekAR2.TMP", "LAYER.TMP", DepthBox(10), 0.01f, false, 45, 3);
  EXPECT_TRUE(test::ReadPathRecords("LAYER.TMP").empty());
}

}  // namespace
}  // namespace pelo

namespace pelo {
namespace {

// The bar length seen by each Esc poll of a run.
std::vector<int> BarSeen;
bool RecordBar() {
  BarSeen.push_back(ProgressBarEnd - ProgressBarLeft);
  return false;
}

// The progress bar shows the share of layers done, not the one being cut,
// and is gone when the layers are written.
TEST_F(DepthLayersTest, TheBarShowsTheLayersDoneAndGoesAtTheEnd) {
  test::HeadlessScreen screen;
  const test::ProgressField bar(screen);
  ProgressClear();
  const std::vector<ColorRef> idle = bar.field();
  test::WritePathRecords("VekAR2.TMP", {Move(0, 0), Point(0, 0, 5), Point(5, 0, 5)});
  CreateEmptyFileQuiet("LAYER.TMP");
  BarSeen.clear();
  {
    ScopedEscAbortCheck esc{RecordBar};
    WriteDepthLayers("VekAR2.TMP", "LAYER.TMP", DepthBox(10), 0.01f, false, 45, 1);
  }
  const std::vector<ColorRef> after = bar.field();
  ASSERT_FALSE(BarSeen.empty());
  EXPECT_EQ(BarSeen.front(), 0) << "the one layer shows as done before it is cut";
  EXPECT_EQ(after, idle) << "the bar stays after the run";
  EXPECT_FALSE(test::ReadPathRecords("LAYER.TMP").empty());
}

}  // namespace
}  // namespace pelo
