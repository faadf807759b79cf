#include "formats/ui/export_menu.h"
#include "formats/ui/import_export_dispatch_state.h"

#include <gtest/gtest.h>

#include <memory>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "formats/ascii_path.h"
#include "formats/export_commands.h"
#include "formats/export_state.h"
#include "platform/bitmap_library.h"
#include "platform/error_state.h"
#include "platform/layer_files.h"
#include "platform/main_window.h"
#include "platform/message_area_slots.h"
#include "platform/message_texts.h"
#include "platform/path_record.h"
#include "platform/session_state.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"
#include "tests/formats/settings_folder.h"
#include "tests/support/dialog_script.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/export_menu_settings.h"
#include "vector/relief_projection.h"

namespace pelo {
namespace {

std::vector<std::string> Log;
std::vector<std::string> ChosenNames;
std::string NextName;

class ExportMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::StartSettingsFolder(folder));
    Log.clear();
    ChosenNames.clear();
    ErrorState = 0;
    SidePanelX = static_cast<std::int16_t>(ScreenMaxX - 176);
    ViewRect = {0, 10, 51, 400, 460};
    LegendRect = {1, 0, 51, 9, 460};
    IconPanelShown = 1;
    SideMenuBlock = 14;
    CrossX = 120;
    CrossY = 300;

    auto s = ParGetRecord<ParExportMenu>(kParExportMenuSection);
    s.ExportRecentCommands[0] = 3107;
    s.ExportRecentCommands[1] = 3106;
    s.ExportRecentCommands[2] = 3193;
    ParPutRecord(kParExportMenuSection, s);

    ImportExportServices& ui = ImportExportUi();
    ui.redrawCurrentView = [](const std::string& f, int type) {
      Log.push_back("redraw:" + f + "," + std::to_string(type));
    };
    ui.resetScreenLayout = [] {
      ViewRect = {1, 0, 0, 639, 479};
      LegendRect = {};
      Log.push_back("reset");
    };
    ui.setMenuFlags = [](std::uint8_t f) { Log.push_back("flags:" + std::to_string(f)); };
    ui.menuSwitchTo = [](int block) {
      Log.push_back("menu:" + std::to_string(block));
      CommandNumber = 0;
    };
    ui.buildCommandIconTable = [](CommandIconRows& rows) {
      rows = {{3105, "DateiSpezial"}, {3107, "MaschFraes"}, {3106, "FilterLANG"}};
    };
    ExportFileChooserSlot = [](const std::string&, const std::string& extension,
                               std::string& name) {
      ChosenNames.push_back(NextName + extension);
      name = NextName;
    };
  }
  void TearDown() override {
    ExportFileChooserSlot = nullptr;
    CommandNumber = 0;
    ErrorState = 0;
    IconPanelShown = 1;
    SideMenuBlock = 0;
    ClearKeyBuffer();
    CloseMessageTextFile();
    ParImageFree();
  }

  void WriteReliefPaths() {
    std::vector<PathRecord> layer;
    for (std::uint8_t t : {1, 5, 6, 7, 150, 151, 152, 153, 154, 155, 156, 157})
      layer.push_back({t, 1.5f, 2.5f, 3.5f});
    layer.push_back({kPathMove, 1, 2, 0});
    layer.push_back({kPathDraw, 11, 2.5f, -1});
    std::string name;
    PLayerFileName(3, name);
    test::WritePathRecords(name, layer);
  }
  void SetReliefFlag(std::uint8_t value) {
    auto p = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
    p.ReliefParamSet = value;
    ParPutRecord(kParReliefProjectionSection, p);
  }
  // The menu as it opens on the plain layout: at the right edge, filled from
  // the table and the icon table of the test.
  static SelectionList FilledMenu() {
    CommandIconRows icons;
    ImportExportUi().buildCommandIconTable(icons);
    const SelectionSideTexts info{};
    SelectionList menu;
    SetUpExportList(menu, ScreenMaxX, info);
    FillExportMenuEntries(menu, ExportMenuTable(), icons);
    return menu;
  }
  // The middle of entry n (1-based) of a list.
  static std::pair<int, int> EntryCentre(SelectionList list, int n) {
    const SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
    const ClickArea& a = l.entryAreas[n - 1];
    return {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
  }

  test::TempProgramFolder folder;
  test::HeadlessScreen screen{640, 480};
  test::InputScript script{screen};
  test::MessageBoxCapture boxes;
};

TEST_F(ExportMenuTest, NothingToExportLeavesTheScreenAndTheMergedFileAlone) {
  EXPECT_FALSE(ExportCurrentPaths());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.texts()[0].find(GetMessageText(42, -39)), std::string::npos);

  // Paths there, but no relief machining job stored its settings.
  WriteReliefPaths();
  SetReliefFlag(0);
  test::writeFileBytes("VekAR1.TMP", "previous content");
  EXPECT_FALSE(ExportCurrentPaths());
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_NE(boxes.texts()[1].find(GetMessageText(1254, -39)), std::string::npos);
  EXPECT_EQ(test::readFileBytes("VekAR1.TMP"), "previous content");
  EXPECT_TRUE(Log.empty());
  EXPECT_EQ(IconPanelShown, 1);
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(ExportMenuTest, MenuEntriesAndPlace) {
  const ExportTableRows rows = ExportMenuTable();
  CommandIconRows icons;
  ImportExportUi().buildCommandIconTable(icons);
  const SelectionSideTexts info{};
  SelectionList list;
  SetUpExportList(list, ScreenMaxX, info);
  // A recent command that no row carries shows as an empty entry.
  auto s = ParGetRecord<ParExportMenu>(kParExportMenuSection);
  s.ExportRecentCommands[2] = 0;
  ParPutRecord(kParExportMenuSection, s);
  FillExportMenuEntries(list, rows, icons);

  EXPECT_EQ(+list.x, ScreenMaxX);
  EXPECT_EQ(+list.y, CrossY - 32);
  EXPECT_EQ(list.title, "Export");
  EXPECT_EQ(list.pictureName, "ExportBild");
  EXPECT_EQ(list.pictureWidth, 60);
  EXPECT_EQ(list.pictureHeight, 36);
  EXPECT_EQ(list.captions[0], "DIN/ISO            ");
  EXPECT_EQ(list.iconNames[0], "MaschFraes");
  EXPECT_EQ(list.captions[1], "LG1Obj *.LG1       ");
  EXPECT_EQ(list.captions[2], "");
  EXPECT_EQ(list.iconNames[2], "");
  EXPECT_EQ(list.captions[3], TrimLeft(GetMessageText(383, -8)));
  EXPECT_EQ(list.iconNames[3], "ALLEFUNKT");
  EXPECT_EQ(list.captions[4], "");
}

TEST_F(ExportMenuTest, WorkflowExportWritesAsciiFromTheFullListAndRestoresTheScreen) {
  WriteReliefPaths();
  SetReliefFlag(1);
  NextName = folder.dir() + "first.TXT";
  const ScreenRect view = ViewRect, legend = LegendRect;

  // Where the entries lie on the plain layout the menu runs on: the menu at
  // the right edge, the full list at the view cursor.
  ImportExportUi().resetScreenLayout();
  Log.clear();
  const ExportTableRows rows = ExportMenuTable();
  CommandIconRows icons;
  ImportExportUi().buildCommandIconTable(icons);
  const SelectionSideTexts info{};
  // The view cursor follows the mouse, so each list opens where the click
  // before it left the cursor.
  SelectionList menu, all, menuAgain;
  SetUpExportList(menu, ScreenMaxX, info);
  FillExportMenuEntries(menu, rows, icons);
  const auto [fourthX, fourthY] = EntryCentre(menu, 4);
  CrossX = static_cast<std::int16_t>(fourthX);
  CrossY = static_cast<std::int16_t>(fourthY);
  SetUpExportList(all, CrossX, info);
  FillExportAllEntries(all, rows, icons);
  ASSERT_EQ(all.captions[12], "ASCII *.TXT        ");
  const auto [asciiX, asciiY] = EntryCentre(all, 13);
  CrossY = static_cast<std::int16_t>(asciiY);
  SetUpExportList(menuAgain, ScreenMaxX, info);
  FillExportMenuEntries(menuAgain, rows, icons);
  // The ASCII export is the first entry by then; the captions are as wide.
  const auto [firstX, firstY] = EntryCentre(menuAgain, 1);
  CrossX = 120;
  CrossY = 300;
  ViewRect = view;
  LegendRect = legend;

  script.click(fourthX, fourthY)
      .click(asciiX, asciiY)  // writes first.TXT and shows the list again
      .keys({test::kEsc})     // back to the four-entry menu
      .click(firstX, firstY)  // the ASCII export again, now from the menu
      .keys({test::kEsc});
  EXPECT_TRUE(ExportCurrentPaths());
  EXPECT_EQ(script.overruns, 0);

  // Both exports asked for a name: the second one came from the menu.
  EXPECT_EQ(ChosenNames.size(), 2u);
  ASSERT_TRUE(WriteAsciiPathFile("VekAR1.TMP", "expected.TXT"));
  EXPECT_EQ(test::readFileBytes(folder.dir() + "first.TXT"), test::readFileBytes("expected.TXT"));
  // VekAR1.TMP is the merge of the relief tool-path layers.
  EXPECT_GT(test::readFileBytes("VekAR1.TMP").size(), 14u * sizeof(PathRecord));

  const auto s = ParGetRecord<ParExportMenu>(kParExportMenuSection);
  EXPECT_EQ(+s.ExportRecentCommands[0], 3105);
  EXPECT_EQ(+s.ExportRecentCommands[1], 3107);
  EXPECT_EQ(+s.ExportRecentCommands[2], 3106);

  EXPECT_EQ(Log, (std::vector<std::string>{"reset", "flags:5", "redraw:,7", "menu:14"}));
  EXPECT_EQ(std::memcmp(&ViewRect, &view, sizeof view), 0);
  EXPECT_EQ(std::memcmp(&LegendRect, &legend, sizeof legend), 0);
  EXPECT_EQ(IconPanelShown, 1);
  EXPECT_EQ(CommandNumber, 0);
}

// The machine set-up screen, opened from the menu and left through a header
// command of the menu bar, ends the menu too: the list is not left open
// behind the new menus, the menus show the chosen block and the command
// stays for the main loop.
TEST_F(ExportMenuTest, AScreenLeftThroughAHeaderEndsTheMenu) {
  WriteReliefPaths();
  SetReliefFlag(1);
  auto s = ParGetRecord<ParExportMenu>(kParExportMenuSection);
  s.ExportRecentCommands[0] = 3200;
  ParPutRecord(kParExportMenuSection, s);
  const ImportExportRoutines kept = ImportExportRoutineSlots;
  ImportExportRoutineSlots.machineSetupScreen = [](const std::string&, int) {
    SideMenuBlock = 11;  // the header "Programm" switched the side menu
    CommandNumber = 9911;
  };
  ImportExportUi().resetScreenLayout();
  const auto [firstX, firstY] = EntryCentre(FilledMenu(), 1);
  Log.clear();
  // A menu that stayed open would wait for input again (and an Esc would
  // close it); the menu must end before.
  bool waitedAgain = false;
  script.click(firstX, firstY).then([&] { waitedAgain = true; }).keys({test::kEsc});
  EXPECT_TRUE(ExportCurrentPaths());
  EXPECT_FALSE(waitedAgain) << "the menu stayed open after the screen was left";
  ImportExportRoutineSlots = kept;
  EXPECT_EQ(CommandNumber, 9911);
  ASSERT_FALSE(Log.empty());
  EXPECT_EQ(Log.back(), "menu:11");
  EXPECT_EQ(IconPanelShown, 1);
  ClearKeyBuffer();
}

TEST(ExportMenuPictures, ThePictureAndTheFullListIconAreInTheLibrary) {
  const char* dir = std::getenv("PELO_PROGRAM_DIR");
  ASSERT_NE(dir, nullptr);
  ASSERT_TRUE(LoadBitmapLibraryFile(std::string(dir) + kBitmapLibraryName));
  struct Case {
    const char* name;
    int width, height;
  } cases[] = {{"ExportBild", 60, 36}, {"ALLEFUNKT", 16, 16}};
  for (const Case& c : cases) {
    std::unique_ptr<HostBitmap> bitmap(LoadBitmapByName(c.name));
    ASSERT_NE(bitmap, nullptr) << c.name;
    EXPECT_EQ(bitmap->width, c.width) << c.name;
    EXPECT_EQ(bitmap->height, c.height) << c.name;
  }
  FreeBitmapLibrary();
}

}  // namespace
}  // namespace pelo
