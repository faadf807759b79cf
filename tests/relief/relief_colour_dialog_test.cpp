#include "relief/ui/relief_colour_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/main_window.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"
#include "relief/screen_palette.h"
#include "tests/relief/relief_fixtures.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"

namespace pelo {
namespace {

int redraws = 0;
void CountRedraw() {
  ++redraws;
}

// The palette list and the user palette panel at a cursor in the view, a
// settings image with code 1234 stored and the texts by number.
class ReliefColourDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ParImageAllocate();
    std::memset(ParImageBytes(), 0, kParTotalSize);
    UserPaletteSection users;
    UserPaletteDefaults(users);
    StoreUserPalettes(users);
    StorePaletteCode(1234);
    keepView_ = ViewRect;
    keepSide_ = SidePanelX;
    ViewRect = {1, 20, 40, 464, 479};
    SidePanelX = 464;
    CrossX = 200;
    CrossY = 200;
    cursorY = 200;
    ResetScreenPalette();
    redraws = 0;
  }
  void TearDown() override {
    ViewRect = keepView_;
    SidePanelX = keepSide_;
    ParImageFree();
  }
  // Centre of list entry n (1-based).
  static std::pair<int, int> Entry(int n) {
    SelectionList list;
    SelectionSideTexts hints;
    BuildReliefColourList(list, hints);
    const SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
    const ClickArea& a = l.entryAreas[n - 1];
    return {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
  }
  // The user palette panel: 200 wide at the right edge, from 64 above the
  // cursor (which the palette list leaves where its entry was clicked) to
  // 160 below it, moved up to end at the view's bottom.
  static int PanelX1() { return ScreenMaxX - 200; }
  static int PanelY1() { return cursorY - 64 - std::max(0, cursorY + 160 - ViewRect.bottom); }
  static inline int cursorY = 200;
  static std::pair<int, int> Strip(int row) {
    return {PanelX1() + 74, PanelY1() + 30 + 24 * row + 11};
  }
  static std::pair<int, int> Invert(int row) {
    return {PanelX1() + 158, PanelY1() + 30 + 24 * row + 11};
  }
  static std::pair<int, int> Ok() { return {ScreenMaxX - 37, PanelY1() + 15}; }
  static std::pair<int, int> Cancel() { return {ScreenMaxX - 15, PanelY1() + 15}; }

  test::TempProgramFolder folder_;
  test::ServiceRecorder services_;
  test::HeadlessScreen screen_;
  ScreenRect keepView_;
  std::int16_t keepSide_ = 0;
};

TEST_F(ReliefColourDialog, PresetEntryStoresItsCode) {
  test::InputScript script(screen_);
  auto [x, y] = Entry(3);
  script.click(x, y);
  EditReliefColours(CountRedraw, 7);
  EXPECT_EQ(SavedPaletteCode(), 1001);
  EXPECT_EQ(LogPalette->entries[32].red, 131);
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(ReliefColourDialog, CancelStoresNothing) {
  const UserPaletteSection before = LoadUserPalettes();
  {
    test::InputScript script(screen_);
    script.keys({test::kEsc});
    EditReliefColours(CountRedraw, 7);
    EXPECT_EQ(SavedPaletteCode(), 1234);
  }
  {
    // Into the user palettes, a click on a strip, then their cancel button.
    test::InputScript script(screen_);
    auto [x, y] = Entry(9);
    cursorY = y;
    auto [sx, sy] = Strip(4);
    auto [cx, cy] = Cancel();
    script.click(x, y).click(sx, sy).click(cx, cy);
    EditReliefColours(CountRedraw, 7);
    EXPECT_EQ(SavedPaletteCode(), 1234);
    EXPECT_EQ(script.overruns, 0);
  }
  const UserPaletteSection after = LoadUserPalettes();
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
}

TEST_F(ReliefColourDialog, UserPaletteChosenByItsStripIsStored) {
  test::InputScript script(screen_);
  auto [x, y] = Entry(9);
  cursorY = y;
  auto [sx, sy] = Strip(1);  // the strip labelled "2"
  auto [ox, oy] = Ok();
  script.click(x, y).click(sx, sy).click(ox, oy);
  EditReliefColours(CountRedraw, 7);
  EXPECT_EQ(SavedPaletteCode(), 1011);
  EXPECT_GE(redraws, 1);
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(ReliefColourDialog, InvertingTwiceRestoresThePalette) {
  const UserPaletteSection before = LoadUserPalettes();
  {
    test::InputScript script(screen_);
    auto [ix, iy] = Invert(2);
    auto [ox, oy] = Ok();
    script.click(ix, iy).click(ox, oy);
    EXPECT_TRUE(EditUserPalettes(CountRedraw));
    EXPECT_EQ(LoadUserPalettes().palettes[2].inverted, 1);
    EXPECT_EQ(SavedPaletteCode(), 1012);
  }
  {
    test::InputScript script(screen_);
    auto [ix, iy] = Invert(2);
    auto [ox, oy] = Ok();
    script.click(ix, iy).click(ox, oy);
    EXPECT_TRUE(EditUserPalettes(CountRedraw));
  }
  const UserPaletteSection after = LoadUserPalettes();
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
}

TEST_F(ReliefColourDialog, CurveDialogStepsTheControlsAndClearsTheSpareBytes) {
  // The group at text column SidePanelX / 8 - 7, text row 7; its first
  // stepper three rows down, the plus button at the right end.
  const int x1 = 8 * (SidePanelX / 8 - 7);
  const int x2 = std::min<int>(8 * (SidePanelX / 8 + 22), ScreenMaxX);
  const int plusX = x2 - 6 - 14, rowY = 16 * 10 + 8;
  const int minusX = x1 + 64 + 14;
  const int okX = x2 - 37, cancelX = x2 - 15, buttonY = 16 * 7 + 15;
  UserPalette palette{};
  palette.controls[0] = 5;
  palette.controls[4] = 127;
  palette.spare[1] = 9;
  palette.inverted = 1;
  {
    test::InputScript script(screen_);
    script.click(plusX, rowY).click(plusX, rowY).click(minusX, rowY + 96).click(okX, buttonY);
    EXPECT_TRUE(EditPaletteCurve(palette, CountRedraw));
    EXPECT_EQ(script.overruns, 0);
  }
  EXPECT_FLOAT_EQ(palette.controls[0], 7);
  EXPECT_FLOAT_EQ(palette.controls[1], 0);
  EXPECT_FLOAT_EQ(palette.controls[2], -1);
  EXPECT_EQ(palette.spare[1], 0);
  EXPECT_EQ(palette.inverted, 0);
  EXPECT_EQ(redraws, 3);  // after every change
  {
    test::InputScript script(screen_);
    // At the upper limit the plus button changes nothing.
    script.click(plusX, rowY + 4 * 48).click(plusX, rowY).click(cancelX, buttonY);
    const UserPalette kept = palette;
    EXPECT_FALSE(EditPaletteCurve(palette, CountRedraw));
    EXPECT_EQ(std::memcmp(&kept, &palette, sizeof kept), 0);
  }
}

}  // namespace
}  // namespace pelo
