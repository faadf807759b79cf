#include "relief/ui/relief_info_panel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ascii_text.h"
#include "platform/view_cursor.h"
#include "relief/relief_view_state.h"
#include "relief/ui/relief_ui_state.h"
#include "tests/relief/relief_fixtures.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"

namespace pelo {
namespace {

TEST(ReliefInfoText, SizesCornersAndSteps) {
  test::ServiceRecorder services;
  ReliefHeader h = test::HeaderFor(500, 1000);
  EXPECT_EQ(TrimBlanks(BuildReliefInfoText(h, false).cells[0][0]), "977");

  // 101 columns at 0.1 mm: the size counts every cell, the corner one less.
  h = test::HeaderFor(11, 101, 0.1f, 0.01f);
  h.xOrigin = 5;
  h.yOrigin = -2;
  h.zOrigin = 3;
  h.rawMin = 100;
  h.rawMax = 300;
  const ReliefInfoText plain = BuildReliefInfoText(h, false);
  EXPECT_EQ(TrimBlanks(plain.cells[1][0]), "101");
  EXPECT_EQ(TrimBlanks(plain.cells[1][2]), "200");
  EXPECT_EQ(TrimBlanks(plain.cells[2][0]), "10.1");
  EXPECT_EQ(TrimBlanks(plain.cells[2][1]), "1.1");
  EXPECT_EQ(TrimBlanks(plain.cells[2][2]), "2");
  EXPECT_EQ(TrimBlanks(plain.cells[4][0]), "15");
  EXPECT_EQ(TrimBlanks(plain.cells[4][1]), "-1");
  EXPECT_EQ(TrimBlanks(plain.cells[3][2]), "1");
  EXPECT_EQ(TrimBlanks(plain.cells[4][2]), "3");
  EXPECT_EQ(plain.title, "M1803  [Z=M337]");

  // With the z origin the corner heights move, the size does not.
  const ReliefInfoText withZ = BuildReliefInfoText(h, true);
  EXPECT_EQ(withZ.title, "M1803  [Z=M336]");
  EXPECT_EQ(TrimBlanks(withZ.cells[3][2]), "4");
  EXPECT_EQ(TrimBlanks(withZ.cells[4][2]), "6");
  EXPECT_EQ(TrimBlanks(withZ.cells[2][2]), "2");
  EXPECT_EQ(TrimBlanks(withZ.cells[5][2]), "0.0100");  // four decimals keep their zeros
}

class ReliefInfoPanelTest : public ::testing::Test {
 protected:
  void TearDown() override { CloseReliefInfoPanel(); }
  test::TempProgramFolder folder_;
  test::ServiceRecorder services_;
  test::HeadlessScreen screen_;
};

TEST_F(ReliefInfoPanelTest, CommandWithoutAReliefShowsMessage42AndOpensNothing) {
  ReliefInfoCommand();
  EXPECT_EQ(test::ServiceRecorder::errorNumbers, std::vector<int>{42});
  EXPECT_EQ(OpenReliefInfo, nullptr);
}

TEST_F(ReliefInfoPanelTest, CloseBoxEndsTheCommandAndRestoresTheScreen) {
  test::WriteRelief("RELAR0.TMR", {{0, 10}, {20, 30}});
  const ColorRef before = screen_.pixel(100, 60);
  test::InputScript script(screen_);
  // A click beside the close box is ignored, one inside it ends.
  script.click(300, 100).click(472 - 14, 15);
  ReliefInfoCommand();
  EXPECT_EQ(script.overruns, 0);
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(OpenReliefInfo, nullptr);
  EXPECT_EQ(screen_.pixel(100, 60), before);
}

TEST_F(ReliefInfoPanelTest, OpenPanelShowsTheRelief) {
  test::WriteRelief("RELAR0.TMR", {{0, 10}, {20, 30}});
  const ColorRef before = screen_.pixel(100, 60);
  ShowReliefInfoPanel(false);
  ASSERT_NE(OpenReliefInfo, nullptr);
  EXPECT_EQ(OpenReliefInfo->fileName.str(), "RELAR0.TMR");
  EXPECT_NE(screen_.pixel(100, 60), before);
  CloseReliefInfoPanel();
  EXPECT_EQ(OpenReliefInfo, nullptr);
  EXPECT_EQ(screen_.pixel(100, 60), before);
}

// The name of the relief on the panel's last line is written in letters
// of a readable height, inside the panel.
TEST_F(ReliefInfoPanelTest, TheReliefsNameIsReadableOnTheLastLine) {
  test::WriteRelief("RELAR0.TMR", {{0, 10}, {20, 30}});
  ShowReliefInfoPanel(false);
  const ColorRef face = screen_.pixel(300, 150);
  int top = 1000, bottom = -1;
  for (int y = 125; y < 156; ++y)  // above the frame at the foot
    for (int x = 32; x < 140; ++x)
      if (screen_.pixel(x, y) != face) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  ASSERT_GE(bottom, 0) << "no name drawn";
  EXPECT_GE(bottom - top + 1, 8) << "letters of " << bottom - top + 1 << " rows";
  EXPECT_LT(bottom, 154) << "the name runs into the panel's foot";
}

}  // namespace
}  // namespace pelo
