/*
 * Sends command numbers to ImportExportDispatch and checks which routine runs, with which
 * arguments, and in what order around it the screen, undo and redraw calls come. The fixture swaps
 * the UI hooks for functions that append to the shared Log, and most tests put recorders into the
 * routine table, so a test is mostly a comparison of Log with an expected list. Two tests leave
 * the table alone for their exports and import and compare the files written or the dialogs asked.
 * The later tests cover the settings and tables behind the export menu: the list of recent
 * commands, the fixed-width rows, and the row that opens the machine set-up screen.
 */
#include "formats/ui/import_export_dispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "nc/nc_path_check.h"
#include "tests/support/path_record_files.h"

#include <filesystem>
#include <string>
#include <vector>

#include "formats/ascii_path.h"
#include "formats/dxf_writer.h"
#include "formats/export_commands.h"
#include "formats/export_state.h"
#include "formats/export_table.h"
#include "formats/isel_adi.h"
#include "formats/plain_hpgl.h"
#include "formats/ui/export_menu.h"
#include "formats/ui/zei_command_state.h"
#include "machine/ui/setup_screen_state.h"
#include "nc/plotter_output.h"
#include "platform/error_state.h"
#include "platform/layer_files.h"
#include "platform/main_window.h"
#include "platform/message_area_slots.h"
#include "platform/message_texts.h"
#include "platform/path_record.h"
#include "platform/path_sections.h"
#include "platform/progress_bar.h"
#include "platform/session_state.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/tool_header.h"
#include "tests/formats/settings_folder.h"
#include "tests/support/headless_screen.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/progress_field.h"
#include "tests/support/temp_program_folder.h"
#include "vector/export_menu_settings.h"

namespace pelo {
namespace {

// What the dispatcher did, in order: "clear", "line1:<text>", "undo:<mask>",
// "flush", the routine's name with its arguments, "redraw...", "pick".
std::vector<std::string> Log;

void Note(std::string s) {
  Log.push_back(std::move(s));
}

// Expands to a lambda without captures, because the name is pasted in as a literal and Log is a
// global. The entry reads like a call: RECORDER("Sld") run with "f.TMP" and 2 logs "Sld(f.TMP,2)".
#define RECORDER(name)                                                   \
  [](const std::string& f, int arg) {                                    \
    Note(std::string(name) + "(" + f + "," + std::to_string(arg) + ")"); \
  }

// Holds the hooks, the temporary folder and the captured boxes for one test. The members are built
// in the order declared and destroyed after TearDown, so the folder still exists while TearDown
// closes files.
class DispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::StartSettingsFolder(folder));
    Log.clear();
    // The copy has to be taken before clear is replaced, as TearDown puts back what is stored
    // here.
    savedSlots = MessageAreaServices;
    MessageAreaServices.clear = [] { Note("clear"); };
    ImportExportServices& ui = ImportExportUi();
    // Both colours go into the entry after the text, so a status line in a wrong colour fails the
    // comparison as well as a wrong text does.
    ui.showMessageLine = [](int line, const std::string& text, int back, int fore) {
      Note("line" + std::to_string(line) + ":" + text + "/" + std::to_string(back) + "," +
           std::to_string(fore));
    };
    ui.flushAuxBuffer = [] { Note("flush"); };
    ui.undoSaveState = [](std::uint16_t mask) { Note("undo:" + std::to_string(mask)); };
    ui.redrawMode = [](int mode) { Note("redrawMode:" + std::to_string(mode)); };
    ui.redrawCurrentView = [](const std::string& f, int type) {
      Note("redrawView:" + f + "," + std::to_string(type));
    };
    ui.resumePickMode = [] { Note("pick"); };
  }
  // The dispatcher works on globals, so command number, error state and file chooser go back to
  // neutral values here; otherwise a later test would start with this one's command or error. The
  // settings image is freed last.
  void TearDown() override {
    ExportFileChooserSlot = nullptr;
    MessageAreaServices = savedSlots;
    CommandNumber = 0;
    ErrorState = 0;
    CloseMessageTextFile();
    ParImageFree();
  }

  // Runs command with an I/O error pending, so that the closing report
  // shows as a box and clears the state.
  bool Run(int command, int preset = 0, const std::string& file = "VekAR1.TMP") {
    // The command travels in the global CommandNumber, not as an argument; only the file and the
    // preset are passed.
    CommandNumber = static_cast<std::uint16_t>(command);
    ErrorState = kIoCreateText;
    const std::size_t before = boxes.boxes.size();
    const bool result = ImportExportDispatch(file, preset);
    // True when this one call added exactly one box and left no error behind. Two boxes, or a box
    // with the error still set, count as not reported. The dispatcher's own result is returned
    // separately.
    reported = boxes.boxes.size() == before + 1 && ErrorState == 0;
    return result;
  }

  test::TempProgramFolder folder;
  test::MessageBoxCapture boxes;
  MessageAreaSlots savedSlots;
  bool reported = false;
};

// An export whose writer leaves its progress bar full ends with the bar gone.
TEST_F(DispatchTest, AnExportLeavesNoProgressBar) {
  test::HeadlessScreen screen;
  const test::ProgressField bar(screen);
  ProgressClear();
  const std::vector<ColorRef> idle = bar.field();
  ImportExportRoutines& r = ImportExportRoutineTable();
  r.exportDinIsoChooseMachine = r.exportDinIsoCurrentMachine = [](const std::string&, int) {
    ProgressStart(10);
    ProgressStep(10);
  };
  EXPECT_TRUE(Run(3107));
  const std::vector<ColorRef> after = bar.field();
  EXPECT_EQ(after, idle);
}

// Each row gives a command and preset, the expected result, and the whole log. For 3107, 3109 and
// 3115 the preset picks the slot: 1 runs the writer for the current settings, 0 the one that asks
// first. Both receive 0 as argument, so the preset itself is not handed on there.
TEST_F(DispatchTest, ExportNumbersTableOfCases) {
  ImportExportRoutines& r = ImportExportRoutineTable();
  r.exportH2r = RECORDER("H2r");
  r.exportDinIsoCurrentMachine = RECORDER("DinIsoCurrent");
  r.exportDinIsoChooseMachine = RECORDER("DinIsoChoose");
  r.exportHpgl = RECORDER("Hpgl");
  r.hpglDeviceDialog = RECORDER("HpglDialog");
  r.exportTrotecLaser = RECORDER("Laser");
  r.trotecLaserSetupDialog = RECORDER("LaserDialog");
  r.exportSld = RECORDER("Sld");
  r.printPathsOneToOne = RECORDER("Print");
  r.exportHelpDialog = RECORDER("Help");
  // Emptied on purpose for the 3122 row: a missing routine must give false after the clearing,
  // without a status line or a call.
  r.exportBaublysDig = nullptr;

  // The expected lines are built from this text, so the assertion stops the test early if the
  // message file gives something else. For 3110 the full entry becomes "line1:Export H2R/261,12".
  const std::string status = GetMessageText(193, -8);
  ASSERT_EQ(status, "Export");
  const std::string line = "line1:" + status + " H2R/261,12";
  // The result does not tell whether a routine ran: 3123 gives true and 3100 false, and both log
  // nothing but the clearing. Numbers outside the tables, such as 1093 or 0, do not even clear the
  // message area.
  struct Case {
    int command, preset;
    bool result;
    std::vector<std::string> log;
  } cases[] = {
      {3123, 0, true, {"clear"}},
      {3100, 0, false, {"clear"}},
      {3114, 0, false, {"clear"}},
      {3116, 0, false, {"clear"}},
      {3201, 0, false, {"clear"}},
      {3249, 0, false, {"clear"}},
      {3110, 0, true, {"clear", line, "H2r(f.TMP,0)"}},
      {3111, 0, true, {"clear", line, "H2r(f.TMP,0)"}},
      {3107, 1, true, {"clear", "DinIsoCurrent(f.TMP,0)"}},
      {3107, 0, true, {"clear", "DinIsoChoose(f.TMP,0)"}},
      {3109, 1, true, {"clear", "Hpgl(f.TMP,0)"}},
      {3109, 0, true, {"clear", "HpglDialog(f.TMP,0)"}},
      {3115, 1, true, {"clear", "Laser(f.TMP,0)"}},
      {3115, 0, true, {"clear", "LaserDialog(f.TMP,0)"}},
      {3131, 0, true, {"clear", "line1:" + status + " Tarvex SLD/261,12", "Sld(f.TMP,1)"}},
      {3132, 0, true, {"clear", "line1:" + status + " Tarvex SLD/261,12", "Sld(f.TMP,2)"}},
      {3134, 1, true, {"clear", "line1:" + status + " via printer/261,12", "Print(f.TMP,1)"}},
      {3193, 0, true, {"clear", "line1:" + GetMessageText(1709, -20) + "/261,12", "Help(f.TMP,0)"}},
      // A case whose slot is empty: only the clearing.
      {3122, 0, false, {"clear"}},
      // Outside every table.
      {1093, 0, false, {}},
      {3004, 0, false, {}},
      {0, 0, false, {}},
  };
  for (const Case& c : cases) {
    // Run does not empty the log, so without this each row would also see the entries of the rows
    // before it.
    Log.clear();
    EXPECT_EQ(Run(c.command, c.preset, "f.TMP"), c.result) << c.command;
    EXPECT_EQ(Log, c.log) << c.command << " preset " << c.preset;
    // Holds for the rejected numbers too: a pending I/O error is reported and cleared even when
    // the command is unknown to the dispatcher.
    EXPECT_TRUE(reported) << c.command;
  }
}

// A path with a NaN, an infinite or a 1e30 coordinate, depth or feed:
// no writer (nor its dialog) of any export runs, so every file it would
// have replaced stays, and the box is the NC writer's.
TEST_F(DispatchTest, NoExportWritesAPathWhoseValuesAreNoNumbers) {
  ImportExportRoutines& r = ImportExportRoutineTable();
  // All of these slots, dialogs included, get the same recorder, so one count of "written" covers
  // whichever routine a command would reach.
  for (DispatchRoutine* slot : {&r.exportZei,
                                &r.exportEps,
                                &r.exportPlainHpgl,
                                &r.exportDxf,
                                &r.exportAsciiPath,
                                &r.exportLg1,
                                &r.exportDinIsoChooseMachine,
                                &r.exportDinIsoCurrentMachine,
                                &r.exportIselAdi,
                                &r.hpglDeviceDialog,
                                &r.exportHpgl,
                                &r.exportH2r,
                                &r.exportDinIsoAuto,
                                &r.directOutputToControl,
                                &r.trotecLaserSetupDialog,
                                &r.exportTrotecLaser,
                                &r.exportDatronMcr,
                                &r.exportKuhlmannSor,
                                &r.exportRolandPrinter,
                                &r.exportBaublysDig,
                                &r.exportCaddMcr,
                                &r.exportMastercamNci,
                                &r.exportBaublysQz3,
                                &r.exportZeiPerGroup,
                                &r.exportBaublys3,
                                &r.exportNillRitzLog,
                                &r.exportLangLdp,
                                &r.exportSld,
                                &r.exportBitmap,
                                &r.printPathsOneToOne})
    *slot = [](const std::string&, int) { Note("written"); };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The first three paths have one bad coordinate in a draw record. In the fourth the coordinates
  // are sound and the 1e30 sits in a tool record, so a check that looked at moves and draws alone
  // would let it through.
  const std::vector<PathRecord> paths[] = {
      {{kPathMove, 0, 0, 0}, {kPathDraw, nan, 5, 0}},
      {{kPathMove, 0, 0, 0}, {kPathDraw3D, 5, inf, 1}},
      {{kPathMove, 0, 0, 0}, {kPathDraw, 1e30f, 5, 0}},
      {{kPathTool156, 1.2f, 1e30f, 2}, {kPathMove, 0, 0, 0}, {kPathDraw, 5, 5, 0}},
  };
  for (const auto& path : paths) {
    test::WritePathRecords("BAD.TMP", path);
    for (int command = 3101; command <= 3134; ++command) {
      SCOPED_TRACE(command);
      Log.clear();
      const std::size_t before = boxes.boxes.size();
      // The dispatcher is called directly instead of through Run, since Run's pending error would
      // bring a box of its own and blur which message the path check gave.
      CommandNumber = static_cast<std::uint16_t>(command);
      ImportExportDispatch("BAD.TMP", 1);
      EXPECT_EQ(std::count(Log.begin(), Log.end(), "written"), 0);
      // A log with just "clear" can come from a number that has no routine to run, such as 3123,
      // so a box is demanded only if the dispatcher got further. The assertion also guards the
      // index into boxes on the next lines.
      if (Log.size() > 1) {
        ASSERT_GT(boxes.boxes.size(), before);
        const std::string& text = boxes.boxes[before].text;
        EXPECT_TRUE(text == NcPathFaultText(NcPathFault::NotFinite) ||
                    text == NcPathFaultText(NcPathFault::TooLarge))
            << text;
      }
    }
  }
  // A sound path goes to the writer.
  test::WritePathRecords("GOOD.TMP", {{kPathMove, 0, 0, 0}, {kPathDraw, 5, 5, 0}});
  // The counterpart that gives the zero counts above their meaning: with finite values the same
  // recorders are reached, exactly once.
  Log.clear();
  CommandNumber = 3104;
  ImportExportDispatch("GOOD.TMP", 0);
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "written"), 1);
}

TEST_F(DispatchTest, ACommandChangedByItsRoutineKeepsTheCaseTaken) {
  // The routine overwrites the global while the dispatcher is still inside the command. 3123 is
  // chosen because it is a valid number with a different case, so reading CommandNumber again
  // after the call could pick that case up.
  ImportExportRoutineTable().exportH2r = [](const std::string&, int) { CommandNumber = 3123; };
  EXPECT_TRUE(Run(3110));
  EXPECT_EQ(Log.size(), 2u);  // cleared and the H2R status line, nothing of 3123
}

TEST_F(DispatchTest, ImportSavesItsUndoGenerationBeforeTheRoutineRuns) {
  ImportExportRoutines& r = ImportExportRoutineTable();
  // An import that fails: the undo generation is already saved.
  r.importZei = [](const std::string& f, int) {
    Note("ImportZei(" + f + ")");
    ErrorState = kIoOpenExisting;
  };
  r.importHpgl = RECORDER("ImportHpgl");
  r.importDxf = RECORDER("ImportDxf");
  r.importDinIsoProgram = RECORDER("ImportDinIsoProgram");
  r.importAptCl = RECORDER("ImportAptCl");
  // The undo mask differs by command, 1, 4 or 12, and is part of the expected text. The buffer is
  // flushed before the state is saved, and unlike the exports the imports do not clear the message
  // area.
  struct Case {
    int command;
    std::vector<std::string> log;
  } cases[] = {
      {3002, {"flush", "undo:1", "ImportZei(a.TMP)"}},
      {3008, {"flush", "undo:4", "ImportHpgl(a.TMP,0)"}},
      {3026, {"flush", "undo:12", "ImportDxf(a.TMP,0)"}},
      {3027, {"flush", "undo:4", "ImportDinIsoProgram(a.TMP,0)"}},
      {3028, {"flush", "undo:1", "ImportAptCl(a.TMP,0)"}},
  };
  for (const Case& c : cases) {
    Log.clear();
    EXPECT_TRUE(Run(c.command, 0, "a.TMP")) << c.command;
    EXPECT_EQ(Log, c.log) << c.command;
    EXPECT_TRUE(reported) << c.command;
  }
  // A case whose slot is empty touches nothing.
  r.importBaublysQz3 = nullptr;
  Log.clear();
  // An empty import slot is noticed before the flush and the undo save, so no undo generation is
  // spent on a command that does nothing. An empty export slot, by contrast, still clears the
  // message area.
  EXPECT_FALSE(Run(3024));
  EXPECT_TRUE(Log.empty());
}

// The same command 1102 takes two ways depending on the file name. The current layer's file
// redraws in mode 2 and resumes picking; another file is just shown as type 1, with no return to
// picking.
TEST_F(DispatchTest, RedrawActsOnTheDrawingOrOnTheFileAlone) {
  std::string layer;
  CurrentLayerFileName(layer);
  EXPECT_TRUE(Run(1102, 0, layer));
  EXPECT_EQ(Log, (std::vector<std::string>{"redrawMode:2", "pick"}));
  Log.clear();
  EXPECT_TRUE(Run(1102, 0, "VekAR1.TMP"));
  EXPECT_EQ(Log, (std::vector<std::string>{"redrawView:VekAR1.TMP,1"}));
  EXPECT_TRUE(reported);
}

TEST_F(DispatchTest, BuiltExportsAskForTheFileAndWriteIt) {
  // Static because the chooser lambda captures nothing and can reach only variables of static
  // storage. Statics keep their values between runs of the test, hence the assignments that
  // follow.
  static std::string chosen;
  static int asked;
  asked = 0;
  chosen = folder.dir() + "sub/out";
  std::filesystem::create_directory(folder.path() / "sub");
  // The chooser answers with the extension it is handed, so the file names checked below also show
  // which extension each export asked for.
  ExportFileChooserSlot = [](const std::string&, const std::string& extension, std::string& name) {
    ++asked;
    name = chosen + extension;
  };
  test::WritePathRecords(
      "VekAR1.TMP", {{kPathMove, 0, 0, 0}, {kPathDraw, 12.25f, -3.5f, 0}, {kPathDraw, 20, 4, 0}});
  // Values are stored in the settings and then passed by hand to WriteDxfFile. Equal bytes show
  // that the export read both the decimals and the element kind from this section.
  auto s = ParGetRecord<ParExportMenu>(kParExportMenuSection);
  s.DxfExportDecimals = 5;
  s.DxfExportElements = kDxfPolylines;
  ParPutRecord(kParExportMenuSection, s);

  EXPECT_TRUE(Run(3104));
  ASSERT_TRUE(WriteDxfFile("VekAR1.TMP", "expected.dxf", 5, kDxfPolylines, 0));
  EXPECT_EQ(test::readFileBytes(chosen + ".DXF"), test::readFileBytes("expected.dxf"));
  // Only the folder part of the chosen name is remembered, with its closing slash: "sub/out.DXF"
  // leaves "sub/".
  EXPECT_EQ(ParGetRecord<ParPathSection>(kParExportFolderSection).Path.str(),
            folder.dir() + "sub/");

  EXPECT_TRUE(Run(3105));
  ASSERT_TRUE(WriteAsciiPathFile("VekAR1.TMP", "expected.txt"));
  EXPECT_EQ(test::readFileBytes(chosen + ".TXT"), test::readFileBytes("expected.txt"));
  EXPECT_EQ(asked, 2);

  // Plain HP-GL with the plotter's extension, isel ADI as .OUT.
  ParPlotter plotter{};
  PlotterDefaults(plotter);
  ParPutRecord(kParPlotterSection, plotter);
  EXPECT_TRUE(Run(3103));
  WritePlainHpgl("VekAR1.TMP", "expected.plt");
  EXPECT_EQ(test::readFileBytes(chosen + ".PLT"), test::readFileBytes("expected.plt"));
  EXPECT_TRUE(Run(3108));
  // Coordinates are in hundredths: 12.25 and -3.5 become 1225 and -350. The path has no tool
  // record, so tool 1 is selected first, then the move is written with 3 and the two draws with 4.
  EXPECT_EQ(test::readFileBytes(chosen + ".OUT"),
            "3072,0,0\r\n5,1,0\r\n3,0,0\r\n4,1225,-350\r\n4,2000,400\r\n2,0,0\r\n");
  EXPECT_EQ(asked, 4);

  // A file of one record is not exported and no name is asked.
  test::WritePathRecords("VekAR1.TMP", {{kPathMove, 0, 0, 0}});
  // The result is still true, as the command was known and handled; that nothing was exported
  // shows in the count of questions, which stays at 4.
  EXPECT_TRUE(Run(3105));
  EXPECT_EQ(asked, 4);
}

TEST_F(DispatchTest, BuiltZeiImportAsksForAZeiFileToOpen) {
  static int asked;
  asked = 0;
  // The fixture does not restore this dialog, so the test keeps the old one and puts it back at
  // its end.
  const ZeiFileDialog kept = ZeiSelectFileName;
  ZeiSelectFileName = [](const std::string&, const std::string& extension, std::int16_t,
                         std::uint8_t mode, std::string& name) {
    ++asked;
    EXPECT_EQ(extension, ".ZEI");
    EXPECT_EQ(mode, 0);
    // An empty name is the answer of a user who picks no file. The import then stops, but the
    // flush and the undo save have already happened and the command still counts as handled.
    name.clear();
  };
  EXPECT_TRUE(Run(3002, 0, "a.TMP"));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Log, (std::vector<std::string>{"flush", "undo:1"}));
  ZeiSelectFileName = kept;
}

TEST_F(DispatchTest, RecentPushMovesToTheFrontAndKeepsTheOtherFields) {
  auto s = ParGetRecord<ParExportMenu>(kParExportMenuSection);
  s.ExportRecentCommands[0] = 3107;
  s.ExportRecentCommands[1] = 3106;
  s.ExportRecentCommands[2] = 3193;
  ParPutRecord(kParExportMenuSection, s);

  // Reads the list from the raw section instead of through the record type, which fixes its place
  // in the stored layout: 16-bit values from byte 291, low byte first. 3106 is stored as 34 and
  // 12, since 34 + 12 * 256 = 3106.
  auto recentBytes = [] {
    std::uint8_t bytes[560];
    ParGet(kParExportMenuSection, bytes, sizeof bytes);
    std::vector<std::uint16_t> v;
    for (int i = 0; i < 3; ++i) v.push_back(bytes[291 + 2 * i] | bytes[292 + 2 * i] << 8);
    return v;
  };
  // 3106 stood second, so it changes places with 3107 and 3193 stays third. Pushing it again while
  // it is in front must change nothing and leave no duplicate.
  ExportRecentPush(3106);
  EXPECT_EQ(recentBytes(), (std::vector<std::uint16_t>{3106, 3107, 3193}));
  ExportRecentPush(3106);
  EXPECT_EQ(recentBytes(), (std::vector<std::uint16_t>{3106, 3107, 3193}));

  // A routine stores its own field in between: the push keeps it.
  auto changed = ParGetRecord<ParExportMenu>(kParExportMenuSection);
  changed.DxfExportDecimals = 7;
  ParPutRecord(kParExportMenuSection, changed);
  // A command new to the list pushes the others down, and 3193 falls off the third place.
  ExportRecentPush(3104);
  EXPECT_EQ(recentBytes(), (std::vector<std::uint16_t>{3104, 3106, 3107}));
  EXPECT_EQ(ParGetRecord<ParExportMenu>(kParExportMenuSection).DxfExportDecimals, 7);
  ExportRecentPush(3107);  // the last entry moves up, the others one down
  EXPECT_EQ(recentBytes(), (std::vector<std::uint16_t>{3107, 3104, 3106}));
}

// A row is a caption padded to 19 characters followed by four digits, 23 in all. The command is
// read from those digits and the menu shows the caption, so the padding is part of the format.
TEST_F(DispatchTest, TableRowsAndTheMenusCopy) {
  const ExportTableRows& rows = ExportTable();
  for (const ExportTableRow& row : rows) {
    EXPECT_EQ(row.size(), 23u) << row;
    EXPECT_NE(ExportRowCommand(row), 0) << row;
  }
  EXPECT_EQ(rows[10], "DXF *.DXF          3104");
  EXPECT_EQ(ExportRowCommand(rows[10]), 3104);
  EXPECT_EQ(ExportRowCommand(rows[22]), 3200);
  // One letter or a sign among the four digits, a row that is too short, and an empty row all give
  // 0, the value the lookups treat as no command.
  for (const char* bad : {"DXF *.DXF          31x4", "DXF *.DXF          -104", "DXF", ""})
    EXPECT_EQ(ExportRowCommand(bad), 0) << bad;

  const ExportTableRows menu = ExportMenuTable();
  // The menu's copy takes the captions of rows 21 and 24 from the message texts, cut to the same
  // 19 characters, while a row such as 10 is carried over unchanged.
  std::string help = GetMessageText(1709, 20).substr(0, 19);
  std::string isoAuto = GetMessageText(2880, 20).substr(0, 19);
  ASSERT_EQ(help.size(), 19u);
  EXPECT_EQ(menu[24], help + "3193");
  EXPECT_EQ(menu[21], isoAuto + "3112");
  EXPECT_EQ(menu[10], rows[10]);

  // The caption comes back with its padding. Command 0 and a number without a row, such as 3116,
  // give an empty string.
  EXPECT_EQ(ExportRowCaption(menu, 3105), "ASCII *.TXT        ");
  EXPECT_EQ(ExportRowCaption(menu, 0), "");
  EXPECT_EQ(ExportRowCaption(menu, 3116), "");
  // 3104 appears twice and the first row wins. Command 0 gives an empty name although a row with 0
  // exists.
  const CommandIconRows icons = {{3104, "FilterDXF"}, {3104, "Second"}, {0, ""}};
  EXPECT_EQ(CommandBitmapName(icons, 3104), "FilterDXF");
  EXPECT_EQ(CommandBitmapName(icons, 3105), "");
  EXPECT_EQ(CommandBitmapName(icons, 0), "");
}

}  // namespace
}  // namespace pelo

namespace pelo {
namespace {

// The machine-control row of the export table opens the machine set-up
// screen on the dispatcher's file: the screen loads its side menu, builds
// the job and, without a command chooser, ends at once.
TEST_F(DispatchTest, MachineControlRowOpensTheSetupScreenOnTheFile) {
  // The job needs a tool before its first cut, so the path starts with a complete header block for
  // tool 1 at change station 1, followed by one move and one draw.
  ToolRecord t;
  InitToolRecord(t, 1);
  t.ChangeStation = 1;
  PathHeaderBlock b;
  FillPathHeaderRecords(1, t, b, 0.0f);
  std::vector<PathRecord> path(b.records, b.records + kPathHeaderRecords);
  path.push_back({kPathMove, 0, 0, 0});
  path.push_back({kPathDraw, 10, 10, 0});
  test::WritePathRecords("VekAR1.TMP", path);
  const SetupScreenMenuSlots saved = MachineSetupMenus;
  // All slots are emptied before two recorders are set, so the screen has no command chooser to
  // wait for.
  MachineSetupMenus = {};
  MachineSetupMenus.menuSwitchTo = [](int block) { Note("block:" + std::to_string(block)); };
  MachineSetupMenus.setSideMenuItemValue = [](int item, const std::string& text) {
    Note("item" + std::to_string(item) + ":" + text);
  };
  // Set by hand instead of through Run: no error may be pending, because the test ends by
  // requiring that no box appeared.
  CommandNumber = 3200;
  ErrorState = 0;
  EXPECT_TRUE(ImportExportDispatch("VekAR1.TMP", 0));
  // Restored before the first assertion that can leave the test, so a failure there cannot carry
  // the recorders into other tests.
  MachineSetupMenus = saved;
  // The message area is cleared first, then the side menu is loaded.
  ASSERT_GE(Log.size(), 3u);
  EXPECT_EQ(Log[0], "clear");
  EXPECT_EQ(Log[1], "block:27");
  // Tests the beginning of the entry only; the value shown for item 0 is left open.
  EXPECT_EQ(Log[2].rfind("item0:", 0), 0u);
  EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
}  // namespace pelo
