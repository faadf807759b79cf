#include "shell/relief_milling_step.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "dialogs/esc_check.h"
#include "dialogs/view_toolbar.h"
#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/view_tracking.h"
#include "relief/ui/relief_info_panel.h"
#include "reliefmill/module_init.h"
#include "reliefmill/relief_milling_jobs.h"
#include "reliefmill/relief_milling_state.h"
#include "reliefmill/ui/module_init.h"
#include "shell/relief_milling_step.h"
#include "tests/reliefmill/relief_surface_fixtures.h"
#include "tests/support/dialog_script.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/drawing_view.h"
#include "vector/font_list.h"
#include "vector/hze_font.h"
#include "vector/sld_header.h"
#include "vector/text_objects.h"
#include "vector/view_state.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;
using test::kEnter;
using test::kEsc;

// Text cells of the dialogs: the first column starts at cell 18 and row r
// of a column lies at text row 12 + r.
constexpr int CellX(int column) {
  return 8 * (18 + 14 * column) + 20;
}
constexpr int CellY(int row) {
  return 16 * (12 + row) + 12;
}

class ReliefMillingDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
    OpenMessageTextFile();
    InitReliefmillModule();
    InitReliefmillUiModule();
    ParImageAllocate();
    ParDefaults();
    ErrorState = OperationState = 0;
    ViewState = 0;
    HeightsWithZOrigin = 0;
    ToolTable table{};
    for (ToolRecord& tool : table.tools) {
      InitToolRecord(tool, 1);
      tool.TipRadius = 0;
      tool.BallRadius = 0.5f;
      tool.ShankRadius = 0.5f;
      tool.FeedXY = tool.PlungeFeed = 1;
      tool.ChangeStation = 1;
    }
    ParPutRecord(kParToolTableSection, table);
    test::WriteSurface16("RELAR0.TMR", 21, 21, 0.2f, [](double x, double y) {
      const double r2 = (x - 2) * (x - 2) + (y - 2) * (y - 2);
      return std::max(0.0, 1.0 * (1 - r2 / 4));
    });
  }
  void TearDown() override {
    CloseReliefInfoPanel();
    ReliefMillingDialogs = {};
    ParImageFree();
    ParRegisterDefaults(kReliefMillingSection, nullptr);
    CloseMessageTextFile();
    ErrorState = OperationState = 0;
    ViewState = 0;
  }

  ParReliefMilling Stored() { return ParGetRecord<ParReliefMilling>(kReliefMillingSection); }
  void Store(const ParReliefMilling& s) { ParPutRecord(kReliefMillingSection, s); }

  test::TempProgramFolder folder;
  test::HeadlessScreen screen{800, 600};
  test::InputScript script{screen};
  test::MessageBoxCapture boxes;
};

TEST_F(ReliefMillingDialogTest, OneToolCommandWithTheStartBlockMillsAndOpensThePreview) {
  InitReliefMillingDefaults();
  ASSERT_EQ(Stored().Finishing.StrategyLetter, 'H');
  script.extended(test::kScanF1);
  // The 3D preview of the new paths: OK in its orientation dialog, then Esc
  // in the Z level form.
  Panel panel;
  ClickArea areas[15];
  ViewRotationDialogLayout(false, panel, areas);
  script.click((areas[9].x1 + areas[9].x2) / 2, (areas[9].y1 + areas[9].y2) / 2);
  script.keys({test::kEsc});
  ViewFitState = 1;
  RunReliefMillingStep(true);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(ErrorState, 0);
  EXPECT_TRUE(fs::exists("PLayer0.TMP"));
  EXPECT_EQ(+ViewFitState, 2) << "the preview was shown";
  ViewFitState = 1;
  // Without contours H is shown and stored as B.
  EXPECT_EQ(Stored().Finishing.StrategyLetter, 'B');
  EXPECT_EQ(+Stored().Finishing.ToolNumber, 8);
}

// Esc during the run, answered yes: the run ends without the 3D preview
// (whose orientation dialog would take the script's further Escs).
TEST_F(ReliefMillingDialogTest, ARunStoppedWithEscEndsWithoutThePreview) {
  InitReliefMillingDefaults();
  ScopedEscAbortCheck esc{AskEscAbort};
  boxes.answers = {true};
  script.then([] {
    KeyBufferPut(0);
    KeyBufferPut(test::kScanF1);
    KeyBufferPut(kEsc);
  });
  ViewFitState = 1;
  RunReliefMillingStep(true);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(ErrorState, 1);
  EXPECT_EQ(+ViewFitState, 1) << "the preview was shown";
}

TEST_F(ReliefMillingDialogTest, ARedrawReopensTheDialogWithItsValuesAndIsNoCancel) {
  InitReliefMillingDefaults();
  // Tool 5 typed, then a click on the stepover cell; while its editor waits
  // the view asks for a redraw. What is typed next goes into the tool cell
  // only when the dialog opened again.
  script.text("5")
      .click(CellX(0), CellY(5))
      .then([] { ViewState = 1; })
      .text("7")
      .extended(test::kScanF1);
  script.click(400, 300, 4);  // leaves the 3D preview of the new paths
  RunReliefMillingStep(true);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(ErrorState, 0);
  // The reopened dialog starts in the tool cell again.
  EXPECT_EQ(+Stored().Finishing.ToolNumber, 7);
  EXPECT_EQ(+Stored().Finishing.Stepover, 50);

  // Confirmed right after the redraw: the typed tool was kept.
  script.text("5").click(CellX(0), CellY(5)).then([] { ViewState = 1; }).extended(test::kScanF1);
  script.click(400, 300, 4);  // leaves the 3D preview of the new paths
  RunReliefMillingStep(true);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(ErrorState, 0);
  EXPECT_EQ(+Stored().Finishing.ToolNumber, 5);
  EXPECT_TRUE(fs::exists("PLayer0.TMP"));
}

TEST_F(ReliefMillingDialogTest, ThreeToolCommandWithEscStoresNothing) {
  const ParReliefMilling before = Stored();
  script.keys({kEsc});
  RunReliefMillingStep(false);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(ErrorState, 1);
  const ParReliefMilling after = Stored();
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
  EXPECT_FALSE(fs::exists("PLayer0.TMP"));
}

TEST_F(ReliefMillingDialogTest, ThePreFinishingToolAloneIsRefusedUntilCancelled) {
  ParReliefMilling s = Stored();
  s.PreFinishing.ToolNumber = 3;
  Store(s);
  script.extended(test::kScanF1).extended(test::kScanF1).keys({kEsc});
  RunReliefMillingStep(false);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(boxes.texts().size(), 2u);
  for (const std::string& text : boxes.texts()) EXPECT_EQ(text, GetMessageText(685, 39));
  EXPECT_EQ(ErrorState, 1);
}

TEST_F(ReliefMillingDialogTest, EqualRoughingAndFinishingToolsMayBeConfirmed) {
  ParReliefMilling s = Stored();
  s.Roughing.ToolNumber = 3;
  s.Finishing.ToolNumber = 4;
  s.Roughing.StrategyLetter = s.Finishing.StrategyLetter = 'B';
  Store(s);
  script.extended(test::kScanF1);
  script.click(400, 300, 4);  // leaves the 3D preview of the new paths
  RunReliefMillingStep(false);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_TRUE(boxes.texts().empty());
  EXPECT_TRUE(fs::exists("PLayer2.TMP"));
  EXPECT_TRUE(fs::exists("PLayer0.TMP"));
}

TEST_F(ReliefMillingDialogTest, AStepoverOutsideItsRangeIsAskedAgain) {
  InitReliefMillingDefaults();
  const int beeps = screen.beeps();
  script.click(CellX(0), CellY(5))
      .text("0")
      .keys({kEnter})
      .text("2500")
      .keys({kEnter})
      .text("60")
      .keys({kEnter})
      .extended(test::kScanF1);
  script.click(400, 300, 4);  // leaves the 3D preview of the new paths
  RunReliefMillingStep(true);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(screen.beeps(), beeps + 2);
  EXPECT_EQ(+Stored().Finishing.Stepover, 60);
}

TEST_F(ReliefMillingDialogTest, ListsLeftWithEscChangeNothingAndCancelNothing) {
  InitReliefMillingDefaults();
  // Down passes the empty row into the strategy list, Esc leaves it, the
  // side list opens next and is left too; F1 in the stepover cell confirms.
  script.extended(test::kScanDown).keys({kEsc}).keys({kEsc}).extended(test::kScanF1);
  script.click(400, 300, 4);  // leaves the 3D preview of the new paths
  RunReliefMillingStep(true);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(ErrorState, 0);
  EXPECT_EQ(Stored().Finishing.StrategyLetter, 'B');
  EXPECT_EQ(Stored().Finishing.Side, 'A');
  EXPECT_TRUE(fs::exists("PLayer0.TMP"));
}

TEST_F(ReliefMillingDialogTest, F2InTheToolCellOpensTheToolLibrary) {
  InitReliefMillingDefaults();
  // The library opens on tool 8; page down moves to tool 9 and F1 takes it. The
  // cursor then passes into the strategy and side lists, which are left.
  script.extended(test::kScanF2)
      .extended(test::kScanPgDn)
      .extended(test::kScanF1)
      .keys({kEsc})
      .keys({kEsc})
      .extended(test::kScanF1);
  script.click(400, 300, 4);  // leaves the 3D preview of the new paths
  RunReliefMillingStep(true);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(ErrorState, 0);
  EXPECT_EQ(+Stored().Finishing.ToolNumber, 9);
  EXPECT_TRUE(fs::exists("PLayer0.TMP"));
}

TEST_F(ReliefMillingDialogTest, ContourModeTurnsAStoredLineLetterIntoA) {
  test::WritePathRecords(kMillingContourFile,
                         {test::Move(0.5f, 0.5f), test::Line(3.5f, 0.5f), test::Line(3.5f, 3.5f),
                          test::Line(0.5f, 3.5f), test::Line(0.5f, 0.5f)});
  ParReliefMilling s = Stored();
  s.Finishing.ToolNumber = 2;
  s.Finishing.StrategyLetter = 'R';
  Store(s);
  script.extended(test::kScanF1);
  script.click(400, 300, 4);  // leaves the 3D preview of the new paths
  RunReliefMillingStep(true);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(Stored().Finishing.StrategyLetter, 'A');
}

}  // namespace
}  // namespace pelo
