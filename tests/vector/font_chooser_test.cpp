/*
 * Runs the font chooser on a headless screen with scripted keys and clicks and checks which file
 * name it returns. The fixture builds three small font files and the font list, which must exist
 * before the chooser opens. Input is queued first, since the chooser runs until it is closed.
 */
#include "vector/ui/font_chooser.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/message_texts.h"
#include "tests/support/dialog_script.h"
#include "tests/support/dialog_test_support.h"
#include "tests/support/temp_program_folder.h"
#include "tests/vector/font_fixture.h"
#include "vector/font_list.h"
#include "vector/hze_font.h"

namespace pelo {
namespace {

class FontChooserTest : public ::testing::Test {
 protected:
  FontChooserTest() : screen_(1024, 768), script_(screen_) {
    folder_.copyFromProgramDir(kMessageTextFileName);
    HzeFontStateInit();
    HzeFontHeaderReset();
    test::FontBuilder font;
    font.Glyph('A', 5, test::FontBuilder::Ops({{11, 0, 0}, {10, 500, 1000}}));
    // Written out of order on purpose: the list is sorted, so A1 is row 0 and C1 is row 2.
    for (const char* name : {"B1.HZE", "A1.HZE", "C1.HZE"}) font.Write(folder_.path() / name);
    BuildFontList();
  }
  ~FontChooserTest() override { HzeFontFree(); }
  // The middle of a list row (0-based).
  void ClickRow(std::uint64_t at, int row) {
    const FontChooserLayout l = LayOutFontChooser();
    script_.Click(at, l.list.x1 + 30, l.list.y1 + 8 + 16 * row);
  }

  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_;
  test::DialogScript script_;
};

TEST_F(FontChooserTest, DoubleClickTimeCountsAcrossTheFullSecond) {
  // Times are hundredths within a second and wrap at 100: from 95 to 5 is 10. A gap of 39 still
  // counts, 40 does not.
  EXPECT_TRUE(IsDoubleClick(95, 5));
  EXPECT_TRUE(IsDoubleClick(10, 49));
  EXPECT_FALSE(IsDoubleClick(10, 50));
  EXPECT_FALSE(IsDoubleClick(50, 95));
}

TEST_F(FontChooserTest, OpensOnTheGivenFontOrOnTheFirst) {
  struct Case {
    const char* current;
    const char* chosen;
  };
  // Only the file name is compared, not its folder, and an unknown name selects the first row.
  for (const Case c : {Case{"C:\\SCHRIFT\\B1.HZE", "B1.HZE"}, Case{"X.HZE", "A1.HZE"}}) {
    SCOPED_TRACE(c.current);
    script_.Char(script_.now() + 100, '\r');
    EXPECT_EQ(RunFontChooser(c.current, ""), c.chosen);
  }
  // The cursor key moves the selection; a right click cancels.
  script_.Key(script_.now() + 100, VK_DOWN, test::kScanDown);
  script_.Char(script_.now() + 200, '\r');
  EXPECT_EQ(RunFontChooser("A1.HZE", "A"), "B1.HZE");
  script_.RightClick(script_.now() + 100, 10, 10);
  EXPECT_EQ(RunFontChooser("A1.HZE", ""), "");
}

TEST_F(FontChooserTest, TwoClicksOnARowAcrossASecondChooseIt) {
  // Presses at 0.95 s and 1.05 s of the clock.
  const std::uint64_t second = (script_.now() / 1000 + 2) * 1000;
  ClickRow(second - 60, 2);
  ClickRow(second + 40, 2);
  EXPECT_EQ(RunFontChooser("A1.HZE", ""), "C1.HZE");
}

}  // namespace
}  // namespace pelo
