/*
 * Writes short lists of path records to a file, runs WriteDxfFile on it and compares the DXF text
 * line by line. Write does the round trip through the files and Lines cuts the result at its line
 * ends, so the tests can look at group codes and values as single strings. The two element styles
 * are run on the same path to show how they differ, and the number format is tested on its own
 * through DxfNumber.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

#include "formats/dxf_writer.h"
#include "platform/path_record.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    // EXPECT is used because GoogleTest's ASSERT can only return from a void function. The break
    // is therefore needed: npos + 2 would wrap round to 1 and the loop would start over.
    EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Both files are named the same on every call, so the text is returned as a copy before the next
// call replaces it.
std::string Write(const std::vector<PathRecord>& records, DxfElementStyle style, int decimals = 3) {
  test::WritePathRecords("VekAR1.TMP", records);
  EXPECT_TRUE(WriteDxfFile("VekAR1.TMP", "out.dxf", decimals, style, 0));
  return test::readFileBytes("out.dxf");
}

class DxfWriterTest : public ::testing::Test {
 protected:
  test::TempProgramFolder folder;
};

TEST_F(DxfWriterTest, EmptyPathGivesTheBareFrame) {
  std::vector<std::string> expected = {"  0", "SECTION", "  2", "ENTITIES",
                                       "  0", "ENDSEC",  "  0", "EOF"};
  // Without records both styles give the same 8 lines. Group codes are padded to three places,
  // values are not.
  EXPECT_EQ(Lines(Write({}, kDxfLinesArcs)), expected);
  EXPECT_EQ(Lines(Write({}, kDxfPolylines)), expected);
}

// Two draws at a right angle: from (0, 0) to (10, 0) and on to (10, 10).
const std::vector<PathRecord> kSquareCorner = {
    {kPathMove, 0, 0, 0}, {kPathDraw, 10, 0, 0}, {kPathDraw, 10, 10, 0}};

TEST_F(DxfWriterTest, LinesCarryThreeDecimals) {
  std::vector<std::string> lines = Lines(Write(kSquareCorner, kDxfLinesArcs));
  // The first 4 lines open the section; the next 12 are the six code and value pairs of the first
  // LINE.
  std::vector<std::string> firstLine(lines.begin() + 4, lines.begin() + 16);
  std::vector<std::string> expected = {"  0", "LINE",  "  8", "0",      " 10", "0.000",
                                       " 20", "0.000", " 11", "10.000", " 21", "0.000"};
  EXPECT_EQ(firstLine, expected);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "LINE"), 2);
}

TEST_F(DxfWriterTest, PolylineHasAHeaderThreeVerticesAndAnEnd) {
  std::vector<std::string> lines = Lines(Write(kSquareCorner, kDxfPolylines));
  // The polyline style joins both draws into one element. Its vertices are the start of the move
  // and the end of each draw, hence 3 where the other style wrote 2 lines.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "POLYLINE"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "VERTEX"), 3);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "SEQEND"), 1);
}

TEST_F(DxfWriterTest, ArcsAreCounterClockwiseWithAtLeastFourDecimals) {
  // A clockwise quarter from (10, 0) around the origin to (0, -10).
  std::vector<std::string> lines =
      Lines(Write({{kPathMove, 10, 0, 0},
                   {kPathArc, 10, 0, static_cast<float>(-std::numbers::pi / 2)},
                   {kPathDraw, 0.0005f, -10, 0},
                   {kPathDraw, 0.002f, -12, 0}},
                  kDxfLinesArcs));
  // The arc starts at (10, 0) with radius 10 and angle 0, which puts its centre at the origin. DXF
  // arcs run counter-clockwise, so the ends change places: the path goes from 0 to -90 degrees,
  // the file from -90 to 0. The draw to (0.0005, -10) is only 0.0005 off the arc's end and counts
  // as the same place.
  auto arc = std::find(lines.begin(), lines.end(), "ARC");
  ASSERT_NE(arc, lines.end());
  // Skips "ARC" and the layer code, so the list begins with the layer's value. The numbers have
  // four decimals although Write asked for three.
  std::vector<std::string> values(arc + 2, arc + 15);
  std::vector<std::string> expected = {"0",        " 10", "0.0000", " 20",     "0.0000",
                                       " 30",      "0.0", " 40",    "10.0000", " 50",
                                       "-90.0000", " 51", "0.0000"};
  values.resize(expected.size());
  EXPECT_EQ(values, expected);
  // The draw to the arc's end writes nothing; the next one a LINE from it.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "LINE"), 1);
}

TEST_F(DxfWriterTest, PenAndToolRecordsNameTheLayer) {
  // The pen record names the layer by its first value, 3, and the tool record by its last, 12. The
  // change applies from the next element on.
  std::vector<std::string> lines = Lines(Write({{kPathPen, 3, 0, 0},
                                                {kPathMove, 0, 0, 0},
                                                {kPathDraw, 1, 0, 0},
                                                {kPathTool157, 0, 0, 12},
                                                {kPathDraw, 2, 0, 0}},
                                               kDxfLinesArcs));
  std::vector<std::string> layers;
  // A value cannot be mistaken for the code here, since only codes carry leading blanks.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i] == "  8") layers.push_back(lines[i + 1]);
  EXPECT_EQ(layers, (std::vector<std::string>{"3", "12"}));
}

TEST(DxfNumber, FixedDecimalsWithoutLeadingBlanks) {
  EXPECT_EQ(DxfNumber(12.5, 3), "12.500");
  EXPECT_EQ(DxfNumber(-3.25, 3), "-3.250");
  EXPECT_EQ(DxfNumber(1, 8), "1.00000000");
  // Halves round to even as C's fixed form does; a value beyond 20
  // characters is cut there; what is no number keeps C's spelling.
  EXPECT_EQ(DxfNumber(0.0625, 3), "0.062");
  // A small negative number rounds to zero but keeps its minus sign.
  EXPECT_EQ(DxfNumber(-0.0004, 3), "-0.000");
  // Written out, this number has 31 digits before the point; the cut keeps the first 20, so its
  // size can no longer be told from the text.
  EXPECT_EQ(DxfNumber(1e30, 3), "10000000000000000198");
  EXPECT_EQ(DxfNumber(std::nan(""), 3), "nan");
  EXPECT_EQ(DxfNumber(-std::numeric_limits<double>::infinity(), 3), "-inf");
}

}  // namespace
}  // namespace pelo
