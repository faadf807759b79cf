// The relief point tools and the placement run through the main loop's
// command table; after the limits menu the work area fits the relief.
#include <gtest/gtest.h>

#include "platform/stored_settings.h"
#include "relief/relief_display.h"
#include "shell/command_table.h"
#include "tests/relief/relief_fixtures.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"

namespace pelo {
namespace {

TEST(ReliefPointCommands, WithoutAReliefEachCommandShowsMessage42) {
  test::TempProgramFolder folder;
  test::ServiceRecorder services;
  RegisterMainLoopCommands();
  for (std::uint16_t n : {1710, 1711, 1712, 1713, 1739}) EXPECT_TRUE(DispatchCommand(n)) << n;
  EXPECT_EQ(services.errorNumbers, (std::vector<int>{42, 42, 42, 42, 42}));
}

TEST(ReliefPointCommands, LimitsCommandFitsTheWorkAreaToTheRelief) {
  test::TempProgramFolder folder;
  test::ServiceRecorder services;
  const PathBounds2D saved = WorkArea;
  test::Rows16 rows(11, std::vector<std::int16_t>(31, 0));
  rows[2][2] = 500;
  test::WriteRelief(kWorkReliefName, rows, 0.5f);
  WorkArea = {{0, -100, -100}, {0, 100, 100}};
  RegisterMainLoopCommands();
  // The limits menu is closed with Esc.
  test::HeadlessScreen screen;
  test::InputScript script(screen);
  script.keys({test::kEsc});
  EXPECT_TRUE(DispatchCommand(1762));
  EXPECT_EQ(script.overruns, 0);
  EXPECT_FLOAT_EQ(WorkArea.min.x, 0);
  EXPECT_FLOAT_EQ(WorkArea.min.y, 0);
  EXPECT_FLOAT_EQ(WorkArea.max.x, 15);
  EXPECT_FLOAT_EQ(WorkArea.max.y, 5);
  WorkArea = saved;
}

}  // namespace
}  // namespace pelo
