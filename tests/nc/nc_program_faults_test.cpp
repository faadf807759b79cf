#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "nc/nc_program_writer.h"
#include "platform/message_texts.h"
#include "tests/nc/nc_path_fixtures.h"
#include "tests/nc/nc_test_support.h"

// Faults of the NC writer found by probing it with hostile paths: each test
// is named for the fault it keeps out.

namespace pelo {
namespace {

using test::Rec;

void StoreDialect(int d) {
  ParNcOutput rec = test::GetNcSettings();
  rec.Dialect = static_cast<std::int16_t>(d);
  test::PutNcSettings(rec);
}

// Writes the path in the dialect; the program text, or "(none)" when no
// file was left.
std::string Program(const std::vector<PathRecord>& path, int d, bool* written = nullptr) {
  test::WritePathFile("job.tmp", path);
  StoreDialect(d);
  std::filesystem::remove("job.nc");
  const bool ok = WriteNcProgram("job.tmp", "job.nc", "job", 1, static_cast<std::uint8_t>(d));
  if (written) *written = ok;
  return std::filesystem::exists("job.nc") ? test::readFileBytes("job.nc") : "(none)";
}

class NcProgramFaults : public ::testing::Test {
 protected:
  void SetUp() override { test::SetArcTolerance(0); }
  test::NcTestEnvironment env;
};

TEST_F(NcProgramFaults, NanInfAndHugeCoordinatesInNcPrograms) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    PathRecord bad;
    int message;
  };
  const Case cases[] = {
      {Rec(kPathDraw, nan, 20, 0), 4482},   {Rec(kPathDraw3D, 30, 5, -inf), 4482},
      {Rec(kPathMove, 1e30f, 5, 0), 4483},  {Rec(kPathDraw, 10, -200000, 0), 4483},
      {Rec(kPathArcMark, inf, 0, 0), 4482}, {Rec(kPathTool156, 1.5f, nan, 2), 4482},
  };
  for (const Case& c : cases) {
    std::vector<PathRecord> path = test::FixtureA();
    path.push_back(c.bad);
    path.push_back(Rec(kPathDraw, 70, 6, 0));
    for (int d = 0; d < kNcDialectCount; ++d) {
      SCOPED_TRACE("dialect " + std::to_string(d) + ", record type " + std::to_string(c.bad.type));
      env.boxes.boxes.clear();
      bool written = true;
      EXPECT_EQ(Program(path, d, &written), "(none)");
      EXPECT_FALSE(written);
      ASSERT_EQ(env.boxes.texts().size(), 1u);
      EXPECT_EQ(env.boxes.texts()[0], GetMessageText(c.message, -39));
    }
  }
  // A coordinate at the edge of the number format is still written.
  std::vector<PathRecord> edge = test::FixtureA();
  edge.push_back(Rec(kPathDraw, 99999, 5, 0));
  bool written = false;
  EXPECT_NE(Program(edge, 0, &written).find("X99999"), std::string::npos);
  EXPECT_TRUE(written);
}

TEST_F(NcProgramFaults, EmptyAndMissingPaths) {
  // An older program of the same name is neither replaced nor removed.
  test::writeFileBytes("old.nc", "G0 X1\r\n");
  const std::vector<PathRecord> toolOnly = test::ToolHeader(18000, 1.5f, 0.5f, 1, 2, 0, 1, "V30");
  struct Case {
    const char* what;
    bool exists;
    std::vector<PathRecord> path;
    int message;
  };
  const Case cases[] = {
      {"an empty file", true, {}, 4480},
      {"a tool without moves", true, toolOnly, 4480},
      {"a missing file", false, {}, 4481},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    env.boxes.boxes.clear();
    std::filesystem::remove("job.tmp");
    if (c.exists) test::WritePathFile("job.tmp", c.path);
    StoreDialect(0);
    EXPECT_FALSE(WriteNcProgram("job.tmp", "old.nc", "old", 1, 0));
    EXPECT_EQ(test::readFileBytes("old.nc"), "G0 X1\r\n");
    EXPECT_FALSE(WriteNcProgram("job.tmp", "new.nc", "new", 1, 0));
    EXPECT_FALSE(std::filesystem::exists("new.nc"));
    ASSERT_EQ(env.boxes.texts().size(), 2u);
    EXPECT_EQ(env.boxes.texts()[0], GetMessageText(c.message, -39));
  }
}

}  // namespace
}  // namespace pelo
