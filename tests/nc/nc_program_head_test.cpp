/*
 * Checks what the writer puts in the output buffer before the first cut: start lines, comment
 * block, tool lines, cylinder note, first positioning and rotary set-up, and the state these leave
 * behind. A test resets the shared writer state with Prepare, overrides settings or adds tools,
 * runs one of the writing functions and compares the buffer, as raw text where line ends count and
 * otherwise block by block. Overrides have to come after Prepare, which replaces the title, the
 * tool list and the wrap flags.
 */
#include "nc/nc_program_head.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "nc/nc_setup_block.h"
#include "nc/nc_start_lines.h"
#include "platform/message_texts.h"
#include "tests/nc/nc_test_support.h"

namespace pelo {
namespace {

using test::Buffered;
using test::BufferedBlocks;

// The umlauts are single ANSI bytes. The tests cut this text to fit the dialect: substr(0, size -
// 2) drops the line end, and substr(1, size - 4) drops both brackets as well.
const std::string kTitle = "(PELO - CAD/CAM f\xFCr Fr\xE4s-/Graviermaschinen)\r\n";
const std::string kVersion = "(Ver.: 7.036.0 251211)\r\n";

// Holds the clock still while a test runs, because the export line prints date and time and could
// not be compared otherwise.
class NcProgramHead : public ::testing::Test {
 protected:
  NcProgramHead() {
    std::tm moment{};
    moment.tm_mday = 5;
    // tm_mon counts from 0 and tm_year from 1900, so 2 and 124 are printed as 03 and 24.
    moment.tm_mon = 2;
    moment.tm_year = 124;
    moment.tm_hour = 14;
    moment.tm_min = 7;
    moment.tm_sec = 9;
    NcSetFixedMoment(&moment);
  }
  // Takes the fixed moment away again, so that it does not outlast the test that needed it.
  ~NcProgramHead() override { NcSetFixedMoment(nullptr); }

  // A run's state with one tool in the list, as fixture A's first tool.
  void Prepare(int dialect) {
    test::PrepareState(st, dialect);
    test::ClearBuffer(st);
    st.RotaryWrapOn = st.RotaryDiameterSet = false;
    st.WrappedAxis = 2;
    st.ProgramTitle.clear();
    st.OutputFileName.clear();
    st.ToolInEffect = 0;
    // The list starts empty, and calling Prepare again drops tools added before; AddTool needs
    // this array to exist.
    st.FileTools = std::make_unique<ToolRecord[]>(kToolCount);
    st.FileToolCount = 0;
    st.FirstMove = PathRecord{kPathMove, 10, 20, 0};
  }
  void AddTool(int station, float tip, float ball, float angle, float shank, float depth,
               const std::string& name) {
    // Appends at the current count without checking it, so a test may add at most kToolCount tools
    // after a Prepare.
    ToolRecord& t = st.FileTools[st.FileToolCount++];
    t.ChangeStation = static_cast<std::uint16_t>(station);
    t.TipRadius = tip;
    t.BallRadius = ball;
    t.FlankAngle = angle;
    t.ShankRadius = shank;
    t.PlungeDepth = depth;
    // The padding blanks must not show up in the output: the expected tool lines close the bracket
    // right after the name.
    t.Name.set(name + "   ");
    t.FeedXY = 1.5f;
    t.PlungeFeed = 0.5f;
    t.SpindleSpeed = 18000;
  }
  std::string Label() const { return GetMessageText(222, -29); }

  test::NcTestEnvironment env;
  NcWriterState st;
};

TEST_F(NcProgramHead, DinIsoCommentBlockIsRawBytesAndFollowsHeaderComments) {
  Prepare(0);
  WriteNcProgramStart(st);
  EXPECT_EQ(Buffered(st), kTitle + kVersion + "(Export \"DIN / ISO\"  05.03.24  14:07:09 h )\r\n");

  for (int d : {0, 25, 81}) {
    SCOPED_TRACE(d);
    Prepare(d);
    // The value 2 suppresses the comment block but not the blocks around it, so 25 and 81 still
    // write their M90.
    st.Settings.DialectSettings[d].HeaderComments = 2;
    WriteNcProgramStart(st);
    EXPECT_EQ(Buffered(st), d == 0 ? "" : "M90\r\n");
  }
}

TEST_F(NcProgramHead, ToolLinesAndCylinderNote) {
  Prepare(0);
  // The ball radius is 0 here and 0.5 for the second tool; only the second line may carry an FrK
  // word.
  AddTool(3, 0.1f, 0, 30, 1.5f, 0.2f, "V30");
  AddTool(4, 0.1f, 0.5f, 30, 1.5f, 0.2f, "K");
  WriteNcToolComments(st, "(", ")", false);
  EXPECT_EQ(Buffered(st),
            "(T3 FrS=0.1 FWi=30 SnR=1.5 FEt=0.2  V30)\r\n"
            "(T4 FrS=0.1 FrK=0.5 FWi=30 SnR=1.5 FEt=0.2  K)\r\n");

  // The tool variables of dialect 37 follow each tool line.
  Prepare(37);
  // Seven lines result: three of the comment block, the tool line at index 3 and three variables.
  // The feeds appear times 1000, 1.5 as 1500 and 0.5 as 500.
  st.Settings.DialectSettings[37].ToolVariables = 1;
  AddTool(1, 0.1f, 0, 30, 1.5f, 1, "V30");
  WriteNcProgramStart(st);
  const std::vector<std::string> lines = BufferedBlocks(st);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[3], "(T1 FrS=0.1 FWi=30 SnR=1.5 FEt=1  V30)");
  EXPECT_EQ(lines[4], ".VorschubXY1 = 1500");
  EXPECT_EQ(lines[5], ".VorschubZ_1 = 500");
  EXPECT_EQ(lines[6], ".SpdDrehz__1 = 18000");

  // The note while wrapping, and always for dialect 74.
  Prepare(0);
  // A diameter alone gives no note; RotaryWrapOn has to be set too.
  st.Settings.WrapDiameter = 50;
  WriteNcCylinderNote(st, "(", ")");
  EXPECT_EQ(Buffered(st), "");
  st.RotaryWrapOn = true;
  WriteNcCylinderNote(st, "(", ")");
  EXPECT_EQ(Buffered(st), "(" + Label() + "  50.000)\r\n");
  // Prepare has switched the wrap off again, so the note found here does not depend on it.
  Prepare(74);
  st.Settings.WrapDiameter = 50;
  WriteNcProgramStart(st);
  EXPECT_NE(Buffered(st).find(";" + Label() + "  50.000\r\n"), std::string::npos) << Buffered(st);
}

TEST_F(NcProgramHead, StartLinesOfNamedAndNumberedPrograms) {
  struct Case {
    int dialect;
    std::string title;
    std::string output;
    int numbering;
    std::vector<std::string> first;
  };
  // Only the leading lines are compared. In the file name with special characters each offending
  // one becomes one underscore, so neighbours give two: the blank and bracket before x turn into
  // "__".
  const std::vector<Case> cases = {
      {55, "NAME", "", 0, {"%007 (NAME)", kTitle.substr(0, kTitle.size() - 2)}},
      {97, "NAME", "", 1, {"%PM9007", "N9007", "N9001 " + kTitle.substr(0, kTitle.size() - 2)}},
      {69, "", "", 0, {"BEGIN PGM  MM", ";" + kTitle.substr(1, kTitle.size() - 4)}},
      {51, "PART1", "PART1.MPF", 0, {"%_N_PART1_MPF", ";$PATH=/_N_WKS_DIR/_N_PART1_WPD"}},
      // A file name with a semicolon, blanks, brackets, a line feed and an
      // umlaut: none of them reaches the program.
      {51,
       "A;B (x)\nC\xE4",
       "A;B (x)\nC\xE4.MPF",
       0,
       {"%_N_A_B__x__C__MPF", ";$PATH=/_N_WKS_DIR/_N_A_B__x__C__WPD"}},
      {16, "", "", 0, {"%1"}},
      {79, "P", "", 0, {"[", "\"P\""}},
      {44, "", "", 0, {"DEF TEST ( )", "", kTitle.substr(0, kTitle.size() - 2)}},
      {48, "", "", 0, {"05.03.24  ", "Tarvex", ";" + kTitle.substr(1, kTitle.size() - 4)}},
      {49, "", "", 0, {"\x02\r", "(DFS,P 1234, Tarvex,RWED)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialect);
    Prepare(c.dialect);
    st.Settings.BlockNumbering = static_cast<std::int16_t>(c.numbering);
    st.Settings.ProgramNumber = 7;
    st.ProgramTitle = c.title;
    st.OutputFileName = c.output;
    WriteNcProgramStart(st);
    const std::vector<std::string> lines = BufferedBlocks(st);
    // Stops the test here if blocks are missing, since the loop below indexes lines by the
    // expected count.
    ASSERT_GE(lines.size(), c.first.size()) << Buffered(st);
    for (std::size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(lines[i], c.first[i]);
  }
  // Dialect 97 numbers its set-up from 1 once the comment blocks are done.
  Prepare(97);
  st.Settings.BlockNumbering = 1;
  WriteNcProgramStart(st);
  EXPECT_EQ(st.BlockNumber, 1);
}

// A name in a comment keeps its text but no control character: a line feed
// or a tab would start a block of its own or confuse the controller.
TEST(NcCommentText, ControlCharactersBecomeBlanks) {
  // The trailing \x7F also turns into a blank, and that blank is not trimmed. The round brackets
  // become square because the comment itself opens with one.
  EXPECT_EQ(NcCommentText("(", "A\nB\tC\x01(D)\x7F"), "A B C [D] ");
}

// A head that a row describes: start lines with the names they stand for,
// an empty line at a closing "\n", the comment block as blocks in the row's
// brackets with tool lines in brackets of their own, and end blocks.
TEST_F(NcProgramHead, ARowDescribesItsHead) {
  // A copy, so that the changes below leave the shared dialect table untouched.
  NcDialectInfo row = kNcDialectTable[0];
  // The number is padded to three digits, 42 giving 042, and a name in braces that is not known
  // stays as written.
  row.HeadLines = "%{number} {title}\n{other}\n";
  row.HeadTitles = NcHeadLines::Blocks;
  row.Comment = {"; ", ""};
  row.ToolComment = {"(", ")"};
  row.HeadTools = NcHeadTools::Blocks;
  row.HeadEndBlocks = "G54\nG90";
  Prepare(0);
  st.Row = &row;
  st.ProgramTitle = "P1";
  st.Settings.ProgramNumber = 42;
  st.Settings.BlockNumbering = 1;
  AddTool(3, 0.1f, 0, 30, 1.5f, 0.2f, "V(30)");
  WriteNcProgramStart(st);
  const std::vector<std::string> lines = BufferedBlocks(st);
  // Three head lines without numbers, then N1 to N3 for the comment block, N4 for the tool and N5
  // and N6 for the end blocks.
  ASSERT_EQ(lines.size(), 9u) << Buffered(st);
  EXPECT_EQ(lines[0], "%042 P1");
  EXPECT_EQ(lines[1], "{other}");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "N1 ; " + kTitle.substr(1, kTitle.size() - 4));
  EXPECT_EQ(lines[6], "N4 (T3 FrS=0.1 FWi=30 SnR=1.5 FEt=0.2  V[30])");
  EXPECT_EQ(lines[8], "N6 G90");

  // Without comments on request, only the lines around them stand.
  row.HeadCommentsOnRequest = true;
  // Title and program number are back at their defaults, hence "%001 " with the blank before the
  // empty title kept.
  Prepare(0);
  st.Row = &row;
  st.Settings.DialectSettings[0].HeaderComments = 2;
  WriteNcProgramStart(st);
  EXPECT_EQ(Buffered(st), "%001 \r\n{other}\r\n\r\nG54\r\nG90\r\n");
}

TEST_F(NcProgramHead, UserHeaderLinesOfDialect35) {
  ParNcUserText stored{};
  // The line between the two stays empty and must be skipped, not written as an empty block.
  stored.Lines[0].set("ERSTE ZEILE");
  stored.Lines[2].set("DRITTE");
  ParPut(kParNcUserTextSection, &stored, sizeof stored);
  Prepare(35);
  WriteNcProgramStart(st);
  EXPECT_EQ(Buffered(st), "%\r\nERSTE ZEILE\r\nDRITTE\r\n");

  stored = ParNcUserText{};
  ParPut(kParNcUserTextSection, &stored, sizeof stored);
  Prepare(35);
  WriteNcProgramStart(st);
  EXPECT_EQ(Buffered(st), "%\r\n");
}

TEST_F(NcProgramHead, LastPositionAfterTheCommentPart) {
  Prepare(0);
  st.Settings.ToolChangeX = 5;
  st.Settings.ToolChangeY = 6;
  WriteNcProgramStart(st);
  EXPECT_FLOAT_EQ(+st.LastPosition.x, 5);
  EXPECT_FLOAT_EQ(+st.LastPosition.y, 6);
  // Depths count downwards in the path records, so the safe height is stored negated.
  EXPECT_FLOAT_EQ(+st.LastPosition.z, -st.Settings.SafeZ);

  // The coordinate of the wrapped axis ends at a value that NcWritePositioningXY takes as unset,
  // even in a dialect without output.
  for (std::uint8_t axis : {1, 2}) {
    Prepare(6);  // a dialect that writes nothing here
    st.RotaryWrapOn = true;
    st.WrappedAxis = axis;
    WriteNcProgramStart(st);
    EXPECT_EQ(Buffered(st), "");
    EXPECT_FLOAT_EQ(axis == 1 ? +st.LastPosition.x : +st.LastPosition.y, -9999.999f);
  }
}

TEST_F(NcProgramHead, PositioningAndRotarySetup) {
  Prepare(0);
  st.Settings.SafeZ = 10;
  st.Settings.ToolChangeX = 0;
  st.Settings.ToolChangeY = 0;
  st.LastPosition = PathRecord{0, 7, 8, 0};
  // Mode 1 writes the height before X and Y, mode 2 after them; the last call adds the fifth
  // block.
  NcWritePositioning(st, 1);
  NcWritePositioning(st, 2);
  NcWritePositioningXY(st);
  EXPECT_EQ(Buffered(st), "G0 Z10\r\nG0 X0 Y0\r\nG0 X0 Y0\r\nG0 Z10\r\nG0 X0 Y0\r\n");
  // Moving to a set change position leaves LastPosition alone, unlike the fallback below.
  EXPECT_FLOAT_EQ(+st.LastPosition.x, 7);

  for (float unset : {-9999.0f, -9999.999f}) {
    Prepare(0);
    // An unset X is enough to take both coordinates from FirstMove, and LastPosition then follows.
    st.Settings.ToolChangeX = unset;
    NcWritePositioningXY(st);
    EXPECT_EQ(Buffered(st), "G0 X10 Y20\r\n");
    EXPECT_FLOAT_EQ(+st.LastPosition.x, 10);
    EXPECT_FLOAT_EQ(+st.LastPosition.y, 20);
  }

  Prepare(0);
  st.Settings.WrapDiameter = 50;
  NcRotarySetup(st);
  EXPECT_EQ(Buffered(st), "");
  // The set-up depends on this flag, not on the diameter. It names the axis that is not wrapped, X
  // for 2 and Y for 1, and gives the radius, 50 / 2 = 25.
  st.RotaryDiameterSet = true;
  st.WrappedAxis = 2;
  st.RotaryAxisLetter = 1;
  NcRotarySetup(st);
  st.WrappedAxis = 1;
  st.RotaryAxisLetter = 3;
  NcRotarySetup(st);
  EXPECT_EQ(Buffered(st), "G115 X0 A25\r\nG115 Y0 C25\r\n");
}

TEST_F(NcProgramHead, EveryDialectLeavesTheAnnouncedToolAndTheFlyHeight) {
  for (int d = 0; d < kNcDialectCount; ++d) {
    SCOPED_TRACE(d);
    Prepare(d);
    AddTool(1001, 0.1f, 0, 30, 1.5f, 1, "V30");
    st.FirstToolStation = 1001;
    st.FirstToolSpindle = 18000;
    // Values no header would leave, so a dialect that forgets to set either field fails.
    st.AnnouncedTool = -5;
    st.FlyHeight = -1;
    WriteNcProgramHeader(st);
    EXPECT_EQ(st.AnnouncedTool, st.ToolInEffect);
    EXPECT_FLOAT_EQ(st.FlyHeight, st.Settings.SafeZ);
  }
}

}  // namespace
}  // namespace pelo
