#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "nc/nc_program_writer.h"
#include "nc/nc_setup_block.h"
#include "nc/nc_tool_change.h"
#include "tests/nc/nc_path_fixtures.h"
#include "tests/nc/nc_test_support.h"

namespace pelo {
namespace {

using Blocks = std::vector<std::string>;

const std::vector<int> kHeidenhainDialects = {1, 22, 47, 54, 68, 69, 70, 71, 73, 93, 99, 105};

class NcHeidenhain : public ::testing::Test {
 protected:
  void Reset(int dialect) {
    test::PrepareState(st, dialect);
    test::ClearBuffer(st);
    st.RotaryWrapOn = false;
    st.WrappedAxis = 2;
    st.RotaryAxisLetter = 1;
  }
  // The state of a run of fixture A after its comment block: default
  // settings (safe height 10, start position 0, 0), tool 1 at 18000/min with
  // fly height 2, the first move at (10, 20), the path within x 0..100,
  // y 0..50 and 3 deep.
  Blocks Setup(int dialect, const std::function<void()>& change = {}) {
    Reset(dialect);
    st.ProgramTitle = "TEIL";
    st.FirstToolStation = 1;
    st.FirstToolSpindle = 18000;
    st.FirstFlyHeight = 2;
    st.FileBoundsMin = PathRecord{0, 0, 0, -3};
    st.FileBoundsMax = PathRecord{0, 100, 50, 0};
    st.FirstMove = PathRecord{kPathMove, 10, 20, 0};
    st.ToolInEffect = 0;
    st.SpindleInEffect = 1000;
    st.CoolantDue = false;
    st.Settings.SafeZ = 10;
    if (change) change();
    st.LastPosition =
        PathRecord{0, st.Settings.ToolChangeX, st.Settings.ToolChangeY, -st.Settings.SafeZ};
    if (st.RotaryWrapOn) {
      if (st.WrappedAxis == 1) st.LastPosition.x = -9999.999f;
      if (st.WrappedAxis == 2) st.LastPosition.y = -9999.999f;
    }
    WriteNcSetupBlock(st);
    return test::BufferedBlocks(st);
  }
  void Unset() {
    st.Settings.ToolChangeX = -9999;
    st.Settings.ToolChangeY = -9999;
  }

  // Tool 1 in the spindle, tool 2 at 12000/min announced; the piece start
  // at (10, 20).
  Blocks Change(int dialect, const std::function<void()>& change = {}) {
    Reset(dialect);
    st.ToolInEffect = 1;
    st.AnnouncedTool = 2;
    st.SpindleInEffect = 8000;
    st.AnnouncedSpindle = 12000;
    st.Settings.SafeZ = 10;
    st.CoolantDue = false;
    st.FeedInEffect = 0.5f;
    st.LastPosition = PathRecord{0, 0, 0, -2};
    st.PieceStart = PathRecord{kPathMove, 10, 20, -2};
    if (change) change();
    NcWriteToolChange(st, " X10 Y20");
    return test::BufferedBlocks(st);
  }
  void ChangeCode(int code) {
    st.Settings.DialectSettings[st.Dialect].ToolChangeCode = static_cast<std::uint8_t>(code);
  }

  test::NcTestEnvironment env;
  NcWriterState st;
};

TEST_F(NcHeidenhain, SetupOfEachDialect) {
  struct Case {
    int dialect;
    Blocks want;
  };
  const std::vector<Case> cases = {
      {1,
       {"%TEIL G71 *", "G30 G17 X0 Y0 Z-3 *", "G31 G90 X100 Y50 Z2.2 *", "T1 G17 S18000 M06 *",
        "G00 G40 G90 X0 Y0 *", "G00 Z10 *"}},
      {22,
       {"BEGIN PGM TEIL MM", "BLK FORM0.1 Z X0 Y0 Z-3", "BLK FORM0.2 X100 Y50 Z2.2",
        "TOOL CALL 1 Z S18000", "L R F M06", "L X0 Y0 R FMAX M", "L Z10 R FMAX M"}},
      {47,
       {"BEGIN PGM TEIL MM", "BLK FORM 0.1 Z X0 Y0 Z-3", "BLK FORM 0.2 X100 Y50 Z2.2",
        "TOOL DEF 1 L0 R0", "TOOL CALL 1 W S18000", "L R F M06", "L X0 Y0 R FMAX M",
        "L Z10 R FMAX M03"}},
      {54,
       {"BEGIN PGM TEIL MM", "BLK FORM0.1 Z X0 Y0 Z-3", "BLK FORM0.2 X100 Y50 Z2.2",
        "TOOL CALL 1 Z S18000", "L X0 Y0 R FMAX M", "L Z10 R FMAX M03"}},
      {68,
       {"CYCL DEF 32.0 TOLERANZ", "CYCL DEF 32.1 T0.1", "TOOL CALL 1 Z S18000", "M3", "M8",
        "L X0 Y0 FMAX", "L Z10 FMAX"}},
      {69,
       {"BLK FORM 0.1 Z X0 Y0 Z-3", "BLK FORM 0.2 X100 Y50 Z2.2", "TOOL DEF 1 L0 R0",
        "TOOL CALL 1 W S18000", "L M06", "M13", "L X0 Y0 F MAX", "L Z10 F MAX M03"}},
      {70,
       {"TOOL DEF 1 L0 R0", "L R0 M06", "TOOL CALL 1 W S18000", "M8", "L X0 Y0 F5000",
        "L Z10 F5000 M03"}},
      {71,
       {"BLK FORM 0.1 Z X0 Y0 Z-3", "BLK FORM 0.2 X100 Y50 Z2.2", "TOOL DEF 1 L0 R0", "L R0 M06",
        "TOOL CALL 1 W S18000", "M8", "L X0 Y0 F5000", "L Z10 F5000 M03"}},
      // The blank reaches 5 below the deepest cut and ends at the surface.
      {73,
       {"BLK FORM 0.1 Z X0 Y0 Z-8", "BLK FORM 0.2 X100 Y50 Z0", "TOOL CALL 1 W S18000", "L M6",
        "L Z10 F MAX M03", "L X0 Y0 F MAX M13"}},
      // No height move after the XY move.
      {93,
       {"BLK FORM 0.1 Z X0 Y0 Z-3", "BLK FORM 0.2 X100 Y50 Z2.2", "TOOL DEF 1 L0 R0",
        "TOOL CALL 1 W S18000", "L M06", "M13", "L X0 Y0 F MAX"}},
      {99,
       {"BLK FORM 0.1 Z X0 Y0 Z-3", "BLK FORM 0.2 X100 Y50 Z2.2", "M126", "TOOL CALL 1 Z S18000",
        "M3", "M8", "L X0 Y0 FMAX", "L Z10 FMAX"}},
      {105,
       {"BLK FORM 0.1 Z X0 Y0 Z-3", "BLK FORM 0.2 X100 Y50 Z2.2", "TOOL CALL 1 Z S18000", "M3 M7",
        "M126", "L X0 Y0 F MAX", "L Z10 F MAX M03"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialect);
    EXPECT_EQ(Setup(c.dialect), c.want);
  }
}

TEST_F(NcHeidenhain, ChangeFromToolOneToTwo) {
  struct Case {
    int dialect;
    Blocks want;
  };
  const std::vector<Case> cases = {
      // The spindle word of the DIN/ISO dialect brings no blank of its own.
      {1, {"G00 Z10 *", "T2 G17S12000 M06 *", "G00 G40 G90 X10 Y20 *"}},
      {22, {"L Z10 R FMAX M", "TOOL CALL 2 Z S12000", "L R F M06", "L X10 Y20 R FMAX M"}},
      {47,
       {"L Z10 R FMAX M", "TOOL DEF 2 L0 R0", "TOOL CALL 2 W S12000", "L R F M06",
        "L X10 Y20 R FMAX M03"}},
      {54, {"L Z10 R FMAX M", "TOOL CALL 2 Z S12000", "L X10 Y20 R FMAX M03"}},
      {68, {"L Z10 FMAX", "TOOL CALL 2 Z S12000", "M3", "L X10 Y20 FMAX", "L X10 Y20 FMAX", "M8"}},
      {69,
       {"L Z10 F MAX", "TOOL DEF 2 L0 R0", "TOOL CALL 2 W S12000", "L M06", "L X10 Y20 F MAX M03",
        "M13"}},
      {70,
       {"L Z10 F5000 M9", "TOOL DEF 2 L0 R0", "L M06", "TOOL CALL 2 W S12000",
        "L X10 Y20 F5000 M03", "M8"}},
      {71,
       {"L Z10 F5000 M9", "TOOL DEF 2 L0 R0", "L M06", "TOOL CALL 2 W S12000",
        "L X10 Y20 F5000 M03", "M8"}},
      {73, {"L Z10 F MAX", "TOOL CALL 2 W S12000", "L M6", "L X10 Y20 M13", "L X10 Y20 F MAX M03"}},
      // Without an approach of its own the frame's approach follows, so the
      // tool does not come down at the change position.
      {93, {"TOOL DEF 2 L0 R0", "TOOL CALL 2 W S12000", "L M06", "M13", "L X10 Y20 F MAX"}},
      {99, {"L Z10 FMAX", "TOOL CALL 2 Z S12000", "M3", "M8", "L X10 Y20 FMAX", "L X10 Y20 FMAX"}},
      {105,
       {"L Z10 F MAX", "TOOL DEF 2 L0 R0", "TOOL CALL 2 Z S12000", "L X10 Y20 F MAX M03", "M3 M7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialect);
    EXPECT_EQ(Change(c.dialect), c.want);
    EXPECT_EQ(st.ToolInEffect, 2);
    EXPECT_FLOAT_EQ(st.FeedInEffect, 0);
    EXPECT_EQ(st.CoolantDue, c.dialect != 73);
  }
}

TEST_F(NcHeidenhain, SetupWithoutStartPositionAndWithWrapping) {
  // Dialect 99 keeps the wrapped axis at 0 on its way to the first move, and
  // the last position keeps its no-value mark there.
  struct Case {
    bool wrap;
    int axis;
    const char* move;
    float lastX, lastY;
  };
  const std::vector<Case> cases = {
      {false, 2, "L X10 Y20 FMAX", 10, 20},
      {true, 1, "L X0 Y20 FMAX", -9999.999f, -9999},
      {true, 2, "L X10 Y0 FMAX", -9999, -9999.999f},
      {true, 3, "L X0 Y0 FMAX", -9999, -9999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.axis);
    const Blocks got = Setup(99, [&] {
      Unset();
      st.RotaryWrapOn = c.wrap;
      st.WrappedAxis = static_cast<std::uint8_t>(c.axis);
    });
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[got.size() - 2], c.move) << ::testing::PrintToString(got);
    EXPECT_NEAR(+st.LastPosition.x, c.lastX, 0.002f);
    EXPECT_NEAR(+st.LastPosition.y, c.lastY, 0.002f);
  }

  // Dialect 105 zeroes the wrapping rotary axis last.
  for (const auto& [letter, line] : std::vector<std::pair<int, std::string>>{
           {1, "L A0 F MAX"}, {2, "L B0 F MAX"}, {3, "L C0 F MAX"}}) {
    const auto axis = static_cast<std::uint8_t>(letter);  // a binding is not captured
    const Blocks got = Setup(105, [&] {
      st.RotaryWrapOn = true;
      st.RotaryAxisLetter = axis;
    });
    EXPECT_EQ(got.back(), line);
  }
  EXPECT_EQ(Setup(105, [&] { st.RotaryAxisLetter = 3; }).back(), "L Z10 F MAX M03");
  EXPECT_EQ(Setup(105,
                  [&] {
                    st.RotaryWrapOn = true;
                    st.RotaryAxisLetter = 4;
                  })
                .back(),
            "L Z10 F MAX M03");

  // No row writes an unset start position; 1, 22 and 47 go to the first
  // move instead.
  for (const int d : {1, 22, 47, 54, 68, 69, 70, 71, 73, 93, 99, 105}) {
    SCOPED_TRACE(d);
    Setup(d, [&] { Unset(); });
    EXPECT_EQ(test::Buffered(st).find("-9999"), std::string::npos) << test::Buffered(st);
    EXPECT_FLOAT_EQ(+st.LastPosition.x, 10);
    EXPECT_FLOAT_EQ(+st.LastPosition.y, 20);
  }
}

TEST_F(NcHeidenhain, SetupLeavesToolAndCoolantState) {
  for (const int d : kHeidenhainDialects) {
    SCOPED_TRACE(d);
    Setup(d, [&] { st.AnnouncedTool = 77; });
    EXPECT_EQ(st.ToolInEffect, 1);
    EXPECT_EQ(st.AnnouncedTool, 1);
    EXPECT_FLOAT_EQ(st.SpindleInEffect, 18000);
    EXPECT_FLOAT_EQ(st.FlyHeight, 10);
    EXPECT_EQ(st.CoolantDue, d != 73);
  }
}

TEST_F(NcHeidenhain, ChangeWithWrappingAndChangeCodes) {
  // The approach names the Y position first while wrapping.
  EXPECT_EQ(Change(22, [&] { st.RotaryWrapOn = true; }).back(), "L Y0 X10 Y20 R FMAX M");
  EXPECT_EQ(Change(22).back(), "L X10 Y20 R FMAX M");

  // Dialect 99 zeroes the wrapped axis before the piece start only while
  // wrapping.
  const Blocks wrapped = Change(99, [&] {
    st.RotaryWrapOn = true;
    st.WrappedAxis = 2;
  });
  ASSERT_GE(wrapped.size(), 3u);
  EXPECT_EQ(wrapped[wrapped.size() - 3], "L Y0 FMAX") << ::testing::PrintToString(wrapped);
  const Blocks plain = Change(99);
  EXPECT_EQ(std::count(plain.begin(), plain.end(), "L Y0 FMAX"), 0);

  // Dialect 73 leaves its change-code block out when the code is empty;
  // dialect 69 writes "L" alone.
  const Blocks with = Change(73, [&] { ChangeCode(1); });
  const Blocks without = Change(73, [&] { ChangeCode(0); });
  EXPECT_EQ(with.size(), 5u) << ::testing::PrintToString(with);
  EXPECT_EQ(without.size(), 4u) << ::testing::PrintToString(without);
  const Blocks bare = Change(69, [&] { ChangeCode(0); });
  EXPECT_EQ(std::count(bare.begin(), bare.end(), "L"), 1) << ::testing::PrintToString(bare);
}

// Both fixtures through the whole writer: the program ends with the
// dialect's end line, the second tool is called, and no coordinate of an
// unset position reaches the program.
TEST_F(NcHeidenhain, WholeProgramsOfBothFixtures) {
  test::SetArcTolerance(0);
  for (const int d : kHeidenhainDialects) {
    for (const bool b : {false, true}) {
      SCOPED_TRACE("dialect " + std::to_string(d) + (b ? ", fixture B" : ", fixture A"));
      test::WritePathFile("fixture.tmp", b ? test::FixtureB() : test::FixtureA());
      ParNcOutput rec = test::GetNcSettings();
      rec.Dialect = static_cast<std::int16_t>(d);
      test::PutNcSettings(rec);
      const std::string out = "fixture" + std::to_string(d) + ".nc";
      WriteNcProgram("fixture.tmp", out, "fixture", 1, static_cast<std::uint8_t>(d));
      const std::string program = test::readFileBytes(out);
      // The end line, behind it at most the line ends and the transfer marks
      // some controllers want.
      const std::string end = d == 1    ? "%fixture G71 *"
                              : d == 68 ? "END PGM 9001 MM"
                                        : "END PGM fixture MM";
      const std::size_t at = program.rfind(end);
      ASSERT_NE(at, std::string::npos) << program;
      EXPECT_EQ(program.find_first_not_of("\r\n\x03\x1a", at + end.size()), std::string::npos)
          << program;
      EXPECT_EQ(program.find("-9999"), std::string::npos) << program;
      EXPECT_EQ(program.find("TOOL CALL 2") != std::string::npos ||
                    program.find("T2 G17") != std::string::npos,
                b)
          << program;
    }
  }
}

}  // namespace
}  // namespace pelo
