/*
 * Runs WriteNcSetupBlock for a group of dialects and compares the blocks it leaves in the buffer,
 * word for word and in order, with fixed lists. Each test goes through Setup, which builds a fresh
 * run state, lets the test change it, derives the last position from the settings and then writes
 * the block. The state stays in the fixture afterwards, so a test can also check what the set-up
 * left behind: tool in effect, last position, wrapping and coolant flags. The later tests vary one
 * condition at a time, such as wrapping, an unset start position or rotary records, against the
 * plain run of the first table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "nc/nc_setup_block.h"
#include "tests/nc/nc_test_support.h"

namespace pelo {
namespace {

using Blocks = std::vector<std::string>;

// The rows checked for the common end: the dialects of the table in RowsOfFixtureA together with
// 102 and 103, whose fixed lines are compared there separately. A dialect added to that table
// belongs here too, or its common end goes unchecked.
const std::vector<int> kDialects = {20, 39, 55, 59, 66, 88, 91, 101, 108, 109, 32,
                                    34, 35, 36, 51, 64, 72, 74, 75,  83,  102, 103};

class NcSetupFamilies : public ::testing::Test {
 protected:
  // The state of a run of fixture A after its comment block, fresh for
  // every call: default settings (safe height 10, start position 0, 0),
  // tool 1 at 18000/min, the first move at (10, 20), a wrap diameter of 50.
  void Prepare(int dialect) {
    // The whole state is rebuilt, since tests switch on flags such as RotaryWrapOn,
    // RotaryRecordsPresent or the lathe's WrapX that the lines below do not reset. Without this,
    // one call's change would leak into the next. It has to come before PrepareState, whose work
    // it would wipe out.
    st = NcWriterState{};
    test::PrepareState(st, dialect);
    // Emptied here so that the blocks returned by Setup are those of the set-up alone.
    test::ClearBuffer(st);
    st.FirstToolStation = 1;
    st.FirstToolSpindle = 18000;
    st.FirstMove = PathRecord{kPathMove, 10, 20, 0};
    // Six different numbers, so that a swapped bound shows in the parameters of 55 (P2091 to
    // P2096) and the G98 line of 34. The last value there is 5.5, to be read against the
    // FirstFlyHeight of 5 and not the upper Z bound of 0.
    st.FileBoundsMin = PathRecord{0, 1, 2, -3};
    st.FileBoundsMax = PathRecord{0, 40, 50, 0};
    st.FirstFlyHeight = 5;
    st.ToolInEffect = 0;
    st.SpindleInEffect = 1000;
    st.CoolantDue = false;
    st.Settings.SafeZ = 10;
    // Half of it, 25, is what the rows write as a radius (:P2011=25, G115 X0 A25, TRANS X25),
    // while TRACYL(50) takes the diameter itself.
    st.Settings.WrapDiameter = 50;
  }
  // The change runs after the defaults, so it can override them, and before the last position is
  // derived, so a changed ToolChangeX or SafeZ reaches that as well. An empty function is skipped.
  // The blocks are returned, and st keeps the state after the set-up until the next call.
  Blocks Setup(int dialect, const std::function<void()>& change = {}) {
    Prepare(dialect);
    if (change) change();
    st.LastPosition =
        PathRecord{0, st.Settings.ToolChangeX, st.Settings.ToolChangeY, -st.Settings.SafeZ};
    WriteNcSetupBlock(st);
    return test::BufferedBlocks(st);
  }

  test::NcTestEnvironment env;
  NcWriterState st;
};

TEST_F(NcSetupFamilies, RowsOfFixtureA) {
  struct Case {
    int dialect;
    Blocks want;
  };
  const std::vector<Case> cases = {
      {20,
       {":P2011=0", "N1 T1 M6", "G17", "G60 X0", "G40", "G90", "P2000=18000 M03", "G4 X3",
        "G0 X0 Y0", "G0 Z10", "M8"}},
      {39,
       {":P2011=0", "N1 T1 M6", "G17", "G60 X0", "G40", "G90", "P2000=18000 M03", "G4 X3",
        "G0 X0 Y0 C0", "G0 Z10 B0", "M8", "M114"}},
      {55,
       {":P2011=0", "P2091=1", "P2092=40", "P2093=2", "P2094=50", "P2095=-3", "P2096=5.5", "T1 M6",
        "G17", "G60 X0", "G40", "G90", "P2000=18000 M03", "G0 X0 Y0", "G0 Z10", "M8"}},
      {59,
       {":P2011=0", "T1 M6", "G17", "G60 X0", "G40", "G90", "G0 E18000 M3", "G4 X3", "G0 X0 Y0",
        "G0 Z10", "M8", "M10"}},
      {66, {"G17", "G90", "T1 M6", "E18000 M3", "G4 X3", "G0 X0 Y0", "G0 Z10", "M8"}},
      {88,
       {"G90", "G40", "G17", "G60 X0", "T1 M6", "P2000=18000 M3", "M13", "G0 X0 Y0", "G0 Z10",
        "M8"}},
      {91,
       {":P2011=0", "T1 M6", "G17", "G60 X0", "G40", "G90", "G0 E18000 M3", "M8", "G4 X3",
        "G0 X0 Y0", "M10", "G0 Z10"}},
      {101,
       {"G17", "G90", "M160", "G0 Z0", "S2T0", "G0 X0 Y-1", "G22 L9055", "S0T0",
        "(HIER NULLPUNKTE EINGEBEN)", "G0 X0 Y0", "G193 X0 Y0 S1", "S1T1", "G1 F=P711 E=P713",
        "M70", "M15"}},
      {108,
       {"G150 Y8999 E63 Z1", "T1 M6", "G17", "G40", "E18000 M03", "G60 X0 K1 E6", "G0 X0 Y0",
        "G0 Z10", "M8"}},
      {109,
       {"G150 Y8999 E63 Z1", "T1 M6", "G17", "G40", "E18000 M03", "G60 X0 K1 E6", "G0 X0 Y0",
        "G0 Z10", "M8"}},
      {32,
       {"G40 G80 G90 G97 G98", "G28 U0 W0", "M201", "T0100", "S18000 M203", "G50 H0.", "G0 C0.",
        "G12.1", "G0 Z10.", "G0 X0. Y0.", "M211"}},
      {34,
       {"G98 X1 Y2 Z-3 I40 J50 K5.5", "T1 M6", "S18000 M3", "G00 Z10",
        "G00 G40 G80 G90 G54 X0 Y0 M10"}},
      {35, {"M6"}},
      {36, {"L_KOPF", "G00 Z10", "G54", "G00 G40 G90 X0 Y0", "T=\"Werkzeug1\" M6", "S18000 M3"}},
      {51, {"G55 G00 Z10", "G00 X0 Y0", "T=\"Werkzeug1\"", "S18000 M3"}},
      {64, {"TRANS Z0", "T1 D1", "L06", "S18000 M3", "G0 X10 Y20"}},
      {72, {"T1", "M6", "S18000 M3", "G54", "TRANS Z1000", "G00 Z10", "M8", "G00 G40 G90 X0 Y0"}},
      {74,
       {"G0 X300 D0", "G0 Z150 D0", "G19 T01 D1 M7", "SPOS[1]=0", "TRACYL(50)", "G54", "TRANS X25",
        "DIAMOF", "G0 G40 G90 G94 Z0 Y0 S2=18000 M2=3", "M7", "G0 Z0 Y0"}},
      {75,
       {"G0 X300 D0", "G0 Z150 D0", "G17 T01 D1 M7", "SPOS[1]=0", "DIAMOF", "TRANSMIT", "G54",
        "G0 G40 G90 G94 Z5 S2=18000 M2=3", "M7", "G0 X0 Y0"}},
      {83,
       {"Z_HOCH", "G501", "G90 G40 G17", "HSCCFG(1,0.030,3,0.30)", "FFWON", "SOFT", "T1", "M6",
        "D1", "M13 M46 M21", "M3 S18000", "G0 Z10", "G0 X0 Y0", "M8"}},
  };
  // The full lists are compared, so an extra block at the end fails as surely as a missing one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialect);
    EXPECT_EQ(Setup(c.dialect), c.want);
  }
  // The Spinner Fanuc rows write fixed lines whatever the settings say.
  const Blocks fanuc = {"G98", "G01 E550 F12000", "G54", "G18", "G01 X250 T00", "Z150"};
  // The second run changes wrapping, start position and tool at once and must still give the same
  // six lines. No tool is called, so ToolInEffect stays at the 0 from Prepare even with station 7
  // waiting.
  for (int d : {102, 103}) {
    EXPECT_EQ(Setup(d), fanuc) << d;
    EXPECT_EQ(Setup(d,
                    [&] {
                      st.RotaryWrapOn = true;
                      st.Settings.ToolChangeX = -9999;
                      st.FirstToolStation = 7;
                    }),
              fanuc)
        << d;
    EXPECT_EQ(st.ToolInEffect, 0) << d;
    EXPECT_FALSE(st.CoolantDue) << d;
  }
}

TEST_F(NcSetupFamilies, RadiusParameterHandsTheWrappingToTheController) {
  // Handed to Setup as its change and not called beforehand, because Prepare would throw these
  // values away.
  const auto wrapped = [&] {
    st.RotaryWrapOn = true;
    st.RotaryDiameterSet = true;
    st.RotaryAxisLetter = 1;
    st.WrappedAxis = 2;
  };
  // The controller gets the radius, 50 / 2 = 25, and RotaryWrapOn is switched off so that the
  // wrapping is not applied a second time by the writer.
  for (int d : {20, 55, 59, 91}) {
    SCOPED_TRACE(d);
    const Blocks got = Setup(d, wrapped);
    EXPECT_EQ(got.front(), ":P2011=25");
    EXPECT_FALSE(st.RotaryWrapOn);
    EXPECT_TRUE(st.RotaryDiameterSet);
    // The rotary set-up still reads the diameter.
    EXPECT_EQ(got.back(), "G115 X0 A25");
  }
  // Without wrapping the parameter is cleared and the flag stays off.
  for (int d : {20, 55, 59, 91}) {
    EXPECT_EQ(Setup(d).front(), ":P2011=0") << d;
    EXPECT_FALSE(st.RotaryWrapOn) << d;
  }
  // Dialect 39 always clears it and leaves the wrapping to the writer.
  EXPECT_EQ(Setup(39, wrapped).front(), ":P2011=0");
  EXPECT_TRUE(st.RotaryWrapOn);
  // The NCMind piece mode leaves the rotary set-up out.
  const Blocks piece = Setup(55, [&] {
    wrapped();
    st.Settings.NcMindPieceMode = 1;
  });
  // M8 is also the last block of 55 in the plain run, so no G115 block follows it.
  EXPECT_EQ(piece.back(), "M8");
}

TEST_F(NcSetupFamilies, ToolCallNumberedByTheEckelmannRows) {
  // The block number follows the tool station: tool 1 gives N1 in the table, tool 3 gives N3 here.
  // The call is at index 1, after the :P2011 block.
  const auto tool3 = [&] { st.FirstToolStation = 3; };
  EXPECT_EQ(Setup(20, tool3)[1], "N3 T3 M6");
  EXPECT_EQ(Setup(39, tool3)[1], "N3 T3 M6");
  // With block numbering on the block writer numbers the call itself.
  const Blocks numbered = Setup(20, [&] {
    tool3();
    st.Settings.BlockNumbering = 1;
  });
  ASSERT_GE(numbered.size(), 2u);
  // The row's own N3 must be gone, or the block would carry two numbers.
  EXPECT_EQ(numbered[1].find("N3 "), std::string::npos) << numbered[1];
  EXPECT_NE(numbered[1].find("T3 M6"), std::string::npos) << numbered[1];
}

TEST_F(NcSetupFamilies, MotionStateAndRotaryRecords) {
  // The run starts with an unknown motion state: dialect 101 stops it.
  EXPECT_EQ(Setup(101).back(), "M15");
  EXPECT_EQ(st.MotionState, 0);
  // With the motion state already 0 there is nothing to stop: M15 is left out and M70 becomes the
  // last block.
  EXPECT_EQ(Setup(101, [&] { st.MotionState = 0; }).back(), "M70");

  // Rotary records give both dialects a B0 in the Z move, the last block but one before M8. Only
  // 108 also gets a G114 block, between G40 and the spindle; in 109 the spindle stays at index 4.
  const auto rotary = [&] { st.RotaryRecordsPresent = true; };
  const Blocks paso5 = Setup(108, rotary);
  EXPECT_EQ(Blocks(paso5.begin() + 3, paso5.begin() + 6),
            (Blocks{"G40", "G114 K=P781 B0 L2", "E18000 M03"}));
  EXPECT_EQ(paso5[paso5.size() - 2], "G0 Z10 B0");
  const Blocks paso3 = Setup(109, rotary);
  EXPECT_EQ(paso3[4], "E18000 M03");
  EXPECT_EQ(paso3[paso3.size() - 2], "G0 Z10 B0");
}

TEST_F(NcSetupFamilies, CylinderTransformationOfDialect74) {
  // The diameter goes out whole and the shift as its half, with at most three decimals and no
  // trailing zeros: 60.5 gives 30.25, and 12.345 gives 6.1725, written as 6.173.
  struct Case {
    float diameter;
    const char* tracyl;
    const char* trans;
  };
  for (const Case& c :
       {Case{60, "TRACYL(60)", "TRANS X30"}, Case{60.5f, "TRACYL(60.5)", "TRANS X30.25"},
        Case{12.345f, "TRACYL(12.345)", "TRANS X6.173"}}) {
    const Blocks got = Setup(74, [&] { st.Settings.WrapDiameter = c.diameter; });
    EXPECT_EQ(got[4], c.tracyl);
    EXPECT_EQ(got[6], c.trans);
  }
  // The start position as Z and a negated Y; it stays the last position.
  Setup(74, [&] {
    st.Settings.ToolChangeX = 5;
    st.Settings.ToolChangeY = 7;
  });
  EXPECT_EQ(test::BufferedBlocks(st).back(), "G0 Z5 Y-7");
  EXPECT_FLOAT_EQ(+st.LastPosition.x, 5);
  EXPECT_FLOAT_EQ(+st.LastPosition.y, 7);
  // Without one the first move is taken, and kept not negated.
  Setup(74, [&] { st.Settings.ToolChangeY = -9999; });
  // Only Y is unset here and X is still 0, yet Z comes out as 10: one missing coordinate is enough
  // for the first move (10, 20) to replace both.
  EXPECT_EQ(test::BufferedBlocks(st).back(), "G0 Z10 Y-20");
  EXPECT_FLOAT_EQ(+st.LastPosition.x, 10);
  EXPECT_FLOAT_EQ(+st.LastPosition.y, 20);
}

TEST_F(NcSetupFamilies, MazakLatheStart) {
  // Wrapped start of the lathe: X 4 is written as Z4, and Y 3 times the wrap factor 2 as C-6. The
  // first five blocks are those of the plain run, so the comparison begins at index 5.
  const auto cylinder = [&] {
    st.RotaryWrapOn = true;
    NcOwn<NcLatheState>(st).WrapX = true;
    st.RotaryWrapFactor = 2;
    st.Settings.ToolChangeX = 4;
    st.Settings.ToolChangeY = 3;
  };
  const Blocks got = Setup(32, cylinder);
  EXPECT_EQ(Blocks(got.begin() + 5, got.end()),
            (Blocks{"G50 W0. H0. U-50.", "G0 X10.", "G0 Z4. C-6.", "M211"}));
  // The start position had Y 3; after the wrapped start the last position holds 0 for it.
  EXPECT_FLOAT_EQ(+st.LastPosition.y, 0);
  // Both forms write the start position as it stands, also when not set.
  const Blocks unset = Setup(32, [&] {
    st.Settings.ToolChangeX = -9999;
    st.Settings.ToolChangeY = -9999;
  });
  EXPECT_EQ(unset[unset.size() - 2], "G0 X-9999. Y-9999.");
}

TEST_F(NcSetupFamilies, StartMovesWithoutAStartPosition) {
  // -9999 marks a coordinate as not set. It has to be set inside the change, before Setup copies
  // the settings into LastPosition.
  const auto unset = [&] {
    st.Settings.ToolChangeX = -9999;
    st.Settings.ToolChangeY = -9999;
  };
  EXPECT_EQ(Setup(51, unset)[1], "G0 X10 Y20");
  EXPECT_FLOAT_EQ(+st.LastPosition.x, 10);
  EXPECT_FLOAT_EQ(+st.LastPosition.y, 20);
  // Dialect 64 always goes to the first move; 34 and 36 go there when the
  // start position is not set, as the tool-change points of 20, 39, 91, 108
  // and 109 do.
  EXPECT_EQ(Setup(64).back(), "G0 X10 Y20");
  EXPECT_EQ(Setup(34, unset).back(), "G00 G40 G80 G90 G54 X10 Y20 M10");
  EXPECT_EQ(Setup(36, unset)[3], "G00 G40 G90 X10 Y20");

  // No row but the lathe's (32) writes an unset coordinate.
  for (int d : {20, 39, 91, 108, 109, 34, 36, 55, 59, 66, 88, 101, 35, 51, 64, 72, 74, 75, 83}) {
    // Besides 32, the list leaves out 102 and 103, whose fixed lines were already compared with X
    // unset.
    SCOPED_TRACE(d);
    Setup(d, unset);
    // The whole buffer text is searched, so the mark is found in whichever block or axis word it
    // turns up.
    EXPECT_EQ(test::Buffered(st).find("-9999"), std::string::npos) << test::Buffered(st);
  }
}

TEST_F(NcSetupFamilies, EveryRowEndsWithTheCommonEnd) {
  for (int d : kDialects) {
    SCOPED_TRACE(d);
    // 77 and 0 are values the set-up must replace: the announced tool by the tool in effect, the
    // fly height by the safe height 10. The comparison is with ToolInEffect and not with 1, since
    // rows such as 102 leave it at 0.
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
