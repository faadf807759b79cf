/*
 * Checks the layer milling job at two levels: its arithmetic through direct calls, and the whole
 * run in a temporary program folder. For a whole run the dialog hook is replaced by a lambda that
 * answers from the statics of LayerAnswer, which a test adjusts before it calls ReliefLayerJob.
 * The outcome is then read back from the path file PLayer0.TMP, the settings image, ErrorState and
 * the captured message boxes. The settings image, the hooks and the error codes are global, so
 * each fixture test sets them up afresh and puts them back at its end.
 */
#include "reliefmill/relief_layer_job.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/general_options.h"
#include "platform/message_texts.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/settings_state.h"
#include "platform/tool_header.h"
#include "relief/relief_header.h"
#include "reliefmill/module_init.h"
#include "reliefmill/relief_layer_state.h"
#include "reliefmill/relief_mill_settings.h"
#include "reliefmill/relief_milling_state.h"
#include "tests/reliefmill/relief_surface_fixtures.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/relief_projection.h"
#include "vector/scan_settings.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;

TEST(ReliefLayerJobValues, AllowanceWidensTheToolByItsFirstPartAndAQuarterOfTheRest) {
  EXPECT_FLOAT_EQ(LayerJobToolAllowance(0), 0);
  EXPECT_FLOAT_EQ(LayerJobToolAllowance(0.2f), 0.2f);
  // The full share ends at 0.2: 0.2 + (1.0 - 0.2) / 4 = 0.4.
  EXPECT_FLOAT_EQ(LayerJobToolAllowance(1.0f), 0.4f);
}

TEST(ReliefLayerJobValues, ResolutionLevelsSetThePitchOfTheReducedRelief) {
  // Tip radius 1, ball 0, stepover 50: a stepover distance of 0.5 mm.
  struct Case {
    std::int16_t level;
    float pitch;
  };
  // Level 1 gives pitch 0, meaning no reduction. Levels 2 to 6 divide the 0.5 mm by 32, 16, 10, 6
  // and 4. The out-of-range levels 0 and 9 get the same pitch as level 6.
  for (const Case& c : {Case{1, 0}, Case{2, 0.5f / 32}, Case{3, 0.03125f}, Case{4, 0.05f},
                        Case{5, 0.5f / 6}, Case{6, 0.125f}, Case{0, 0.125f}, Case{9, 0.125f}})
    EXPECT_FLOAT_EQ(LayerJobTargetPitch(c.level, 1, 0, 50), c.pitch) << c.level;
}

TEST(ReliefLayerJobValues, AToolNeedsARadiusFeedsAndAChangeStation) {
  ToolRecord good{};
  good.TipRadius = 1;
  good.FeedXY = good.PlungeFeed = 1;
  good.ChangeStation = 1;
  EXPECT_TRUE(LayerJobToolUsable(good));
  ToolRecord ball = good;
  ball.TipRadius = 0;
  ball.BallRadius = 1;
  EXPECT_TRUE(LayerJobToolUsable(ball));
  // Each pass spoils one field of a fresh copy, so every condition has to reject the tool by
  // itself.
  for (int i = 0; i < 4; ++i) {
    ToolRecord t = good;
    if (i == 0) t.TipRadius = 0;
    if (i == 1) t.FeedXY = 0;
    if (i == 2) t.PlungeFeed = 0;
    if (i == 3) t.ChangeStation = 0;
    EXPECT_FALSE(LayerJobToolUsable(t)) << i;
  }
}

TEST(ReliefLayerJobValues, DerivedValuesOfTheDialog) {
  ReliefHeader header{};
  header.rawMin = -1000;
  header.rawMax = 3000;
  header.zStep = 0.001f;  // a range of 4 mm
  ToolRecord tool{};
  tool.TipRadius = 1;
  tool.BallRadius = 1;
  auto v = LayerJobDerivedValues(header, 4, 0.4f, 50, 3, tool);
  // The allowance comes off the range before it is shared out: (4 - 0.4) / 4 layers = 0.9 mm.
  EXPECT_FLOAT_EQ(v.depthPerLayer, 0.9f);
  // Tip and ball radius add up to 2 mm, and 0.9 of 2 is 45 percent. The stepover of 50 percent
  // refers to the same sum and gives 1 mm.
  EXPECT_FLOAT_EQ(v.depthPercent, 45);
  EXPECT_FLOAT_EQ(v.stepoverMm, 1);
  EXPECT_EQ(LayerJobDerivedValues(header, 4, 0.4f, 50, 200, tool).depthPercent, 0);
  // The sum of the radii is the divisor of the percentage, so a tool without any size has to give
  // 0 instead of a division by zero.
  tool.TipRadius = tool.BallRadius = 0;
  EXPECT_EQ(LayerJobDerivedValues(header, 4, 0.4f, 50, 3, tool).depthPercent, 0);
}

// What the scripted dialog answers.
struct LayerAnswer {
  // The hook lambda captures nothing and can reach its answers only through statics. They outlive
  // a test, so SetUp fills in the block, the tool, the code and the resolution again each time.
  static inline ReliefMillingToolBlock block{};
  static inline ToolRecord tool{};
  // Starts at a number that is neither the stored -1 nor the expected 0, so a dialog that was
  // never called is noticed.
  static inline std::int16_t shownTool = -5;
  static inline std::uint8_t code = kMillingDialogConfirmed;
  static inline std::int16_t resolution = 0;  // stored by the dialog when not 0
};

// A cylinder: no ball radius, no flank angle, and a shank as wide as the tip. Both feeds and the
// change station are set because LayerJobToolUsable refuses a tool that lacks one of them.
ToolRecord FlatCutter(float diameter) {
  ToolRecord tool{};
  InitToolRecord(tool, 1);
  tool.TipRadius = diameter / 2;
  tool.BallRadius = 0;
  tool.ShankRadius = diameter / 2;
  tool.FlankAngle = 0;
  tool.FeedXY = 1;
  tool.PlungeFeed = 1;
  tool.ChangeStation = 1;
  return tool;
}

class ReliefLayerJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The message file has to be in the temporary folder before it is opened.
    ASSERT_TRUE(folder_.copyFromProgramDir("PELO.TX0"));
    OpenMessageTextFile();
    // Comes before ParDefaults, so that the milling section's defaults are registered when the new
    // image is filled.
    InitReliefmillModule();
    ParImageAllocate();
    ParDefaults();
    ParScanSettings scan{};
    ScanSettingsDefaults(scan);  // the tracer's raster size in dpi
    ParPutRecord(kParScanSection, scan);
    ErrorState = OperationState = 0;
    savedHooks_ = ReliefOutlineHooks;
    savedHeights_ = HeightsWithZOrigin;
    HeightsWithZOrigin = 0;
    LayerAnswer::code = kMillingDialogConfirmed;
    LayerAnswer::resolution = 0;
    LayerAnswer::tool = FlatCutter(2);
    ReliefMillingToolBlock& b = LayerAnswer::block;
    // Starts from the section's defaults, so the fields not set below keep valid values.
    b = ParGetRecord<ParReliefMilling>(kReliefMillingSection).Roughing;
    b.ToolNumber = 0;
    // With no allowance, the 4 mm high relief is cut in four layers of 1 mm. The depths expected
    // in the tests rest on this.
    b.Layers = 4;
    b.Stepover = 40;
    b.Option2 = 'N';
    b.Option3 = 'N';
    b.Option4 = 'J';
    b.Allowance = 0;
    ReliefMillingDialogs.layerJob = [](ReliefMillingToolBlock& block, ToolRecord& tool,
                                       const ReliefHeader&) {
      // Has to be read before the block is overwritten with the answer below.
      LayerAnswer::shownTool = block.ToolNumber;
      // The resolution is no part of the block or the tool. It reaches the job only through the
      // stored general options, so the hook writes it there, as the parameter form would.
      if (LayerAnswer::resolution != 0) {
        auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
        general.ReliefLayerResolution = LayerAnswer::resolution;
        ParPutRecord(kParGeneralSection, general);
      }
      block = LayerAnswer::block;
      tool = LayerAnswer::tool;
      return LayerAnswer::code;
    };
    // Two plateaus 2 and 4 mm high on a floor at 0 of 20 x 20 mm.
    test::WriteSurface16("RELAR0.TMR", 81, 81, 0.25f, [](double x, double y) {
      // The 81 points at 0.25 mm span 80 steps, which is the 20 mm. The limits are strict, so
      // points on a plateau's outline already belong to the floor.
      if (x > 4 && x < 9 && y > 4 && y < 16) return 2.0;
      if (x > 11 && x < 16 && y > 4 && y < 16) return 4.0;
      return 0.0;
    });
  }
  void TearDown() override {
    ReliefMillingDialogs = {};
    ReliefOutlineHooks = savedHooks_;
    HeightsWithZOrigin = savedHeights_;
    ParImageFree();
    // Takes back the registration made by InitReliefmillModule, so that later tests do not inherit
    // it.
    ParRegisterDefaults(kReliefMillingSection, nullptr);
    CloseMessageTextFile();
    ErrorState = OperationState = 0;
  }
  std::uint8_t savedHeights_ = 0;
  ReliefOutlineSlots savedHooks_;
  test::TempProgramFolder folder_;
};

TEST_F(ReliefLayerJobTest, TwoPlateausAreMilledAtFourDepths) {
  auto settings = ParGetRecord<ParReliefMilling>(kReliefMillingSection);
  // The stored section is separate from the block the dialog answers with. This value only decides
  // which tool number the dialog is shown.
  settings.Roughing.ToolNumber = -1;
  ParPutRecord(kReliefMillingSection, settings);
  test::MessageBoxCapture boxes;
  ReliefLayerJob();
  EXPECT_EQ(LayerAnswer::shownTool, 0);  // a stored -1 is shown as tool 0
  EXPECT_EQ(ErrorState, 0);
  const auto out = test::ReadPathRecords("PLayer0.TMP");
  ASSERT_GT(out.size(), static_cast<std::size_t>(kPathHeaderRecords));
  EXPECT_EQ(+out[9].x, 40.0f);
  std::set<float> depths;
  for (std::size_t i = kPathHeaderRecords; i < out.size(); ++i)
    if (out[i].type == kPathDraw3D) {
      // Rounded to thousandths, because the set is searched for exact values: a computed 0.99998
      // has to be found as 1.0.
      depths.insert(std::round(out[i].z * 1000) / 1000);
      ASSERT_GE(+out[i].z, 0);
      ASSERT_LE(+out[i].z, 4.0f);
    }
  // Every level's depth, and between them only the ramps' descents.
  for (float d : {1.0f, 2.0f, 3.0f, 4.0f}) EXPECT_TRUE(depths.count(d)) << d;
  const auto view3d = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
  EXPECT_EQ(+view3d.ReliefParamSet, 1);
  // The unary plus hands gtest a copy. The macros bind their arguments to references, which the
  // fields of this packed block do not allow.
  EXPECT_EQ(+ParGetRecord<ParReliefMilling>(kReliefMillingSection).Roughing.SurfaceMode, 2);
}

TEST_F(ReliefLayerJobTest, EscDuringTheSecondLevelStopsTheRun) {
  // Static so that the two lambdas, which capture nothing, can share it. It is reset by hand
  // because the initializer runs only once per process.
  static int started = 0;
  started = 0;
  ReliefOutlineHooks.levelStarted = [](int index, int, float) { started = index; };
  ScopedEscAbortCheck esc{[] { return started >= 2; }};
  test::MessageBoxCapture boxes;
  ReliefLayerJob();
  // Still 2, so no third level was started after the abort was reported.
  EXPECT_EQ(started, 2);
  EXPECT_GE(ErrorState, 1);
  // Nothing below the first level.
  for (const PathRecord& r : test::ReadPathRecords("PLayer0.TMP")) {
    // Depths count downwards from the top of the relief, and the first of the four levels lies at
    // 1 mm.
    if (r.type == kPathDraw3D) {
      ASSERT_LE(+r.z, 1.0f);
    }
  }
}

TEST_F(ReliefLayerJobTest, AToolWithoutFeedShowsMessage508AndCancels) {
  LayerAnswer::tool.FeedXY = 0;
  test::MessageBoxCapture boxes;
  ReliefLayerJob();
  EXPECT_EQ(ErrorState, 1);
  // Asserted, not just expected, because the next line reads the first element.
  ASSERT_EQ(boxes.texts().size(), 1u);
  EXPECT_EQ(boxes.texts()[0], GetMessageText(508, -39));
  EXPECT_FALSE(fs::exists("PLayer0.TMP"));
}

TEST_F(ReliefLayerJobTest, ResolutionOneCopiesTheReliefAndTheBorderWidensTheBox) {
  // The default differs from the level the dialog stores, so the copy found below can come only
  // from a job that reads the option after the dialog has closed.
  EXPECT_EQ(+ParGetRecord<ParGeneralOptions>(kParGeneralSection).ReliefLayerResolution, 3);
  // The dialog's parameter form stores level 1; the run takes it.
  LayerAnswer::resolution = 1;
  LayerAnswer::block.Option4 = 'S';
  // 5.75 mm and the grid step of 0.25 mm: 6 mm at its depth.
  LayerAnswer::tool = FlatCutter(11.5f);
  test::MessageBoxCapture boxes;
  ReliefLayerJob();
  EXPECT_EQ(ErrorState, 0);
  // The backup of the reduced relief is the working relief byte for byte.
  EXPECT_EQ(test::readFileBytes("RELAR1.BAK"), test::readFileBytes("RELAR0.TMR"));
  // The second run reuses the same tool and resolution; the border and the strategy options are
  // what changes.
  LayerAnswer::block.Option2 = 'J';
  LayerAnswer::block.Option4 = 'N';  // hatch lines reach the box's edges
  ReliefLayerJob();
  EXPECT_EQ(ErrorState, 0);
  // The paths run up to the inner rectangle of a box 6 mm larger than the
  // relief's 20 x 20 mm on every side (0.02 mm inside it, and 1.5 grid
  // steps more at the bottom): the border is the tool's width at its
  // depth.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const PathRecord& r : test::ReadPathRecords("PLayer0.TMP"))
    if (r.type == kPathDraw3D) {
      minX = std::min(minX, +r.x);
      maxX = std::max(maxX, +r.x);
      minY = std::min(minY, +r.y);
      maxY = std::max(maxY, +r.y);
    }
  // The box reaches from -6 to 26 mm, and 0.02 mm inside it gives -5.98 and 25.98.
  EXPECT_NEAR(minX, -5.98f, 1e-3f);
  EXPECT_NEAR(maxX, 25.98f, 1e-3f);
  // Along y the hatch lines stop at their spacing.
  EXPECT_GE(minY, -5.98f + 0.375f - 1e-3f);
  EXPECT_LT(minY, -5);
  EXPECT_LE(maxY, 25.98f + 1e-3f);
  EXPECT_GT(maxY, 25);
}

}  // namespace
}  // namespace pelo
