#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "nc/nc_setup_block.h"
#include "platform/stored_settings.h"
#include "tests/nc/nc_test_support.h"

namespace pelo {
namespace {

using Blocks = std::vector<std::string>;

class NcSetupSpecial : public ::testing::Test {
 protected:
  // The state of a run of fixture A after its comment block: default
  // settings (safe height 10, start position 0, 0), tool 1 at 18000/min
  // flying at 2, the first move at (10, 20), the path 3 deep.
  Blocks Setup(int dialect, const std::function<void()>& change = {}) {
    test::PrepareState(st, dialect);
    test::ClearBuffer(st);
    st.FirstToolStation = 1;
    st.FirstToolSpindle = 18000;
    st.FirstFlyHeight = 2;
    st.FirstMove = PathRecord{kPathMove, 10, 20, 0};
    st.FileBoundsMin = PathRecord{0, 10, 20, -3};
    st.FileBoundsMax = PathRecord{0, 60, 70, 0};
    st.ToolInEffect = 0;
    st.SpindleInEffect = 1000;
    st.CoolantDue = false;
    st.FeedInEffect = 1.5f;
    st.Settings.SafeZ = 10;
    if (change) change();
    st.LastPosition =
        PathRecord{0, st.Settings.ToolChangeX, st.Settings.ToolChangeY, -st.Settings.SafeZ};
    WriteNcSetupBlock(st);
    return test::BufferedBlocks(st);
  }
  void Unset() {
    st.Settings.ToolChangeX = -9999;
    st.Settings.ToolChangeY = -9999;
  }

  test::NcTestEnvironment env;
  NcWriterState st;
};

TEST_F(NcSetupSpecial, RowsOfFixtureA) {
  struct Case {
    int dialect;
    Blocks want;
  };
  const Blocks halvek = {"G90", "G52", "T1", "S18000", "G0 X0 Y0", "G0 Z10", "G1 Z2 F850"};
  const std::vector<Case> cases = {
      {2, halvek},
      {78, halvek},
      {5, {"G98 X0 Y0 Z-3 I100 J100 K2.2", "G54", "T1 M66", "S127 M3", "G0 G40 G90 X10 Y20"}},
      {9, {"FASTVEL 166667", "FASTABS X0 Y0", "FASTABS Z10000"}},
      {106, {"FASTVEL 166667", "COOLANT OFF", "FASTABS X0 Y0", "FASTABS Z10000"}},
      {31,
       {"!1 SBC 0 0", "$1", "VEL X10000 Y10000 Z2000", "SCZ X0.00 Y0.00 ZVV32", "MOV X0.00 Y0.00",
        "MOV Z-10.00", "SEV VV99 18000", "SEO 99", "WTT 99", "SEO 110", "WTT 110", "TIM 2500"}},
      {44,
       {";--------- Deklarationsteil ---------", "EXT BAS (BAS_COMMAND :IN,REAL :IN )",
        "DECL AXIS HOME", "", ";---------- Initialisierung ---------", "BAS (#INITMOV,0 )",
        ";Initialisierung von Geschwindigkeiten,", ";Beschleunigungen, $BASE, $TOOL, etc.",
        "HOME={AXIS: A1 0,A2 -90,A3 90,A4 0,A5 0,A6 0}", "",
        ";------------- Hauptteil ------------", "PTP HOME  ; SAK-Fahrt, Homeposition", "",
        "PTP {X 0 Y 0 Z 10}"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Setup(c.dialect), c.want) << c.dialect;
  }
}

TEST_F(NcSetupSpecial, StateLeftByTheRows) {
  // HALVEK: the tool comes down to its fly height at the fixed feed.
  Setup(2);
  EXPECT_EQ(st.ToolInEffect, 1);
  EXPECT_FLOAT_EQ(st.FeedInEffect, 0.85f);
  EXPECT_FLOAT_EQ(+st.LastPosition.z, -2);
  EXPECT_TRUE(st.CoolantDue);
  // isel: no tool is taken, the last position is the start at the safe
  // height.
  Setup(9);
  EXPECT_EQ(st.ToolInEffect, 0);
  EXPECT_FALSE(st.CoolantDue);
  EXPECT_FLOAT_EQ(+st.LastPosition.z, -10);
  // Cobalm: the arc mode starts cleared.
  Setup(31, [&] { st.ArcModeSet = true; });
  EXPECT_FALSE(st.ArcModeSet);
  EXPECT_EQ(st.ToolInEffect, 1);
  // Kuhlmann goes to the first move, which becomes the last position.
  Setup(5);
  EXPECT_FLOAT_EQ(+st.LastPosition.x, 10);
  EXPECT_FLOAT_EQ(+st.LastPosition.y, 20);
  // The robot takes no tool and nothing is due.
  Setup(44);
  EXPECT_EQ(st.ToolInEffect, 0);
  EXPECT_FALSE(st.CoolantDue);
}

TEST_F(NcSetupSpecial, HalvekInsertsTheSupplementFile) {
  test::writeFileBytes("ErgaenzKopf.PGM", "G54\r\nM8\r\n");
  const Blocks got = Setup(78);
  ASSERT_GE(got.size(), 4u);
  EXPECT_EQ(Blocks(got.begin(), got.begin() + 4), (Blocks{"G90", "G54", "M8", "G52"}));
}

TEST_F(NcSetupSpecial, IselStartPositions) {
  // Without a start position the first move is the start, rounded.
  EXPECT_EQ(Setup(9, [&] { Unset(); }),
            (Blocks{"FASTVEL 166667", "FASTABS X10000 Y20000", "FASTABS Z10000"}));
  EXPECT_FLOAT_EQ(+st.LastPosition.x, 10);
  EXPECT_FLOAT_EQ(+st.LastPosition.y, 20);
  // A set start position replaces the no-value mark of a wrapped axis.
  Setup(9, [&] {
    st.Settings.ToolChangeX = 4;
    st.Settings.ToolChangeY = 7;
    st.Settings.RapidSpeed = 3;
  });
  st.LastPosition.y = -9999.999f;
  test::ClearBuffer(st);
  WriteNcSetupBlock(st);
  EXPECT_EQ(test::BufferedBlocks(st),
            (Blocks{"FASTVEL 50000", "FASTABS X4000 Y7000", "FASTABS Z10000"}));
  EXPECT_FLOAT_EQ(+st.LastPosition.x, 4);
  EXPECT_FLOAT_EQ(+st.LastPosition.y, 7);
}

TEST_F(NcSetupSpecial, RobotAndCobalmStartLines) {
  // The robot writes its start position even when it is not set.
  EXPECT_EQ(Setup(44, [&] { Unset(); }).back(), "PTP {X -9999 Y -9999 Z 10}");
  const Blocks cobalm =
      Setup(31, [&] { NcOwn<NcVariableZeroState>(st).VariableZeroAnswer = true; });
  ASSERT_GE(cobalm.size(), 4u);
  EXPECT_EQ(cobalm[3], "SCZ XVV30 YVV31 ZVV32");
}

}  // namespace
}  // namespace pelo
