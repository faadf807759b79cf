/*
 * Drives the Roland engraver export with clicks and keys on a headless screen and compares the
 * bytes that reach the printer with a job written directly. Input is queued before the call that
 * consumes it, so a test reads as a script followed by one run of the menu. The fixture swaps the
 * printer form and the printer backend for stubs, and the tests read results back from the stored
 * plotter record, the message boxes and the files in the temporary folder. One test puts the real
 * backend back and prints through a CUPS server, and the last ones check the printer selection
 * form itself.
 */
#include "formats/ui/roland_printer_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/selection_list.h"
#include "formats/hpgl_writer.h"
#include "formats/printer_state.h"
#include "formats/ui/import_export_dispatch.h"
#include "formats/ui/printer_setup_form.h"
#include "host/printer_state.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/program_folder.h"
#include "platform/session_state.h"
#include "platform/view_cursor.h"
#include "tests/formats/cups_server.h"
#include "tests/formats/hpgl_test_support.h"
#include "tests/support/dialog_script.h"
#include "tests/support/help_window_capture.h"

namespace pelo {
namespace {

using test::kEnter;
using test::kEsc;

std::string FormAnswer;  // empty: the printer form is cancelled
int FormRuns = 0;

// Stands in for the printer form through PrinterSetupFormSlot. It counts cancelled runs too, and
// on false it leaves the chosen name as it was.
bool StubForm(const std::vector<HostPrinterDestination>&, std::string& chosen) {
  ++FormRuns;
  if (FormAnswer.empty()) return false;
  chosen = FormAnswer;
  return true;
}
std::vector<HostPrinterDestination> StubQueues() {
  return {{"Roland EGX-350", true}};
}

// Puts the cursor at (300, 300), installs the stubs and writes a small job file. The cursor, the
// view, the form slot, the printer choice and the backend are globals that outlive a test, so
// TearDown has to put them all back.
class RolandExportTest : public test::HpglFolder {
 protected:
  void SetUp() override {
    test::HpglFolder::SetUp();
    savedCross = {CrossX, CrossY};
    CrossX = 300;
    CrossY = 300;
    savedView = ViewRect;
    ViewRect = {1, 0, 51, ScreenMaxX, ScreenMaxY};
    savedForm = PrinterSetupFormSlot;
    savedChoice = PrinterChoice;
    savedBackend = PrinterBackend;
    PrinterSetupFormSlot = StubForm;
    PrinterBackend.destinations = StubQueues;
    PrinterChoice = {};
    FormAnswer.clear();
    FormRuns = 0;
    test::WritePathRecords("job.TMP", test::HpglSmallPath());
  }
  void TearDown() override {
    CrossX = savedCross.first;
    CrossY = savedCross.second;
    ViewRect = savedView;
    PrinterSetupFormSlot = savedForm;
    PrinterChoice = savedChoice;
    PrinterBackend = savedBackend;
    // Keys a test left unread would otherwise be taken by the next dialog.
    ClearKeyBuffer();
    test::HpglFolder::TearDown();
  }

  // The centre of menu entry n, counted from 1. The menu is built anew from the current cursor
  // position, so the point fits the menu on screen while the cursor stays put and the layout
  // arguments 21, 2, 0 match those the export uses.
  static std::pair<int, int> Entry(int n) {
    SelectionList list;
    BuildRolandPrinterMenu(list);
    const SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
    const ClickArea& a = l.entryAreas[n - 1];
    return {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
  }
  void ClickEntry(int n) {
    const auto [x, y] = Entry(n);
    script.click(x, y);
  }
  // The job the export sends: device 8 with the separator "," on a file.
  std::string Expected() {
    ParPlotter p = Plotter();
    // The stored record is put back after writing, so the export under test has to set the
    // separator and the channel itself; what Expected() stored cannot help it.
    const ParPlotter kept = p;
    p.Separator = ',';
    p.Channel = 'J';
    Store(p);
    WriteHpglFamily("job.TMP", "expected.plt", 8);
    Store(kept);
    return test::readFileBytes("expected.plt");
  }

  // The screen has to be declared before the script, because members are built in declaration
  // order and the script's constructor takes the screen.
  test::HeadlessScreen screen{1024, 768};
  test::InputScript script{screen};
  std::pair<std::int16_t, std::int16_t> savedCross;
  ScreenRect savedView;
  PrinterSetupForm savedForm = nullptr;
  KeptPrinterChoice savedChoice;
  HostPrinterBackend savedBackend;
};

TEST_F(RolandExportTest, TheMenuIsTitledWithTheStoredPrinter) {
  SelectionList list;
  BuildRolandPrinterMenu(list);
  EXPECT_EQ(list.title, "Roland EGX-350");
  EXPECT_EQ(list.x, 300);
  // The menu starts 32 pixels above the cursor: 300 - 32 = 268.
  EXPECT_EQ(list.y, 268);
  EXPECT_EQ(list.chosen, 1);
  EXPECT_EQ(list.captions[0], GetMessageText(3883, -39));
  EXPECT_EQ(list.captions[1], GetMessageText(1456, -39));
  EXPECT_EQ(list.captions[2], GetMessageText(193, -39));
  EXPECT_EQ(list.captions[3], GetMessageText(1154, -39));
  EXPECT_EQ(list.captions[4], "");
  EXPECT_EQ((std::vector<std::string>(list.iconNames.begin(), list.iconNames.begin() + 4)),
            (std::vector<std::string>{"Printer16", "Parameter", "_ROLANDDG", "HILFE_W"}));
  // If the text were missing, both sides of the caption check above would be empty and still
  // agree.
  EXPECT_NE(GetMessageText(3883, -39), "");
}

TEST_F(RolandExportTest, EntriesOneTwoAndFourComeBackAndThreeSpoolsTheJob) {
  ASSERT_TRUE(folder.copyFromProgramDir("V4Irad.TXT"));
  test::HelpWindowCapture help;
  // The title strip as drawn, away from the cancel button.
  SelectionList first;
  BuildRolandPrinterMenu(first);
  const SelectionListLayout l = LayOutSelectionList(first, 21, 2, 0);
  std::vector<std::vector<ColorRef>> titles;
  auto title = [&] {
    std::vector<ColorRef> px;
    for (int y = l.panel.y1 + 2; y < l.panel.y1 + 20; ++y)
      for (int x = l.panel.x1 + 2; x < l.panel.x2 - 30; ++x) px.push_back(screen.pixel(x, y));
    titles.push_back(px);
  };
  // Queued before the first click, so this picture shows the title with the printer name the test
  // started with.
  script.then(title);
  const std::string queue = folder.dir() + "queue.prn";
  // Entry 1 with a printer that is no Roland, then with one; help; the
  // parameters left with Esc; then the export.
  FormAnswer = "HP LaserJet";
  ClickEntry(1);
  script.then(title);
  // The answer changes inside the script, because a plain assignment here would run before the
  // menu opens and both form runs would see the second name.
  script.then([&] { FormAnswer = "Roland DGX-2"; });
  ClickEntry(1);
  script.then(title);
  ClickEntry(4);
  ClickEntry(2);
  script.keys({kEsc});
  // The queue that receives the job writes a file.
  script.then([&] {
    // This runs after both visits to the printer form, since an accepted Roland name would
    // overwrite the file destination.
    ParPlotter p = Plotter();
    p.PrinterName.set("file:" + queue);
    Store(p);
  });
  ClickEntry(3);
  // Built before the export starts, while the stored record still holds the values the fixture
  // gave it.
  const std::string expected = Expected();
  ExportRolandPrinter("job.TMP");
  EXPECT_EQ(script.overruns, 0);
  // The form ran for the refused name as well; the refusal comes after the form has answered.
  EXPECT_EQ(FormRuns, 2);
  // An assertion, since the lines below index the three pictures.
  ASSERT_EQ(titles.size(), 3u);
  EXPECT_EQ(titles[1], titles[0]) << "no Roland device: the name stays";
  EXPECT_NE(titles[2], titles[0]) << "the new name is the title";
  EXPECT_EQ(Plotter().PrinterName.str().substr(0, 5), "file:");
  ASSERT_EQ(help.shown.size(), 1u);
  EXPECT_NE(std::find(help.shown[0].lines.begin(), help.shown[0].lines.end(), "!Roland Drucker"),
            help.shown[0].lines.end());
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(test::readFileBytes(queue), expected);
  EXPECT_FALSE(std::filesystem::exists(ProgramFolder + kHpglSpoolFile));
  // Sending the job leaves its separator and channel 'D' in the stored record. A menu closed with
  // Esc leaves the channel at 'J', as the next test shows.
  EXPECT_EQ(Plotter().Separator, ',');
  EXPECT_EQ(Plotter().Channel, 'D');
}

TEST_F(RolandExportTest, EscClosesTheMenuAndAnUnknownQueueSaysPrinterError) {
  script.keys({kEsc});
  ExportRolandPrinter("job.TMP");
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(Plotter().Channel, 'J');

  ParPlotter p = Plotter();
  // An empty name serves as the queue that cannot be found. The export must report it in one box
  // and still remove its spool file.
  p.PrinterName.clear();
  Store(p);
  ClickEntry(3);
  ExportRolandPrinter("job.TMP");
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Printer error!"});
  EXPECT_FALSE(std::filesystem::exists(ProgramFolder + kHpglSpoolFile));
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(RolandExportTest, TheParameterFormStoresItsFourValuesAndTheSeparator) {
  ParPlotter p = Plotter();
  // Starts with a blank, so the comma found afterwards must come from accepting the form.
  p.Separator = ' ';
  Store(p);
  script.text("12.5")
      .keys({kEnter})
      .text("-7.25")
      .keys({kEnter})
      .text("3")
      .keys({kEnter})
      .text("0.01234")
      .keys({kEnter})
      .extended(test::kScanF1);
  RolandPrinterParameters();
  p = Plotter();
  // The typed decimals are stored as floats, and 0.01234 has no exact binary form, hence the
  // comparison with a tolerance.
  EXPECT_FLOAT_EQ(p.ParkX, 12.5f);
  EXPECT_FLOAT_EQ(p.ParkY, -7.25f);
  EXPECT_FLOAT_EQ(p.SafeHeight, 3.0f);
  EXPECT_FLOAT_EQ(p.Resolution, 0.01234f);
  EXPECT_EQ(p.Separator, ',');

  // Cancelled: nothing stored.
  p.Separator = ' ';
  Store(p);
  // The 99 is typed into the first field but not confirmed, so ParkX must keep the 12.5 of the
  // first run.
  script.text("99").keys({kEsc});
  RolandPrinterParameters();
  EXPECT_EQ(Plotter().Separator, ' ');
  EXPECT_FLOAT_EQ(Plotter().ParkX, 12.5f);
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(RolandExportTest, TheDispatcherRunsCommand3119) {
  bool shown = false;
  // The flag is set from the input script, so it turns true when something run by the dispatcher
  // asks for input; Esc then closes the menu.
  script.then([&] { shown = true; }).keys({kEsc});
  const std::uint16_t saved = CommandNumber;
  CommandNumber = 3119;
  const bool ran = ImportExportDispatch("job.TMP", 0);
  CommandNumber = saved;
  EXPECT_TRUE(ran);
  EXPECT_TRUE(shown);
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(RolandExportTest, TheJobArrivesUnchangedInTheRawQueue) {
  if (!std::filesystem::exists(test::kCupsd) || !std::filesystem::exists(test::kPdfPpd))
    GTEST_SKIP() << "cups and printer-driver-cups-pdf are not installed";
  // Replaces the stub set by the fixture with the real backend, so the job goes through CUPS.
  // TearDown assigns the same value again, which does no harm.
  PrinterBackend = savedBackend;
  test::CupsServer server;
  ASSERT_TRUE(server.Start()) << server.Log();
  ParPlotter p = Plotter();
  p.PrinterName.set("Roland-EGX");
  Store(p);
  const std::string expected = Expected();
  // The second round starts from what the first left behind, such as the changed channel in the
  // stored record, and must deliver the same bytes.
  for (int n = 0; n < 2; ++n) {
    // Without this the second round could be compared with the file from the first.
    std::filesystem::remove(server.out() / "raw.prn");
    ClickEntry(3);
    ExportRolandPrinter("job.TMP");
    EXPECT_TRUE(boxes.boxes.empty()) << n;
    EXPECT_FALSE(std::filesystem::exists(ProgramFolder + kHpglSpoolFile));
    EXPECT_EQ(test::Arrived(server.out() / "raw.prn", ""), expected) << n << server.Log();
  }
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(RolandExportTest, ThePrinterFormGivesTheClickedQueue) {
  const std::vector<HostPrinterDestination> queues = {
      {"Buero", false}, {"PDF", true}, {"Roland-EGX", false}};
  SelectionList list;
  BuildPrinterSetupList(queues, "PDF", list);
  const SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
  // Index 2 is the third queue. The choice starts as "PDF", so the new name can come from the
  // click alone.
  const ClickArea& a = l.entryAreas[2];
  script.click((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2);
  std::string chosen = "PDF";
  EXPECT_TRUE(RunPrinterSetupForm(queues, chosen));
  EXPECT_EQ(chosen, "Roland-EGX");
  // A right click closes it and the choice stays.
  script.click(5, 5, 4);
  EXPECT_FALSE(RunPrinterSetupForm(queues, chosen));
  EXPECT_EQ(chosen, "Roland-EGX");
  // With no queues the form returns false at once; no input is queued for it.
  EXPECT_FALSE(RunPrinterSetupForm({}, chosen));
  EXPECT_EQ(script.overruns, 0);
}

// Needs the message texts opened, because the mark behind the default queue and the title come
// from them.
TEST(PrinterSetupForm, ListsTheQueuesWithTheDefaultMarked) {
  test::TempProgramFolder folder;
  ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
  OpenMessageTextFile();
  SelectionList list;
  const std::vector<HostPrinterDestination> queues = {
      {"Buero", false}, {"PDF", true}, {"Roland-EGX", false}};
  EXPECT_EQ(BuildPrinterSetupList(queues, "Roland-EGX", list), 3);
  EXPECT_EQ(list.captions[0], "Buero");
  // The mark follows the queue's default flag, while the preselected entry follows the name passed
  // in: here PDF is marked and entry 3 is selected.
  EXPECT_EQ(list.captions[1], "PDF (" + GetMessageText(3882, -20) + ")");
  EXPECT_EQ(list.captions[3], "");
  EXPECT_EQ(list.chosen, 3);
  EXPECT_EQ(list.title, GetMessageText(3881, -39));
}

}  // namespace
}  // namespace pelo
