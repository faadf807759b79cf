/*
 * Checks the text form of path records in both directions: WriteAsciiPathFile and
 * ExportAsciiPathToFile turn a record file into lines of a code and numbers, and ReadAsciiPathFile
 * turns such lines into a new record file. The file tests work in a temporary folder and compare
 * bytes or records. The reader skips lines with an unknown code, but a known code with bad numbers
 * makes it return false and keep the records before that line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <vector>

#include "formats/ascii_path.h"
#include "platform/path_record.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

class AsciiPathTest : public ::testing::Test {
 protected:
  test::TempProgramFolder folder;
};

// Values are rounded, not cut: 0.0016 becomes 0.002, and -0.0004 becomes 0 without its sign. Zeros
// before the point stay, as in -10000. With seven digits before the point only two decimals are
// left.
TEST(AsciiPathNumber, ThreeDecimalsTrimmed) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{12.5, "12.5"},
               {12, "12"},
               {-0.25, "-0.25"},
               {0, "0"},
               {0.0004, "0"},
               {-10000, "-10000"},
               {1234567.891, "1234567.89"},
               {-0.0004, "0"},
               {0.0016, "0.002"}};
  for (const Case& c : cases) EXPECT_EQ(AsciiPathNumber(c.value), c.text) << c.value;
}

TEST_F(AsciiPathTest, MoveAndDrawExportAsCodeLines) {
  test::WritePathRecords("VekAR1.TMP", {{kPathMove, 0, 0, 0}, {kPathDraw, 12.5f, -0.25f, 0}});
  ASSERT_TRUE(WriteAsciiPathFile("VekAR1.TMP", "out.txt"));
  EXPECT_EQ(test::readFileBytes("out.txt"), "PA 0 0 0\r\nPE 12.5 -0.25 0\r\n");
}

TEST_F(AsciiPathTest, ExportThenImportGivesTheSameRecords) {
  PathRecord colour{kPathTool151, 1.5f, 0, 0};
  colour.setZInt(0x0000FF);
  PathRecord name1{}, name2{};
  name1.type = kPathToolName1;
  name2.type = kPathToolName2;
  // The name "Fraeser 6mm" spans two records. Byte 1 of the first holds 11, the length of the
  // whole name, and ten characters start at byte 2; the eleventh, m, stands at byte 2 of the
  // second.
  auto* a = reinterpret_cast<std::uint8_t*>(&name1);
  a[1] = 11;
  std::memcpy(a + 2, "Fraeser 6m", 10);
  auto* b = reinterpret_cast<std::uint8_t*>(&name2);
  b[1] = 2;
  b[2] = 'm';
  std::vector<PathRecord> records = {{kPathBoundsMin, -1.25f, 2, 0},
                                     {kPathMove, 1.125f, 2.5f, 0},
                                     {kPathDraw, 3.333f, -4.75f, -1.5f},
                                     {kPathArc, 5, 0.785f, 1.571f},
                                     {kPathPen, 3, 0, 0},
                                     colour,
                                     name1,
                                     name2,
                                     {kPathTool157, 12000, 0, 4}};
  test::WritePathRecords("VekAR1.TMP", records);
  ASSERT_TRUE(WriteAsciiPathFile("VekAR1.TMP", "out.txt"));
  EXPECT_NE(test::readFileBytes("out.txt").find("W3 Fraeser 6mm\r\n"), std::string::npos);
  ASSERT_TRUE(ReadAsciiPathFile("out.txt", "VekAR2.TMP"));
  std::vector<PathRecord> back = test::ReadPathRecords("VekAR2.TMP");
  // The name comes back as its two records and a third of zeros.
  ASSERT_EQ(back.size(), records.size() + 1);
  // Only the six records before the name are compared this way. The text rounds to three decimals,
  // so a value may be off by half a thousandth.
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(back[i].type, records[i].type);
    EXPECT_NEAR(float(back[i].x), float(records[i].x), 0.0005);
    EXPECT_NEAR(float(back[i].y), float(records[i].y), 0.0005);
    // The colour's bits 0x0000FF read as a float are about 3.6e-43, so the tolerance of 0.0005
    // would pass nearly any colour. The zInt() check below compares it exactly.
    if (records[i].type != kPathTool151) {
      EXPECT_NEAR(float(back[i].z), float(records[i].z), 0.0005);
    }
  }
  EXPECT_EQ(back[5].zInt(), 0x0000FF);
  auto* n1 = reinterpret_cast<const std::uint8_t*>(&back[6]);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(n1 + 2), 10), "Fraeser 6m");
  EXPECT_EQ(n1[1], 11);
  auto* n2 = reinterpret_cast<const std::uint8_t*>(&back[7]);
  EXPECT_EQ(n2[1], 2);
  EXPECT_EQ(n2[2], 'm');
  EXPECT_EQ(back[8].type, kPathTool154);
  EXPECT_EQ(back[9].type, kPathTool157);
}

TEST_F(AsciiPathTest, ImportPassesOverTextBetweenNumbersAndSkipsUnknownLines) {
  // Only the first and the last line give records. Codes are case-sensitive, so pe is unknown. F0
  // with three numbers is accepted but yields no record, whereas F0 with two stops an import. The
  // last line counts although no line end follows it.
  test::writeFileBytes("in.txt",
                       "PE x=10, y=20; z=-1.5\r\npe 1 2 3\r\nXY 1 2 3\r\nP\r\n12345\r\n"
                       "F0 1 2 3\nPA 1 1 0");
  ASSERT_TRUE(ReadAsciiPathFile("in.txt", "VekAR2.TMP"));
  std::vector<PathRecord> back = test::ReadPathRecords("VekAR2.TMP");
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].type, kPathDraw);
  EXPECT_EQ(float(back[0].x), 10.0f);
  EXPECT_EQ(float(back[0].y), 20.0f);
  EXPECT_EQ(float(back[0].z), -1.5f);
  EXPECT_EQ(back[1].type, kPathMove);
}

TEST_F(AsciiPathTest, MalformedLineStopsTheImportAndKeepsWhatCameBefore) {
  // W2 needs a whole third number, so 1.5 fails, and a minus without digits is no number. The
  // cases share VekAR2.TMP, and their counts hold only because the reader starts that file anew
  // instead of appending.
  struct Case {
    std::string text;
    std::size_t kept;
  } cases[] = {{"PA 0 0 0\r\nPE 1 2\r\nPE 3 4 5\r\n", 1},
               {"PA 0 0 0\r\nF0 1 2\r\n", 1},
               {"W2 1 2 1.5\r\n", 0},
               {"PE 1 2 -\r\n", 0}};
  for (const Case& c : cases) {
    test::writeFileBytes("in.txt", c.text);
    EXPECT_FALSE(ReadAsciiPathFile("in.txt", "VekAR2.TMP")) << c.text;
    EXPECT_EQ(test::ReadPathRecords("VekAR2.TMP").size(), c.kept) << c.text;
  }
}

TEST_F(AsciiPathTest, ExportFitsArcsAtTheSettingsToleranceAndSkipsTinySources) {
  ParImageAllocate();
  ParDefaults();  // arc tolerance 0.01
  std::vector<PathRecord> quarter = {{kPathMove, 10, 0, 0}};
  // 39 chords of 180/78, about 2.3 degrees, lead from (10, 0) to (0, 10). A chord strays about
  // 0.002 from the circle of radius 10, well inside 0.01, so a KR line of radius 10 follows the
  // move.
  for (int k = 1; k < 40; ++k)
    quarter.push_back(PathRecord{kPathDraw,
                                 static_cast<float>(10 * std::cos(k * std::numbers::pi / 78)),
                                 static_cast<float>(10 * std::sin(k * std::numbers::pi / 78)), 0});
  test::WritePathRecords("VekAR1.TMP", quarter);
  ASSERT_TRUE(ExportAsciiPathToFile("VekAR1.TMP", "out.txt"));
  std::string text = test::readFileBytes("out.txt");
  EXPECT_EQ(text.rfind("PA 10 0 0\r\nKR 10 ", 0), 0u) << text;

  // A source of one record counts as success, yet no file is created.
  test::WritePathRecords("VekAR1.TMP", {{kPathMove, 1, 1, 0}});
  ASSERT_TRUE(ExportAsciiPathToFile("VekAR1.TMP", "none.txt"));
  EXPECT_FALSE(std::filesystem::exists("none.txt"));
  ParImageFree();
}

TEST_F(AsciiPathTest, CrOnlyLfOnlyAndCrLfFilesLoseNoLine) {
  for (const char* eol : {"\r", "\n", "\r\n"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(eol)));
    std::string text;
    for (int i = 0; i < 3000; ++i) text += "PE " + std::to_string(i) + " 1 2" + eol;
    test::writeFileBytes("in.txt", text);
    ASSERT_TRUE(ReadAsciiPathFile("in.txt", "VekAR2.TMP"));
    std::vector<PathRecord> back = test::ReadPathRecords("VekAR2.TMP");
    ASSERT_EQ(back.size(), 3000u);
    EXPECT_EQ(float(back[2999].x), 2999.0f);
  }
  // A CR LF split between two pieces of the read is one line end.
  std::string split = "PA 1 2 3" + std::string(2991, ' ') + "\r\nPE 4 5 6\r\n";
  // 8 characters and 2991 spaces put the CR at offset 2999 and the LF at 3000, so a read in pieces
  // of 3000 bytes ends between them.
  test::writeFileBytes("in.txt", split);
  ASSERT_TRUE(ReadAsciiPathFile("in.txt", "VekAR2.TMP"));
  EXPECT_EQ(test::ReadPathRecords("VekAR2.TMP").size(), 2u);
}

TEST_F(AsciiPathTest, LongLineIsReadWholeNeverSplitIntoTwoRecords) {
  // What stands behind the third number is passed over, however far out.
  std::string line = "PE 1 2 3" + std::string(284, ' ') + "PA 7 8 9\r\n";
  // The second code starts 292 characters into the line; a reader that cut the line before it
  // would return a third record.
  test::writeFileBytes("in.txt", "PA 0 0 0\r\n" + line);
  ASSERT_TRUE(ReadAsciiPathFile("in.txt", "VekAR2.TMP"));
  std::vector<PathRecord> back = test::ReadPathRecords("VekAR2.TMP");
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].type, kPathDraw);
  EXPECT_EQ(float(back[1].z), 3.0f);

  // A line beyond any real one is refused; the lines before it stay.
  test::writeFileBytes("in.txt", "PA 0 0 0\r\nPE 1 2 3" + std::string(5000, ' ') + "\r\nPE 4 5 6");
  EXPECT_FALSE(ReadAsciiPathFile("in.txt", "VekAR2.TMP"));
  EXPECT_EQ(test::ReadPathRecords("VekAR2.TMP").size(), 1u);
}

TEST_F(AsciiPathTest, NumberBeyondTheFloatRangeStopsTheImport) {
  // A float ends near 3.4e38, so 1e39 is too large, whether written with an exponent or as a 1
  // with 39 zeros. 1e400 exceeds even a double.
  const std::string huge = "1" + std::string(39, '0');
  for (const std::string& text : {std::string("PA 1e39 0 0"), "PA 0 0 " + huge,
                                  std::string("PE 1 -2E+40 0"), std::string("W2 1 2 1e400")}) {
    test::writeFileBytes("in.txt", "PA 5 5 0\r\n" + text + "\r\n");
    EXPECT_FALSE(ReadAsciiPathFile("in.txt", "VekAR2.TMP")) << text;
    EXPECT_EQ(test::ReadPathRecords("VekAR2.TMP").size(), 1u) << text;
  }
  // An exponent is part of its number, not a number of its own.
  test::writeFileBytes("in.txt", "PE 1e2 2.5E-1 -3e+0\r\n");
  ASSERT_TRUE(ReadAsciiPathFile("in.txt", "VekAR2.TMP"));
  std::vector<PathRecord> back = test::ReadPathRecords("VekAR2.TMP");
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(float(back[0].x), 100.0f);
  EXPECT_EQ(float(back[0].y), 0.25f);
  EXPECT_EQ(float(back[0].z), -3.0f);
}

TEST_F(AsciiPathTest, ColourIndexOutsideTheTableGivesWhite) {
  // The index is the third number. Twenty nines do not fit into 64 bits, yet this gives white and
  // the import goes on, unlike 1e400 above. 14 lies inside the table and gives its colour.
  test::writeFileBytes("in.txt", "W2 0 0 99999999999999999999\r\nW2 0 0 -7\r\nW2 0 0 14\r\n");
  ASSERT_TRUE(ReadAsciiPathFile("in.txt", "VekAR2.TMP"));
  std::vector<PathRecord> back = test::ReadPathRecords("VekAR2.TMP");
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].zInt(), 0xFFFFFF);
  EXPECT_EQ(back[1].zInt(), 0xFFFFFF);
  EXPECT_EQ(back[2].zInt(), 0x00FFFF);
}

}  // namespace
}  // namespace pelo
