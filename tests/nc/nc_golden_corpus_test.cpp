#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "nc/nc_program_head.h"
#include "nc/nc_program_writer.h"
#include "tests/nc/nc_path_fixtures.h"
#include "tests/nc/nc_test_support.h"
#include "tests/support/golden_bytes.h"

// The programs of every controller on the path fixtures, compared byte for
// byte with the corpus under tests/data/nc_golden/. The export moment is
// fixed, so the date and time lines are the same on every run. With
// PELO_UPDATE_NC_GOLDEN=1 in the environment (and PELO_PROGRAM_DIR, as
// ctest sets it) the test writes the corpus instead, only after a change of
// output that was meant.

namespace pelo {
namespace {

using test::Rec;

// Two circles of short cuts, one counter-clockwise and one clockwise, which
// the arc fitting before the run turns into arcs.
std::vector<PathRecord> FittedCircles() {
  std::vector<PathRecord> path = {Rec(kPathBoundsMin, 0, 0, 0), Rec(kPathBoundsMax, 100, 50, 1)};
  test::Append(path, test::ToolHeader(16000, 1.2f, 0.4f, 0.5f, 3, 0, 2, "R2"));
  for (const float turn : {1.0f, -1.0f}) {
    const float cx = turn > 0 ? 25.0f : 75.0f;
    for (int k = 0; k <= 96; ++k) {
      const double a = turn * 6.283185307179586 * k / 96;
      const PathRecord p =
          Rec(k == 0 ? kPathMove : kPathDraw, static_cast<float>(cx + 15 * std::cos(a)),
              static_cast<float>(25 + 15 * std::sin(a)), 0);
      path.push_back(p);
    }
  }
  return path;
}

struct Fixture {
  const char* name;
  std::vector<PathRecord> path;
  float wrapDiameter;
};

std::vector<Fixture> Fixtures() {
  return {{"straight cuts, an arc and a 3D ramp", test::FixtureA(), 0},
          {"two tools and a tool life", test::FixtureB(), 0},
          {"fitted circles", FittedCircles(), 0},
          {"rotary wrap", test::FixtureA(), 40}};
}

std::string ProgramOf(const Fixture& f, int dialect, const std::string& title = "golden") {
  test::WritePathFile("golden.tmp", f.path);
  ParNcOutput rec = test::GetNcSettings();
  const ParNcOutput saved = rec;
  rec.Dialect = static_cast<std::int16_t>(dialect);
  rec.WrapDiameter = f.wrapDiameter;
  test::PutNcSettings(rec);
  const std::string out = "golden.nc";
  std::filesystem::remove(out);
  WriteNcProgram("golden.tmp", out, title, 1, static_cast<std::uint8_t>(dialect));
  test::PutNcSettings(saved);
  return std::filesystem::exists(out) ? test::readFileBytes(out) : std::string();
}

// All programs of one dialect, each behind a line that names its fixture.
std::string CorpusOf(int dialect) {
  std::string text;
  for (const Fixture& f : Fixtures()) {
    text += std::string("==== ") + f.name + " ====\n";
    text += ProgramOf(f, dialect);
  }
  return text;
}

std::string GoldenFile(int dialect) {
  char name[16];
  std::snprintf(name, sizeof name, "d%03d.nc", dialect);
  return std::string(PELO_TEST_DATA_DIR) + "nc_golden/" + name;
}

class NcGoldenCorpus : public ::testing::Test {
 protected:
  void SetUp() override {
    std::tm moment{};
    moment.tm_year = 124;
    moment.tm_mon = 2;
    moment.tm_mday = 5;
    moment.tm_hour = 14;
    moment.tm_min = 7;
    moment.tm_sec = 9;
    NcSetFixedMoment(&moment);
  }
  void TearDown() override { NcSetFixedMoment(nullptr); }
  test::NcTestEnvironment env;
};

TEST_F(NcGoldenCorpus, EveryDialectWritesTheCorpusByteForByte) {
  const char* update = std::getenv("PELO_UPDATE_NC_GOLDEN");
  const bool write = update != nullptr && std::string(update) == "1";
  // The comment lines take their texts from the program folder's messages.
  ASSERT_TRUE(env.folder().copyFromProgramDir("PELO.TX0")) << "PELO_PROGRAM_DIR is not set";
  for (int d = 0; d < kNcDialectCount; ++d) {
    const std::string text = CorpusOf(d);
    if (write) {
      test::writeFileBytes(GoldenFile(d), text);
      continue;
    }
    ASSERT_TRUE(std::filesystem::exists(GoldenFile(d))) << GoldenFile(d);
    test::ExpectSameAsGolden("dialect " + std::to_string(d), text,
                             test::readFileBytes(GoldenFile(d)));
  }
}

// A file name with the characters of comments, blocks and program names
// goes into every controller's program only in a form that controller
// holds: in a comment with the comment's brackets turned, as a program name
// with every character its name form cannot hold replaced.
TEST_F(NcGoldenCorpus, TheProgramNameIsMadeSafeForEachController) {
  const std::string title = "Teil (3) a;b:c%d e";
  for (int d = 0; d < kNcDialectCount; ++d) {
    SCOPED_TRACE(testing::Message() << "dialect " << d);
    const std::string text = ProgramOf(Fixtures()[0], d, title);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      const std::size_t at = line.find("Teil");
      if (at == std::string::npos) continue;
      // As it stands only in a quoted text or where the rest of the line
      // is a comment.
      if (line.find(title) != std::string::npos) {
        const std::size_t open = line.find_first_of(";/'\"");
        EXPECT_TRUE(open < at) << line;
        continue;
      }
      // Round brackets around it pair up and never nest.
      int depth = 0;
      for (const char c : line) {
        if (c == '(') ++depth;
        if (c == ')') --depth;
        EXPECT_TRUE(depth == 0 || depth == 1) << line;
      }
      EXPECT_EQ(depth, 0) << line;
      // A program name stands as one word of letters, digits and '_'.
      for (const char* form : {"BEGIN PGM ", "END PGM ", "%_N_"}) {
        const std::size_t at = line.find(form);
        if (at == std::string::npos) continue;
        const std::string rest = line.substr(at + std::strlen(form));
        EXPECT_EQ(rest.rfind("Teil__3__a_b_c_d_e", 0), 0u) << line;
      }
    }
  }
}

}  // namespace
}  // namespace pelo
