/*
 * Drives the settings dialog, two of its layer routines' effects and the display options form with
 * scripted keys and mouse clicks on a headless 640x480 screen. The dialog tests queue their whole
 * input first and only then call the dialog, which reads the script while it runs. Results are
 * then looked up in three places that must agree: the settings image, the program's globals and
 * the layer files in a temporary folder. The fixture builds 24 empty layers for a test and puts
 * the saved globals back afterwards, because they outlive the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/tab_dialog.h"
#include "platform/ascii_text.h"
#include "platform/event_log.h"
#include "platform/general_options.h"
#include "platform/layer_files.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/oem_text.h"
#include "platform/plane_geometry.h"
#include "platform/session_state.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/view_cursor.h"
#include "platform/view_settings.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"
#include "shell/settings_dialog.h"
#include "tests/support/dialog_script.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"
#include "vector/document_state.h"
#include "vector/element_queries.h"
#include "vector/lg1_options.h"
#include "vector/sld_header.h"
#include "vector/view_state.h"

namespace pelo {
namespace {

class SettingsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The texts must be in the folder before the file is opened: tab captions and the expected box
    // text are read from it.
    ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
    OpenMessageTextFile();
    ParImageAllocate();
    ParDefaults();
    ViewRect = {1, 0, 51, ScreenMaxX, ScreenMaxY};
    savedPenMax = PenMaxIndex;
    savedLayer = CurrentLayer;
    savedMenu = MenuMode;
    savedLogo = LogoAnimation;
    PenMaxIndex = 23;
    // PenMaxIndex is the highest layer number and LayerCount the number of layers, so 23 and 24
    // describe the same state. The files exist but hold no records, which lets a test lower the
    // count unless it fills a layer itself.
    for (int layer = 0; layer <= 23; ++layer) writeLayer(layer, 0);
    auto v = view();
    v.LayerCount = 24;
    ParPutRecord(kParViewSection, v);
  }
  void TearDown() override {
    saved.restore();
    PenMaxIndex = savedPenMax;
    CurrentLayer = savedLayer;
    MenuMode = savedMenu;
    LogoAnimation = savedLogo;
    ParImageFree();
    CloseMessageTextFile();
  }
  // The file of a layer by its number alone: the program's name wraps
  // numbers past the highest layer.
  std::filesystem::path layerFile(int layer) {
    return folder.path() / ("Layer" + std::to_string(layer) + ".TMP");
  }
  void writeLayer(int layer, int records) {
    // A record takes 13 bytes, so 3 records give 39 zero bytes and 0 records give an existing file
    // of length zero.
    test::writeFileBytes(layerFile(layer), std::string(13 * records, '\0'));
  }
  bool layerExists(int layer) { return std::filesystem::exists(layerFile(layer)); }
  ParViewSettings view() { return ParGetRecord<ParViewSettings>(kParViewSection); }
  // Lines count from 1 and the cursor is taken to be on the first: toLine(9) queues eight Enters,
  // toLine(1) none.
  void toLine(int n) {
    for (int k = 1; k < n; ++k) script.keys({test::kEnter});
  }
  // Centre of tab k of the settings dialog on this screen.
  std::pair<int, int> tab(int k) {
    TabDialog d;
    d.title = "x";
    for (int i = 0; i < 5; ++i) d.tabCaptions[i] = TrimRight(GetMessageText(816 + i, -39));
    std::int16_t top = 0;
    LayOutTabDialog(d, top);
    const ClickArea& a = d.tabAreas[k];
    return {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
  }
  // Leaves page 1 unchanged, goes to page 3 and runs the given input there;
  // the frame is closed afterwards.
  void runScreenPage(const std::function<void()>& input) {
    script.keys({test::kEsc});
    const auto [x, y] = tab(2);
    script.click(x, y).idle();
    input();
    script.keys({test::kEsc});
    SettingsDialog();
    EXPECT_EQ(script.overruns, 0);
  }

  test::TempProgramFolder folder;
  test::HeadlessScreen screen{640, 480};
  // Built from the screen, so it has to stay declared after it: members are constructed in the
  // order of their declaration.
  test::InputScript script{screen};
  test::MessageBoxCapture boxes;
  // The globals that the pages set, even from a cancelled form.
  struct Globals {
    // These initialisers copy the globals while the fixture is being constructed, hence before
    // SetUp and the test body can change them. A global added here also needs its line in
    // restore().
    float gridX = GridStepX, gridY = GridStepY, radius = CursorRadiusWorld;
    std::int16_t smooth = ArcSmoothness, radiusPx = CursorRadiusPx, box = BoxCursorHalfSize;
    float arcMin = ArcPointsMin, arcMax = ArcPointsMax;
    std::int32_t fastLimit = FastDrawLimit;
    std::uint8_t sound = SoundMode, options = ViewOptions, display = DisplayType,
                 marks = PointMarkMode, points3D = Check3DPointsOption,
                 toolRecords = CheckToolRecordsOption, oem = OemConvert;
    std::uint16_t command = CommandNumber;
    void restore() const {
      GridStepX = gridX;
      GridStepY = gridY;
      CursorRadiusWorld = radius;
      ArcSmoothness = smooth;
      CursorRadiusPx = radiusPx;
      BoxCursorHalfSize = box;
      ArcPointsMin = arcMin;
      ArcPointsMax = arcMax;
      FastDrawLimit = fastLimit;
      SoundMode = sound;
      ViewOptions = options;
      DisplayType = display;
      PointMarkMode = marks;
      Check3DPointsOption = points3D;
      CheckToolRecordsOption = toolRecords;
      OemConvert = oem;
      CommandNumber = command;
    }
  } saved;
  // TearDown also runs when SetUp stops at its first assertion, before anything was saved; these
  // starting values are what it then writes back.
  std::uint8_t savedPenMax = 15, savedLayer = 0, savedMenu = 2, savedLogo = 2;
};

// Layer 20 alone blocks the change. The empty layers 18 and 19 must survive too, so all the layers
// to be dropped have to be examined before the first one is deleted.
TEST_F(SettingsDialogTest, LayerCountIsLoweredOnlyOverEmptyLayers) {
  writeLayer(20, 3);
  EXPECT_FALSE(ApplyLayerCount(18));
  for (int layer = 18; layer <= 23; ++layer) EXPECT_TRUE(layerExists(layer)) << layer;
  EXPECT_EQ(PenMaxIndex, 23);

  writeLayer(20, 0);
  // A count of 18 leaves layers 0 to 17, so 17 is the last file kept and 18 the first one gone.
  EXPECT_TRUE(ApplyLayerCount(18));
  EXPECT_TRUE(layerExists(17));
  for (int layer = 18; layer <= 23; ++layer) EXPECT_FALSE(layerExists(layer)) << layer;
}

TEST_F(SettingsDialogTest, RaisingTheLayerCountCreatesLayers) {
  writeLayer(3, 5);
  EXPECT_TRUE(ApplyLayerCount(30));
  // The highest layer number is one below the count: 30 layers end at 29.
  EXPECT_EQ(PenMaxIndex, 29);
  EXPECT_TRUE(layerExists(29));
  // The unary plus passes a promoted copy, so the macro binds no reference to a field inside the
  // record and a byte is printed as a number.
  EXPECT_EQ(+view().LayerCount, 30);
}

TEST_F(SettingsDialogTest, ScreenPageRefusesToDropLayersWithRecords) {
  writeLayer(20, 3);
  runScreenPage([&] { script.text("18").extended(test::kScanF1); });
  ASSERT_EQ(boxes.boxes.size(), 1u);
  // Searching backwards from position 0 can match only there, so a result of 0 means that the box
  // text starts with message 626.
  EXPECT_EQ(boxes.texts()[0].rfind(TrimRight(GetMessageText(626, -39)), 0), 0u);
  EXPECT_EQ(+view().LayerCount, 24);
  EXPECT_EQ(PenMaxIndex, 23);
}

TEST_F(SettingsDialogTest, ScreenPageLowersLayersAndSwitchesMenuMode) {
  // Layer 0 is among the layers 0 to 17 that remain, so lowering the count must leave the current
  // layer alone.
  CurrentLayer = 0;
  runScreenPage([&] {
    script.text("18").keys({test::kEnter});
    // Entering the menu style line drops its list: one entry up is "    Text".
    script.extended(test::kScanUp).keys({test::kTab}).extended(test::kScanF1);
  });
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(+view().LayerCount, 18);
  EXPECT_EQ(PenMaxIndex, 17);
  EXPECT_EQ(CurrentLayer, 0);
  for (int layer = 18; layer <= 23; ++layer) EXPECT_FALSE(layerExists(layer)) << layer;
  EXPECT_EQ(+view().MenuMode, 1);
  EXPECT_EQ(MenuMode, 1);
}

TEST_F(SettingsDialogTest, ScreenPageConfirmedUnchangedStoresNothing) {
  // Returns a copy, since ParImageBytes() points at the live image and comparing that with itself
  // could not show a change.
  auto image = [] {
    return std::vector<std::uint8_t>(ParImageBytes(), ParImageBytes() + kParTotalSize);
  };
  const std::vector<std::uint8_t> before = image();
  runScreenPage([&] { script.extended(test::kScanF1); });
  EXPECT_EQ(image(), before);
  EXPECT_TRUE(layerExists(23));
}

TEST_F(SettingsDialogTest, SpeedPageKeepsOnlyItsBitsAndLogsTheFlags) {
  // Starts with an empty log, so the line searched for at the end can only come from this run.
  test::writeFileBytes(kEventLogName, {});
  auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  general.ViewDrawFlags = 0xF3;  // bit value 2 kept, 4 and 8 from the lines
  general.MillingFeatureFlags = 0;
  ParPutRecord(kParGeneralSection, general);
  script.keys({test::kEsc});
  const auto [x, y] = tab(1);
  script.click(x, y).idle();
  // Line 1 (bit value 8 of byte 99) and line 3 (bit value 8 of byte 100) on.
  script.keys({'j', test::kEnter, test::kEnter, 'j', test::kEnter, test::kEnter, test::kEnter})
      .text("50000")
      .extended(test::kScanF1);
  script.keys({test::kEsc});
  SettingsDialog();
  EXPECT_EQ(script.overruns, 0);
  general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  EXPECT_EQ(+general.ViewDrawFlags, 2 | 8);
  EXPECT_EQ(+general.MillingFeatureFlags, 8);
  // 50000 does not fit a signed 16-bit number, so the limit must keep its full width on the way
  // from the line to the record and the global.
  EXPECT_EQ(+general.FastDrawLimit, 50000);
  EXPECT_EQ(FastDrawLimit, 50000);
  auto bytes = test::readFileBytes(kEventLogName);
  EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("FPar LF=1 FS=0 FK=1 KF=0"),
            std::string::npos);
}

TEST_F(SettingsDialogTest, TextPageWritesTheHeaderOnlyWhenConfirmed) {
  const SldHeaderRecord savedHeader = SldHeader;
  SldHeader = {};
  SldHeader.TextGr = SldHeader.TextKl = SldHeader.TextVe = SldHeader.TextSp = 100;
  SldHeader.TextWa = 0.1f;
  SldHeader.TextNr = 5;
  const auto [x, y] = tab(4);
  // The cancelled pass has to come first: it expects no file and the old value 0.1, while the
  // confirmed pass leaves a file behind.
  for (bool confirm : {false, true}) {
    script.keys({test::kEsc});
    script.click(x, y).idle();
    toLine(9);
    script.text("50");
    if (confirm)
      script.extended(test::kScanF1);
    else
      script.keys({test::kEsc});
    script.keys({test::kEsc});
    SettingsDialog();
    EXPECT_EQ(std::filesystem::exists(folder.path() / kTextObjectFileName), confirm);
    // The line takes the value times one hundred: 50 typed is stored as 0.5.
    EXPECT_FLOAT_EQ(+SldHeader.TextWa, confirm ? 0.5f : 0.1f);
  }
  EXPECT_EQ(std::filesystem::file_size(folder.path() / kTextObjectFileName),
            sizeof(SldHeaderRecord));
  EXPECT_EQ(script.overruns, 0);
  SldHeader = savedHeader;
}

TEST_F(SettingsDialogTest, DrawingPageSetsArcsAndRaisesTinyGridSteps) {
  // Quality level 7; grid step x 0.
  script.keys({test::kEnter}).text("7").keys({test::kEnter});
  toLine(3);
  script.text("0").keys({test::kEnter}).extended(test::kScanF1);
  script.keys({test::kEsc});
  SettingsDialog();
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(+view().ArcQualityLevel, 7);
  EXPECT_FLOAT_EQ(+view().GridStepX, 0.0001f);
  EXPECT_FLOAT_EQ(GridStepX, 0.0001f);
  EXPECT_EQ(CommandNumber, 0);
}

TEST_F(SettingsDialogTest, DisplayOptionsStoreOnOkOnly) {
  // Hint delay 25, logo animation entry 1.
  script.keys({test::kEnter}).text("25").extended(test::kScanF1);
  DisplayOptionsDialog();
  EXPECT_EQ(+view().HintDelay, 25);

  // The second run starts from the stored 25; its 40 must vanish with Esc.
  script.keys({test::kEnter}).text("40").keys({test::kEsc});
  DisplayOptionsDialog();
  EXPECT_EQ(+view().HintDelay, 25);
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(SettingsDialogTest, DisplayOptionsRefuseHintDelayOutOfRange) {
  // 150 is refused and the line is edited again: the correction stays in it.
  script.keys({test::kEnter}).text("150").keys({test::kEnter});
  // Three backspaces remove the three digits of the refused 150 before 60 is typed.
  script.keys({test::kBackspace, test::kBackspace, test::kBackspace}).text("60");
  script.extended(test::kScanF1);
  DisplayOptionsDialog();
  EXPECT_EQ(+view().HintDelay, 60);
  EXPECT_EQ(script.overruns, 0);
}

}  // namespace
}  // namespace pelo
