/*
 * Runs the drill and CADD macro readers and the macro writer on small files and compares the
 * resulting path records or file text with worked values. The fixture supplies a temporary folder
 * and default settings. A typical import test writes an input file, prepares a target record file,
 * calls the reader and reads the records back. The later tests go through the user commands
 * instead, replacing the global file dialog hooks with lambdas and putting the old ones back
 * afterwards, since the hooks outlive a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/esc_check.h"
#include "dialogs/file_dialog.h"
#include "formats/cadd_mcr.h"
#include "formats/drill_import.h"
#include "formats/export_commands.h"
#include "formats/export_state.h"
#include "formats/ui/drill_cadd_commands.h"
#include "formats/ui/import_export_dispatch.h"
#include "formats/ui/import_file_state.h"
#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/layer_files.h"
#include "platform/message_texts.h"
#include "platform/path_record.h"
#include "platform/path_sections.h"
#include "platform/session_state.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/view_settings.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

// One wanted record. In a pen record x carries the pen index and y is 0. There is no z, because
// ExpectRecords wants z to be 0 throughout.
struct Expected {
  std::uint8_t type;
  double x, y;
};

// Compares count, type and position, in order. The ASSERT on the size leaves only this helper, so
// a calling test carries on after a mismatch; it also keeps the loop from indexing past the end of
// got. Coordinates get a tolerance of 1e-4 because values such as 3.13436 have no exact binary
// form.
void ExpectRecords(const std::vector<PathRecord>& got, const std::vector<Expected>& want) {
  ASSERT_EQ(got.size(), want.size()) << test::PathTypes(got);
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].type, want[i].type) << i;
    EXPECT_NEAR(got[i].x, want[i].x, 1e-4) << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-4) << i;
    // The unary plus hands the macro a temporary value instead of a reference to the record's
    // field.
    EXPECT_EQ(+got[i].z, 0.0f) << i;
  }
}

class DrillCaddTest : public ::testing::Test {
 protected:
  // The settings image has to exist before the defaults can be filled in, so the order of these
  // two calls matters.
  void SetUp() override {
    ParImageAllocate();
    ParDefaults();
  }
  void TearDown() override { ParImageFree(); }
  // Takes the bytes as given, so a test decides between \n, \r\n and a lone \r itself.
  void Write(const std::string& name, const std::string& bytes) {
    test::writeFileBytes(folder.path() / name, bytes);
  }
  std::string Read(const std::string& name) { return test::readFileBytes(folder.path() / name); }
  // Built before SetUp and destroyed after TearDown. The tests pass bare names such as "board.ncd"
  // to the readers, which relies on those names resolving to this folder.
  test::TempProgramFolder folder;
};

TEST_F(DrillCaddTest, ExcellonPointsUnitsToolsAndDecimals) {
  // Digits without a point count thousandths of a millimetre after METRIC, so X1234 is 1.234, and
  // ten-thousandths of an inch after INCH, so X1234 is 0.1234 * 25.4 = 3.13436. A number with a
  // point is taken as written: X1.5 in inches is 38.1. An axis left out keeps its last value, as
  // Y1000 keeps x at 1.234. T3 selects pen 2, one below the tool number, while T1C0.8 in the
  // header adds no record.
  Write("board.ncd",
        "M48\nMETRIC,TZ\nT1C0.8\nICI,ON\n%\nT3\nX1234Y5678\nY1000\n%%\n"
        "  X1.5Y2.25\nT99\nINCH\nX1234Y5678\nX1.5\nX1,2\n");
  // The record already in the target must still come first afterwards: the reader appends.
  test::WritePathRecords("TGT.TMP", {{kPathMove, 9, 9, 0}});
  ReadExcellonDrill("board.ncd", "TGT.TMP");
  const auto got = test::ReadPathRecords("TGT.TMP");
  // T99 is capped at the highest pen; "X1,2" keeps y and has x 1 step.
  ExpectRecords(got, {{kPathMove, 9, 9},
                      {kPathPen, 2, 0},
                      {kPathMove, 1.234, 5.678},
                      {kPathDraw, 1.234, 5.678},
                      {kPathMove, 1.234, 1.0},
                      {kPathDraw, 1.234, 1.0},
                      {kPathMove, 1.5, 2.25},
                      {kPathDraw, 1.5, 2.25},
                      {kPathPen, double(PenMaxIndex), 0},
                      {kPathMove, 3.13436, 14.42212},
                      {kPathDraw, 3.13436, 14.42212},
                      {kPathMove, 38.1, 14.42212},
                      {kPathDraw, 38.1, 14.42212},
                      {kPathMove, 0.00254, 14.42212},
                      {kPathDraw, 0.00254, 14.42212}});
}

// M72 and M71 switch to inches and back as INCH and METRIC do, wherever
// they stand: X3200Y1000 of 2:4 inches is (8.128, 2.54) mm.
TEST_F(DrillCaddTest, ExcellonM71AndM72SwitchTheUnit) {
  // The tool definition in the header gives no pen record; only the T01 after the % does, as pen
  // 0.
  Write("board.drl", "M48\nM72\nT01C0.0394\n%\nT01\nX3200Y1000\nM71\nX3200Y1000\n");
  test::WritePathRecords("TGT.TMP", {});
  ReadExcellonDrill("board.drl", "TGT.TMP");
  const auto got = test::ReadPathRecords("TGT.TMP");
  ExpectRecords(got, {{kPathPen, 0, 0},
                      {kPathMove, 8.128, 2.54},
                      {kPathDraw, 8.128, 2.54},
                      {kPathMove, 3.2, 1.0},
                      {kPathDraw, 3.2, 1.0}});
}

TEST_F(DrillCaddTest, NcDrillSevenDigitNumbersAndToolLayers) {
  // Numbers here have seven digits with four decimals: X0123456 is 12.3456. The shorter X123 reads
  // as 0 instead of being scaled. The T5 ahead of the % does not pick a layer, so the first holes
  // land in layer 0; the later T2 sends its hole to layer 1.
  Write("board.ncd", "T5\n%\nX0123456Y0012000\nX123Y0012000\nT2\nX0010000Y0020000\n");
  test::WritePathRecords(LayerFileName(0), {});
  // With the file for layer 1 gone, the reader has to create it when T2 comes up.
  std::filesystem::remove(folder.path() / LayerFileName(1));
  ReadNcDrill("board.ncd");
  ExpectRecords(test::ReadPathRecords(LayerFileName(0)), {{kPathMove, 12.3456, 1.2},
                                                          {kPathDraw, 12.3456, 1.2},
                                                          {kPathMove, 0, 1.2},
                                                          {kPathDraw, 0, 1.2}});
  ExpectRecords(test::ReadPathRecords(LayerFileName(1)), {{kPathMove, 1, 2}, {kPathDraw, 1, 2}});
}

TEST_F(DrillCaddTest, CaddImportLinesPointsAndArcs) {
  // The second line command starts at (3, 4), where the first ended, so it adds a draw without
  // another move. Lower case "li" works like "LI". A point becomes a move and a draw to the same
  // place.
  Write("in.mcr",
        "UN,M;\r\nLI, 1, 2;\r\n    3, 4;\r\nli, 3, 4;\r\n5, 6;\r\nPO, 7, 8;\n"
        "A3, 0, 0;\r\n1, 1;\r\n2, 2;\r\nYC,  3;\rPO, 9, 9;");
  test::WritePathRecords("TGT.TMP", {});
  EXPECT_EQ(ReadCaddMcr("in.mcr", "TGT.TMP"), CaddReadEnd::kComplete);
  // The arc in line writes nothing; the last line has no line end.
  ExpectRecords(test::ReadPathRecords("TGT.TMP"), {{kPathMove, 1, 2},
                                                   {kPathDraw, 3, 4},
                                                   {kPathDraw, 5, 6},
                                                   {kPathMove, 7, 8},
                                                   {kPathDraw, 7, 8}});
}

// Checks a circle given by two opposite points and an arc given by three points, with the number
// of steps set through the view settings.
TEST_F(DrillCaddTest, CaddCircleAndThreePointArcFollowTheArcFactor) {
  const auto keep = ParGetRecord<ParViewSettings>(kParViewSection);
  auto view = keep;
  // The factor is the number of steps per radian. A full circle has 2 * pi * 26 = 163.36 steps,
  // cut to 163 segments: 162 draws at angles i / 26 and a last one back to the start.
  view.ArcSmoothness = 26;
  ParPutRecord(kParViewSection, view);
  Write("in.mcr", "C2, 0, 0;\r\n10, 0;\r\nA3, 1, 0;\r\n0.6, 0.8;\r\n-0.8, 0.6;\r\n");
  test::WritePathRecords("TGT.TMP", {});
  EXPECT_EQ(ReadCaddMcr("in.mcr", "TGT.TMP"), CaddReadEnd::kComplete);
  // Put back ahead of the ASSERT lines below, which would leave the test early on failure.
  ParPutRecord(kParViewSection, keep);
  const auto got = test::ReadPathRecords("TGT.TMP");
  // The circle takes records 0 to 163, so the arc can only begin at index 164.
  ASSERT_GT(got.size(), 164u);
  EXPECT_EQ(got[0].type, kPathMove);
  EXPECT_NEAR(got[0].x, 10, 1e-4);
  EXPECT_NEAR(got[0].y, 0, 1e-4);
  for (int i = 1; i <= 162; ++i) {
    ASSERT_EQ(got[i].type, kPathDraw) << i;
    // The circle's centre is (5, 0), halfway between (0, 0) and (10, 0). atan2 yields angles from
    // -pi to pi, so remainder folds the wanted angle the same way: i = 100 gives 3.846, which
    // becomes -2.437.
    EXPECT_NEAR(std::atan2(got[i].y, got[i].x - 5), std::remainder(i / 26.0, 2 * M_PI), 1e-4) << i;
  }
  EXPECT_EQ(got[163].type, kPathDraw);
  EXPECT_NEAR(got[163].x, 10, 1e-4);
  EXPECT_NEAR(got[163].y, 0, 1e-4);
  // The arc counter-clockwise round the unit circle from (1, 0) through
  // (0.6, 0.8) to (-0.8, 0.6): a move to its start, then draws whose angle
  // grows. The angle formula is a few thousandths off near 0.
  const std::vector<PathRecord> arc(got.begin() + 164, got.end());
  ASSERT_GT(arc.size(), 10u);
  EXPECT_EQ(arc.front().type, kPathMove);
  EXPECT_NEAR(arc.front().x, 1, 5e-3);
  EXPECT_NEAR(arc.front().y, 0, 5e-3);
  EXPECT_NEAR(arc.back().x, -0.8, 5e-3);
  EXPECT_NEAR(arc.back().y, 0.6, 5e-3);
  for (std::size_t i = 0; i < arc.size(); ++i) {
    EXPECT_NEAR(std::hypot(arc[i].x, arc[i].y), 1, 5e-3) << i;
    if (i > 0) {
      // Comparing raw atan2 values works because this arc ends at about 2.5 radians, short of the
      // jump at pi.
      EXPECT_GT(std::atan2(arc[i].y, arc[i].x), std::atan2(arc[i - 1].y, arc[i - 1].x));
    }
  }
}

TEST_F(DrillCaddTest, CaddHostileInputEndsWithAMessage) {
  // Three ways to spoil a number: a 300 character line without a line end, letters in place of
  // digits, and a sign in the middle of a number.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {{"long", "LI" + std::string(298, 'A')},
               {"letters", "LIABCDEF\r\nPO, 1, 1;\r\n"},
               {"sign", "PO, 1-2, 3;\r\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write("in.mcr", c.bytes);
    test::WritePathRecords("TGT.TMP", {});
    EXPECT_EQ(ReadCaddMcr("in.mcr", "TGT.TMP"), CaddReadEnd::kBadNumber);
    // Reading ended with the faulty command: nothing of the next line.
    for (const PathRecord& r : test::ReadPathRecords("TGT.TMP")) EXPECT_NE(+r.x, 1.0f);
  }
  // The command shows the message.
  std::string chosen = (folder.path() / "in.mcr").string();
  const ImportFileDialog kept = ImportSelectFileName;
  // Static, so that the lambda can use it without a capture.
  static std::string answer;
  answer = chosen;
  ImportSelectFileName = [](const std::string&, const std::string& ext, std::int16_t,
                            std::uint8_t mode, std::string& name) {
    EXPECT_EQ(ext, ".MCR");
    EXPECT_EQ(mode, 0);
    name = answer;
  };
  test::MessageBoxCapture boxes;
  // in.mcr still holds the bytes of the last case above, so this import fails on "1-2".
  ImportCaddMcr("TGT.TMP");
  ImportSelectFileName = kept;
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, ErrorNoText(58));
  // The folder of the chosen file is remembered, with a closing slash, even though the read
  // failed.
  EXPECT_EQ(ParGetRecord<ParPathSection>(kParImportFolderSection).Path.str(),
            folder.path().string() + "/");
}

TEST_F(DrillCaddTest, CaddExportHeadSegmentsColoursAndTail) {
  const std::string head =
      "UN,M;\r\nOD,--,RB,--,MO,OR,--,TS,J,L,!;\r\nYC,  0;\r\nLC, 15;\r\nLT,  0;\r\nLW,  0;\r\n";
  const std::string tail = "PU;\r\nRB,++;\r\nOD,++;\r\nOR,--;\r\nTS,J,L,!;\r\nUN,M;\r\n";
  // The first draw has no move before it and so starts at (0, 0). Heights are dropped, also from
  // the 3D draw. Pen 0 adds no YC line, as the head already sets YC to 0; pen 250 adds none
  // either, while pen 199 does.
  test::WritePathRecords("SRC.TMP", {{kPathPen, 0, 0, 0},
                                     {kPathDraw, 3, 4, 1},
                                     {kPathMove, 1, 2, 0},
                                     {kPathDraw3D, 3, 4, 5},
                                     {kPathPen, 250, 0, 0},
                                     {kPathPen, 199, 0, 0},
                                     {kPathMove, 0.5, -0.125, 0},
                                     {kPathDraw, 10, 2.5, 0}});
  ASSERT_TRUE(WriteCaddMcr("out.mcr", "SRC.TMP"));
  EXPECT_EQ(Read("out.mcr"), head +
                                 "LI, 0, 0;\r\n    3, 4;\r\nLI, 1, 2;\r\n    3, 4;\r\n"
                                 "YC,  199;\r\nLI, 0.5, -0.125;\r\n    10, 2.5;\r\n" +
                                 tail);

  // Read back, the export gives the same segments.
  test::WritePathRecords("BACK.TMP", {});
  EXPECT_EQ(ReadCaddMcr("out.mcr", "BACK.TMP"), CaddReadEnd::kComplete);
  // The leading move to (0, 0) is missing because the reader's position starts there. Colours do
  // not come back as pen records.
  ExpectRecords(test::ReadPathRecords("BACK.TMP"), {{kPathDraw, 3, 4},
                                                    {kPathMove, 1, 2},
                                                    {kPathDraw, 3, 4},
                                                    {kPathMove, 0.5, -0.125},
                                                    {kPathDraw, 10, 2.5}});
}

TEST_F(DrillCaddTest, CaddExportCommandSmallSourceAndEsc) {
  const ExportFileChooser kept = ExportFileChooserSlot;
  static std::string answer;
  answer = (folder.path() / "OUT.MCR").string();
  ExportFileChooserSlot = [](const std::string&, const std::string& ext, std::string& name) {
    EXPECT_EQ(ext, ".MCR");
    name = answer;
  };
  // A source of a single record must not produce a file at all.
  test::WritePathRecords("ONE.TMP", {{kPathDraw, 1, 1, 0}});
  ExportCaddMcr("ONE.TMP");
  EXPECT_FALSE(std::filesystem::exists(answer));

  // Esc answered yes after the first block: the tail still follows.
  std::vector<PathRecord> many;
  // Every record is a draw, so the number of segments written equals the number of records
  // handled.
  for (int i = 0; i < 12000; ++i) many.push_back({kPathDraw, float(i % 7), 1, 0});
  test::WritePathRecords("MANY.TMP", many);
  {
    ScopedEscAbortCheck esc([] { return true; });
    ExportCaddMcr("MANY.TMP");
  }
  ExportFileChooserSlot = kept;
  const std::string text = Read("OUT.MCR");
  std::size_t segments = 0;
  for (std::size_t p = text.find("LI, "); p != std::string::npos; p = text.find("LI, ", p + 1))
    ++segments;
  // The check says yes the first time it is asked, which is after 5000 of the 12000 records.
  EXPECT_EQ(segments, 5000u);
  EXPECT_TRUE(text.ends_with("TS,J,L,!;\r\nUN,M;\r\n"));
}

// Commands 3023, 3009, 3017 and 3124 of the dispatcher reach the readers
// and the writer through their file dialogs.
TEST_F(DrillCaddTest, DispatcherRunsTheDrillAndMacroCommands) {
  static std::string dir;
  dir = folder.dir();
  // The two drill readers scale this same line differently: with three decimals it is (10, 20) in
  // the target, with four it is (1, 2) in layer 0.
  Write("board.ncd", "%\nX0010000Y0020000\n");
  Write("in.mcr", "PO, 7, 8;\r\n");
  const ImportFileDialog keptImport = ImportSelectFileName;
  const ExportFileChooser keptExport = ExportFileChooserSlot;
  ImportSelectFileName = [](const std::string&, const std::string& ext, std::int16_t, std::uint8_t,
                            std::string& name) {
    name = dir + (ext == ".NCD" ? "board.ncd" : "in.mcr");
  };
  ExportFileChooserSlot = [](const std::string&, const std::string& ext, std::string& name) {
    name = dir + "out" + ext;
  };
  ImportExportServices& ui = ImportExportUi();
  // These callbacks do nothing here, which leaves the records and the output file as the things to
  // check.
  ui.flushAuxBuffer = [] {};
  ui.undoSaveState = [](std::uint16_t) {};
  ui.redrawMode = [](int) {};
  ui.redrawCurrentView = [](const std::string&, int) {};
  const std::uint16_t keptCommand = CommandNumber;
  test::WritePathRecords("TGT.TMP", {});
  test::WritePathRecords(LayerFileName(0), {});
  // The order counts: the export reads TGT.TMP, which must already hold the points from the
  // imports.
  for (const int command : {3023, 3009, 3017, 3124}) {
    CommandNumber = static_cast<std::uint16_t>(command);
    EXPECT_TRUE(ImportExportDispatch("TGT.TMP", 0)) << command;
  }
  CommandNumber = keptCommand;
  ImportSelectFileName = keptImport;
  ExportFileChooserSlot = keptExport;
  ExpectRecords(test::ReadPathRecords("TGT.TMP"),
                {{kPathMove, 10, 20}, {kPathDraw, 10, 20}, {kPathMove, 7, 8}, {kPathDraw, 7, 8}});
  ExpectRecords(test::ReadPathRecords(LayerFileName(0)), {{kPathMove, 1, 2}, {kPathDraw, 1, 2}});
  EXPECT_TRUE(Read("out.MCR").find("LI, 10, 20;\r\n    10, 20;\r\nLI, 7, 8;\r\n    7, 8;\r\n") !=
              std::string::npos);
}

// The export as the user runs it: the save dialog of the toolkit answered
// with typed keys, then an Esc pressed while the export runs, which the
// toolkit's check asks about between blocks.
TEST_F(DrillCaddTest, CaddExportThroughTheSaveDialogAndEsc) {
  // The message file must be in the folder before it is opened, and it stays open until the box
  // text has been compared.
  ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
  OpenMessageTextFile();
  std::filesystem::create_directories(folder.path() / "plans");
  auto exportFolder = ParGetRecord<ParPathSection>(kParExportFolderSection);
  exportFolder.Path.set(folder.dir() + "plans/");
  ParPutRecord(kParExportFolderSection, exportFolder);
  const ExportFileChooser kept = ExportFileChooserSlot;
  ExportFileChooserSlot = [](const std::string& start, const std::string& ext, std::string& name) {
    name.clear();
    SelectFileName(start, ext, 0, 1, name);
    // Queued only after the dialog has returned. Put in earlier, the Esc could be taken by the
    // dialog instead of waiting for the export's check.
    KeyBufferPut(kEsc);
  };
  std::vector<PathRecord> many{{kPathMove, 1, 2, 0}};
  for (int i = 0; i < 7000; ++i) many.push_back({kPathDraw, float(i % 9), 3, 0});
  test::WritePathRecords("MANY.TMP", many);
  const int keptError = ErrorState;
  {
    // The script is built on the screen, so the screen has to be declared first and is destroyed
    // after it.
    test::HeadlessScreen screen{800, 600};
    test::InputScript script{screen};
    ScopedEscAbortCheck esc(AskEscAbort);
    test::MessageBoxCapture boxes;
    // Answers the one question about stopping with yes.
    boxes.answers = {true};
    // Only the bare name is typed; the file comes out as cadd.MCR in the preset export folder.
    script.text("cadd").keys({kEnter});
    ExportCaddMcr("MANY.TMP");
    EXPECT_EQ(script.overruns, 0);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, GetMessageText(29, -29));
  }
  // Drops keys still waiting, so they cannot reach a later test.
  ClearKeyBuffer();
  ErrorState = keptError;
  ExportFileChooserSlot = kept;
  CloseMessageTextFile();
  const std::string text = Read("plans/cadd.MCR");
  EXPECT_TRUE(text.starts_with("UN,M;\r\n"));
  // The first block of 5000 records was written, with the tail behind it.
  std::size_t segments = 0;
  for (std::size_t p = text.find("LI, "); p != std::string::npos; p = text.find("LI, ", p + 1))
    ++segments;
  // One less than the block size, because the first of the 5000 records is the move, which writes
  // no segment of its own.
  EXPECT_EQ(segments, 4999u);
  EXPECT_TRUE(text.ends_with("PU;\r\nRB,++;\r\nOD,++;\r\nOR,--;\r\nTS,J,L,!;\r\nUN,M;\r\n"));
  EXPECT_EQ(ParGetRecord<ParPathSection>(kParExportFolderSection).Path.str(),
            folder.dir() + "plans/");
}

}  // namespace
}  // namespace pelo
