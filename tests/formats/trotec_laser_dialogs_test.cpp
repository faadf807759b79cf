// The laser menu and its forms, driven by queued keys and clicks on the
// headless screen, and the ways into the export: the dispatcher and the
// direct output that replays the last export.
#include "formats/ui/trotec_laser_dialogs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "formats/export_commands.h"
#include "formats/export_state.h"
#include "formats/import_export_state.h"
#include "formats/printer_state.h"
#include "formats/trotec_laser.h"
#include "formats/ui/export_menu.h"
#include "formats/ui/import_export_dispatch.h"
#include "nc/nc_hand_over.h"
#include "nc/nc_ui_hooks.h"
#include "platform/bitmap_library.h"
#include "platform/nc_output_record.h"
#include "platform/session_state.h"
#include "platform/settings_state.h"
#include "platform/view_cursor.h"
#include "tests/formats/hpgl_test_support.h"
#include "tests/support/dialog_script.h"
#include "vector/export_menu_settings.h"

namespace pelo {
namespace {

using test::HpglRec;
using test::kEnter;

// The file dialog answers the names in turn.
std::vector<std::string> Answers;
// Gets one extension per call of the file chooser, so its size also tells how often a file name
// was asked for.
std::vector<std::string> Asked;

// Replaces the file dialog through ExportFileChooserSlot. Once the answers have run out the name
// comes back empty.
void ScriptedChooser(const std::string&, const std::string& extension, std::string& name) {
  Asked.push_back(extension);
  name.clear();
  if (!Answers.empty()) {
    name = Answers.front();
    Answers.erase(Answers.begin());
  }
}

bool EndsWith(const std::string& s, const std::string& end) {
  // The length is compared first, because the unsigned subtraction would wrap around for a string
  // shorter than the ending.
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The tests tell from these last lines which model wrote a file. Neither ending is the tail of the
// other, so a file can match one at most.
const std::string kSpeedyEnd = "EO3\r\nEO4\r\nEC\r\n";
const std::string kProfessionalEnd = "EO13\r\nEO14\r\nEC\r\n";

// Sets up a two-record job, the cursor at (200, 300), a fixed work area and the scripted file
// chooser. These globals are shared by the whole program, so TearDown puts back what SetUp saved
// before the base class clears up.
class TrotecLaserDialogTest : public test::HpglFolder {
 protected:
  void SetUp() override {
    test::HpglFolder::SetUp();
    previousChooser = ExportFileChooserSlot;
    ExportFileChooserSlot = ScriptedChooser;
    Answers.clear();
    Asked.clear();
    savedCross = {CrossX, CrossY};
    CrossX = 200;
    CrossY = 300;
    savedArea = WorkArea;
    savedCommand = CommandNumber;
    WorkArea = {{1, 0, 0}, {5, 100, 100}};
    test::WritePathRecords("job.TMP", {HpglRec(kPathMove, 10, 90), HpglRec(kPathDraw, 20, 80)});
  }
  void TearDown() override {
    CrossX = savedCross.first;
    CrossY = savedCross.second;
    WorkArea = savedArea;
    CommandNumber = savedCommand;
    ExportFileChooserSlot = previousChooser;
    ClearKeyBuffer();
    test::HpglFolder::TearDown();
  }

  // Lays the menu out as it will appear, without showing it. The result depends on the cursor, and
  // its arguments must match those of the running menu, or the clicks would miss their entries.
  static SelectionListLayout MenuLayout() {
    SelectionList list;
    BuildTrotecLaserMenu(list);
    return LayOutSelectionList(list, 21, 2, 0);
  }
  // Entries count from 1, the click areas from 0.
  static std::pair<int, int> EntryCentre(const SelectionListLayout& l, int n) {
    const ClickArea& a = l.entryAreas[n - 1];
    return {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
  }
  // The top strip of a panel: its title bar.
  std::vector<ColorRef> TitleStrip(const Panel& p) const {
    // The title is compared as pixels, since the screen keeps no text. Two strips are equal when
    // the same title was drawn at the same place.
    std::vector<ColorRef> px;
    for (int y = p.y1 + 2; y < p.y1 + 18; ++y)
      for (int x = p.x1 + 2; x < p.x2 - 40; ++x) px.push_back(screen.pixel(x, y));
    return px;
  }
  // Button 4 is the right one, which closes a list without choosing. The click lands near the
  // lower left corner of the screen, away from the menu at the cursor.
  void LeaveList() { script.click(5, ScreenMaxY - 5, 4); }

  // Declared before the script, whose constructor takes the screen.
  test::HeadlessScreen screen{1024, 768};
  test::InputScript script{screen};
  ExportFileChooser previousChooser = nullptr;
  std::pair<std::int16_t, std::int16_t> savedCross;
  PathBounds2D savedArea{};
  std::uint16_t savedCommand = 0;
};

TEST_F(TrotecLaserDialogTest, TheMenuOffersFiveEntriesAtTheMouse) {
  SelectionList list;
  BuildTrotecLaserMenu(list);
  EXPECT_EQ(list.x, 200);
  // 32 pixels above the cursor: 300 - 32 = 268.
  EXPECT_EQ(list.y, 268);
  EXPECT_EQ(list.chosen, 1);
  EXPECT_EQ(list.title, GetMessageText(3271, -39));
  const std::vector<std::string> captions(list.captions.begin(), list.captions.begin() + 6);
  EXPECT_EQ(captions, (std::vector<std::string>{
                          "Trotec Speedy", "Trotec Professional", GetMessageText(3250, -39),
                          GetMessageText(3269, -39), GetMessageText(3270, -39), ""}));
  const std::vector<std::string> icons(list.iconNames.begin(), list.iconNames.begin() + 5);
  EXPECT_EQ(icons, (std::vector<std::string>{"_TROTECLASER", "_TROTECLASER", "Parameter",
                                             "Schnittstelle", "Spannmittel"}));
  // Every icon is a picture of the library; the program's own one comes
  // with it under its name without the "_".
  const char* dir = std::getenv("PELO_PROGRAM_DIR");
  // The pictures come from the program's own folder, so the test cannot go on without this
  // variable.
  ASSERT_NE(dir, nullptr);
  ASSERT_TRUE(LoadBitmapLibraryFile(std::string(dir) + kBitmapLibraryName));
  // The module setup is run here for its bitmap. Handlers it may put into these three slots must
  // not stay for later tests, so the earlier ones are put back straight after.
  const auto importChooser = ImportFileChooserSlot;
  const auto dxfOptions = DxfExportOptionsSlot;
  const auto printerForm = PrinterSetupFormSlot;
  InitFormatsUiModule();
  ImportFileChooserSlot = importChooser;
  DxfExportOptionsSlot = dxfOptions;
  PrinterSetupFormSlot = printerForm;
  for (const std::string& icon : icons) {
    // The caller owns the loaded bitmap; the unique_ptr frees it after each round.
    std::unique_ptr<HostBitmap> bitmap(LoadBitmapByName(icon));
    ASSERT_NE(bitmap, nullptr) << icon;
    EXPECT_EQ(bitmap->width, 16) << icon;
  }
  FreeBitmapLibrary();
}

// Professional writes and shows the menu again where it was; Speedy writes
// and closes it.
TEST_F(TrotecLaserDialogTest, ProfessionalShowsTheMenuAgainAndSpeedyClosesIt) {
  // The answers are used up in the order of the clicks: Professional first, then Speedy.
  Answers = {folder.dir() + "pro.plt", folder.dir() + "speedy.plt"};
  const SelectionListLayout menu = MenuLayout();
  const auto professional = EntryCentre(menu, 2);
  const auto speedy = EntryCentre(menu, 1);
  std::vector<ColorRef> first, again;
  script.then([&] { first = TitleStrip(menu.panel); });
  script.click(professional.first, professional.second);
  // Queued between the two clicks, so it sees the menu that comes back after the first export.
  script.then([&] { again = TitleStrip(menu.panel); });
  script.click(speedy.first, speedy.second);
  TrotecLaserSetupDialog("job.TMP");
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(script.overruns, 0);
  // Two empty strips would be equal as well, so the comparison below needs this check.
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(again, first);
  EXPECT_TRUE(EndsWith(test::readFileBytes(folder.dir() + "pro.plt"), kProfessionalEnd));
  EXPECT_TRUE(EndsWith(test::readFileBytes(folder.dir() + "speedy.plt"), kSpeedyEnd));
  // The model chosen last is the one that stays stored.
  EXPECT_EQ(Plotter().LaserModel, kLaserSpeedy);

  EXPECT_EQ(Asked, (std::vector<std::string>{".PLT", ".PLT"}));
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(TrotecLaserDialogTest, TheParameterFormStoresAllSixteenValuesOfTheChosenSet) {
  // Kept to show later that the other sets did not change, and to rebuild the form with the values
  // it first displayed.
  const ParPlotter before = Plotter();
  // The set's number, then its sixteen lines.
  std::vector<ColorRef> shown;
  Panel formPanel;
  {
    // Lays out the form that is about to open, to learn where its title bar will be. Set 5 has
    // index 4.
    InputFormItems items{};
    LaserParameterSetItems(before.LaserSets[4], items);
    formPanel = LayOutInputForm(LaserParameterSetFormTitle(5), items, 16).panel;
  }
  // The number prompt comes first, so everything queued after this line goes to the form of set 5.
  script.text("5").keys({kEnter});
  script.then([&] { shown = TitleStrip(formPanel); });
  script.text("0.5").keys({kEnter}).text("0.25").keys({kEnter});
  script.text("3").keys({kEnter}).text("4").keys({kEnter});
  script.text("30").keys({kEnter}).keys({'n', kEnter});
  script.text("12.5").keys({kEnter}).text("2500").keys({kEnter});
  script.text("75").keys({kEnter}).text("200").keys({kEnter});
  script.text("6000").keys({kEnter}).text("2.5").keys({kEnter});
  // The yes/no lines take 'j' for 1 and 'n' for 0. The last Enter confirms the sixteenth line and
  // with it the form; no further key is needed.
  script.keys({'n', kEnter, 'n', kEnter, 'j', kEnter, 'j', kEnter});
  LaserParameterSetDialog();
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(script.overruns, 0);

  const ParPlotter p = Plotter();
  EXPECT_EQ(p.LaserSet, 5);
  const ParLaserParameterSet s = p.LaserSets[4];
  EXPECT_FLOAT_EQ(s.VlFraction, 0.5f);
  EXPECT_FLOAT_EQ(s.VsFraction, 0.25f);
  EXPECT_EQ(s.Av, 3);
  EXPECT_EQ(s.Ac, 4);
  EXPECT_FLOAT_EQ(s.Ca, 30.0f);
  EXPECT_EQ(s.Cm, 0);
  EXPECT_FLOAT_EQ(s.Lc, 12.5f);
  // The unary plus passes a plain value, where EXPECT_EQ would otherwise bind a reference to the
  // field itself.
  EXPECT_EQ(+s.Lf, 2500);
  EXPECT_FLOAT_EQ(s.Lp, 75.0f);
  EXPECT_EQ(+s.Ta, 200);
  EXPECT_EQ(+s.Tb, 6000);
  EXPECT_FLOAT_EQ(s.Tc, 2.5f);
  EXPECT_EQ(s.Ed3, 0);
  EXPECT_EQ(s.Ed4, 0);
  EXPECT_EQ(s.Ed13, 1);
  EXPECT_EQ(s.Ed14, 1);
  // The other sets stay as they were.
  for (int n : {0, 3, 5, 15})
    EXPECT_EQ(std::memcmp(&p.LaserSets[n], &before.LaserSets[n], sizeof s), 0) << n;

  // The form was titled message 3252 and " [WSt = 5]": the same form with
  // that title looks the same, with another number it does not.
  const auto strip = [&](const std::string& title) {
    // Runs the form again with a given title and the original values, takes its title strip and
    // leaves by a right click. Both steps must be queued before the form starts, because it does
    // not return until it is closed.
    InputFormItems items{};
    LaserParameterSetItems(before.LaserSets[4], items);
    std::vector<ColorRef> px;
    script.then([&] { px = TitleStrip(formPanel); });
    script.click(5, ScreenMaxY - 5, 4);
    RunInputFormSimple(title, items, 16);
    return px;
  };
  EXPECT_FALSE(shown.empty());
  EXPECT_EQ(shown, strip(GetMessageText(3252, -39) + " [WSt = 5]"));
  // The counter-check: a single changed digit must show in the strip, or the match above would
  // prove nothing.
  EXPECT_NE(shown, strip(GetMessageText(3252, -39) + " [WSt = 6]"));

  // Cancelled at the number: nothing changes.
  script.click(5, ScreenMaxY - 5, 4);
  // The click closes the number prompt, so no form follows and the whole stored record must stay
  // the same byte for byte.
  LaserParameterSetDialog();
  const ParPlotter after = Plotter();
  EXPECT_EQ(std::memcmp(&p, &after, sizeof p), 0);
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(TrotecLaserDialogTest, TheInterfaceFormResetsTheByteDelay) {
  ParPlotter p = Plotter();
  // A delay other than 0, and a channel other than the one chosen below, so that both changes can
  // be seen.
  p.CharDelay = 20;
  p.Channel = 'J';
  Store(p);
  // Cancelled: the delay stays.
  script.click(5, ScreenMaxY - 5, 4);
  LaserInterfaceDialog();
  EXPECT_EQ(Plotter().CharDelay, 20);
  // Serial, the extension "lsr", 19200 baud, parity o.
  script.keys({'n', kEnter})
      .keys({test::kBackspace, test::kBackspace, test::kBackspace, 'l', 's', 'r', kEnter})
      .keys({kEnter})
      .text("19200")
      .keys({kEnter})
      .keys({test::kBackspace, 'o', kEnter})
      .extended(test::kScanF1);
  // An Enter alone keeps a field as it is. The three backspaces clear the old extension first, and
  // F1 accepts the form without going through the remaining fields.
  LaserInterfaceDialog();
  p = Plotter();
  EXPECT_EQ(p.Channel, 'N');
  // The extension and the parity were typed in lower case and are stored in upper case.
  EXPECT_EQ(p.FileExtension.str(), "LSR");
  EXPECT_EQ(+p.BaudRate, 19200);
  EXPECT_EQ(p.Parity, 'O');
  // The delay was never typed: accepting the form resets it, while the cancelled run above left it
  // at 20.
  EXPECT_EQ(p.CharDelay, 0);
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(TrotecLaserDialogTest, TheOffsetFormStoresBothOffsets) {
  // Two values and two Enters complete the form, the second one negative.
  script.text("12.5").keys({kEnter}).text("-3").keys({kEnter});
  LaserOffsetDialog();
  EXPECT_FLOAT_EQ(Plotter().LaserOffsetX, 12.5f);
  EXPECT_FLOAT_EQ(Plotter().LaserOffsetY, -3.0f);
  EXPECT_EQ(script.overruns, 0);
}

// A stored number that is no model opens the menu; a model writes at once.
TEST_F(TrotecLaserDialogTest, TheStoredModelExportOpensTheMenuForNoModel) {
  // Neither a negative number, nor 0, nor 3 names a model, so each must lead to the menu instead
  // of a file.
  for (std::int16_t stored : {std::int16_t(-999), std::int16_t(0), std::int16_t(3)}) {
    ParPlotter p = Plotter();
    p.LaserModel = stored;
    Store(p);
    bool menuShown = false;
    script.then([&] { menuShown = true; });
    LeaveList();
    ExportTrotecLaser("job.TMP");
    EXPECT_TRUE(menuShown) << stored;
    // The menu was left without a choice, so no file name may have been asked for.
    EXPECT_TRUE(Asked.empty()) << stored;
  }
  ParPlotter p = Plotter();
  p.LaserModel = kLaserProfessional;
  Store(p);
  // No input is queued here: with a valid model stored, the export has to get by without the menu
  // and ask for the file alone.
  Answers = {folder.dir() + "stored.plt"};
  ExportTrotecLaser("job.TMP");
  EXPECT_TRUE(EndsWith(test::readFileBytes(folder.dir() + "stored.plt"), kProfessionalEnd));
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(script.overruns, 0);
}

// Command 3115 runs the menu, with the preset flag the stored model; the
// direct output to a controller replays it when it was the last export.
TEST_F(TrotecLaserDialogTest, TheDispatcherAndTheDirectOutputReachTheLaser) {
  CommandNumber = 3115;
  Answers = {folder.dir() + "preset.plt"};
  // With the preset flag the stored model writes at once, and the ending shows that it is Speedy
  // here.
  EXPECT_TRUE(ImportExportDispatch("job.TMP", 1));
  EXPECT_TRUE(EndsWith(test::readFileBytes(folder.dir() + "preset.plt"), kSpeedyEnd));
  bool menuShown = false;
  script.then([&] { menuShown = true; });
  LeaveList();
  EXPECT_TRUE(ImportExportDispatch("job.TMP", 0));
  EXPECT_TRUE(menuShown);

  const NcUiHooks saved = NcUi();
  // Connects the controller output to the dispatcher for this test, so a replayed export takes the
  // same way as one from the menu.
  NcUi().dispatchExport = [](const std::string& file, int preset) {
    ImportExportDispatch(file, preset);
  };
  auto menu = ParGetRecord<ParExportMenu>(kParExportMenuSection);
  // The first entry of this list is the export that the repeat mode set below runs again.
  menu.ExportRecentCommands[0] = 3115;
  ParPutRecord(kParExportMenuSection, menu);
  auto nc = ParGetRecord<ParNcOutput>(kNcOutputSection);
  nc.OutputMode = kOutputRepeatExport;
  ParPutRecord(kNcOutputSection, nc);
  test::WritePathRecords("VekAR1.TMP", {HpglRec(kPathMove, 10, 90)});
  Answers = {folder.dir() + "direct.plt"};
  // Cleared, so that 3115 found afterwards must have come from the list of recent commands.
  CommandNumber = 0;
  DirectOutputToControl("job.TMP");
  // Put back before the checks, so the hooks are restored whatever their outcome.
  NcUi() = saved;
  EXPECT_EQ(CommandNumber, 3115);
  EXPECT_TRUE(EndsWith(test::readFileBytes(folder.dir() + "direct.plt"), kSpeedyEnd));
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(script.overruns, 0);
}

}  // namespace
}  // namespace pelo
