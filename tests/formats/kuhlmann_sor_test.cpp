/*
 * Checks the SOR text produced for path records, first in memory and then through files. The first
 * tests compare complete programs for the 2D and 3D forms, where the third option marks a path
 * with depth and a factor of 0 still selects the 2D rules. The file tests need the settings image
 * and check how a path file is classed as flat or 3D. They end with a round trip in which written
 * text is imported again and compared record by record.
 */
#include "formats/kuhlmann_sor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "formats/sor_program.h"
#include "platform/general_options.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Fixes the third option to false, a flat path. The default factor 0 also suppresses tool changes,
// so tests of those pass a factor.
std::string Text2D(const std::vector<PathRecord>& records, bool option, std::int16_t factor = 0) {
  return KuhlmannSorText(records, KuhlmannSorOptions{option, factor, false});
}

// Values are rounded to three decimals and trailing zeros dropped, so 2.0006 gives 2.001 and
// 0.0004 a plain 0. The nine-digit value loses its fraction altogether.
TEST(KuhlmannSor, NumbersAreShortAndPlain) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{0, "0"},
               {10, "10"},
               {1.5, "1.5"},
               {-2.25, "-2.25"},
               {0.0004, "0"},
               {2.0006, "2.001"},
               {123456789.123, "123456789"},
               {-0.1234, "-0.123"}};
  for (const Case& c : cases) EXPECT_EQ(SorNumber(c.value), c.text) << c.value;
}

TEST(KuhlmannSor, TwoDForm) {
  const std::vector<PathRecord> square{
      {kPathMove, 0, 0, 0}, {kPathDraw, 10, 0, 0}, {kPathDraw, 10, 10, 0}};
  EXPECT_EQ(Text2D(square, false), "PR MAIN\r\nM 0 0\r\nD 10 0\r\nD 10 10\r\nEND\r\n");
  EXPECT_EQ(Text2D(square, true), "PR MAIN\r\nRE\r\nM 0 0\r\nD 10 0\r\nD 10 10\r\nRA\r\nEND\r\n");

  // A move followed by a draw to the same point becomes PIK, unless another draw follows; then the
  // point is just the start of the line. A move at the end with nothing drawn after it is left
  // out. Draws 0.001 and 0.0015 away from the written point 1 are dropped, while 1.003 is kept. An
  // arc of radius 5 over 0.0004 radians is about 0.002 long and vanishes together with its move.
  // Angles are written in degrees, with a full turn as 0.
  struct Case {
    std::vector<PathRecord> records;
    const char* body;
  } cases[] = {
      {{{kPathMove, 3, 4, 0}, {kPathDraw, 3, 4, 0}, {kPathMove, 9, 9, 0}}, "PIK 3 4\r\n"},
      {{{kPathMove, 3, 4, 0}, {kPathDraw, 3, 4, 0}}, "PIK 3 4\r\n"},
      {{{kPathMove, 5, 5, 0}, {kPathDraw, 5, 5, 0}, {kPathDraw, 8, 5, 0}}, "M 5 5\r\nD 8 5\r\n"},
      {{{kPathMove, 0, 0, 0},
        {kPathDraw, 1, 0, 0},
        {kPathDraw, 1.001f, 0, 0},
        {kPathDraw, 1.0015f, 0, 0},
        {kPathDraw, 1.003f, 0, 0}},
       "M 0 0\r\nD 1 0\r\nD 1.003 0\r\n"},
      {{{kPathMove, 0, 0, 0}, {kPathArc, 5, 0, 0.0004f}}, ""},
      {{{kPathMove, 1, 0, 0},
        {kPathArc, 1, static_cast<float>(2 * kPi), static_cast<float>(kPi)},
        {kPathDraw, 0, 5, 0}},
       "M 1 0\r\nOB 0 180 1\r\nD 0 5\r\n"},
      {{{kPathPen, 2, 0, 0}, {kPathDraw, 1, 1, 0}},
       "M 0 0\r\nD 1 1\r\n"},  // factor 0: no tool changes
  };
  for (const Case& c : cases)
    EXPECT_EQ(Text2D(c.records, false), std::string("PR MAIN\r\n") + c.body + "END\r\n");
  // With a factor set, the tool number is the pen plus one: pen 2 gives WZ 3 and pen 0 gives WZ 1.
  // The repeated pen adds no second line.
  EXPECT_EQ(Text2D({{kPathPen, 2, 0, 0}, {kPathPen, 2, 0, 0}, {kPathPen, 0, 0, 0}}, false, 1),
            "PR MAIN\r\nWZ 3\r\nWZ 1\r\nEND\r\n");
}

TEST(KuhlmannSor, ThreeDForm) {
  // A flat draw in the 3D form is wrapped: down to depth 3 at its start point, the plain D line,
  // then back to 0 at its end before the next move. The second record for station 3 writes no
  // further WZ.
  const std::vector<PathRecord> path{
      {kPathTool156, 0, 2, 1}, {kPathTool157, 0, 0, 3}, {kPathMove, 1, 1, 0},  {kPathDraw, 4, 1, 0},
      {kPathTool157, 0, 0, 3}, {kPathMove, 6, 6, 0},    {kPathDraw3D, 7, 6, 2}};
  EXPECT_EQ(KuhlmannSorText(path, KuhlmannSorOptions{false, 1, true}),
            "PR MAIN\r\nWZ 3\r\nM 1 1\r\nD3A 1 1 3\r\nD 4 1\r\nD3A 4 1 0\r\nM 6 6\r\n"
            "D3A 7 6 3\r\nD3A 7 6 0\r\nEND\r\n");
  // Factor 0 takes the 2D rules.
  EXPECT_EQ(KuhlmannSorText(path, KuhlmannSorOptions{false, 0, true}),
            "PR MAIN\r\nM 1 1\r\nD 4 1\r\nM 6 6\r\nD 7 6\r\nEND\r\n");
}

class KuhlmannSorFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ParImageAllocate();
    ParDefaults();
    auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
    general.ExportArcTolerance = 0;
    ParPutRecord(kParGeneralSection, general);
  }
  void TearDown() override { ParImageFree(); }
  test::TempProgramFolder folder;
};

TEST_F(KuhlmannSorFileTest, ContentKindAndRoundTrip) {
  // The two draws differ only in their last value: 1 still counts as flat, 2 as depth. A tool
  // record alone is enough for 3D, and a missing file counts as flat.
  test::WritePathRecords("flat.TMP", {{kPathMove, 0, 0, 0}, {kPathDraw, 1, 1, 1}});
  test::WritePathRecords("deep.TMP", {{kPathMove, 0, 0, 0}, {kPathDraw, 1, 1, 2}});
  test::WritePathRecords("tools.TMP", {{kPathTool150, 0, 0, 0}});
  EXPECT_FALSE(PathHas3DContent("flat.TMP"));
  EXPECT_TRUE(PathHas3DContent("deep.TMP"));
  EXPECT_TRUE(PathHas3DContent("tools.TMP"));
  EXPECT_FALSE(PathHas3DContent("missing.TMP"));

  const std::vector<PathRecord> path{{kPathMove, 0.1234f, -2.5f, 0},
                                     {kPathDraw, 10.0009f, 0, 0},
                                     {kPathDraw, 10, 10.5f, 0},
                                     {kPathMove, -3, 4, 0},
                                     {kPathDraw, 7.777f, 8.888f, 0}};
  test::WritePathRecords("path.TMP", path);
  bool stopped = false;
  // Written with the 2D option on, so the text contains RE and RA; the import must accept them
  // without adding records, or the sizes below would differ.
  WriteKuhlmannSor("path.TMP", "out.sor", true, 0, stopped);
  EXPECT_FALSE(stopped);
  std::string text;
  // Starts at -1 so that the import has to set the result itself.
  std::int16_t error = -1;
  ImportSorFile("out.sor", "back.TMP", text, error);
  EXPECT_EQ(error, kSorOk);
  const std::vector<PathRecord> back = test::ReadPathRecords("back.TMP");
  ASSERT_EQ(back.size(), path.size());
  for (std::size_t k = 0; k < path.size(); ++k) {
    EXPECT_EQ(back[k].type, path[k].type) << k;
    // The text keeps three decimals, so 0.1234 comes back as 0.123 and 10.0009 as 10.001; the
    // tolerance covers that rounding.
    EXPECT_NEAR(back[k].x, path[k].x, 0.002) << k;
    EXPECT_NEAR(back[k].y, path[k].y, 0.002) << k;
  }
}

}  // namespace
}  // namespace pelo
