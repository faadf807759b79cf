#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "nc/nc_program_writer.h"
#include "tests/nc/nc_path_fixtures.h"
#include "tests/nc/nc_replay.h"
#include "tests/nc/nc_test_support.h"

namespace pelo {
namespace {

using test::Append;
using test::FixtureA;
using test::FixtureB;
using test::Rec;
using test::ToolHeader;

std::string WriteProgram(const std::vector<PathRecord>& path, int dialect) {
  test::WritePathFile("fixture.tmp", path);
  ParNcOutput rec = test::GetNcSettings();
  rec.Dialect = static_cast<std::int16_t>(dialect);
  test::PutNcSettings(rec);
  const std::string out = "fixture" + std::to_string(dialect) + ".nc";
  WriteNcProgram("fixture.tmp", out, "fixture", 1, static_cast<std::uint8_t>(dialect));
  return test::readFileBytes(out);
}

std::string Joined(const std::vector<std::string>& faults) {
  std::string s;
  for (const std::string& f : faults) s += f + "\n";
  return s;
}

class NcReplay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::Rs274Available()) GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
    test::SetArcTolerance(0);
  }
  test::NcTestEnvironment env;
};

TEST_F(NcReplay, EveryDialectWithAReaderTracesBothFixtures) {
  int checked = 0;
  for (int d = 0; d < kNcDialectCount; ++d) {
    test::NcReadingRules rules;
    if (!test::ReadingRulesOf(d, rules)) continue;
    ++checked;
    for (const bool b : {false, true}) {
      SCOPED_TRACE("dialect " + std::to_string(d) + (b ? ", fixture B" : ", fixture A"));
      const std::vector<PathRecord> path = b ? FixtureB() : FixtureA();
      const std::string program = WriteProgram(path, d);
      EXPECT_EQ(Joined(test::CheckReplay(program, path, rules)), "") << program;
    }
  }
  EXPECT_GT(checked, 0);
}

// The G-code controllers whose set-up blocks and tool changes are written
// are all read by the check, so the test above replays both fixtures on
// each: fixture B with three changes where the tool life runs out and one
// for the second tool. No reader yet for 46 (rotated copy), 79 and the
// lathe 100.
TEST_F(NcReplay, EveryGcodeControllerWithItsToolChangesIsReplayed) {
  for (const int d :
       {0,  3,  6,  7,  8,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 23,  24,  26,  27, 28,
        33, 37, 38, 40, 41, 42, 43, 48, 49, 50, 52, 53, 56, 57, 58, 60, 61,  62,  63,  65, 67,
        76, 77, 80, 82, 84, 85, 86, 87, 89, 90, 92, 94, 95, 96, 97, 98, 104, 107, 110, 111}) {
    test::NcReadingRules rules;
    EXPECT_TRUE(test::ReadingRulesOf(d, rules)) << "dialect " << d;
  }
}

// The readers of the controllers' own forms still see a cut that goes astray.
TEST_F(NcReplay, ReadersOfOwnFormsFindACutOffThePath) {
  struct Case {
    int dialect;
    const char* from;
    const char* to;
  };
  const std::vector<Case> cases = {
      {62, "G1 X40", "G1 X44"},    // comment pre-pass
      {11, "G1 X-40", "G1 X-44"},  // turned plane
      {107, "G1 X40", "G1 X44"},   // depth in the S word, X and Y only
      {87, "X+40000", "X+44000"},  // micrometres
      {46, "G1 X-40", "G1 X-44"},  // turned by 90 degrees
      {100, "G1 Z40", "G1 Z44"},   // the lathe: path y in the Z of feed moves
      {100, "G1 X40", "G1 X44"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialect);
    test::NcReadingRules rules;
    ASSERT_TRUE(test::ReadingRulesOf(c.dialect, rules));
    const std::vector<PathRecord> path = FixtureA();
    std::string program = WriteProgram(path, c.dialect);
    ASSERT_EQ(Joined(test::CheckReplay(program, path, rules)), "");
    const std::size_t at = program.find(c.from);
    ASSERT_NE(at, std::string::npos) << program;
    program.replace(at, std::strlen(c.from), c.to);
    EXPECT_NE(Joined(test::CheckReplay(program, path, rules)), "") << program;
  }
}

// The tool life of fixture B runs out in the rectangle: the program lifts
// there, changes to the replacement tool and comes back down at the same
// point.
TEST_F(NcReplay, FixtureBChangesToolsWhereTheLifeRunsOut) {
  const std::string program = WriteProgram(FixtureB(), 0);
  EXPECT_NE(program.find("G1 Y40 M8\r\nG0 Z10\r\nN2 T11\r\nS18000 M3\r\nG0 Z2\r\n"
                         "G1 Z-1 F500 M8\r\nG1 X10 F1500 M8\r\n"),
            std::string::npos)
      << program;
  EXPECT_NE(program.find("G0 Z5\r\nG0 X20 Y5\r\n"), std::string::npos) << program;
}

// The check itself: a small path, a program that is right, and programs with
// one fault each.
TEST_F(NcReplay, TheCheckFindsEachFaultOfAHandMadeProgram) {
  std::vector<PathRecord> path = ToolHeader(18000, 1.5f, 0.5f, 1, 2, 0, 1, "V30");
  Append(path, {Rec(kPathMove, 10, 20, 0), Rec(kPathDraw, 40, 20, 0), Rec(kPathMove, 60, 10, 0),
                Rec(kPathDraw, 90, 10, 0)});
  const std::string right =
      "G0 Z2\r\nG0 X10 Y20\r\nG1 Z-1 F500\r\nG1 X40 F1500\r\nG0 Z2\r\nG0 X60 Y10\r\n"
      "G1 Z-1 F500\r\nG1 X90 F1500\r\nG0 Z10\r\nM30\r\n";
  test::NcReadingRules rules;
  ASSERT_TRUE(test::ReadingRulesOf(0, rules));
  EXPECT_EQ(Joined(test::CheckReplay(right, path, rules)), "");

  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = right;
    const std::size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return s.replace(at, from.size(), to);
  };
  struct Case {
    const char* name;
    std::string program;
    const char* fault;
  };
  const std::vector<Case> cases = {
      {"diagonal rapid out of a cut", replaced("G0 Z2\r\nG0 X60 Y10\r\n", "G0 X60 Y10 Z2\r\n"),
       "a rapid moves sideways below the fly height"},
      {"plunge at the wrong XY", replaced("G0 X60 Y10\r\n", "G0 X61 Y10\r\n"),
       "below the surface off the input cuts"},
      {"a cut left out", replaced("G1 X90 F1500\r\n", ""), "the input cuts are not traced"},
      {"rapid into the work", replaced("G1 Z-1 F500\r\nG1 X40", "G0 Z-1\r\nG1 X40"),
       "a rapid ends below the surface"},
      {"far coordinate", replaced("G0 Z10\r\n", "G0 Z10\r\nG0 X-9999.999\r\n"),
       "a coordinate of -9999 or less: -9999.999"},
      {"arc off its circle", replaced("G1 X90 F1500", "G2 X90 Y10 I5 J3"), "rs274 rejects"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string faults = Joined(test::CheckReplay(c.program, path, rules));
    EXPECT_NE(faults.find(c.fault), std::string::npos) << faults;
  }
}

}  // namespace
}  // namespace pelo
