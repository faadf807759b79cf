/*
 * Feeds scripted keys and clicks to the relief layer panel and its parameter form on a headless
 * 800 x 600 screen, then checks the return code, the edited values and the pixels. Input is queued
 * before the dialog is called, because the call runs until the script ends it. Steps queued with
 * then() run in between, while the panel is still up, and are the way to look at its pixels or
 * change global state midway. The form's results are read back from the parameter image, the
 * panel's from the block and tool passed to it.
 */
#include "reliefmill/ui/relief_layer_dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "dialogs/picture_state.h"
#include "dialogs/selection_list.h"
#include "platform/drawing.h"
#include "platform/general_options.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/progress_bar.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/window_state.h"
#include "relief/ui/picture_library.h"
#include "relief/ui/relief_info_panel.h"
#include "reliefmill/relief_milling_jobs.h"
#include "tests/reliefmill/relief_surface_fixtures.h"
#include "tests/support/dialog_script.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"
#include "toolpath/tool_table.h"

namespace pelo {
namespace {

using L = ReliefLayerDialogLayout;
using test::kEnter;
using test::kEsc;
using test::kScanF1;
using test::kScanF2;
using test::kScanPgDn;
using test::kScanPgUp;

// Base for the form tests and, by inheritance, the panel tests. It sets up what both dialogs read:
// message texts, a parameter image filled with defaults, and a known ViewState.
class ReliefLayerDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The file is copied before the texts are opened, since the temporary folder does not bring it
    // along.
    ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
    OpenMessageTextFile();
    // The image has to exist before the defaults can be filled in. Values such as the ramp angle
    // 30 and the resolution 3, expected further down, come from these defaults.
    ParImageAllocate();
    ParDefaults();
    // ViewState is global and one test sets it to 2, so the old value is kept here and put back in
    // TearDown.
    savedViewState_ = ViewState;
    ViewState = 0;
  }
  void TearDown() override {
    ViewState = savedViewState_;
    ParImageFree();
    CloseMessageTextFile();
  }

  test::TempProgramFolder folder;
  // The order of these members matters: the script is built on the screen, so the screen must be
  // declared before it, and it is also destroyed after it.
  test::HeadlessScreen screen{800, 600};
  test::InputScript script{screen};
  std::uint8_t savedViewState_ = 0;
};

TEST_F(ReliefLayerDialogTest, TheParameterFormStoresTheRampAngleAndKeepsTheResolution) {
  // 5 and 95 lie outside 10 to 90: the line is edited again.
  script.text("5").keys({test::kEnter}).text("95").keys({test::kEnter});
  // 45 is accepted, and F1 then closes the form without a change to the resolution, which keeps
  // its default 3.
  script.text("45").keys({test::kEnter}).extended(test::kScanF1);
  ReliefLayerParameterForm();
  EXPECT_EQ(script.overruns, 0);
  const auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  // The unary plus hands the macro a temporary value, so it does not bind a reference to the
  // record's field.
  EXPECT_EQ(+general.MillingRampAngle, 45.0f);
  EXPECT_EQ(+general.ReliefLayerResolution, 3);
}

TEST_F(ReliefLayerDialogTest, TheParameterFormStoresTheChosenResolution) {
  // The first Enter passes the ramp angle unchanged. Two steps down then lead from the default 3
  // to 5.
  script.keys({test::kEnter}).extended(test::kScanDown).extended(test::kScanDown);
  script.keys({test::kEnter}).extended(test::kScanF1);
  ReliefLayerParameterForm();
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(+ParGetRecord<ParGeneralOptions>(kParGeneralSection).ReliefLayerResolution, 5);
}

TEST_F(ReliefLayerDialogTest, CancellingTheParameterFormStoresNothing) {
  // The 45 is already confirmed with Enter when Esc arrives, so this shows that the form holds its
  // values back until it is closed with F1. The default 30 remains.
  script.text("45").keys({test::kEnter, test::kEsc});
  ReliefLayerParameterForm();
  EXPECT_EQ(+ParGetRecord<ParGeneralOptions>(kParGeneralSection).MillingRampAngle, 30.0f);
}

// Points of the panel: the middle of a row's value cell, of the tool
// symbol, of the Parameter button and of the title bar's buttons.
constexpr int CellX() {
  // Text columns are 8 pixels wide and text rows 16 high; the offsets put the click inside the
  // cell instead of on its edge.
  return 8 * L::kValueCol + 20;
}
// Panel rows count from 1, so row 1 lies at text row kFirstRow.
constexpr int CellY(int row) {
  return 16 * (L::kFirstRow + row - 1) + 10;
}
constexpr int kSymbolX = (L::kToolX1 + L::kToolX2) / 2, kSymbolY = (L::kToolY1 + L::kToolY2) / 2;
constexpr int kParameterX = (L::kParameterX1 + L::kParameterX2) / 2,
              kParameterY = (L::kParameterY1 + L::kParameterY2) / 2;
constexpr int kCancelX = L::kPanelX2 - 15, kOkX = L::kPanelX2 - 37, kButtonY = L::kPanelY1 + 15;

// The pixels of a text cell run of 8 cells.
std::vector<ColorRef> CellPixels(const test::HeadlessScreen& screen, int col, int row) {
  // Takes 12 of the 16 pixel rows, leaving out the top four. The order is row by row, so two
  // results can be compared directly if they come from cells of the same size.
  std::vector<ColorRef> p;
  for (int y = 16 * row + 4; y <= 16 * row + 15; ++y)
    for (int x = 8 * col; x < 8 * (col + L::kCellWidth); ++x) p.push_back(screen.pixel(x, y));
  return p;
}

// The panel on a working relief with a range of 4 mm, tools whose tip
// radius tells them apart, and the roughing block of a 4-layer job.
class ReliefLayerPanelTest : public ReliefLayerDialogTest {
 protected:
  // The base goes first, because the tool table and the milling block below live in the parameter
  // image that it allocates.
  void SetUp() override {
    ReliefLayerDialogTest::SetUp();
    ASSERT_TRUE(folder.copyFromProgramDir("QZSBild.DAT"));  // the panel's picture
    // The picture services are global; TearDown puts this copy back after closing the info panel.
    savedPictures_ = PictureServices;
    InstallPictureServices();
    ToolTable table{};
    for (int i = 0; i < kToolCount; ++i) {
      ToolRecord& t = table.tools[i];
      InitToolRecord(t, 1);
      // The radius encodes the tool number: tool 6 gets 0.56, tool 199 gets 2.49. A test can thus
      // tell from the returned tool record which entry was loaded.
      t.TipRadius = 0.5f + 0.01f * static_cast<float>(i);
      t.BallRadius = 0;
      t.ShankRadius = 3;
      // The feeds must not be zero, or the panel refuses the tool with a message, as the last test
      // shows.
      t.FeedXY = t.PlungeFeed = 1;
      t.ChangeStation = 1;
    }
    // Tool 3 leaves the pattern: its radius 1 gives the tool size 2 that the derived values are
    // worked out from. The cases that step through the tools therefore must not end on tool 3.
    table.tools[3].TipRadius = 1;
    table.tools[3].BallRadius = 1;
    ParPutRecord(kParToolTableSection, table);
    test::WriteSurface16("RELAR0.TMR", 21, 21, 0.2f, [](double x, double) { return x / 2; });
    // The raw range is 3000 - (-1000) = 4000 steps of 0.001 mm, which makes the 4 mm. The panel
    // takes its range from this header, not from the heights in the file, which reach just 2 mm.
    header.rawMin = -1000;
    header.rawMax = 3000;
    header.zStep = 0.001f;
    block = ParGetRecord<ParReliefMilling>(kReliefMillingSection).Roughing;
    block.ToolNumber = 3;
    block.Layers = 4;
    block.Stepover = 50;
    block.Allowance = 0.4f;
    block.LineAngle = 10;
    // Option2 is the border and Option3 the contours, both off. Option4 set to 'J' clears with
    // offsets, which takes the line angle out of use.
    block.Option2 = block.Option3 = 'N';
    block.Option4 = 'J';
  }
  void TearDown() override {
    CloseReliefInfoPanel();
    PictureServices = savedPictures_;
    ReliefLayerDialogTest::TearDown();
  }
  std::uint8_t run() {
    // The block is a fixture member and is edited in place, so a second run in the same test
    // starts from what the first one confirmed.
    const std::uint8_t code = ReliefLayerDialog(block, tool, header);
    EXPECT_EQ(script.overruns, 0);
    return code;
  }

  PictureServiceSlots savedPictures_;
  ReliefHeader header{};
  ReliefMillingToolBlock block{};
  ToolRecord tool{};
  test::MessageBoxCapture boxes;
};

TEST_F(ReliefLayerPanelTest, PageKeysStepTheToolAndTheLayersWithinTheirBounds) {
  struct Case {
    std::int16_t tool, layers;
    std::uint8_t toolKey, layersKey;
    std::int16_t expectedTool, expectedLayers;
  };
  // Two key presses per value: 198 stops at 199 and 999 at 1000, while 0 and 1 stay at the lower
  // bounds. Tool -1 ends at 2, not 1, so a number out of range counts as 0 before the steps are
  // added.
  const Case cases[] = {
      {198, 999, kScanPgUp, kScanPgUp, 199, 1000},
      {6, 3, kScanPgDn, kScanPgUp, 4, 5},
      {0, 1, kScanPgDn, kScanPgDn, 0, 1},
      {-1, 1000, kScanPgUp, kScanPgDn, 2, 998},
  };
  for (const Case& c : cases) {
    block.ToolNumber = c.tool;
    block.Layers = c.layers;
    // Enter leads from the tool row to the layers row, so the next two page keys act on the
    // layers.
    script.extended(c.toolKey).extended(c.toolKey).keys({kEnter});
    script.extended(c.layersKey).extended(c.layersKey).extended(kScanF1);
    EXPECT_EQ(run(), kMillingDialogConfirmed) << c.tool;
    EXPECT_EQ(block.ToolNumber, c.expectedTool) << c.tool;
    EXPECT_EQ(+block.Layers, +c.expectedLayers) << c.tool;
    EXPECT_FLOAT_EQ(tool.TipRadius, 0.5f + 0.01f * c.expectedTool) << c.tool;
  }
}

TEST_F(ReliefLayerPanelTest, F2AndAClickOnTheSymbolOpenTheToolLibrary) {
  // In the library each page-down is the next tool; F1 takes it.
  script.extended(kScanF2).extended(kScanPgDn).extended(kScanPgDn).extended(kScanF1);
  // The first visit goes from tool 3 to 5 and this one from 5 to 6, so the library must open at
  // the tool chosen before. The F1 queued last belongs to the panel itself.
  script.click(kSymbolX, kSymbolY).extended(kScanPgDn).extended(kScanF1);
  script.extended(kScanF1);
  EXPECT_EQ(run(), kMillingDialogConfirmed);
  EXPECT_EQ(block.ToolNumber, 6);
  EXPECT_FLOAT_EQ(tool.TipRadius, 0.56f);
}

TEST_F(ReliefLayerPanelTest, OffsetClearingGreysAndSkipsTheLineAngle) {
  struct Case {
    char option4;
    bool angleUsed;
  };
  // Colour 7, the grey of unused values.
  const std::uint8_t grey[] = {160, 160, 160};
  // The colour is fixed here so that the grey text can be compared with an exact value below.
  PaletteSetRGB(grey, 7, 1);
  for (const Case& c : {Case{'J', false}, Case{'N', true}, Case{'S', false}}) {
    block.Option4 = c.option4;
    // The previous pass has stored 'J' in the contours and perhaps a new angle, so both start
    // afresh.
    block.Option3 = 'N';
    block.LineAngle = 10;
    std::vector<ColorRef> ink;
    // Runs while the panel is up and gathers the pixels of the angle's cell that are not white,
    // that is, its text.
    script.then([&] {
      for (ColorRef p : CellPixels(screen, L::kValueCol, L::kFirstRow + 4))
        if (p != ColorCodeToRGB(kColorWhite)) ink.push_back(p);
    });
    // Rows 1 to 4, then the line angle if it is used, the contours and
    // row 7 passed with Enter.
    script.keys({kEnter, kEnter, kEnter, kEnter});
    // If the panel stopped at an unused angle, the "J" meant for the contours would land there and
    // Option3 would stay 'N'.
    if (c.angleUsed) script.text("45").keys({kEnter});
    script.text("J").keys({kEnter, kEnter}).extended(kScanF1);
    EXPECT_EQ(run(), kMillingDialogConfirmed) << c.option4;
    EXPECT_EQ(block.Option3, 'J') << c.option4;
    EXPECT_EQ(block.Option4, c.option4) << c.option4;
    EXPECT_FLOAT_EQ(block.LineAngle, c.angleUsed ? 45 : 10) << c.option4;
    // Without this the colour loop would pass on an empty cell.
    ASSERT_FALSE(ink.empty()) << c.option4;
    const ColorRef textColour = c.angleUsed ? MakeRgb(0, 0, 0) : MakeRgb(160, 160, 160);
    for (ColorRef p : ink) ASSERT_EQ(p, textColour) << c.option4;
  }
}

TEST_F(ReliefLayerPanelTest, TheDerivedValuesFollowTheLayersAndTheTool) {
  // (4 mm - 0.4) / 4 layers = 0.9 mm, 45 % of the tool size 2, stepover
  // 50 % of 2 mm; with 8 layers 0.45 mm and 22.5 %.
  std::vector<std::vector<ColorRef>> shown;
  // Copies the three derived cells as they stand at that moment, once before and once after the
  // layers change to 8.
  const auto look = [&] {
    for (int i = 0; i < 3; ++i)
      shown.push_back(CellPixels(screen, L::kInfoValueCol, L::kInfoRow + i));
  };
  script.then(look).keys({kEnter}).text("8").keys({kEnter}).then(look).extended(kScanF1);
  EXPECT_EQ(run(), kMillingDialogConfirmed);
  ASSERT_EQ(shown.size(), 6u);
  const float expected[6] = {0.9f, 45, 1, 0.45f, 22.5f, 1};
  for (int i = 0; i < 6; ++i) {
    // The same text drawn on the box's yellow where the panel stood.
    const int row = L::kInfoRow + i % 3;
    // The expected number goes through the same text drawing, so equal pixels mean equal text.
    // Drawing over the screen does no harm, because the panel's cells were copied earlier.
    TextCellFill(L::kInfoValueCol, row, L::kCellWidth, L::kInfoBack);
    TextCellOutNoBack(L::kInfoValueCol, row, RealToStr(8, 3, expected[i]), 5, 5, false);
    EXPECT_EQ(shown[static_cast<std::size_t>(i)], CellPixels(screen, L::kInfoValueCol, row))
        << "value " << i << " is not " << expected[i];
  }
}

TEST_F(ReliefLayerPanelTest, ClicksChooseRowsAndEndThePanel) {
  // A click on the line angle's row is ignored while offsets clear.
  script.click(CellX(), CellY(5)).click(CellX(), CellY(8)).text("0.5").keys({kEnter});
  // The ignored click must not have moved the input to row 5, or the 0.5 would have ended up in
  // the line angle.
  script.click(kOkX, kButtonY);
  EXPECT_EQ(run(), kMillingDialogConfirmed);
  EXPECT_FLOAT_EQ(block.Allowance, 0.5f);
  EXPECT_FLOAT_EQ(block.LineAngle, 10);
  script.click(CellX(), CellY(2)).text("7").click(kCancelX, kButtonY);
  EXPECT_EQ(run(), kMillingDialogCancelled);
  script.click(CellX(), CellY(3), 4);
  EXPECT_EQ(run(), kMillingDialogCancelled);
}

TEST_F(ReliefLayerPanelTest, TheParameterButtonOpensTheFormAndARepaintIsNoCancel) {
  script.click(kParameterX, kParameterY).text("45").keys({kEnter}).extended(kScanF1);
  // Changes ViewState between two inputs, like a repaint request from outside. The panel has to
  // carry on until F1 confirms it, and leave ViewState at 0.
  script.then([] { ViewState = 2; }).extended(kScanF1);
  EXPECT_EQ(run(), kMillingDialogConfirmed);
  EXPECT_EQ(+ParGetRecord<ParGeneralOptions>(kParGeneralSection).MillingRampAngle, 45.0f);
  EXPECT_EQ(ViewState, 0);
}

TEST_F(ReliefLayerPanelTest, F2InAYesNoRowOpensTheListOfBothAnswers) {
  // The list as the panel opens it at (448, 0), titled "Rand um das Relief".
  SelectionList probe;
  // This list is laid out just to learn where its first entry lies. Position, title, captions and
  // icon must match the list the panel opens, or the click below misses.
  InitSelectionList(probe);
  probe.x = 448;
  probe.y = 0;
  probe.title = GetMessageText(2612, -39);
  probe.captions[0] = GetMessageText(100, -39);
  probe.captions[1] = GetMessageText(101, -39);
  probe.iconNames[0] = "OK";
  const ClickArea yes = LayOutSelectionList(probe, 21, 2, 0).entryAreas[0];
  // Row 4, the border, answered yes in the list.
  script.keys({kEnter, kEnter, kEnter}).extended(kScanF2);
  script.click((yes.x1 + yes.x2) / 2, (yes.y1 + yes.y2) / 2).extended(kScanF1);
  EXPECT_EQ(run(), kMillingDialogConfirmed);
  // The block started with 'N', so the 'J' comes from the click in the list.
  EXPECT_EQ(block.Option2, 'J');
}

TEST_F(ReliefLayerPanelTest, ThePanelShowsItsPictureAndPutsTheScreenBack) {
  // A view of a colour that the panel never uses.
  const ColorRef view = MakeRgb(10, 200, 30);
  FillBoxRGB(0, 0, ScreenMaxX, ScreenMaxY, view);
  const std::vector<std::uint32_t> before = MainWindow->Screen().Pixels();
  // The -1 makes the check below fail if the step inside the panel does not run at all.
  int viewInside = -1, picture = 0;
  script
      .then([&] {
        viewInside = 0;
        for (int y = L::kPanelY1 + 2; y < L::kPanelY2 - 2; ++y)
          for (int x = L::kPanelX1 + 2; x < L::kPanelX2 - 2; ++x)
            viewInside += screen.pixel(x, y) == view;
        // The picture, 192 x 63 pixels, centred under the title bar.
        const ColorRef face = screen.pixel(L::kPanelX1 + 8, L::kPanelY1 + 60);
        // The face colour is taken left of the picture, so pixels that differ from it belong to
        // the picture; more than 1000 of the 12096 must do so.
        for (int y = L::kPanelY1 + 30; y < L::kPanelY1 + 93; ++y)
          for (int x = 128; x < 320; ++x) picture += screen.pixel(x, y) != face;
      })
      .keys({kEsc});
  EXPECT_EQ(run(), kMillingDialogCancelled);
  EXPECT_EQ(viewInside, 0) << "the view shows through the panel";
  EXPECT_GT(picture, 1000) << "no picture";
  const std::vector<std::uint32_t> after = MainWindow->Screen().Pixels();
  int changed = 0;
  // Counting the differences keeps a failure message to one number instead of two whole screens.
  for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
  EXPECT_EQ(changed, 0) << "pixels of the panel left on the screen";
}

TEST_F(ReliefLayerPanelTest, AToolThatCannotMillShowsMessage508AndCancels) {
  ToolTable table = ParGetRecord<ToolTable>(kParToolTableSection);
  // Tool 3 is the one selected in the block. F1 would normally confirm, but without a plunge feed
  // the panel must report cancelled.
  table.tools[3].PlungeFeed = 0;
  ParPutRecord(kParToolTableSection, table);
  script.extended(kScanF1);
  EXPECT_EQ(run(), kMillingDialogCancelled);
  ASSERT_EQ(boxes.texts().size(), 1u);
  EXPECT_EQ(boxes.texts()[0], GetMessageText(508, -39));
}

}  // namespace
}  // namespace pelo
