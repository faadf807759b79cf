/*
 * Writes small path files, turns them into EPS with WriteEpsFile and compares the resulting lines;
 * the number formatting is also checked on its own. Write makes the file and returns its lines
 * without line ends, and Body calls Write and cuts out the drawing part. Both reuse in.TMP and
 * out.EPS, so a later call in a test replaces the earlier files. The settings image lives from
 * SetUp to TearDown, so an option changed in one test is gone in the next.
 */
#include "formats/eps_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include <sstream>
#include <string>
#include <vector>

#include "platform/file_slots.h"
#include "platform/general_options.h"
#include "platform/path_record.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

class EpsWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ParImageAllocate();
    ParDefaults();
  }
  void TearDown() override { ParImageFree(); }

  // The lines of the written file; every one must end with CR LF.
  std::vector<std::string> Write(const std::vector<PathRecord>& records, int style) {
    test::WritePathRecords("in.TMP", records);
    // A fatal ASSERT cannot be used here, because it returns without a value and this function
    // returns one. After a failure the lines are still read and handed back.
    EXPECT_EQ(WriteEpsFile("in.TMP", "out.EPS", style), EpsWriteResult::kWritten);
    std::vector<std::string> lines;
    std::istringstream in(test::readFileBytes("out.EPS"));
    std::string line;
    while (std::getline(in, line)) {
      // getline takes off only the LF, so the CR is still the last character. The empty test comes
      // first because back() on an empty string is undefined.
      EXPECT_TRUE(!line.empty() && line.back() == '\r') << line;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  // The lines between the three opening lines of the paths ("u", the
  // colour and the first width) and the closing "U".
  std::vector<std::string> Body(const std::vector<PathRecord>& records, int style) {
    std::vector<std::string> lines = Write(records, style);
    const auto u = std::find(lines.begin(), lines.end(), "u");
    const auto end = std::find(lines.begin(), lines.end(), "U");
    EXPECT_LT(u + 3, end);
    // The check above does not stop the function, and a range whose start lies behind its end must
    // not be built.
    if (!(u + 3 < end)) return {};
    return {u + 3, end};
  }

  test::TempProgramFolder folder;
};

TEST(EpsFormat, NumbersArePointsWithThreeDecimalsWithinTheLimits) {
  EXPECT_EQ(EpsFormatNumber(25.4), "72.000");
  EXPECT_EQ(EpsFormatNumber(0), "0.000");
  // Input is in millimetres: -20000 * 72 / 25.4 would be about -56693 points and is held at
  // -32768.
  EXPECT_EQ(EpsFormatNumber(-20000), "-32768.000");
  EXPECT_EQ(EpsFormatNumber(20000), "32767.000");
  EXPECT_EQ(EpsLineWidth(0), "0.215 w");
  EXPECT_EQ(EpsLineWidth(0.1), "0.283 w");
}

TEST_F(EpsWriterTest, FileHasTheHeaderTheOpeningLinesAndTheTrailer) {
  // 25.4 and 50.8 mm are 72 and 144 points. Half the line, 0.1075, is added on each side, giving
  // -0.1075 to 72.1075 and 144.1075, and the whole-point box rounds these outwards to -1, 73 and
  // 145. The tile box keeps the ungrown size.
  const std::vector<std::string> lines =
      Write({{kPathMove, 0, 0, 0}, {kPathDraw, 25.4f, 50.8f, 0}}, kEpsStroked);
  // A valid EPS: its box in whole points holds the stroke (grown by half
  // the 0.215 line), the operators are defined in the dictionary the setup
  // opens and the trailer closes, and the page is shown.
  const std::vector<std::string> head = {
      "%!PS-Adobe-3.0 EPSF-3.0",
      "%%Creator: Adobe Illustrator compatible",
      "%%Title:         Tar-vex  EPS-Export aus LG1",
      "%%BoundingBox: -1 -1 73 145",
      "%%HiResBoundingBox: -0.108 -0.108 72.107 144.107",
      "%%CreationDate:  0",
      "%%DocumentFonts: 0",
      "%%ColorUsage:    0",
      "%%TileBox:       0.000 0.000 72.000 144.000",
      "%%EndComments",
      "%%BeginProcSets:",
      "/Adobe_Streamline_1.0 16 dict dup begin",
      "/u {} def /U {} def /_E {} def /K {setcmykcolor} def /w {setlinewidth} def",
      "/m {moveto} def /L {lineto} def /c {curveto} def",
      "/S {stroke} def /s {closepath stroke} def",
      "/B {gsave fill grestore stroke} def /b {closepath B} def",
      "end def",
      "%%EndProcSet",
      "%%EndProlog",
      "%%BeginSetup",
      "Adobe_Streamline_1.0 begin 1 setlinejoin",
      "%%EndSetup",
      "u",
      "0.000 0.000 0.000 1.000 K",
      "0.215 w",
      "0.000 0.000 m",
      "72.000 144.000 L",
      "S",
      "U",
      "showpage",
      "%%Trailer",
      "_E end",
      "%%EOF"};
  EXPECT_EQ(lines, head);
}

TEST_F(EpsWriterTest, ClosedSquareEndsWithTheClosingOperatorOfTheStyle) {
  // The last record is a move with nothing drawn after it; it ends the square but adds no line to
  // the output.
  const std::vector<PathRecord> square = {{kPathMove, 0, 0, 0},   {kPathDraw, 10, 0, 0},
                                          {kPathDraw, 10, 10, 0}, {kPathDraw, 0, 10, 0},
                                          {kPathDraw, 0, 0, 0},   {kPathMove, 5, 5, 0}};
  // 10 mm is 10 * 72 / 25.4 = 28.346 points. The return to the start stays as a line, although s
  // and b close the path as well.
  const std::vector<std::string> lines = {"0.000 0.000 m", "28.346 0.000 L", "28.346 28.346 L",
                                          "0.000 28.346 L", "0.000 0.000 L"};
  std::vector<std::string> stroked = lines, filled = lines;
  stroked.push_back("s");
  filled.push_back("b");
  EXPECT_EQ(Body(square, kEpsStroked), stroked);
  EXPECT_EQ(Body(square, kEpsFilledStroked), filled);
  // Without the return to the start, and without a move after it.
  const std::vector<PathRecord> open(square.begin(), square.begin() + 4);
  std::vector<std::string> openLines(lines.begin(), lines.begin() + 4);
  openLines.push_back("S");
  EXPECT_EQ(Body(open, kEpsStroked), openLines);
  openLines.back() = "B";
  EXPECT_EQ(Body(open, kEpsFilledStroked), openLines);
  // Closed and ended by the file's end: the closing operator too.
  const std::vector<PathRecord> closedAtEnd(square.begin(), square.begin() + 5);
  EXPECT_EQ(Body(closedAtEnd, kEpsStroked), stroked);
}

TEST_F(EpsWriterTest, LongPathsContinueAtTheLastPointAndADrawFirstStartsAtZero) {
  std::vector<PathRecord> records;
  // A step of 0.0254 mm is 0.072 points, so neighbouring points still differ when written with
  // three decimals and the check of the restart point can tell them apart.
  for (int i = 1; i <= 2500; ++i) records.push_back({kPathDraw, float(i) * 0.0254f, 0, 0});
  const std::vector<std::string> body = Body(records, kEpsStroked);
  std::vector<std::size_t> moves;
  for (std::size_t i = 0; i < body.size(); ++i)
    if (body[i].ends_with(" m")) moves.push_back(i);
  ASSERT_EQ(moves.size(), 3u);
  EXPECT_EQ(body[0], "0.000 0.000 m");
  // 1001 segments, the end, the next start at the last point written.
  EXPECT_EQ(moves[1], 1u + 1001u + 1u);
  EXPECT_EQ(body[moves[1] - 1], "S");
  EXPECT_EQ(body[moves[1]], body[moves[1] - 2].substr(0, body[moves[1] - 2].size() - 2) + " m");
  EXPECT_EQ(moves[2] - moves[1], 1001u + 2u);
  // 2500 - 1001 - 1001 leaves 498 segments between one move and one S.
  EXPECT_EQ(body.size() - moves[2], 1u + 498u + 1u);
  EXPECT_EQ(body.back(), "S");
}

// A path that draws before its first move starts at 0, 0: the box that a
// viewer crops to holds that start as well.
TEST_F(EpsWriterTest, TheBoxHoldsTheStartAtZeroOfAPathThatDrawsFirst) {
  const std::vector<std::string> lines =
      Write({{kPathDraw, 10, 10, 0}, {kPathDraw, 20, 10, 0}}, kEpsStroked);
  // The text must match from the first character, so the HiResBoundingBox line is passed over.
  const auto box = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("%%BoundingBox: ", 0) == 0;
  });
  ASSERT_NE(box, lines.end());
  int x0 = 99, y0 = 99, x1 = 0, y1 = 0;
  // In a scanf format %% stands for one percent sign, so two of them take four.
  ASSERT_EQ(std::sscanf(box->c_str(), "%%%%BoundingBox: %d %d %d %d", &x0, &y0, &x1, &y1), 4);
  EXPECT_LE(x0, 0);
  EXPECT_LE(y0, 0);
  // 20 mm is 56.69 points and 10 mm is 28.35.
  EXPECT_GE(x1, 56);  // 20 mm
  EXPECT_GE(y1, 28);
}

TEST_F(EpsWriterTest, ToolWidthCurvesAndSkippedRecords) {
  // The 0.05 in y of the first tool record gives 0.283, the line EpsLineWidth returns for 0.1, so
  // the value counts twice. The arc record leaves no line, and the three Bezier records together
  // make one c line. The second tool record changes the width in the middle of the path without
  // ending it, and the last x is held at the lower limit.
  const std::vector<std::string> body = Body({{kPathTool150, 0, 0.05f, 0},
                                              {kPathMove, 0, 0, 0},
                                              {kPathArc, 5, 5, 1},
                                              {kPathBezier1, 1, 2, 0},
                                              {kPathBezier2, 3, 4, 0},
                                              {kPathBezierEnd, 5, 6, 0},
                                              {kPathTool150, 0, 0, 0},
                                              {kPathDraw, -20000, 0, 0}},
                                             kEpsStroked);
  const std::vector<std::string> expected = {
      "0.283 w", "0.000 0.000 m",      "2.835 5.669 8.504 11.339 14.173 17.008 c",
      "0.215 w", "-32768.000 0.000 L", "S"};
  EXPECT_EQ(body, expected);
}

TEST_F(EpsWriterTest, StraightModeWritesNoArcsAndAnEmptyFileCreatesNothing) {
  auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  general.ExportArcTolerance = 0.01f;
  ParPutRecord(kParGeneralSection, general);
  test::WritePathRecords("in.TMP", {{kPathMove, 0, 0, 0}, {kPathArc, 5, 0, 1}});
  EXPECT_EQ(EpsPrepareCurves("in.TMP", kEpsStraight), "in.TMP");
  // The arc record is left out, so the one line runs from 0, 0 straight to 1 mm, 2.835 points.
  EXPECT_EQ(Body({{kPathMove, 0, 0, 0}, {kPathArc, 5, 0, 1}, {kPathDraw, 1, 0, 0}}, kEpsStroked),
            (std::vector<std::string>{"0.000 0.000 m", "2.835 0.000 L", "S"}));

  test::WritePathRecords("empty.TMP", {});
  EXPECT_EQ(WriteEpsFile("empty.TMP", "none.EPS", kEpsStroked), EpsWriteResult::kEmpty);
  EXPECT_FALSE(FileExistsEx("none.EPS"));
}

}  // namespace
}  // namespace pelo
