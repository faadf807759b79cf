/*
 * Checks number formatting, the export of path records to NCI text and the import back into
 * records. NCI text comes in pairs of lines, a code and its values, and the tests compare such
 * lines, or the records made from them. Depth changes its sign between the two: a 3D draw with z
 * 2.5 is written as -2.5, and a rapid at height 5 is read in 3D as -5. The importer reports
 * problems through the message area, which the fixture collects in Lines.
 */
#include "formats/mastercam_nci.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/general_options.h"
#include "platform/message_area_slots.h"
#include "platform/path_record.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

std::vector<std::string> Lines;  // "line: text" of the message area

class NciTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ParImageAllocate();
    ParDefaults();
    auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
    general.ExportArcTolerance = 0;
    ParPutRecord(kParGeneralSection, general);
    kept_ = MessageAreaServices;
    Lines.clear();
    MessageAreaServices.line = [](int line, const std::string& text, std::int16_t, std::int16_t) {
      Lines.push_back(std::to_string(line) + ": " + text);
    };
  }
  void TearDown() override {
    MessageAreaServices = kept_;
    ParImageFree();
  }

  static void WriteText(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }
  // Writes the text as in.NCI, reads it in the given mode and returns the records made. It uses
  // EXPECT because a function that returns a value cannot hold an ASSERT.
  std::vector<PathRecord> Import(const std::string& text, int mode) {
    WriteText("in.NCI", text);
    EXPECT_TRUE(ReadNciFile("in.NCI", "VekAR2.TMP", mode));
    return test::ReadPathRecords("VekAR2.TMP");
  }
  // getline takes off the line feed only, so the carriage return is checked on each line and then
  // removed; a line without one fails the test but is still returned.
  static std::vector<std::string> FileLines(const std::string& name) {
    std::vector<std::string> lines;
    std::istringstream in(test::readFileBytes(name));
    std::string line;
    while (std::getline(in, line)) {
      EXPECT_TRUE(!line.empty() && line.back() == '\r') << line;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  bool Shown(const std::string& text) const {
    for (const std::string& l : Lines)
      if (l == text) return true;
    return false;
  }

  test::TempProgramFolder folder;
  MessageAreaSlots kept_;
};

TEST(NciFormat, RealsKeepAPointAndIntegersArePlain) {
  struct Case {
    double value;
    const char* text;
  } reals[] = {{0, "0."},   {10, "10."},    {1.5, "1.5"},      {1.25, "1.25"},
               {-2, "-2."}, {0.0004, "0."}, {2.0006, "2.001"}, {1234567.891, "1234567.89"}};
  // Three decimals at most, with trailing zeros dropped but the point kept: 0.0004 becomes 0. and
  // 2.0006 becomes 2.001. The large value keeps only two decimals, nine digits in all.
  for (const Case& c : reals) EXPECT_EQ(NciFormatReal(c.value), c.text) << c.value;
  EXPECT_EQ(NciFormatInt(12000), "12000");
  EXPECT_EQ(NciFormatInt(2.6), "3");
  EXPECT_EQ(NciFormatInt(-4), "-4");
}

TEST(NciFormat, ParseTakesRunsAndRefusesWhatIsNoFloat) {
  // Each call cuts what it read off the front of the line. The x is skipped, but 1-2 is taken as
  // one run and fails as a whole, which also sets v to 0.
  std::string line = "0 12.5 -3 x1-2 ";
  double v = 0;
  EXPECT_TRUE(ParseNciNumber(line, v));
  EXPECT_EQ(v, 0);
  EXPECT_TRUE(ParseNciNumber(line, v));
  EXPECT_EQ(v, 12.5);
  EXPECT_TRUE(ParseNciNumber(line, v));
  EXPECT_EQ(v, -3);
  EXPECT_FALSE(ParseNciNumber(line, v));  // "1-2" is no number
  EXPECT_EQ(v, 0);
  EXPECT_FALSE(ParseNciNumber(line, v));
  // 45 digits fit a double but not a float, whose largest value is about 3.4e38, so the number is
  // refused although v is a double.
  std::string huge = std::string(45, '9') + ".";
  EXPECT_FALSE(ParseNciNumber(huge, v));
}

// A path of one tool: a contour of two feed moves, a repeated point, a 3D
// draw that only goes deeper and a fitted arc.
TEST_F(NciTest, ExportWritesHeaderToolLineContourAndEnd) {
  // Feeds are written a thousand times larger, 2 as 2000. and the 0.5 of the first record as 500.,
  // and the depth 1.5 as -1.5. The repeated (30, 40) gives no line. An arc mark holds the centre,
  // and the record after it the end point; the last draw is a plain one but keeps the depth of
  // 2.5.
  test::WritePathRecords("VekAR1.TMP", {{kPathTool155, 0, 0, 0.5f},
                                        {kPathTool156, 2, 1.5f, 5},
                                        {kPathTool157, 12000, 0, 3},
                                        {kPathMove, 10, 20, 0},
                                        {kPathDraw, 30, 20, 0},
                                        {kPathDraw, 30, 40, 0},
                                        {kPathDraw, 30, 40, 0},
                                        {kPathDraw3D, 30, 40, 2.5f},
                                        {kPathArcMark, 30, 30, 1},
                                        {kPathDraw3D, 30, 20, 2.5f},
                                        {kPathArcMark, 30, 30, 0},
                                        {kPathDraw, 30, 40, 0}});
  ASSERT_TRUE(WriteNciFile("VekAR1.TMP", "out.NCI", NciEndValues{1.5f, -2, 10}));
  const std::vector<std::string> expected = {
      "1011", "0. 0. 0. 0. 0. 0. 0. 0. 0. 0.", "1012", "0 0 1 0 0 0 0 0 0 0", "1013",
      "0 10. 0. 1 0 0 0 0 2 C:\\",
      // The retract of the first tool is not written, only its tool line.
      "1001", "0 1 1 3 3 3 0 12000 2. 0 0. 0. 0. 1.5 -2. 10. 0 1.",
      // The rapid to the contour start at fly height, the plunge.
      "0", "0 10. 20. 5. -2.", "1", "0 10. 20. -1.5 500.",
      // The contour: the first at feed XY, the second at the same feed.
      "1", "0 30. 20. -1.5 2000.", "1", "0 30. 40. -1.5 -1.",
      // Only deeper: the plunge feed.
      "1", "0 30. 40. -2.5 500.",
      // The arcs: counter-clockwise for a mark with z, clockwise without.
      "3", "0 0 30. 20. 30. 30. -2.5 2000.", "2", "0 0 30. 40. 30. 30. -2.5 -1.", "1003",
      "1.5 -2. 10."};
  EXPECT_EQ(FileLines("out.NCI"), expected);
}

TEST_F(NciTest, ExportReadBackIn3DGivesTheCutPointsAndOneBlockPerTool) {
  std::vector<PathRecord> path = {
      {kPathTool155, 0, 0, 0.4f},  {kPathTool156, 1.2f, 2, 3},   {kPathTool157, 15000, 0, 4},
      {kPathMove, 1.25f, 2.5f, 0}, {kPathDraw, 5.125f, 2.5f, 0}, {kPathDraw, 5.125f, -7.75f, 0},
      {kPathTool155, 0, 0, 0.3f},  {kPathTool156, 0.8f, 1, 4},   {kPathTool157, 9000, 0, 7},
      {kPathMove, -3, -4, 0},      {kPathDraw3D, -1, -4, 0.5f},  {kPathDraw3D, -1, 6.333f, 1.75f}};
  test::WritePathRecords("VekAR1.TMP", path);
  ASSERT_TRUE(WriteNciFile("VekAR1.TMP", "out.NCI", NciEndValues{}));
  ASSERT_TRUE(ReadNciFile("out.NCI", "VekAR2.TMP", kNciImport3D));
  const std::vector<PathRecord> back = test::ReadPathRecords("VekAR2.TMP");

  struct Point {
    float x, y, z;
  };
  const std::vector<Point> cuts = {
      {5.125f, 2.5f, 2}, {5.125f, -7.75f, 2}, {-1, -4, 0.5f}, {-1, 6.333f, 1.75f}};
  // The order of the points is left open; one counts as found within 0.001, since the text carries
  // three decimals. The plain draws of the first tool come back as 3D draws at its depth of 2.
  for (const Point& p : cuts) {
    bool found = false;
    for (const PathRecord& r : back)
      found = found || (r.type == kPathDraw3D && std::fabs(r.x - p.x) < 0.001f &&
                        std::fabs(r.y - p.y) < 0.001f && std::fabs(r.z - p.z) < 0.001f);
    EXPECT_TRUE(found) << p.x << " " << p.y << " " << p.z;
  }
  std::vector<PathRecord> tools, feeds;
  for (const PathRecord& r : back) {
    if (r.type == kPathTool157) tools.push_back(r);
    if (r.type == kPathTool156) feeds.push_back(r);
  }
  ASSERT_EQ(tools.size(), 2u);
  EXPECT_EQ(+tools[0].z, 4);
  EXPECT_EQ(+tools[0].x, 15000);
  EXPECT_EQ(+tools[1].z, 7);
  EXPECT_EQ(+tools[1].x, 9000);
  ASSERT_EQ(feeds.size(), 2u);
  EXPECT_FLOAT_EQ(feeds[0].x, 1.2f);
  EXPECT_FLOAT_EQ(feeds[1].x, 0.8f);
}

// A missing source has to be noticed before the target is opened for writing, which would empty
// it.
TEST_F(NciTest, ExportOfAMissingSourceKeepsTheExistingFile) {
  WriteText("out.NCI", "old");
  EXPECT_FALSE(WriteNciFile("missing.TMP", "out.NCI", NciEndValues{}));
  EXPECT_EQ(test::readFileBytes("out.NCI"), "old");
}

TEST_F(NciTest, EscEndsThePathsButTheProgramEndIsWritten) {
  test::WritePathRecords(
      "VekAR1.TMP",
      {{kPathTool156, 2, 1, 5}, {kPathMove, 1, 1, 0}, {kPathDraw, 2, 2, 0}, {kPathDraw, 3, 3, 0}});
  static int checks = 0;
  checks = 0;
  // Esc is pressed while the first draw is written.
  ScopedEscAbortCheck esc([] { return ++checks >= 3; });
  const std::int32_t keptError = ErrorState;
  ASSERT_TRUE(WriteNciFile("VekAR1.TMP", "out.NCI", NciEndValues{}));
  ErrorState = keptError;
  const std::vector<std::string> lines = FileLines("out.NCI");
  // Without a tool change the retract from the origin is written too.
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[7], "0 0. 0. 5. -2.");
  EXPECT_EQ(lines[13], "0 2. 2. -1. 2000.");
  EXPECT_EQ(lines[14], "1003");
  EXPECT_EQ(lines[15], "0. 0. 0.");
}

TEST_F(NciTest, CodeWithATrailingBlankIsUnknown) {
  // Codes are compared as they stand, so 1 with a blank is not code 1. The first message shows it:
  // the code with its blank, then a colon between blanks, then the value line.
  const auto records = Import("1 \r\n0 1. 2. 3. 0\r\n", kNciImport3D);
  EXPECT_TRUE(records.empty());
  EXPECT_TRUE(Shown("0: 1  : 0 1. 2. 3. 0"));
  EXPECT_TRUE(Shown("1: unbekannte Funktion!"));
}

TEST_F(NciTest, RapidsToTheSameXYAreOneRecordIn2DAndTwoIn3D) {
  const std::string text = "0\n0 1. 2. 3. 0\n0\n0 1. 2. 5. 0\n";
  const auto flat = Import(text, kNciImport2D);
  // 2D drops the height of a rapid, which leaves the second one at the same point as the first. In
  // 3D the heights 3 and 5 set them apart.
  ASSERT_EQ(flat.size(), 1u);
  EXPECT_EQ(flat[0].type, kPathMove);
  EXPECT_EQ(+flat[0].z, 0);
  // No tool change in the file: no tool block in 3D either.
  const auto deep = Import(text, kNciImport3D);
  ASSERT_EQ(test::PathTypes(deep), "27 27 ");
  EXPECT_EQ(+deep[1].z, -5);
}

TEST_F(NciTest, FeedMovesKeepTheirDepthIn2D) {
  const auto records = Import("1\n0 4. 5. 1.5 100.\n", kNciImport2D);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].type, kPathDraw);
  EXPECT_EQ(+records[0].z, -1.5f);
}

TEST_F(NciTest, ToolTypeDecidesWhat20004And20006Set) {
  // 1013 sets the tip radius 1; for tool type 3, 20006 leaves it.
  const std::string common = "1013\n0 2. 0. 1 1 0 0 0 0\n";
  const std::string plain = common + "20004\n5 3 0 0 8. 9. 0 45.\n20006\n0 0 0 0 0 6.\n" +
                            "1001\n0 1 1 5 5 5 0 800 1.5\n1\n0 1. 1. 1. 0\n";
  const auto a = Import(plain, kNciImport3D);
  ASSERT_GE(a.size(), 13u);
  EXPECT_EQ(a[4].type, kPathTool150);
  EXPECT_EQ(+a[4].x, 1);   // shank radius: the tip radius
  EXPECT_EQ(+a[4].y, 1);   // tip radius
  EXPECT_EQ(+a[4].z, 0);   // angle
  EXPECT_EQ(+a[5].x, 0);   // ball radius
  EXPECT_EQ(a[11].z, 5);  // station
  EXPECT_EQ(a[11].x, 800);
  EXPECT_EQ(+a[10].x, 1.5f);

  const std::string engraver = common + "20004\n5 12 0 0 8. 9. 0 45.\n20006\n0 0 0 0 0 6.\n" +
                               "1001\n0 1 1 5 5 5 0 800 1.5\n1\n0 1. 1. 1. 0\n";
  const auto b = Import(engraver, kNciImport3D);
  ASSERT_GE(b.size(), 13u);
  // Type 12 takes half of the 8. as shank radius, 4, and half of the 6. from 20006 as tip radius,
  // 3. The angle 45 and the ball radius 9 are taken as they are.
  EXPECT_EQ(+b[4].x, 4);
  EXPECT_EQ(+b[4].y, 3);
  EXPECT_EQ(+b[4].z, 45);
  EXPECT_EQ(+b[5].x, 9);
}

TEST_F(NciTest, BlocksCarryTheirBoundsAndRecordCount) {
  const auto r = Import(
      "1050\n7.\n1001\n0 1 1 2 2 2 0 1000 1.\n0\n0 -1. 2. 0 0\n1\n0 3. 5. 1. 0\n"
      "1002\n0 1 1 6 6 6 0 1000 1.\n1\n0 7. 8. 1. 0\n",
      kNciImport3D);
  EXPECT_TRUE(Shown("1: Mastercam <> Ver.8!"));
  // The first block has 12 header records, two moves and the closing one, 15 in all; the second
  // has a single move and so 14. The counts stand as integers in z of each block's first record.
  ASSERT_EQ(r.size(), 29u);
  // First block: 12 header records, two moves, the closing record.
  EXPECT_EQ(r[0].type, kPathBoundsMin);
  EXPECT_EQ(+r[0].x, -1);
  EXPECT_EQ(+r[0].y, 2);
  EXPECT_EQ(r[0].zInt(), 15);
  EXPECT_EQ(+r[1].x, 3);
  EXPECT_EQ(+r[1].y, 5);
  EXPECT_EQ(+r[1].z, -1);
  EXPECT_EQ(r[3].y, 2);
  EXPECT_EQ(r[14].type, kPathBlockEnd);
  EXPECT_EQ(r[15].zInt(), 14);
  // The second block starts its bounds anew: its single point is (7, 8), and the last point (3, 5)
  // of the first block is not taken in.
  EXPECT_EQ(r[15].x, 7);
  EXPECT_EQ(+r[16].y, 8);
  EXPECT_EQ(r[28].type, kPathBlockEnd);
}

TEST_F(NciTest, ArcsFollowTheCircleAndBadOnesAreDropped) {
  // A quarter clockwise from (10, 0) around the origin to (0, -10), then a
  // full circle (end equals start), an arc of no radius and one with a
  // field beyond a float.
  const auto r = Import(
      "0\n0 10. 0. 0. 0\n2\n0 0 0. -10. 0. 0. 2. 0\n"
      "3\n0 0 0. -10. 0. 0. 2. 0\n"
      "2\n0 0 0. -10. 0. -10.0001 2. 0\n"
      "2\n0 0 5. 5. 0. 0. " +
          std::string(45, '9') + ". 0\n",
      kNciImport2D);
  ASSERT_GT(r.size(), 4u);
  for (std::size_t i = 1; i < r.size(); ++i) {
    EXPECT_EQ(r[i].type, kPathDraw);
    EXPECT_NEAR(std::hypot(r[i].x, r[i].y), 10, 0.01);
    EXPECT_EQ(+r[i].z, -2);
  }
  EXPECT_TRUE(Shown("1: LeseFehler"));
  EXPECT_EQ(+r.back().x, 0);
  EXPECT_EQ(+r.back().y, -10);
  // The quarter stays in the fourth quadrant.
  bool quarterOk = true, circleLeft = false;
  std::size_t i = 1;
  // Stops at the exact end point of the quarter. The points after it must reach x below -9, which
  // shows that a circle with equal start and end is drawn in full and not taken as an empty arc.
  for (; i < r.size() && !(r[i].x == 0 && r[i].y == -10); ++i)
    quarterOk = quarterOk && r[i].x >= -0.01 && r[i].y <= 0.01;
  for (++i; i < r.size(); ++i) circleLeft = circleLeft || r[i].x < -9;
  EXPECT_TRUE(quarterOk);
  EXPECT_TRUE(circleLeft);
}

TEST_F(NciTest, UnreadableMoveIsDroppedAndReadingGoesOn) {
  // The bad code and its values are dropped together, so reading stays in step with the pairs. The
  // final code 1 without a value line gives no record either.
  const auto r = Import("1\n0 a b c d\n\n\n1\n0 1. 2. 3. 4.\n1", kNciImport3D);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(+r[0].x, 1);
  EXPECT_TRUE(Shown("1: LeseFehler"));
}

TEST_F(NciTest, MissingSourceReadsNothing) {
  EXPECT_FALSE(ReadNciFile("none.NCI", "VekAR2.TMP", kNciImport3D));
}

}  // namespace
}  // namespace pelo
