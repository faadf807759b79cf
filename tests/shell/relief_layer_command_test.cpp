// Command 1760 as the user runs it: the layer job's panel answered with
// keys, the job milling a relief of two plateaus into PLayer0.TMP.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

#include "dialogs/esc_check.h"
#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/input.h"
#include "platform/message_texts.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/settings_state.h"
#include "platform/tool_header.h"
#include "platform/window_state.h"
#include "relief/ui/relief_info_panel.h"
#include "reliefmill/module_init.h"
#include "reliefmill/relief_layer_state.h"
#include "reliefmill/relief_mill_settings.h"
#include "reliefmill/relief_milling_state.h"
#include "reliefmill/ui/module_init.h"
#include "shell/command_table.h"
#include "tests/reliefmill/relief_surface_fixtures.h"
#include "tests/support/dialog_script.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "toolpath/tool_table.h"
#include "vector/relief_projection.h"
#include "vector/scan_settings.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;
using test::kEnter;

// Runs command 1760 with scripted input on a parameter image and relief that SetUp builds anew for
// each test. Slots, hooks and HeightsWithZOrigin are globals that outlive a test, so they are
// saved here and put back in TearDown.
class ReliefLayerCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
    OpenMessageTextFile();
    // The slots and hooks have to be saved before the two module initialisations below, which may
    // fill them; saved later, TearDown would restore the new values instead of the old ones. The
    // initialisations in turn come before ParDefaults, which takes the defaults of sections above
    // the platform from registered fillers.
    savedSlots_ = ReliefMillingDialogs;
    savedHooks_ = ReliefOutlineHooks;
    InitReliefmillModule();
    InitReliefmillUiModule();
    ParImageAllocate();
    ParDefaults();
    ParScanSettings scan{};
    ScanSettingsDefaults(scan);  // the tracer's raster size in dpi
    ParPutRecord(kParScanSection, scan);
    savedHeights_ = HeightsWithZOrigin;
    HeightsWithZOrigin = 0;
    ErrorState = OperationState = 0;
    ViewState = 0;
    // Tool 0: a flat cutter 2 mm across.
    ToolTable table = ParGetRecord<ToolTable>(kParToolTableSection);
    ToolRecord& cutter = table.tools[0];
    InitToolRecord(cutter, 1);
    cutter.TipRadius = cutter.ShankRadius = 1;
    cutter.BallRadius = cutter.FlankAngle = 0;
    cutter.FeedXY = cutter.PlungeFeed = 1;
    cutter.ChangeStation = 1;
    ParPutRecord(kParToolTableSection, table);
    // No tool stored yet, hatch lines chosen last time.
    auto settings = ParGetRecord<ParReliefMilling>(kReliefMillingSection);
    // Both values differ from what the scripted panel enters (tool 0, 'J'). So the milling test
    // can tell that the answers were stored, and the cancel test that they were not.
    settings.Roughing.ToolNumber = -1;
    settings.Roughing.Option4 = 'N';
    ParPutRecord(kReliefMillingSection, settings);
    // Two plateaus 2 and 4 mm high on a floor at 0 of 20 x 20 mm.
    test::WriteSurface16("RELAR0.TMR", 81, 81, 0.25f, [](double x, double y) {
      // The grid has 81 points 0.25 mm apart, so 80 steps make 20 mm. The comparisons are strict:
      // at x = 4 the point is still floor, and the first raised one lies at 4.25. Between the
      // plateaus the floor runs from x = 9 to 11, as wide as the cutter.
      if (x > 4 && x < 9 && y > 4 && y < 16) return 2.0;
      if (x > 11 && x < 16 && y > 4 && y < 16) return 4.0;
      return 0.0;
    });
    RegisterMainLoopCommands();
  }
  void TearDown() override {
    CloseReliefInfoPanel();
    ReliefMillingDialogs = savedSlots_;
    ReliefOutlineHooks = savedHooks_;
    HeightsWithZOrigin = savedHeights_;
    ParImageFree();
    // Takes the section's filler off again, because the registration is not part of the image and
    // would still act in the next test's ParDefaults.
    ParRegisterDefaults(kReliefMillingSection, nullptr);
    CloseMessageTextFile();
    ErrorState = OperationState = 0;
    ViewState = 0;
  }

  // The panel's rows: tool (shown as 0), 4 layers, stepover 40, no
  // border, the line angle, no contours, offset clearing, no allowance.
  void answerThePanel() {
    script.keys({kEnter}).text("4").keys({kEnter}).text("40").keys({kEnter});
    // The second Enter of the pair passes the line angle without typing anything, so that row
    // keeps its value. The helper leaves the panel open: each test adds its own ending, F1 to
    // start the job or Esc to cancel it.
    script.text("N").keys({kEnter, kEnter}).text("N").keys({kEnter});
    script.text("J").keys({kEnter}).text("0").keys({kEnter});
  }

  // Collects the distinct heights of the 3D draw records; moves are left out, so travel heights do
  // not count as milled levels. Rounding to thousandths lets a computed 3.9999 match the literal
  // 4.0f in a lookup. Without draw records the set is empty.
  static std::set<float> Depths(const std::vector<PathRecord>& records) {
    std::set<float> depths;
    for (std::size_t i = kPathHeaderRecords; i < records.size(); ++i)
      if (records[i].type == kPathDraw3D) depths.insert(std::round(records[i].z * 1000) / 1000);
    return depths;
  }

  test::TempProgramFolder folder;
  // Members are constructed in the order they are declared, and script takes screen in its
  // initialiser, so screen has to stay above it.
  test::HeadlessScreen screen{800, 600};
  test::InputScript script{screen};
  test::MessageBoxCapture boxes;
  ReliefMillingDialogSlots savedSlots_;
  ReliefOutlineSlots savedHooks_;
  std::uint8_t savedHeights_ = 0;
};

// The highest plateau is 4 mm and the panel asks for 4 layers, so the levels are expected 1 mm
// apart: 1, 2, 3 and 4.
TEST_F(ReliefLayerCommandTest, TwoPlateausAreClearedAtFourDepths) {
  answerThePanel();
  script.extended(test::kScanF1);
  EXPECT_TRUE(DispatchCommand(1760));
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(ErrorState, 0);
  const auto out = test::ReadPathRecords("PLayer0.TMP");
  // An ASSERT, not an EXPECT, because the lines below index the header records and the first path
  // record, out[12]; with a shorter file they would read past the end.
  ASSERT_GT(out.size(), static_cast<std::size_t>(kPathHeaderRecords));
  EXPECT_EQ(out[3].zInt(), 0);         // the tool number
  EXPECT_EQ(+out[9].x, 40.0f);          // the header's fixed value
  EXPECT_EQ(out[12].type, kPathMove);  // the paths begin after the 12 records
  const std::set<float> depths = Depths(out);
  for (float d : {1.0f, 2.0f, 3.0f, 4.0f}) EXPECT_TRUE(depths.count(d)) << d;
  // The set is sorted, so its first and last elements are the lowest and highest milled levels.
  // Further levels, such as the floor at 0, are allowed as long as they stay within 0 to 4.
  EXPECT_GE(*depths.begin(), 0);
  EXPECT_LE(*depths.rbegin(), 4.0f);
  std::uint8_t projection[sizeof(ParReliefProjection)];
  ParGet(kParReliefProjectionSection, projection, sizeof projection);
  EXPECT_EQ(projection[2721], 1);
  const auto stored = ParGetRecord<ParReliefMilling>(kReliefMillingSection).Roughing;
  EXPECT_EQ(stored.ToolNumber, 0);
  EXPECT_EQ(+stored.Layers, 4);
  EXPECT_EQ(stored.Option4, 'J');
  EXPECT_EQ(+stored.SurfaceMode, 2);
}

TEST_F(ReliefLayerCommandTest, EscDuringTheRunStopsIt) {
  // Installs the Esc question for this test's scope only. The capture answers its box with the
  // single true queued below, which means yes, stop.
  ScopedEscAbortCheck esc{AskEscAbort};
  boxes.answers = {true};
  answerThePanel();
  // F1 ends the panel; the Esc behind it waits for the run.
  script.then([] {
    // An extended key takes two buffer entries, a 0 and then its scan code. All three entries go
    // in within one script step, so the Esc is already waiting when F1 closes the panel. With the
    // Esc in front, the panel itself would be cancelled.
    KeyBufferPut(0);
    KeyBufferPut(test::kScanF1);
    KeyBufferPut(test::kEsc);
  });
  EXPECT_TRUE(DispatchCommand(1760));
  EXPECT_EQ(script.overruns, 0);
  EXPECT_GE(ErrorState, 1);
  const std::set<float> depths =
      fs::exists("PLayer0.TMP") ? Depths(test::ReadPathRecords("PLayer0.TMP")) : std::set<float>{};
  // Level 4 is the last one milled, so its absence shows that the run ended early; the levels
  // before it may or may not be in the file.
  EXPECT_FALSE(depths.count(4.0f)) << "the run went on to the last level";
  EXPECT_EQ(boxes.boxes.size(), 1u) << "the Esc question was not asked";
  EXPECT_TRUE(fs::exists("PLayer0.TMP"));  // the run had begun
}

// The panel is filled in completely before Esc, so there are changed values that could wrongly be
// stored. DispatchCommand returns true even for a cancelled command; the cancel shows only in
// ErrorState.
TEST_F(ReliefLayerCommandTest, CancellingThePanelStoresNothing) {
  answerThePanel();
  script.keys({test::kEsc});
  const auto before = ParGetRecord<ParReliefMilling>(kReliefMillingSection);
  EXPECT_TRUE(DispatchCommand(1760));
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(ErrorState, 1);
  EXPECT_FALSE(fs::exists("PLayer0.TMP"));
  const auto after = ParGetRecord<ParReliefMilling>(kReliefMillingSection);
  EXPECT_EQ(after.Roughing.ToolNumber, before.Roughing.ToolNumber);
  EXPECT_EQ(+after.Roughing.Layers, +before.Roughing.Layers);
  EXPECT_EQ(after.Roughing.Option4, 'N');
}

}  // namespace
}  // namespace pelo
