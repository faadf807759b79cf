/*
 * Checks the tool changes of dialects whose sequences stray furthest from the usual retract, call,
 * spindle and approach: lathes, machines with positioning commands of their own, a robot, and
 * dialects that write nothing but the move. ChangeDue sets up a due change and Change returns just
 * the blocks written for it. The main table fixes blocks and resulting state for a first change;
 * the other tests vary one condition, such as the height before the retract, the tool number or a
 * wrapped axis, or make a second change on the same state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "nc/nc_tool_change.h"
#include "tests/nc/nc_test_support.h"

namespace pelo {
namespace {

using test::BufferedBlocks;
using test::ClearBuffer;
using test::PrepareState;

using Blocks = std::vector<std::string>;

const char* const kTarget = " X10 Y20";

// Tool 1 in the spindle, tool 2 at 12000 1/min announced, the safety height
// 10, a feed in effect; the tool stands at the retract height 2 over the
// piece start (10, 20), which lies 1.5 below the surface.
void ChangeDue(NcWriterState& st, int dialect) {
  PrepareState(st, dialect);
  st.ToolInEffect = 1;
  st.AnnouncedTool = 2;
  st.SpindleInEffect = 8000;
  st.AnnouncedSpindle = 12000;
  st.Settings.SafeZ = 10;
  // The positions and the diameter are all different numbers, so a block shows which setting it
  // used: X5 Y6 is the change position, X300 Y400 the park position, TRACYL(50) the wrap diameter
  // and TRANS X25 half of it.
  st.Settings.ToolChangeX = 5;
  st.Settings.ToolChangeY = 6;
  st.Settings.ParkX = 300;
  st.Settings.ParkY = 400;
  st.Settings.WrapDiameter = 50;
  st.CoolantDue = false;
  st.FeedInEffect = 0.5f;
  st.LastPosition = PathRecord{0, 0, 0, -2};
  // This start lies in the material, unlike the last position above it; dialect 9 writes it as
  // Z-1500, from 1.5 * 1000 with the sign turned.
  st.PieceStart = PathRecord{kPathMove, 10, 20, 1.5f};
}

Blocks Change(NcWriterState& st, std::string_view target = kTarget) {
  ClearBuffer(st);
  NcWriteToolChange(st, target);
  return BufferedBlocks(st);
}

TEST(NcToolChangeSpecial, ChangeFromToolOneToTwo) {
  struct Case {
    int dialect;
    Blocks blocks;
  };
  // This sequence ends with a feed move at a fixed feed, 0.85 * 1000 = 850, and 0.85 is also what
  // stays behind as the feed in effect.
  const Blocks halvek = {"G0 Z10", "T2", "S12000", "G0 X10 Y20", "G1 X10 Y20 F850"};
  const Blocks multicam = {"G00 Z-10.", "G00 T2", "G97 S12000", "G0 X10 Y20"};
  const Blocks paso = {"G0 Z10",   "M05",       "M09",        "T2 M6", "E12000 M3",
                       "G0 X5 Y6", "G0 Z10 B0", "G0 X10 Y20", "M8"};
  // The G4 X2 after the spindle start is the dwell for a speed of 12000. Dialects 29, 30, 31 and
  // 101 write only the approach, but still record tool 2 as being in effect.
  const std::vector<Case> cases = {
      {2, halvek},
      {78, halvek},
      {4, {"R Z10.", "M05", "G49 R", "T2 M06", "G48 R", "M03 S22 R X10 Y20"}},
      {9,
       {"FASTABS Z10000", "GETTOOL 2", "SPINDLE CW RPM12000 TIME2000", "FASTABS X10000 Y20000",
        "FASTABS Z-1500"}},
      {106,
       {"COOLANT OFF", "FASTABS Z10000", "GETTOOL 2", "SPINDLE CW RPM12000 TIME2000",
        "FASTABS X10000 Y20000", "FASTABS Z-1500", "COOLANT ON"}},
      {20,
       {"G0 Z10", "M05", "M09", "N2 T2 M6", "P2000=12000 M03", "G4 X2", "G0 X10 Y20", "G0 X10 Y20",
        "M8"}},
      {25, multicam},
      {81, multicam},
      {29, {"G00 X10 Y20"}},
      {30, {"G00 X10 Y20"}},
      {31, {"MOV X10 Y20"}},
      // The lathe ends at its change position; the frame's approach follows.
      {32,
       {"G0 Z10.", "M212", "G13.1", "G28 U0.", "G28 W0.", "T0200 S12000 M203", "G0 Z10.", "G50 H0.",
        "G0 C0.", "G12.1", "M211", "G0 X10 Y20"}},
      {39,
       {"G0 Z10", "M05", "M09", "N2 T2 M6", "M114", "P2000=12000 M03", "G4 X2", "G0 X5 Y6 C0",
        "G0 Z10 B0", "G0 X10 Y20", "M8"}},
      {44, {"PTP { X10 Y20}"}},
      {45, {"G00 Z-10.", "G00 T2", "S12000", "G00 X10 Y20"}},
      {55, {"G0 Z10", "M05", "M09", "T2 M6", "P2000=12000 M03", "G0 X10 Y20", "G0 X10 Y20", "M8"}},
      {59,
       {"G0 Z10", "G115", "M05", "M09", "M11", "T2 M6", "G0 E12000 M3", "G4 X2", "G0 X10 Y20",
        "G0 X10 Y20", "M8", "M10"}},
      {66, {"G0 Z10", "T2 M6", "G0 E12000 M3", "G4 X2", "G0 X10 Y20", "G0 X10 Y20", "M8"}},
      {74,
       {"G0 X10", "DIAMON", "TRANS", "TRAFOOF", "SETMS()", "G54", "G0 G95 X300 D0", "G0 Z150 D0",
        "G19 T02 D1 M7", "SPOS[1]=0", "TRACYL(50)", "G54", "TRANS X25", "DIAMOF",
        "G0 G40 G90 G94 Z0 Y0 S2=12000 M2=3", "M7", "G0 X10 Y20"}},
      {75,
       {"G0 Z10", "TRAFOOF", "TRANS", "DIAMON", "SETMS()", "G54", "G0 G95 X300 D0", "G0 Z150 D0",
        "G17 T02 D1 M7", "SPOS[1]=0", "DIAMOF", "TRANSMIT", "G54",
        "G0 G40 G90 G94 Z5 S2=12000 M2=3", "M7", "G0 X10 Y20"}},
      {88, {"G0 Z10", "M9", "T2 M6", "P2000=12000 M3", "M13", "G0 X10 Y20", "G0 X10 Y20", "M8"}},
      {91,
       {"G0 Z10", "G0 X300 Y400", "G115", "M05", "M09", "M11", "T2 M6", "G17", "G60 X0", "G40",
        "G90", "G0 E12000 M3", "M8", "G4 X2", "G0 X5 Y6", "M10", "G0 Z10", "G0 X10 Y20"}},
      {101, {"G0 X10 Y20"}},
      // The first change of a program has nothing to unload.
      {102, {"T0202", "G98", "S12000 M23 M7", "M60", "G107 C25", "G01 X10 Y20 F12000"}},
      {103, {"T0202", "G98", "S12000 M23 M7", "M60", "G112", "G01 X10 Y20 F12000"}},
      {108, paso},
      {109, paso},
  };
  // These dialects leave the coolant flag as ChangeDue set it. The list is wider than the one for
  // the speed below: 45, 101, 102 and 103 do take over the new speed.
  const std::vector<int> noDue = {29, 30, 31, 44, 45, 101, 102, 103};
  const std::vector<int> feedCleared = {9, 106, 20, 39, 55, 59, 66, 88, 91, 108, 109};
  const auto in = [](const std::vector<int>& list, int d) {
    return std::find(list.begin(), list.end(), d) != list.end();
  };
  for (const Case& c : cases) {
    test::NcTestEnvironment env;
    NcWriterState st;
    ChangeDue(st, c.dialect);
    EXPECT_EQ(Change(st), c.blocks) << "dialect " << c.dialect;
    // Only the robot keeps the old tool, so its change stays due after the call.
    EXPECT_EQ(st.ToolInEffect, c.dialect == 44 ? 1 : 2) << c.dialect;
    const bool keepsSpeed = in({29, 30, 31, 44}, c.dialect);
    EXPECT_EQ(st.SpindleInEffect, keepsSpeed ? 8000 : 12000) << c.dialect;
    EXPECT_EQ(st.CoolantDue, !in(noDue, c.dialect)) << c.dialect;
    EXPECT_EQ(st.FeedInEffect, in(feedCleared, c.dialect)          ? 0.0f
                               : c.dialect <= 2 || c.dialect == 78 ? 0.85f
                                                                   : 0.5f)
        << c.dialect;
  }
}

TEST(NcToolChangeSpecial, RetractOnlyAwayFromTheSafeHeight) {
  struct Case {
    int dialect;
    float z;  // LastPosition z
    bool retract;
  };
  // The rows bracket the tolerance from both sides. Dialect 9 accepts a difference of 0.005 and
  // retracts at 0.02, while 39 accepts 0.0005 and retracts at 0.005. The tool stands above the
  // safe height in each row, so the retract can also be a move down.
  const std::vector<Case> cases = {
      {9, -10.005f, false}, {9, -10.02f, true},      {39, -10.0005f, false},
      {39, -10.005f, true}, {108, -10.0005f, false}, {109, -10.005f, true},
  };
  for (const Case& c : cases) {
    test::NcTestEnvironment env;
    NcWriterState st;
    ChangeDue(st, c.dialect);
    st.LastPosition.z = c.z;
    // The empty target shows which blocks come from the caller's words and which the sequence
    // writes by itself.
    const Blocks blocks = Change(st, "");
    ASSERT_FALSE(blocks.empty());
    const bool retracted = blocks.front() == "G0 Z10" || blocks.front() == "FASTABS Z10000";
    EXPECT_EQ(retracted, c.retract) << c.dialect << " at " << c.z;
    if (c.dialect == 9) {
      // The positioning over the piece start follows either way.
      EXPECT_EQ(blocks.back(), "FASTABS Z-1500");
      EXPECT_FLOAT_EQ(+st.LastPosition.x, 10);
      EXPECT_FLOAT_EQ(+st.LastPosition.z, 1.5f);
    } else {
      // An empty target leaves the approach out: coolant closes the change.
      EXPECT_EQ(blocks.back(), "M8") << c.dialect;
      EXPECT_EQ(std::count(blocks.begin(), blocks.end(), "G0 X10 Y20"), 0) << c.dialect;
    }
  }
}

TEST(NcToolChangeSpecial, MultiCamOffsetToolsAndNamedCalls) {
  {
    // An offset station is only positioned to, at every positioning.
    test::NcTestEnvironment env;
    NcWriterState st;
    ChangeDue(st, 25);
    st.AnnouncedTool = 1500;
    // ToolInEffect stays 1, so the second pass again finds a change due and must give the same
    // single block. The speed is taken over without an S block.
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(Change(st), (Blocks{"G0 X10 Y20"})) << i;
      EXPECT_EQ(st.ToolInEffect, 1);
      EXPECT_EQ(st.SpindleInEffect, 12000);
      EXPECT_FALSE(st.CoolantDue);
    }
  }
  struct Case {
    std::string name;
    std::string call;
  };
  for (const Case& c : std::vector<Case>{{"Kugel 3mm   ", "G00 CKugel 3mm"}, {"", "G00 C"}}) {
    test::NcTestEnvironment env;
    NcWriterState st;
    ChangeDue(st, 81);
    // With code 2 the tool is called by name after a C, where the main table has G00 T2.
    st.Settings.DialectSettings[81].ToolChangeCode = 2;
    st.RadiusCompOn = true;
    st.ToolName = c.name;
    const Blocks blocks = Change(st);
    EXPECT_EQ(blocks, (Blocks{"G40", "G00 Z-10.", c.call, "G97 S12000", "G0 X10 Y20"}));
    // The blanks at the end of the name are cut in the state as well as in the block. Leaving out
    // the first five characters, "G00 C", gives the name as it was written.
    EXPECT_EQ(st.ToolName, c.call.substr(5));
    EXPECT_FALSE(st.RadiusCompOn);
  }
}

TEST(NcToolChangeSpecial, SpinnerFanucUnloadsFromTheSecondChange) {
  for (int d : {102, 103}) {
    test::NcTestEnvironment env;
    NcWriterState st;
    ChangeDue(st, d);
    // The first change writes six blocks and clears the flag. The second puts seven unload blocks
    // in front of the same six, hence 13, and the new tool call is at index 7.
    EXPECT_EQ(Change(st).size(), 6u) << d;
    EXPECT_FALSE(st.FirstToolChangeFlag);
    st.AnnouncedTool = 3;
    const Blocks blocks = Change(st);
    // Each unload first ends the mode its own dialect switched on with the last tool: G107 C0
    // answers G107 C25, and G113 answers G112.
    const Blocks unload = d == 102 ? Blocks{"G01 X60 F12000",      "M61",      "M9", "G107 C0",
                                            "G01 X250 T00 F12000", "G01 Z150", "M25"}
                                   : Blocks{"G01 Z10 F12000",      "G113",     "M61", "M9",
                                            "G01 X250 T00 F12000", "G01 Z150", "M25"};
    ASSERT_EQ(blocks.size(), 13u) << d;
    EXPECT_EQ(Blocks(blocks.begin(), blocks.begin() + 7), unload) << d;
    EXPECT_EQ(blocks[7], "T0303") << d;
    EXPECT_EQ(st.ToolInEffect, 3);
  }
}

TEST(NcToolChangeSpecial, WithoutAChangeTheApproachAlone) {
  // The robot takes no tool: its block is the same whether a change is due.
  test::NcTestEnvironment env;
  NcWriterState st;
  ChangeDue(st, 44);
  EXPECT_EQ(Change(st), (Blocks{"PTP { X10 Y20}"}));
  // The first call left tool 1 in effect, so this assignment is what ends the due change.
  st.AnnouncedTool = st.ToolInEffect;
  EXPECT_EQ(Change(st), (Blocks{"PTP { X10 Y20}"}));
}

TEST(NcToolChangeSpecial, HalvekWrappedApproach) {
  test::NcTestEnvironment env;
  NcWriterState st;
  ChangeDue(st, 2);
  st.RotaryWrapOn = true;
  const Blocks blocks = Change(st);
  ASSERT_GE(blocks.size(), 5u);
  // With the wrap on, the rapid move takes Y from the change position, 6, in place of the 20 in
  // the target. The feed move that closes the change then goes to the full target, and its Y
  // becomes the last position.
  EXPECT_EQ(blocks[3], "G0 X10 Y6");
  EXPECT_EQ(blocks.back(), "G1 X10 Y20 F850");
  EXPECT_FLOAT_EQ(+st.LastPosition.y, 20);
}

}  // namespace
}  // namespace pelo
