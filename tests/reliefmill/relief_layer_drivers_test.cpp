/*
 * Runs the roughing, prefinishing and finishing drivers and their pre-pass on small computed
 * surfaces, and checks the layer files they write. The parts work together through files with
 * fixed names in a temporary folder: the surface is read from RELAR0.TMR and the layers go to
 * PLayer2.TMP, PLayer1.TMP and PLayer0.TMP. Success, failure and a stop by Esc are passed on in
 * global state, which has to be zero before a driver starts. A layer file opens with a header of
 * 156 bytes, the size of 12 path records, so checks of path points begin at record 12.
 */
#include "reliefmill/relief_layer_drivers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/message_texts.h"
#include "platform/quiet_files.h"
#include "platform/tool_header.h"
#include "relief/relief_io.h"
#include "reliefmill/relief_depth_layers.h"
#include "reliefmill/relief_draping.h"
#include "reliefmill/relief_milling_state.h"
#include "reliefmill/relief_tool_compensation.h"
#include "tests/reliefmill/relief_surface_fixtures.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "toolpath/clearing_params.h"
#include "vector/ui/path_preview.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;

// Ball and shank share the radius 0.5, which gives a ball of 1 mm diameter; the other fields keep
// what InitToolRecord sets.
ToolRecord Ball1mm() {
  ToolRecord tool{};
  InitToolRecord(tool, 1);
  tool.BallRadius = 0.5f;
  tool.ShankRadius = 0.5f;
  return tool;
}

// A paraboloid whose centre coordinate also serves as its radius. With centre 5 and height 3 it is
// 3 at (5, 5), 2.25 at (7.5, 5) and 0 at (0, 5). The corner (0, 0) would come out at -3 and is
// held at 0.
double Dome(double x, double y, double centre, double height) {
  const double r2 = (x - centre) * (x - centre) + (y - centre) * (y - centre);
  return std::max(0.0, height * (1 - r2 / (centre * centre)));
}

class LayerDriversTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These are globals that outlive a test, so a state left by an earlier one would otherwise
    // spoil the first driver call.
    OperationState = 0;
    ErrorState = 0;
    DepthSignFlag = 0;
    values_.tool = Ball1mm();
    InitParamDefaults(values_.clearing);
    values_.rampAngle = 10;
    values_.layers = 2;
  }
  void TearDown() override {
    OperationState = 0;
    ErrorState = 0;
  }

  // The tool-centre surface and the reduced surface are working files. They must be gone after a
  // driver returns, whether it finished, failed or was stopped.
  void ExpectNoScratch() {
    EXPECT_FALSE(fs::exists(kToolCentreSurfaceFile));
    EXPECT_FALSE(fs::exists(kReducedSurfaceFile));
  }

  ReliefDriverValues values_;
  test::TempProgramFolder folder_;
};

TEST_F(LayerDriversTest, PrePassRunsForSideAAndDepthsOf10To998Percent) {
  test::WriteSurface16("SURF.TMR", 51, 51, 0.2f,
                       [](double x, double y) { return Dome(x, y, 5, 3); });
  struct Case {
    std::int32_t depth;
    char side;
    bool runs;
  };
  // Both ends of the range are tried from either side: 10 and 998 run, 9 and 999 do not. The last
  // case has a valid depth, so the side alone keeps it from running.
  for (const Case& c : {Case{10, 'A', true}, Case{9, 'A', false}, Case{999, 'A', false},
                        Case{998, 'A', true}, Case{100, 'I', false}}) {
    SCOPED_TRACE(c.depth);
    OperationState = 0;
    // Starting from an empty file makes any record in it proof that the pre-pass ran.
    CreateEmptyFileQuiet("LAYER.TMP");
    ReliefLayerPrepare("SURF.TMR", "LAYER.TMP", c.depth, c.side, 'H', 0, 0.5f, 50, 0, 10, 0.01f);
    EXPECT_EQ(OperationState, 0);
    EXPECT_EQ(!test::ReadPathRecords("LAYER.TMP").empty(), c.runs);
  }
  // At 998 % of a 0.5 mm tool one layer is 4.99 mm, deeper than the dome:
  // the pre-pass writes a single layer.
  OperationState = 0;
  CreateEmptyFileQuiet("LAYER.TMP");
  ReliefLayerPrepare("SURF.TMR", "LAYER.TMP", 998, 'A', 'H', 0, 0.5f, 50, 0, 10, 0.01f);
  ReliefHeader header{};
  ReadReliefFileHeader("SURF.TMR", header);
  ReliefBox box{};
  ReliefHeaderToExtents(header, box);
  LayerDepthBox(box);
  CreateEmptyFileQuiet("ONE.TMP");
  // VekAR2.TMP still holds the draped paths of the call above, so cutting them into one layer must
  // give the same bytes.
  WriteDepthLayers("VekAR2.TMP", "ONE.TMP", box, 0.01f, false, 10, 1);
  EXPECT_EQ(test::readFileBytes("LAYER.TMP"), test::readFileBytes("ONE.TMP"));
  CreateEmptyFileQuiet("TWO.TMP");
  // The counterpart with two layers shows that the comparison can tell the layer counts apart.
  WriteDepthLayers("VekAR2.TMP", "TWO.TMP", box, 0.01f, false, 10, 2);
  EXPECT_NE(test::readFileBytes("LAYER.TMP"), test::readFileBytes("TWO.TMP"));

  // A letter outside the pre-pass set leaves an empty outline.
  test::WritePathRecords("VekAR1.TMP", {test::Move(1, 1), test::Line(2, 2)});
  // The outline file was filled with two records just before, so a size of 0 means that the call
  // emptied it and did not merely leave it alone.
  ReliefLayerPrepare("SURF.TMR", "LAYER.TMP", 100, 'A', 'A', 0, 0.5f, 50, 0, 10, 0.01f);
  EXPECT_EQ(fs::file_size("VekAR1.TMP"), 0u);
}

TEST_F(LayerDriversTest, PrePassLayersFromTheGreatestDepth) {
  EXPECT_EQ(PrePassLayerCount(0.3f, 1, 50), 1);  // less than one layer
  // One layer is 50 % of 1, that is 0.5. The depth 2.0 holds exactly four of them and the count is
  // one more, 5; in the same way 0.3 holds none and gives 1.
  EXPECT_EQ(PrePassLayerCount(2.0f, 1, 50), 5);
  EXPECT_EQ(PrePassLayerCount(2.0f, 0, 50), 1);  // no tool size, no division by it
}

TEST_F(LayerDriversTest, PrePassOutlines) {
  PathBounds2D rect{};
  rect.min = PathRecord2D{kPathBoundsMin, 0, 0};
  rect.max = PathRecord2D{kPathBoundsMax, 10, 6};
  PrePassOutline('H', 'A', "O.TMP", rect, 1);
  EXPECT_EQ(test::PathTypes(test::ReadPathRecords("O.TMP")), "11 10 10 10 10 ");
  PrePassOutline('K', 'A', "O.TMP", rect, 1);
  const auto ellipse = test::ReadPathRecords("O.TMP");
  // One move and 72 lines of 5 degrees each, the last one back at the start. Record 18 is
  // therefore a quarter turn on, at the bottom of the rectangle.
  ASSERT_EQ(ellipse.size(), 73u);
  EXPECT_FLOAT_EQ(+ellipse[0].x, 10);
  EXPECT_NEAR(+ellipse[18].y, 0, 1e-5);  // -90 degrees: clockwise
  PrePassOutline('L', 'I', "O.TMP", rect, 1);
  const auto point = test::ReadPathRecords("O.TMP");
  ASSERT_EQ(test::PathTypes(point), "11 10 ");
  // The point lies 0.5 short of the rectangle's middle at x = 5.
  EXPECT_EQ(+point[1].x, 4.5f);
  PrePassOutline('A', 'A', "O.TMP", rect, 1);
  EXPECT_TRUE(test::ReadPathRecords("O.TMP").empty());
}

TEST_F(LayerDriversTest, RoughingLetterOutsideItsSetLeavesTheHeaderOnly) {
  test::WriteSurface16("RELAR0.TMR", 51, 51, 0.2f,
                       [](double x, double y) { return Dome(x, y, 5, 3); });
  for (char letter : {'G', 'U', 'S'}) {
    SCOPED_TRACE(letter);
    values_.letter = letter;
    RoughingLayerDriver(values_);
    // An unsuitable letter is no failure: the result stays 0 and the file holds the header without
    // paths.
    EXPECT_EQ(ReliefTakeStateResult(), 0);
    EXPECT_EQ(fs::file_size("PLayer2.TMP"), 156u);
    ExpectNoScratch();
  }
}

TEST_F(LayerDriversTest, AFailedToolCentreSurfaceWritesNoLayerFile) {
  test::WriteSurface16("RELAR0.TMR", 21, 21, 0.2f, [](double x, double) { return x; });
  values_.surfaceMode = 5;  // a sweep type the surface refuses
  struct Case {
    void (*driver)(const ReliefDriverValues&);
    const char* layer;
  };
  for (const Case& c :
       {Case{&RoughingLayerDriver, "PLayer2.TMP"}, Case{&PrefinishingLayerDriver, "PLayer1.TMP"},
        Case{&FinishingLayerDriver, "PLayer0.TMP"}}) {
    SCOPED_TRACE(c.layer);
    // The file is there beforehand, so its absence afterwards shows that the driver removes an old
    // layer when it fails.
    CreateEmptyFileQuiet(c.layer);
    c.driver(values_);
    // The failure stays for the job to read.
    EXPECT_EQ(ReliefTakeStateResult(), 3);
    EXPECT_FALSE(fs::exists(c.layer));
    ExpectNoScratch();
  }
}

// Esc partway through the paths leaves no half layer that a preview or an
// export could take for a finished one, and the stop stays for the job.
TEST_F(LayerDriversTest, AStopPartwayLeavesNoLayerFile) {
  test::WriteSurface16("RELAR0.TMR", 51, 51, 0.2f,
                       [](double x, double y) { return Dome(x, y, 5, 3); });
  values_.letter = 'H';
  values_.prePassDepth = 100;
  struct Case {
    void (*driver)(const ReliefDriverValues&);
    const char* layer;
  };
  for (const Case& c :
       {Case{&RoughingLayerDriver, "PLayer2.TMP"}, Case{&FinishingLayerDriver, "PLayer0.TMP"}}) {
    SCOPED_TRACE(c.layer);
    // The checks of a whole run, then a run stopped at 80 % of them.
    static int checks, stopAt;
    checks = 0;
    // The count starts at 1 and so does not meet -1: the first run goes through to the end and
    // yields the total number of checks.
    stopAt = -1;
    {
      ScopedEscAbortCheck count([] { return ++checks == stopAt; });
      c.driver(values_);
      ASSERT_EQ(ReliefTakeStateResult(), 0);
      // The stopped run thus finds a finished layer from the run before, which must not survive
      // either.
      ASSERT_TRUE(fs::exists(c.layer));
      // With 100 checks the stop comes at the 80th. The lambda answers true for that one check and
      // false again afterwards, so the driver has to remember the stop by itself.
      stopAt = checks * 4 / 5;
      checks = 0;
      c.driver(values_);
    }
    EXPECT_FALSE(fs::exists(c.layer));
    EXPECT_NE(ReliefTakeStateResult(), 0);
    ExpectNoScratch();
    // The 3D preview of the relief paths finds nothing of the stopped job.
    {
      test::MessageBoxCapture boxes;
      Show3DPathPreview(2);
      EXPECT_EQ(boxes.texts(), std::vector<std::string>{GetMessageText(42, -255)});
    }
    // The stop is still recorded at this point and would carry over to the next driver.
    ErrorState = 0;
    OperationState = 0;
  }
}

TEST_F(LayerDriversTest, RoughingAndPrefinishingWriteTheirLayers) {
  test::WriteSurface16("RELAR0.TMR", 51, 51, 0.2f,
                       [](double x, double y) { return Dome(x, y, 5, 3); });
  values_.letter = 'H';
  // Brings the reduced surface file into play, so that the check for leftover files covers it too.
  values_.gridReduction = true;
  values_.prePassDepth = 100;
  values_.allowance = 0.2f;
  RoughingLayerDriver(values_);
  ASSERT_EQ(ReliefTakeStateResult(), 0);
  PrefinishingLayerDriver(values_);
  ASSERT_EQ(ReliefTakeStateResult(), 0);
  ExpectNoScratch();
  const auto rough = test::ReadPathRecords("PLayer2.TMP");
  const auto prefinish = test::ReadPathRecords("PLayer1.TMP");
  // The pre-pass adds its layers to the roughing tool's only.
  EXPECT_GT(prefinish.size(), 12u);
  EXPECT_GT(rough.size(), prefinish.size());
  EXPECT_EQ(rough[3].zInt(), 2);  // the header's number
  EXPECT_EQ(prefinish[3].zInt(), 1);
  for (const auto* layer : {&rough, &prefinish})
    for (std::size_t i = 12; i < layer->size(); ++i)
      if ((*layer)[i].type == kPathDraw3D) {
        // Depth counts downwards, so the allowance of 0.2 lifts paths at the top of the relief to
        // -0.2. The small extra covers float rounding.
        EXPECT_GE(+(*layer)[i].z, -0.2f - 1e-4f);
      }
}

TEST_F(LayerDriversTest, DomeFinishedWithABallEndToEnd) {
  // 40 x 40 mm at 0.2 mm, 6 mm high.
  test::WriteSurface16("RELAR0.TMR", 201, 201, 0.2f,
                       [](double x, double y) { return Dome(x, y, 20, 6); });
  values_.letter = 'H';
  values_.layers = 3;
  values_.stepover = 50;
  values_.tolerance = 0.01f;
  FinishingLayerDriver(values_);
  ASSERT_EQ(ReliefTakeStateResult(), 0);
  ExpectNoScratch();

  // The expected header is written separately from the same tool and compared byte for byte with
  // the start of the layer.
  WriteToolHeaderFile(values_.tool, 0, "HEADER.TMP");
  const std::string layer = test::readFileBytes("PLayer0.TMP");
  ASSERT_GT(layer.size(), 156u);
  EXPECT_EQ(layer.substr(0, 156), test::readFileBytes("HEADER.TMP"));

  // The tool-centre surface the driver used, to check every point against.
  ReliefToolCompensation("RELAR0.TMR", "CHECK.TMR", 2, 0, 0, 0.5f, 0.5f);
  ASSERT_EQ(ReliefTakeStateResult(), 0);
  ReliefDepthGrid surface;
  ASSERT_TRUE(LoadReliefDepthGrid("CHECK.TMR", false, surface));
  ReliefHeader header{};
  ReadReliefFileHeader("RELAR0.TMR", header);
  ReliefBox box{};
  ReliefHeaderToExtents(header, box);
  // The full height range of the dome, 6 mm, is the greatest depth that a path may have.
  const float depth = box.maxZ - box.minZ;

  const auto records = test::ReadPathRecords("PLayer0.TMP");
  std::size_t points = 0;
  float deepest = 0;
  for (std::size_t i = 12; i < records.size(); ++i) {
    const PathRecord& r = records[i];
    if (r.type != kPathDraw3D) continue;
    ++points;
    deepest = std::max(deepest, +r.z);
    ASSERT_GE(+r.x, +box.minX);
    ASSERT_LE(+r.x, +box.maxX);
    ASSERT_GE(+r.y, +box.minY);
    ASSERT_LE(+r.y, +box.maxY);
    ASSERT_GE(+r.z, 0);
    ASSERT_LE(+r.z, depth);
    // Receives an output of the sampling that is of no use here. The check that follows is the
    // heart of the test: a point deeper than the tool-centre surface would let the ball cut into
    // the dome.
    float unused = 0;
    // Points between two samples (ramp ends) may lie on the chord, within
    // the tolerance.
    ASSERT_LE(+r.z, SampleReliefDepth(surface, r.x, r.y, unused) + values_.tolerance + 1e-4f)
        << +r.x << " " << +r.y;
  }
  // Makes sure that the checks in the loop ran on a real path and not on a handful of points.
  EXPECT_GT(points, 1000u);
  // The loop alone would accept paths that stay too high. This asks that the deepest point comes
  // within 0.05 mm of the foot of the dome.
  EXPECT_NEAR(deepest, depth, 0.05f);
}

}  // namespace
}  // namespace pelo
