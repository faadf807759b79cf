/*
 * Drives the choice of an HP-GL device, its settings forms and the writing of the job through a
 * scripted screen. Clicks and keys are queued first, then the dialog call consumes them, and zero
 * overruns at the end shows that no dialog asked for more input than was queued. The settings live
 * in the global parameter image, read with Plotter() and written with Store(), so the order of
 * storing, running and comparing matters. Written files are compared with what WriteHpglFamily
 * produces directly for the same device and settings.
 */
#include "formats/ui/hpgl_device_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/help_texts.h"
#include "dialogs/input_form.h"
#include "formats/export_commands.h"
#include "formats/export_state.h"
#include "formats/ui/export_menu.h"
#include "formats/ui/import_export_dispatch.h"
#include "formats/ui/plotter_settings_dialogs.h"
#include "platform/main_window.h"
#include "platform/path_sections.h"
#include "platform/session_state.h"
#include "platform/view_cursor.h"
#include "tests/formats/hpgl_test_support.h"
#include "tests/support/dialog_script.h"
#include "tests/support/help_window_capture.h"

namespace pelo {
namespace {

using test::HpglRec;
using test::kEnter;
using test::kEsc;

std::vector<std::string> StatusLines;
std::vector<std::string> Asked;
std::string Answer;

// Takes the place of the file dialog: it notes the extension asked for and returns Answer at once,
// so it uses up no scripted input.
void ScriptedChooser(const std::string&, const std::string& extension, std::string& name) {
  Asked.push_back(extension);
  name = Answer;
}

class HpglDeviceDialogTest : public test::HpglFolder {
 protected:
  void SetUp() override {
    // The base goes first, because the lines below need its folder and replace things on top of
    // what it sets up. TearDown runs in the reverse order.
    test::HpglFolder::SetUp();
    previousChooser = ExportFileChooserSlot;
    ExportFileChooserSlot = ScriptedChooser;
    HpglOptionFormSlot = HpglDeviceOptionForm;
    StatusLines.clear();
    Asked.clear();
    Answer = folder.dir() + "out.plt";
    ImportExportUi().showMessageLine = [](int line, const std::string& text, int, int) {
      StatusLines.push_back(std::to_string(line) + ":" + text);
    };
    savedView = ViewRect;
    savedCommand = CommandNumber;
    ViewRect = {1, 0, 51, ScreenMaxX, ScreenMaxY};
    // The device list opens relative to the cross, so a fixed position makes its coordinates
    // predictable, as in the test that expects 200 and 268.
    savedCross = {CrossX, CrossY};
    CrossX = 200;
    CrossY = 300;
    test::WritePathRecords("job.TMP", test::HpglSmallPath());
  }
  void TearDown() override {
    CrossX = savedCross.first;
    CrossY = savedCross.second;
    ViewRect = savedView;
    CommandNumber = savedCommand;
    ExportFileChooserSlot = previousChooser;
    ClearKeyBuffer();
    test::HpglFolder::TearDown();
  }

  // Where the device list lies when it opens with the view cursor at
  // (x, y).
  static SelectionListLayout ListAt(int x, int y) {
    // BuildHpglDeviceList takes its position from the global cross and not from arguments. The
    // cross is borrowed for the call and put back, so a test can ask for a layout without moving
    // anything.
    const std::int16_t keptX = CrossX, keptY = CrossY;
    CrossX = static_cast<std::int16_t>(x);
    CrossY = static_cast<std::int16_t>(y);
    SelectionList list;
    SelectionSideTexts texts;
    BuildHpglDeviceList(list, texts);
    const SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
    CrossX = keptX;
    CrossY = keptY;
    return l;
  }
  static std::pair<int, int> EntryCentre(const SelectionListLayout& l, int n) {
    // Entries are counted from one, their click areas from zero.
    const ClickArea& a = l.entryAreas[n - 1];
    return {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
  }
  // The title strip of a list, away from the mouse over its entries.
  static std::vector<ColorRef> TitleStrip(const test::HeadlessScreen& s,
                                          const SelectionListLayout& l) {
    // Two pixels in from the border and 18 rows high. Comparing these strips tells whether the
    // same list stands in the same place.
    std::vector<ColorRef> px;
    for (int y = l.panel.y1 + 2; y < l.panel.y1 + 20; ++y)
      for (int x = l.panel.x1 + 2; x < l.panel.x2 - 30; ++x) px.push_back(s.pixel(x, y));
    return px;
  }
  // The lower left corner lies away from the lists opened at the cross, so this click leaves a
  // list without choosing. The tests use the same click to cancel forms.
  void LeaveList() { script.click(5, ScreenMaxY - 5, 4); }

  // What a job of the device writes with the current settings.
  std::string Expected(std::int16_t device) {
    // With a file name given, no file dialog comes up. The settings are read at the moment of the
    // call, so it has to run while those of the job under test are still stored.
    WriteHpglFamily("job.TMP", "expected.plt", device);
    return test::readFileBytes("expected.plt");
  }

  // The screen is declared before the script, which is built on it; members are constructed in
  // this order.
  test::HeadlessScreen screen{1024, 768};
  test::InputScript script{screen};
  ExportFileChooser previousChooser = nullptr;
  std::pair<std::int16_t, std::int16_t> savedCross;
  ScreenRect savedView;
  std::uint16_t savedCommand = 0;
};

TEST_F(HpglDeviceDialogTest, NamesOfTheDevices) {
  EXPECT_EQ(HpglDeviceName(-1), "HPGL (2D)");
  EXPECT_EQ(HpglDeviceName(7), "Mimaki 3D");
  EXPECT_EQ(HpglDeviceName(15), "Z\x81nd 2D");
  EXPECT_EQ(HpglDeviceName(1), "SEI " + GetMessageText(2352, -20));
  // The known devices run from -1 to 16, so -2 and 17 are the nearest numbers outside on either
  // side.
  for (std::int16_t d : {-2, 17, 18, 100, -999}) EXPECT_EQ(HpglDeviceName(d), "unbekannt") << d;
  std::vector<std::int16_t> devices;
  // The 18 entries cover the devices -1 to 16 once each, but not in numeric order: entry 2 is
  // device 2, entry 3 is device 0 and entry 18 is device 8.
  for (int e = 1; e <= 18; ++e) devices.push_back(HpglListDevice(e));
  EXPECT_EQ(devices, (std::vector<std::int16_t>{-1, 2, 0, 1, 3, 4, 11, 5, 15, 6, 7, 9, 12, 13, 14,
                                                10, 16, 8}));
}

TEST_F(HpglDeviceDialogTest, TheListOpensAtTheMouseWithEntryOnePreselected) {
  SelectionList list;
  SelectionSideTexts texts;
  BuildHpglDeviceList(list, texts);
  EXPECT_EQ(list.x, 200);
  // The list starts 32 pixels above the cross: 300 - 32 = 268. Its x is that of the cross.
  EXPECT_EQ(list.y, 268);
  EXPECT_EQ(list.chosen, 1);
  EXPECT_EQ(list.title, GetMessageText(1107, -39) + " 3D");
  EXPECT_EQ(list.pictureName, "MASCHINEHPGL");
  EXPECT_EQ(list.pictureWidth, 170);
  EXPECT_EQ(list.pictureHeight, 100);
  EXPECT_EQ(texts[0], GetMessageText(2210, -20));
  EXPECT_EQ(texts[3], GetMessageText(2213, -20));
  // The arrays count from zero, so captions[1] belongs to entry 2, captions[18] to entry 19 and
  // iconNames[20] to the help entry 21. The empty captions[21] shows that the list ends there.
  EXPECT_EQ(list.captions[1], "PERITEC (2,5D)");
  EXPECT_EQ(list.iconNames[16], "_ROLANDDG");
  EXPECT_EQ(list.captions[18], GetMessageText(1935, -39));
  EXPECT_EQ(list.iconNames[20], "HILFE_W");
  EXPECT_EQ(list.captions[21], "");
}

// The channel letter 'D' of the printer queue goes on every way in.
TEST_F(HpglDeviceDialogTest, TheDefaultDeviceOpensTheListAndThePrinterQueueIsReset) {
  // All three numbers lie outside -1 to 16, so none names a device that could be written directly.
  for (std::int16_t stored : {std::int16_t(-999), std::int16_t(50), std::int16_t(18)}) {
    ParPlotter p = Plotter();
    p.Device = stored;
    p.Channel = 'D';
    Store(p);
    bool listShown = false;
    // The step runs only when something waits for input, so the flag proves that the list really
    // came up.
    script.then([&] { listShown = true; });
    LeaveList();
    ExportHpgl("job.TMP");
    EXPECT_TRUE(listShown) << stored;
    EXPECT_EQ(Plotter().Channel, 'J');
    // Leaving the list chooses nothing, and the unusable number stays stored as it was.
    EXPECT_EQ(Plotter().Device, stored);
    EXPECT_TRUE(Asked.empty());
  }
  // The lines of all three runs have piled up, so only the last one is looked at.
  EXPECT_EQ(StatusLines.back(), "1:" + GetMessageText(193, -8) + " HPGL");
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(HpglDeviceDialogTest, AStoredDeviceWritesWithoutTheCheck) {
  ParPlotter p = Plotter();
  p.Device = 7;
  p.Channel = 'D';
  Store(p);
  ExportHpgl("job.TMP");
  // By now ExportHpgl has set the channel back from 'D' to 'J'. This second job adds no status
  // line, as the comparison below expects exactly one.
  const std::string expected = Expected(7);
  EXPECT_EQ(StatusLines,
            std::vector<std::string>{"1:" + GetMessageText(193, -8) + " HPGL Mimaki 3D"});
  EXPECT_EQ(test::readFileBytes("out.plt"), expected);
  EXPECT_EQ(Plotter().Channel, 'J');

  // Gravograph 2D with the wrong separator: no warning on this way.
  p = Plotter();
  p.Device = 12;
  // The same comma makes HpglCheckAndWrite warn for this device in a later test. Here the job is
  // written with it, and no box appears.
  p.Separator = ',';
  Store(p);
  ExportHpgl("job.TMP");
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{});
  EXPECT_EQ(test::readFileBytes("out.plt"), Expected(12));
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(HpglDeviceDialogTest, TheCheckWarnsOnlyAboutWhatTheDeviceNeeds) {
  // The box shows two messages as one text, joined by a line break.
  const std::string warning = GetMessageText(3641, -39) + "\r\n" + GetMessageText(3642, -39);
  // vhf counts in thousandths: 0.0011 x 1000 rounds to 1.
  ParPlotter p = Plotter();
  p.Separator = ',';
  p.Resolution = 0.0011f;
  p.Channel = 'N';
  Store(p);
  HpglCheckDeviceSettings(10);
  EXPECT_TRUE(boxes.boxes.empty());
  // Roland 3D on the file channel: the serial line is not looked at.
  p.Channel = 'J';
  Store(p);
  HpglCheckDeviceSettings(8);
  EXPECT_TRUE(boxes.boxes.empty());
  // On the serial channel its handshake 2 is wrong: the box, then the
  // serial form (cancelled).
  p.Channel = 'N';
  Store(p);
  // One click is enough: the box is taken by the capture, and the click is left for the form.
  script.click(5, ScreenMaxY - 5, 4);
  HpglCheckDeviceSettings(8);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{warning});
  EXPECT_EQ(Plotter().Handshake, 2);
  EXPECT_EQ(script.overruns, 0);
}

// Gravograph 2D with "," : the box and the plotter form; the job runs with
// the separator stored after it.
TEST_F(HpglDeviceDialogTest, AWrongSeparatorIsAskedForAndTheJobTakesWhatIsStored) {
  ParPlotter p = Plotter();
  p.Separator = ',';
  Store(p);
  // Two Enters step down to the separator line, Backspace removes the comma and a blank takes its
  // place. F1 then confirms the form.
  script.keys({kEnter, kEnter}).keys({test::kBackspace, ' ', kEnter}).extended(test::kScanF1);
  HpglCheckAndWrite(12, "job.TMP");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(Plotter().Separator, ' ');
  const std::string blank = test::readFileBytes("out.plt");
  EXPECT_EQ(blank, Expected(12));

  // Cancelled: the comma stays and is written.
  p = Plotter();
  p.Separator = ',';
  Store(p);
  script.click(5, ScreenMaxY - 5, 4);
  HpglCheckAndWrite(12, "job.TMP");
  EXPECT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(Plotter().Separator, ',');
  // Expected alone would agree with whichever separator is stored. The comparison with the earlier
  // file shows that the comma really reached the output.
  EXPECT_NE(test::readFileBytes("out.plt"), blank);
  EXPECT_EQ(test::readFileBytes("out.plt"), Expected(12));
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(HpglDeviceDialogTest, SerialFormTakesOnlyTheParityLettersItKnows) {
  // Down to the parity line, a lower-case e, then OK.
  script.keys({kEnter, kEnter}).keys({test::kBackspace, 'e', kEnter}).extended(test::kScanF1);
  SerialSettingsDialog();
  EXPECT_EQ(Plotter().Parity, 'E');
  // The letter x is no parity the form knows, so the E of the first run has to survive even though
  // the form is confirmed.
  script.keys({kEnter, kEnter}).keys({test::kBackspace, 'x', kEnter}).extended(test::kScanF1);
  SerialSettingsDialog();
  EXPECT_EQ(Plotter().Parity, 'E');
  // The baud rate typed, the handshake chosen from its list.
  script.keys({kEnter})
      .text("19200")
      .keys({kEnter, kEnter, kEnter, kEnter})
      .extended(test::kScanDown);
  script.keys({kEnter}).extended(test::kScanF1);
  SerialSettingsDialog();
  // The unary plus hands the macro a value in place of a reference to the field.
  EXPECT_EQ(+Plotter().BaudRate, 19200);
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(HpglDeviceDialogTest, PlotterFormStoresUpperCaseExtensionAndItsValues) {
  ParPlotter p = Plotter();
  p.Channel = 'D';
  Store(p);
  // Line 1 to "no" (serial), the extension "hp", park X 12.5.
  script.keys({'n', kEnter})
      .keys({test::kBackspace, test::kBackspace, test::kBackspace, 'h', 'p', kEnter, kEnter})
      .text("12.5")
      .keys({kEnter})
      .extended(test::kScanF1);
  // The three Backspaces clear the old extension before "hp" is typed. Its upper case comes from
  // the form, and the resolution is checked because the script never touches it.
  PlotterSettingsDialog();
  p = Plotter();
  EXPECT_EQ(p.Channel, 'N');
  EXPECT_EQ(p.FileExtension.str(), "HP");
  EXPECT_FLOAT_EQ(p.ParkX, 12.5f);
  EXPECT_FLOAT_EQ(p.Resolution, 0.025f);

  // Cancelled, the form still has taken the printer queue back to a file.
  p.Channel = 'D';
  Store(p);
  script.click(5, ScreenMaxY - 5, 4);
  PlotterSettingsDialog();
  EXPECT_EQ(Plotter().Channel, 'J');
  EXPECT_EQ(Plotter().FileExtension.str(), "HP");
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(HpglDeviceDialogTest, ACancelledOptionFormWritesNothing) {
  // These devices ask for options of their own before they write, so one cancelling click per
  // device is used up.
  for (std::int16_t device : {4, 6, 9, 10, 15}) {
    // Without this, a file left by an earlier round would hide whether the current device wrote
    // anything.
    std::remove("out.plt");
    script.click(5, ScreenMaxY - 5, 4);
    WriteHpglFamily("job.TMP", "", device);
    EXPECT_FALSE(std::filesystem::exists("out.plt")) << device;
  }
  // The option form comes before the file dialog, so a cancelled form never gets as far as asking
  // for a name.
  EXPECT_TRUE(Asked.empty());
  // Confirmed: the Zuend 2D options are stored and the job runs.
  script.keys({'j', kEnter, 'n', kEnter}).text("250").keys({kEnter}).text("33").keys({kEnter});
  WriteHpglFamily("job.TMP", "", 15);
  // The typed j and n are stored as capitals, and the two numbers land in ValueD and ValueE.
  const ParPlotter p = Plotter();
  EXPECT_EQ(p.OptionC, 'J');
  EXPECT_EQ(p.OptionA, 'N');
  EXPECT_EQ(+p.ValueD, 250);
  EXPECT_EQ(+p.ValueE, 33);
  EXPECT_TRUE(std::filesystem::exists("out.plt"));
  EXPECT_EQ(script.overruns, 0);
}

// Driven through the screen: entry 19 unchanged, 20 with a new baud rate,
// 21 the help topic, each followed by the list again; then PERITEC (2,5D)
// through the file dialog.
TEST_F(HpglDeviceDialogTest, TheListRunsItsFormsAndHelpAndWritesThroughTheFileDialog) {
  // From here on the real file dialog answers in place of ScriptedChooser, which is why a file
  // name is typed in the script below. TearDown puts the earlier chooser back.
  InitFormatsUiModule();
  ImportExportUi().showMessageLine = nullptr;
  auto folderSection = ParGetRecord<ParPathSection>(kParExportFolderSection);
  folderSection.Path.set(folder.dir());
  ParPutRecord(kParExportFolderSection, folderSection);
  ASSERT_TRUE(folder.copyFromProgramDir("V4Irad.TXT"));
  test::HelpWindowCapture help;
  // Both are taken before the dialog runs, since it changes the baud rate and the device. A job
  // written to a file does not depend on the baud rate, so the expected bytes still hold
  // afterwards.
  const ParPlotter before = Plotter();
  const std::string expected = Expected(2);

  // The list is shown again where it first opened.
  const SelectionListLayout first = ListAt(CrossX, CrossY);
  const auto at19 = EntryCentre(first, 19);
  const auto at20 = EntryCentre(first, 20);
  const auto at21 = EntryCentre(first, 21);
  const auto at2 = EntryCentre(first, 2);

  std::vector<ColorRef> list1, form, list2, list4;
  // The steps given to then() run in their place between the clicks and keys, so each strip shows
  // the screen at that point of the dialog.
  script.then([&] { list1 = TitleStrip(screen, first); });
  script.click(at19.first, at19.second);
  script.then([&] { form = TitleStrip(screen, first); });
  // Seven Enters pass through the form of entry 19 and close it with its values as they were.
  script.keys({kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter});
  script.then([&] { list2 = TitleStrip(screen, first); });
  script.click(at20.first, at20.second);
  script.keys({kEnter}).text("4800").keys({kEnter}).extended(test::kScanF1);
  script.click(at21.first, at21.second);
  script.then([&] { list4 = TitleStrip(screen, first); });
  // Entry 2 stands for device 2, the one that the expected bytes were written for.
  script.click(at2.first, at2.second);
  script.text("peritec").keys({kEnter});
  HpglDeviceDialog("job.TMP");

  // The difference proves that the form was really on the screen. Without it, the equal strips
  // below could come from a list that never closed.
  EXPECT_NE(form, list1);
  EXPECT_EQ(list2, list1);
  EXPECT_EQ(list4, list1);
  ParPlotter after = Plotter();
  EXPECT_EQ(+after.BaudRate, 4800);
  // The two fields that are meant to change are set back in the copy, so the byte comparison
  // covers the rest of the settings at once.
  after.BaudRate = before.BaudRate;
  after.Device = before.Device;
  EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0);
  EXPECT_EQ(Plotter().Device, 2);
  // Entry 21 showed the list's own help topic.
  ASSERT_EQ(help.shown.size(), 1u);
  EXPECT_NE(
      std::find(help.shown[0].lines.begin(), help.shown[0].lines.end(), "!HPGL-Ausgabe 2D / 3D"),
      help.shown[0].lines.end());
  // Only "peritec" was typed; the extension .PLT was added on the way to the file.
  EXPECT_EQ(test::readFileBytes(folder.dir() + "peritec.PLT"), expected);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(script.overruns, 0);
  EXPECT_TRUE(script.finished());
}

// The full export list's row "HP-GL 2D/3D" opens the device list where
// the click left the view cursor.
TEST_F(HpglDeviceDialogTest, TheExportListsHpglRowOpensTheDeviceList) {
  const SelectionSideTexts info{};
  SelectionList all;
  SetUpExportList(all, CrossX, info);
  FillExportAllEntries(all, ExportMenuTable(), {});
  ASSERT_EQ(all.captions[6], "HP-GL 2D/3D        ");
  const SelectionListLayout allLayout = LayOutSelectionList(all, 21, 2, 0);
  // The index counts from zero, as in captions[6], so this is the seventh row.
  const ClickArea& row = allLayout.entryAreas[6];
  const int rowX = (row.x1 + row.x2) / 2, rowY = (row.y1 + row.y2) / 2;
  // The click on the row moves the cross, and the device list opens relative to it. Its layout is
  // therefore worked out for the centre of the row and not for the present cross.
  const auto plain = EntryCentre(ListAt(rowX, rowY), 1);
  script.click(rowX, rowY);
  script.click(plain.first, plain.second);
  // A list is open again once the job is written, and this click ends it.
  LeaveList();
  ExportAllFunctions("job.TMP");
  EXPECT_EQ(Asked, std::vector<std::string>{".PLT"});
  EXPECT_EQ(test::readFileBytes("out.plt"), Expected(-1));
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(HpglDeviceDialogTest, TheDispatcherRunsTheListOrTheStoredDevice) {
  ParPlotter p = Plotter();
  // Here -1 is a real device, the plain 2D one of entry 1, and does not mean that none is stored.
  p.Device = -1;
  Store(p);
  CommandNumber = 3109;
  // The second argument decides: 1 writes the stored device at once, 0 opens the list although a
  // usable device is stored.
  EXPECT_TRUE(ImportExportDispatch("job.TMP", 1));
  EXPECT_EQ(test::readFileBytes("out.plt"), Expected(-1));
  // The empty step only has to be reached. Together with the click after it, it leaves the script
  // finished only if the list waited for input.
  script.then([] {});
  LeaveList();
  EXPECT_TRUE(ImportExportDispatch("job.TMP", 0));
  EXPECT_TRUE(script.finished());
}

}  // namespace
}  // namespace pelo
