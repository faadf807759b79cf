#include "dialogs/buttons.h"

#include <gtest/gtest.h>

#include "platform/view_cursor.h"
#include "tests/support/dialog_test_support.h"

namespace pelo {
namespace {

constexpr ColorRef kBlack = MakeRgb(0, 0, 0), kWhite = MakeRgb(255, 255, 255);
constexpr ColorRef kBackdrop = MakeRgb(1, 2, 3);

class ButtonsTest : public ::testing::Test {
 public:
  ButtonsTest() : script_(screen_) { FillBoxRGB(0, 0, ScreenMaxX, ScreenMaxY, kBackdrop); }
  ColorRef px(int x, int y) { return screen_.pixel(x, y); }
  test::HeadlessScreen screen_;
  test::DialogScript script_;
};

TEST_F(ButtonsTest, FramesPutTheirEdgesWhereTheyBelong) {
  DrawSunkenFrame(10, 10, 50, 40);
  EXPECT_EQ(px(10, 10), kFrameShadowRGB);
  EXPECT_EQ(px(49, 39), kFrameShadowRGB);
  EXPECT_EQ(px(11, 20), kBlack);
  EXPECT_EQ(px(50, 40), kFrameLightRGB);
  EXPECT_EQ(px(30, 40), kFrameLightRGB);

  DrawRaisedFrame(60, 10, 100, 40);
  EXPECT_EQ(px(80, 40), kBlack);
  EXPECT_EQ(px(100, 20), kBlack);
  EXPECT_EQ(px(80, 39), kFrameShadowRGB);
  EXPECT_EQ(px(61, 20), kWhite);
  EXPECT_EQ(px(60, 10), kBackdrop) << "the top left corner stays open";
}

TEST_F(ButtonsTest, StyledButtonsFillByStyleAndCaptionByTheirFirstCharacter) {
  struct Case {
    int style;
    const char* caption;
    ColorRef fill;       // at the middle of the body
    ColorRef captionAt;  // at the caption bar's left end
  } cases[] = {
      {1, "Blau", kButtonGreyRGB, MakeRgb(10, 36, 106)},
      {1, "|Grau", kButtonGreyRGB, kButtonGreyRGB},
      {0, "", MakeRgb(210, 210, 255), MakeRgb(210, 210, 255)},
      {6, "", kWhite, kWhite},
      {5, "", MakeRgb(220, 220, 220), MakeRgb(220, 220, 220)},
      {13, "", kBackdrop, kBackdrop},
  };
  for (const Case& c : cases) {
    FillBoxRGB(0, 0, ScreenMaxX, ScreenMaxY, kBackdrop);
    DrawButtonStyled(100, 100, 300, 200, c.caption, c.style);
    EXPECT_EQ(px(200, 150), c.fill) << c.style << c.caption;
    EXPECT_EQ(px(104, 104), c.captionAt) << c.style << c.caption;
    EXPECT_EQ(px(200, 200), kBlack) << "framed raised in every style";
  }
}

TEST_F(ButtonsTest, GradientsRunFromTheirStartToTheirEndValue) {
  DrawGradientBlueToWhite(300, 0, 100, 5);
  EXPECT_EQ(px(300, 3), MakeRgb(60, 110, 255));
  EXPECT_EQ(px(100, 3), kWhite);
  EXPECT_EQ(px(300, 6), kBackdrop);
  DrawGradientIntensity(0, 10, 100, 12, 0.3, 1.2);
  EXPECT_EQ(px(0, 11), MakeRgb(84, 156, 255));
  // 84 + 0.3 * 171 = 135.3, 156 + 0.3 * 99 = 185.7
  EXPECT_EQ(px(100, 11), MakeRgb(135, 186, 255));
  DrawCaptionGradient(0, 20, 200, 22);
  EXPECT_EQ(px(200, 21), MakeRgb(169, 178, 203));
}

TEST_F(ButtonsTest, BitmapButtonOfADisabledAreaDrawsNothingAndKeepsTheArea) {
  ClickArea area{0, 1, 2, 3, 4};
  DrawBitmapButton22(area, 50, 50, "OK");
  EXPECT_EQ(+area.x1, 1);
  EXPECT_EQ(+area.y2, 4);
  EXPECT_EQ(px(72, 72), kBackdrop);
  DrawOkButton(50, 50, area);
  EXPECT_EQ(area.enabled, 1);
  EXPECT_EQ(+area.x1, 50);
  EXPECT_EQ(+area.x2, 72);
  EXPECT_EQ(+area.y2, 72);
  EXPECT_EQ(px(71, 71), kBlack);
}

TEST_F(ButtonsTest, DialogFrameShortensItsTitleToThePanel) {
  const std::string title = "Ein sehr langer Titel, der nicht passt";
  const std::string fitted = FitDialogTitle(title, 160);
  EXPECT_LE(TextWidthUI(fitted), 100);
  EXPECT_GT(TextWidthUI(title.substr(0, fitted.size() + 1)), 100);
  EXPECT_EQ(FitDialogTitle("W", 10), "W") << "one character always stays";

  Panel p;
  p.x1 = 100, p.y1 = 100, p.x2 = 260, p.y2 = 220;
  ClickArea ok, cancel;
  DrawDialogFrame(p, title, true, cancel, ok);
  EXPECT_EQ(+cancel.x1, 234);
  EXPECT_EQ(+ok.x1, 212);
  EXPECT_EQ(ok.enabled, 1);
  EXPECT_EQ(px(180, 180), kWhite);
}

TEST_F(ButtonsTest, PollPanelClickTellsTheButtonsFromTheLines) {
  const ClickArea ok{1, 200, 100, 222, 122}, cancel{1, 222, 100, 244, 122};
  struct Case {
    int x, y;
    std::uint8_t code;
    int line;
  } cases[] = {
      {210, 110, 8, -1}, {230, 110, 3, -1}, {150, 140, 0, 3 + 40 / 16},
      {150, 299, 0, 7},  {222, 110, 0, 3},  // on the shared edge: strictly inside neither button
  };
  for (const Case& c : cases) {
    script_.Move(script_.now(), c.x, c.y);
    script_.Press(script_.now(), c.x, c.y);
    int line = -1;
    std::uint8_t code = 0;
    PollPanelClick(100, 100, 300, 300, 3, 7, ok, cancel, line, code);
    EXPECT_EQ(code, c.code) << c.x << "," << c.y;
    EXPECT_EQ(line, c.line) << c.x << "," << c.y;
    script_.Release(script_.now(), c.x, c.y);
    int dummyLine = 0;
    std::uint8_t dummy = 0;
    PollPanelClick(0, 0, 0, 0, 0, 0, ok, cancel, dummyLine, dummy);
  }
}

TEST_F(ButtonsTest, ScrollBarLaysOutItsFourButtons) {
  ClickArea up, pageUp, pageDown, down;
  DrawScrollBar(400, 100, 300, 18, up, pageUp, pageDown, down);
  EXPECT_EQ(+up.y1, 100);
  EXPECT_EQ(+up.y2, 118);
  EXPECT_EQ(+pageUp.y2, 136);
  EXPECT_EQ(+pageDown.y1, 264);
  EXPECT_EQ(+down.y2, 300);
  EXPECT_EQ(+down.x1, 382);
  EXPECT_TRUE(up.enabled && pageUp.enabled && pageDown.enabled && down.enabled);
  // The arrow's shaft: black in the middle columns, grey beside it.
  EXPECT_EQ(px(383 + 7, 283 + 4), kBlack);
  EXPECT_EQ(px(383 + 1, 283 + 4), MakeRgb(192, 192, 192));
}

}  // namespace
}  // namespace pelo
