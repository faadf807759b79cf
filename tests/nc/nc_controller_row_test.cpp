#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "nc/nc_program_writer.h"
#include "tests/nc/nc_path_fixtures.h"
#include "tests/nc/nc_test_support.h"

namespace pelo {
namespace {

std::string Write(const std::vector<PathRecord>& path, const NcDialectInfo& row) {
  test::WritePathFile("job.tmp", path);
  EXPECT_TRUE(WriteNcProgramFor(row, "job.tmp", "job.nc", "job", 1));
  return test::readFileBytes("job.nc");
}

// A controller that differs from DIN / ISO only in its start lines and its
// number form is one row: the program is that of controller 0 with those
// start lines and numbers.
TEST(NcControllerRow, AControllerLikeAnotherIsOneRow) {
  test::NcTestEnvironment env;
  test::SetArcTolerance(0);
  const NcDialectInfo like0 = {.Name = "Test-ISO",
                               .Extension = ".TST",
                               .ToolChangeCode = 3,
                               .Number = NcNumberForm::Four,
                               .StepsPerMm = 10000,
                               .Like = 0,
                               .StartLines = "%\nO0001 (TEST)"};
  const std::vector<std::string> own = test::SplitBlocks(Write(test::FixtureA(), like0));
  const std::vector<std::string> base =
      test::SplitBlocks(Write(test::FixtureA(), kNcDialectTable[0]));
  ASSERT_GE(own.size(), 3u);
  EXPECT_EQ(own[0], "%");
  EXPECT_EQ(own[1], "O0001 (TEST)");
  // Controller 0 opens with its comment block, then the set-up follows.
  std::size_t setup = 0;
  while (setup < base.size() && base[setup].starts_with("(")) ++setup;
  ASSERT_EQ(own.size() - 2, base.size() - setup);
  EXPECT_EQ(own[2], base[setup]);  // "G90 G40 G17"
  EXPECT_NE(std::find(own.begin(), own.end(), "G0 X10. Y20."), own.end());
  EXPECT_NE(std::find(base.begin(), base.end(), "G0 X10 Y20"), base.end());
  EXPECT_NE(std::find(own.begin(), own.end(), "G2 Y40. I0.0000 J15.0000"), own.end());
}

}  // namespace
}  // namespace pelo
