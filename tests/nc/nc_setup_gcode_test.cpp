/*
 * Checks the set-up blocks of the G-code dialects by running WriteNcSetupBlock on a prepared state
 * and reading back the buffered blocks. The table test compares only the beginning of each
 * program, while later tests look at single blocks or at the state left in the fixture. Changes
 * for a case are passed to Setup as a function, which runs between the defaults and the deriving
 * of the last position. Two loops over the whole dialect list check rules that hold for each row:
 * no unset coordinate is written, and the common end is reached.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "nc/nc_setup_block.h"
#include "tests/nc/nc_test_support.h"

namespace pelo {
namespace {

using Blocks = std::vector<std::string>;

// The G-code dialects whose set-up rows are built.
const std::vector<int> kGcodeDialects = {
    0,  3,  4,  6,  7,  8,  10, 11, 12, 13, 14, 15, 16,  17,  18,  19,  21, 23,
    24, 25, 26, 27, 28, 29, 30, 33, 37, 38, 40, 41, 42,  43,  45,  46,  48, 49,
    81, 89, 50, 52, 53, 56, 57, 58, 60, 61, 62, 63, 65,  67,  76,  77,  79, 80,
    82, 84, 85, 86, 87, 90, 92, 94, 95, 96, 97, 98, 100, 104, 107, 110, 111};

// One writer state serves all calls of a test and is not rebuilt here. A field that neither
// PrepareState nor Prepare sets keeps its value from the call before, so a change touching such a
// field needs a reset in Prepare.
class NcSetupGcode : public ::testing::Test {
 protected:
  // The state of a run of fixture A after its comment block: default
  // settings (safe height 10, start position 0, 0), tool 1 at 18000/min, the
  // first move at (10, 20).
  void Prepare(int dialect) {
    test::PrepareState(st, dialect);
    test::ClearBuffer(st);
    st.FirstToolStation = 1;
    st.FirstToolSpindle = 18000;
    st.FirstMove = PathRecord{kPathMove, 10, 20, 0};
    st.ToolInEffect = 0;
    // Differs from the 18000 of the first tool, so a row that leaves the spindle alone can be told
    // from one that sets it. The feed of 1.5 below does the same for rows that clear it to 0.
    st.SpindleInEffect = 1000;
    st.CoolantDue = false;
    st.FeedInEffect = 1.5f;
    st.Settings.SafeZ = 10;
  }
  Blocks Setup(int dialect, const std::function<void()>& change = {}) {
    Prepare(dialect);
    if (change) change();
    // Derived after the change, so that an unset start position shows up here as -9999 too.
    st.LastPosition =
        PathRecord{0, st.Settings.ToolChangeX, st.Settings.ToolChangeY, -st.Settings.SafeZ};
    WriteNcSetupBlock(st);
    return test::BufferedBlocks(st);
  }
  // To be called from within a change: Prepare brings the default settings back, so a call made
  // before Setup would have no effect.
  void Unset() {
    st.Settings.ToolChangeX = -9999;
    st.Settings.ToolChangeY = -9999;
  }

  test::NcTestEnvironment env;
  NcWriterState st;
};

TEST_F(NcSetupGcode, RowsOfFixtureA) {
  struct Case {
    int dialect;
    Blocks want;
  };
  const std::vector<Case> cases = {
      {0, {"G90 G40 G17", "T1", "S18000 M3", "G0 X0 Y0", "G0 Z10"}},
      {3, {"%", "T1 S18000", "G0 X0 Y0", "G0 Z10"}},
      {8, {"%1", "G0 G90 X0 Y0 Z10", "G0 Z10"}},
      {10, {"%1", "G0 G90 X0 Y0 Z10", "G0 Z10"}},
      {4, {"G90", "R X0. Y0.", "R Z10.", "M05", "G49 R", "T1 M06", "G48 R", "M03 S33 R Z10."}},
      {12,
       {"G0", "(UOT,1,X0,Y0,Z-240)", "G17", "M05 S0", "G79 Z0", "T1 M6", "h1", "M3 S18000", "M36",
        "G0 G90"}},
      {48, {"G74", "M06 T1", "M25 U7.5", "M10 O6.1", "M10 O2.1", "G0 X0 Y0", "G0 Z10"}},
      {58, {"%12345*%", "G64 G17 G90 ", "T1 M6", "S18000 M3", "M8", "G0 X0 Y0"}},
      {107, {"%12345*%", "G64 G17 G90 ", "T1 M6", "S0 M3", "M8", "G0 X0 Y0"}},
      {52, {"O1", "G00 Z10", "G00 X0 Y0", "T1", "S18000 M3", "M8"}},
      {62, {"G90", "G94", "G17", "G0 G53 Z0", "G0 X0 Y0", "M5", "T1", "M6", "S18000 M3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialect);
    const Blocks got = Setup(c.dialect);
    // Only as many blocks are compared as the case lists; what a row writes after them is not
    // checked. The smaller of the two sizes keeps the range inside a result that is too short,
    // which then fails as unequal.
    EXPECT_EQ(
        std::vector<std::string>(got.begin(), got.begin() + std::min(got.size(), c.want.size())),
        c.want)
        << ::testing::PrintToString(got);
  }
  // Dialect 58 keeps the trailing blank of its modal line.
  Setup(58);
  // Searched in the raw text together with the line end, which proves that the blank is the last
  // character of the block.
  EXPECT_NE(test::Buffered(st).find("G64 G17 G90 \r\n"), std::string::npos);
}

TEST_F(NcSetupGcode, ToolAndFeedLeftByTheRows) {
  Setup(3);
  EXPECT_EQ(st.ToolInEffect, 1);
  EXPECT_FLOAT_EQ(st.FeedInEffect, 0);
  // These two rows write neither a tool call nor a spindle speed, so both values stay as Prepare
  // set them.
  for (int d : {8, 10}) {
    Setup(d);
    EXPECT_EQ(st.ToolInEffect, 0) << d;
    EXPECT_FLOAT_EQ(st.SpindleInEffect, 1000) << d;
  }
  Setup(84, [&] { st.CoolantDue = false; });
  EXPECT_FALSE(st.CoolantDue);
  EXPECT_EQ(st.ToolInEffect, 1);
  // Without start codes their block is dropped altogether, not written empty, and the tool call
  // moves to the front.
  Setup(0, [&] { st.Settings.DinIsoStartCodes.clear(); });
  EXPECT_EQ(test::BufferedBlocks(st).front(), "T1");
}

TEST_F(NcSetupGcode, ToolNumbersAndBlanks) {
  // The H number is padded to two digits: 5 becomes H05, 12 stays H12.
  for (int tool : {5, 12}) {
    const Blocks got = Setup(42, [&] { st.FirstToolStation = static_cast<std::int16_t>(tool); });
    const std::string want = tool == 5 ? "G43 H05 Z10.0" : "G43 H12 Z10.0";
    EXPECT_NE(std::find(got.begin(), got.end(), want), got.end()) << ::testing::PrintToString(got);
  }
  const Blocks roeders = Setup(40);
  EXPECT_NE(std::find(roeders.begin(), roeders.end(), " Xcall $laenge"), roeders.end())
      << ::testing::PrintToString(roeders);
}

TEST_F(NcSetupGcode, MultiCamRowsByTheirToolLimit) {
  // With station 1001, dialect 25 leaves out tool and spindle, and its tool in effect stays 0.
  // Dialect 81 begins with the same four blocks but goes on to call the tool.
  const auto tool1001 = [&] { st.FirstToolStation = 1001; };
  const Blocks multicam = Setup(25, tool1001);
  EXPECT_EQ(multicam, (Blocks{"G17", "G90", "G75", "G0 X0. Y0."}));
  EXPECT_EQ(st.ToolInEffect, 0);
  EXPECT_EQ(st.AnnouncedTool, 0);
  const Blocks twin = Setup(81, tool1001);
  EXPECT_EQ(twin, (Blocks{"G17", "G90", "G75", "G0 X0. Y0.", "G00 T1001", "G97 S18000"}));
  EXPECT_EQ(st.ToolInEffect, 1001);
}

TEST_F(NcSetupGcode, StartMovesWithoutAStartPosition) {
  Setup(11, [&] { Unset(); });
  const Blocks lathe = test::BufferedBlocks(st);
  // The first move (10, 20) becomes X-10 and Z20; the last position keeps 10 without the sign.
  EXPECT_EQ(lathe.back(), "G0 X-10 Z20");
  EXPECT_FLOAT_EQ(+st.LastPosition.x, 10);
  EXPECT_FLOAT_EQ(+st.LastPosition.y, 20);

  EXPECT_EQ(Setup(52, [&] { Unset(); })[2], "G0 X10 Y20");
  // Only X comes from the first move here; Y is 0 and not 20.
  EXPECT_EQ(Setup(100, [&] { Unset(); }).back(), "G0 X10 Y0");
  // Dialect 50 goes to the first move only when the start position is set.
  EXPECT_EQ(Setup(50).back(), "G0 X10 Y20");
  EXPECT_EQ(Setup(50, [&] { Unset(); }).back(), "S18000 M3");
  // No start move was written, so the last position is still the unset one that Setup put in.
  EXPECT_FLOAT_EQ(+st.LastPosition.x, -9999);
  // Dialect 62 always stands at 0, 0.
  Setup(62, [&] { Unset(); });
  EXPECT_FLOAT_EQ(+st.LastPosition.x, 0);
  EXPECT_FLOAT_EQ(+st.LastPosition.y, 0);

  // No row writes a start position that is not set.
  for (int d : kGcodeDialects) {
    SCOPED_TRACE(d);
    Setup(d, [&] { Unset(); });
    EXPECT_EQ(test::Buffered(st).find("-9999"), std::string::npos) << test::Buffered(st);
  }
  // The G92 of the wire machine declares the first move as where it stands.
  EXPECT_EQ(Setup(38, [&] { Unset(); })[1], "G92 X10. Y20.");
}

TEST_F(NcSetupGcode, MeasuringLinesOfDialect77) {
  // The head chooses the first line, G383 for 1 and G188 for 2, and head 3 writes none of the
  // three. The offset chooses the last: 1 gives G59 P3, 3 gives G54 P1, and 0 or 2 give G59 P3
  // behind a semicolon.
  struct Case {
    int head, offset;
    Blocks lines;  // between the tool call and the spindle
  };
  const std::vector<Case> cases = {
      {3, 1, {}},
      {1, 1, {"G383", "G79", "G59 P3"}},
      {2, 3, {"G188", "G79", "G54 P1"}},
      {1, 0, {"G383", "G79", ";G59 P3"}},
      {2, 2, {"G188", "G79", ";G59 P3"}},
  };
  for (const Case& c : cases) {
    // Head and offset as one number, so 23 in a failure message is head 2 with offset 3.
    SCOPED_TRACE(c.head * 10 + c.offset);
    const Blocks got = Setup(77, [&] {
      st.Settings.Km2060Head = static_cast<std::int16_t>(c.head);
      st.Settings.Km2060Offset = static_cast<std::uint8_t>(c.offset);
    });
    const auto call = std::find_if(got.begin(), got.end(),
                                   [](const std::string& b) { return b.starts_with("T1"); });
    // Must stop the test here, since call + 1 below would step past the end.
    ASSERT_NE(call, got.end()) << ::testing::PrintToString(got);
    // The search starts at the tool call, so an earlier block beginning with S cannot be taken for
    // the spindle.
    const auto spindle =
        std::find_if(call, got.end(), [](const std::string& b) { return b.starts_with("S"); });
    EXPECT_EQ(Blocks(call + 1, spindle), c.lines) << ::testing::PrintToString(got);
  }
}

TEST_F(NcSetupGcode, EveryRowEndsWithTheCommonEnd) {
  for (int d : kGcodeDialects) {
    SCOPED_TRACE(d);
    // Both fields start with values the common end has to overwrite. Rows such as 8 and 10 call no
    // tool, so the expected number is the tool in effect and not simply 1.
    Setup(d, [&] {
      st.AnnouncedTool = 77;
      st.FlyHeight = 0;
    });
    EXPECT_EQ(st.AnnouncedTool, st.ToolInEffect);
    EXPECT_FLOAT_EQ(st.FlyHeight, 10);
  }
}

}  // namespace
}  // namespace pelo
