/*
 * Draws the glyph view on a headless screen and checks single pixels at world coordinates. The
 * fixture loads the settings, sets a view rectangle and the standard palette, and puts the work
 * area and drawing colour back afterwards, because both are globals that the view or a test
 * changes.
 */
#include "vector/glyph_view.h"

#include <gtest/gtest.h>

#include "platform/drawing.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/world_view.h"
#include "tests/platform/view_test_support.h"
#include "tests/support/headless_screen.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/view_state.h"

namespace pelo {
namespace {

class GlyphViewTest : public ::testing::Test {
 protected:
  GlyphViewTest() : screen_(1024, 768) {
    folder_.copyFromProgramDir(kMessageTextFileName);
    ParCheck();
    ViewRect = {1, 0, 51, 860, 767};
    test::UseStandardPalette();
    savedWorkArea_ = WorkArea;
    savedColor_ = CurrentColor;
  }
  ~GlyphViewTest() override {
    WorkArea = savedWorkArea_;
    CurrentColor = savedColor_;
  }
  // Goes through the program's own world to screen mapping, so a test names points in drawing
  // units and needs no pixel positions.
  ColorRef At(float x, float y) {
    std::int16_t sx = 0, sy = 0;
    WorldToScreen(x, y, sx, sy);
    return screen_.pixel(sx, sy);
  }

  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_;
  PathBounds2D savedWorkArea_{};
  ColorCode savedColor_ = 0;
};

TEST_F(GlyphViewTest, StartValuesAndFrameWithoutGlyph) {
  // A value other than the start value, so that the check below fails if the init leaves the code
  // alone.
  GlyphView.code = 7;
  GlyphViewStateInit();
  EXPECT_EQ(GlyphView.code, 65);
  EXPECT_EQ(GlyphView.state, 255);
  EXPECT_TRUE(GlyphView.fontName.empty());

  GlyphViewRedraw();
  EXPECT_FLOAT_EQ(+WorkArea.min.x, -3);
  EXPECT_FLOAT_EQ(+WorkArea.max.y, 15.4f);
  // The guide line at the cap height and the y axis.
  EXPECT_EQ(At(12.5f, 10), test::Drawn(11));
  EXPECT_EQ(At(0, 7.5f), test::Drawn(11));
}

TEST_F(GlyphViewTest, GlyphLinesAreDrawnInTheDrawingColour) {
  CurrentColor = 4;
  test::WritePathRecords("VekAR3.TMP",
                         {{kPathMove, 2, 5, 0}, {kPathDraw, 12, 5, 0}, {kPathDraw, 12, 5, 0}});
  GlyphViewRedraw();
  // The line runs from x = 2 to 12 at height 5, so (7.5, 5) lies on it, while one unit higher the
  // drawing colour must not appear.
  EXPECT_EQ(At(7.5f, 5), test::Drawn(4));
  EXPECT_NE(At(7.5f, 6), test::Drawn(4));
}

}  // namespace
}  // namespace pelo
