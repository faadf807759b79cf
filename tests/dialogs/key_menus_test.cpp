/*
 * Plays scripted keys and clicks into menus and boxes on a headless 640 by 480 screen and checks
 * the codes, letters and pixels that come back. The input is queued before the call that consumes
 * it, because such a call runs its own input loop and returns only when it has ended. Click
 * targets are computed from the expected layout, so a changed layout needs changed targets here.
 * The view rectangle is a global that outlives a test, which is why it is set again before each
 * one.
 */
#include "dialogs/key_menus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dialogs/selection_list.h"
#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/world_view.h"
#include "tests/support/dialog_script.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

class KeyMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp skips the test body, so no test runs without its message texts.
    ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
    OpenMessageTextFile();
    ViewRect = {1, 0, 51, 639, 479};
    SidePanelX = 640 - 176;
  }
  void TearDown() override {
    CloseMessageTextFile();
    // Checked here so that each test of the suite is held to zero overruns.
    EXPECT_EQ(script.overruns, 0);
  }
  test::TempProgramFolder folder;
  test::HeadlessScreen screen{640, 480};
  test::InputScript script{screen};
};

TEST_F(KeyMenus, YesNoTextsAndValues) {
  std::string s;
  for (char c : {'J', 'O', 'Y'}) {
    YesNoText(c, s);
    EXPECT_EQ(s, "   " + GetMessageText(100, 5));
    EXPECT_EQ(YesNoToReal(c), 1.0f);
  }
  YesNoText('N', s);
  EXPECT_EQ(s, "   " + GetMessageText(101, 5));
  EXPECT_EQ(YesNoToReal('x'), 0.0f);
}

TEST_F(KeyMenus, AskYesNoListAnswers) {
  // This list is only laid out, not shown: with the position, title and captions of the real
  // question it tells where the two entries will lie. If AskYesNoList builds its list differently,
  // the clicks below miss.
  SelectionList probe;
  InitSelectionList(probe);
  probe.x = 100;
  probe.y = 100;
  probe.title = "Frage";
  probe.captions[0] = GetMessageText(100, -39);
  probe.captions[1] = GetMessageText(101, -39);
  probe.iconNames[0] = "OK";
  const SelectionListLayout l = LayOutSelectionList(probe, 21, 2, 0);
  auto centre = [&](int n) {
    const ClickArea& a = l.entryAreas[n];
    return std::pair<int, int>{(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
  };
  char answer = '?';
  script.click(centre(1).first, centre(1).second);
  AskYesNoList(100, 100, "Frage", answer);
  EXPECT_EQ(answer, 'N');
  script.click(centre(0).first, centre(0).second);
  AskYesNoList(100, 100, "Frage", answer);
  EXPECT_EQ(answer, 'J');
  // The answer is 'J' from the click before, and Esc must not turn it into 'N'.
  script.keys({test::kEsc});
  AskYesNoList(100, 100, "Frage", answer);
  EXPECT_EQ(answer, 'J');
}

TEST_F(KeyMenus, LetterChoiceField) {
  const LetterChoices choices = {{{'J', "Ja"}, {'N', "Nein"}, {0, ""}, {0, ""}, {0, ""}, {0, ""}}};
  char letter = 'N';
  std::uint8_t code = 0;
  // 'o' selects the 'J' entry, and 'x', which matches no entry, leaves that choice alone; Enter
  // then ends with 2.
  script.keys({'o', 'x', test::kEnter});
  EditLetterChoiceField(letter, choices, 2, 2, code);
  EXPECT_EQ(letter, 'J');
  EXPECT_EQ(code, 2);

  script.keys({' ', test::kTab});
  EditLetterChoiceField(letter, choices, 2, 2, code);
  EXPECT_EQ(letter, ' ');
  EXPECT_EQ(code, 5);

  letter = 'Q';  // none of the six: cleared when the field opens
  script.extended(test::kScanUp);
  EditLetterChoiceField(letter, choices, 2, 2, code);
  EXPECT_EQ(letter, 0);
  EXPECT_EQ(code, 4);
  script.click(5, 5, 4);
  EditLetterChoiceField(letter, choices, 2, 2, code);
  EXPECT_EQ(code, 3);
}

TEST_F(KeyMenus, ButtonMessageBoxResults) {
  int result = 42;
  // Without a text the call returns at once: no input is queued, and 42 must survive.
  ShowButtonMessageBox("Titel", "", "Eins", "", "Zwei", "", "Drei", "", 7, 8, result);
  EXPECT_EQ(result, 42);
  EXPECT_EQ(screen.beeps(), 0);

  // Find the buttons by the layout: the box is centred on the view.
  auto run = [&](test::InputScript& s) {
    (void)s;
    ShowButtonMessageBox("Titel", "Erste Zeile\r\nZweite Zeile?", "Eins", "", "Zwei", "OK", "Drei",
                         "", 7, 8, result);
  };
  script.keys({test::kEsc});
  run(script);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(screen.beeps(), 1);  // the text ends with "?"
  script.extended(test::kScanF1);
  run(script);
  EXPECT_EQ(result, 7);
  script.extended(test::kScanF2);
  run(script);
  EXPECT_EQ(result, 8);
  // Middle of the view, 16 pixels above the box's bottom: the centred button.
  const int middle = (51 + 479) / 2;
  // With middle = 265 this clicks at y = 265 + 16 + 46 - 20 = 307.
  script.click(319, middle + 16 + 46 - 20);
  run(script);
  EXPECT_EQ(result, 2);
}

// Message texts are held in the DOS code page: the box shows their German
// letters, in the font it measured them in, so the line reads as the ANSI
// text drawn in the interface font and its ink stays inside the box.
TEST_F(KeyMenus, ButtonMessageBoxShowsMessageTextConvertedWithinItsBox) {
  // Both literals are split after the escape, since the following "e" is a hex digit and would be
  // read as part of it.
  const std::string dos =
      "Die Gr\x94\xE1"
      "e teilt sich nicht";
  const std::string ansi =
      "Die Gr\xF6\xDF"
      "e teilt sich nicht";
  // Text width plus 16, rounded up to whole cells of 8 pixels: a width of 150 gives 21 cells, so
  // x1 = 235 and x2 = 403.
  const int cells = (TextWidthUI(dos) + 16 + 7) / 8;
  const int x1 = 319 - 4 * cells, x2 = x1 + 8 * cells;
  const int textY = (51 + 479) / 2 - 8 - 47 + 46;
  // Pixels are collected row by row, so an index modulo the row width gives the column.
  const auto band = [&] {
    std::vector<ColorRef> pixels;
    for (int y = textY - 12; y < textY + 6; ++y)
      for (int x = x1 + 4; x < x2 - 4; ++x) pixels.push_back(screen.pixel(x, y));
    return pixels;
  };
  std::vector<ColorRef> shown;
  int idles = 0;
  // The box holds control until a key ends it, so its pixels are taken from the idle callback, on
  // the second call, which then queues Esc. The callback refers to locals and must be removed
  // before they go.
  screen.window().onIdle = [&](HeadlessWindow&) {
    if (++idles != 2) return;
    shown = band();
    KeyBufferPut(test::kEsc);
  };
  int result = 0;
  ShowButtonMessageBox("T", dos, "A", "", "B", "", "C", "", 0, 0, result);
  screen.window().onIdle = nullptr;
  ASSERT_FALSE(shown.empty());
  // The band's first pixel serves as background; whatever differs from it counts as ink.
  const ColorRef face = shown.front();
  const int width = x2 - 4 - (x1 + 4);
  int rightmostInk = 0;
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (shown[i] != face) rightmostInk = std::max(rightmostInk, static_cast<int>(i) % width);
  EXPECT_GT(rightmostInk, 0);
  EXPECT_LT(rightmostInk, width - 4) << "the line runs to the box's edge";
  // Covers more than the compared band, so nothing of the first drawing is left when the ANSI text
  // is drawn for comparison.
  FillBoxRGB(x1 + 2, textY - 14, x2 - 2, textY + 8, face);
  SetColorRGB(MakeRgb(0, 0, 0));
  TextOutUI(x1 + 8, textY, ansi);
  EXPECT_TRUE(band() == shown) << "the box's line differs from the ANSI text in the UI font";
}

TEST_F(KeyMenus, InfoPanelDrawsOverTheViewCorner) {
  const ColorRef before = screen.pixel(100, 60);
  InfoPairs pairs{};
  pairs[0] = {"Breite", "12.5"};
  pairs[3] = {"Hoehe", ""};
  ShowInfoPairsPanel(pairs);
  EXPECT_NE(screen.pixel(100, 60), before);
}

TEST_F(KeyMenus, WorldRowsOfTheRelief) {
  WorldMinX = 0;
  WorldMinY = 10;
  ScaleX = ScaleY = 2;
  // At 2 pixels per unit, world y 20 lies 10 units above the lower edge, thus 20 pixels up.
  EXPECT_EQ(WorldYToScreenY(10), ViewRect.bottom);
  EXPECT_EQ(WorldYToScreenY(20), ViewRect.bottom - 20);
  const ColorRef before = screen.pixel(ViewRect.left + 10, 100);
  DrawReliefRowSpan(1, 0.5f, 0, 20, 100);  // from x 2 to x 22 past the view's left
  EXPECT_NE(screen.pixel(ViewRect.left + 10, 100), before);
  EXPECT_EQ(screen.pixel(ViewRect.left + 30, 100), screen.pixel(ViewRect.left + 30, 101));
}

}  // namespace
}  // namespace pelo
