#include "dialogs/selection_list.h"

#include <gtest/gtest.h>

#include "platform/error_state.h"
#include "platform/main_window.h"
#include "tests/support/dialog_script.h"
#include "tests/support/list_contrast.h"

namespace pelo {
namespace {

class SelectionListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ErrorState = 0;
    SidePanelX = static_cast<std::int16_t>(ScreenMaxX - 176);
    ViewRect = {1, 0, 51, ScreenMaxX, ScreenMaxY};
    InitSelectionList(list);
    list.x = 100;
    list.y = 100;
  }
  // The middle of entry n (1-based).
  std::pair<int, int> entryCentre(int n) {
    SelectionList copy = list;
    const SelectionListLayout l = LayOutSelectionList(copy, 21, 2, 0);
    const ClickArea& a = l.entryAreas[n - 1];
    return {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
  }

  test::HeadlessScreen screen{640, 480};
  test::InputScript script{screen};
  SelectionList list;
};

TEST_F(SelectionListTest, CountIsTheLastCaptionAndTheTitleAddsTheCaptionBar) {
  list.captions[4] = "Fuenf";
  SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
  EXPECT_EQ(l.count, 5);
  EXPECT_EQ(l.entryAreas[0].y1, l.panel.y1 + 4);  // no title: entries start 4 below the top
  EXPECT_EQ(l.panel.y2 - l.panel.y1, 5 * 21 + 8);
  EXPECT_FALSE(l.cancelArea.enabled);

  list.title = "Titel";
  l = LayOutSelectionList(list, 21, 2, 0);
  EXPECT_EQ(l.entryAreas[0].y1, l.panel.y1 + 28);
  EXPECT_EQ(l.panel.y2 - l.panel.y1, 5 * 21 + 8 + 24);
  EXPECT_TRUE(l.cancelArea.enabled);
  EXPECT_EQ(+l.cancelArea.x1, +l.panel.x2 - 26);

  InitSelectionList(list);
  SelectionListLayout empty = LayOutSelectionList(list, 21, 2, 0);
  EXPECT_EQ(empty.count, 1);
}

TEST_F(SelectionListTest, WindowKeepsOnScreenAndHonoursMinimumWidthAndIcons) {
  list.captions[0] = "Eintrag";
  list.x = 600;
  list.y = 470;
  SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
  EXPECT_EQ(l.panel.x2, ScreenMaxX - 1);
  EXPECT_EQ(l.panel.y2, ScreenMaxY);
  EXPECT_EQ(+list.x, 600);  // the record keeps what the caller asked for

  list.x = 10;
  list.y = 0;
  l = LayOutSelectionList(list, 21, 2, 0);
  EXPECT_EQ(+list.y, 16);
  const int plain = l.panel.x2 - l.panel.x1;
  l = LayOutSelectionList(list, 21, 2, 301);
  EXPECT_EQ(l.panel.x2 - l.panel.x1, 296);  // rounded down to whole cells
  EXPECT_GT(296, plain);
  EXPECT_EQ(l.cells, 301 / 8 - 2);

  // Side texts widen the side area and count only when not empty.
  const SelectionSideTexts texts = {"Eine Zeile", "", "Zweite"};
  list.sideTexts = &texts;
  l = LayOutSelectionList(list, 21, 2, 0);
  EXPECT_EQ(l.sideHeight, 8 + 2 * 16);
  EXPECT_GT(l.sideWidth, 12 + 8);
  list.sideTexts = nullptr;

  EXPECT_FALSE(l.iconMode);
  list.iconNames[25] = "OK";
  l = LayOutSelectionList(list, 21, 2, 0);
  EXPECT_TRUE(l.iconMode);
}

TEST_F(SelectionListTest, EscCancelsWithErrorState) {
  list.captions[0] = "A";
  list.captions[1] = "B";
  script.keys({test::kEsc});
  ShowSelectionList(list);
  EXPECT_EQ(list.chosen, 0);
  EXPECT_EQ(ErrorState, 1);
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(SelectionListTest, EachWayOfEnding) {
  list.title = "Frage";
  list.captions[0] = "Erster";
  list.captions[1] = "Zweiter";
  list.captions[2] = "Dritter";
  SelectionList probe = list;
  const SelectionListLayout l = LayOutSelectionList(probe, 21, 2, 0);
  const auto [x2, y2] = entryCentre(2);

  script.click(x2, y2);
  ShowSelectionList(list);
  EXPECT_EQ(list.chosen, 2);

  script.click(l.cancelArea.x1 + 5, l.cancelArea.y1 + 5);
  ShowSelectionList(list);
  EXPECT_EQ(list.chosen, 0);

  script.click(x2, y2, 4);
  ShowSelectionList(list);
  EXPECT_EQ(list.chosen, 0);

  // Middle button and Enter count as the left one.
  const auto [x3, y3] = entryCentre(3);
  script.click(x3, y3, 1);
  ShowSelectionList(list);
  EXPECT_EQ(list.chosen, 3);
  script.move(x3, y3).keys({test::kEnter});
  ShowSelectionList(list);
  EXPECT_EQ(list.chosen, 3);

  list.cursorKeysExit = 1;
  script.extended(test::kScanDown);
  ShowSelectionList(list);
  EXPECT_EQ(list.chosen, -1);
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(SelectionListTest, ClickOutsideEndsOnlyInEndModeOne) {
  list.captions[0] = "A";
  script.click(5, 400);
  ShowSelectionListEx(list, 17, 1, 4, 0);
  EXPECT_EQ(list.chosen, 0);
  EXPECT_EQ(script.overruns, 0);

  const auto [x, y] = entryCentre(1);
  script.click(5, 400).click(x, y);
  ShowSelectionList(list);
  EXPECT_EQ(list.chosen, 1);
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(SelectionListTest, DragByTheTitleMovesTheListAndItsEntries) {
  list.title = "Titel";
  list.captions[0] = "A";
  script.drag(110, 110, 110 + 80, 110 + 64).keys({test::kEsc});
  ShowSelectionList(list);
  EXPECT_EQ(list.chosen, 0);
  EXPECT_EQ(+list.x, 180);
  EXPECT_EQ(+list.y, 164);
  // Shown again at its new place, its entry answers there.
  const auto [x, y] = entryCentre(1);
  EXPECT_GT(x, 180);
  script.click(x, y);
  ShowSelectionList(list);
  EXPECT_EQ(list.chosen, 1);
}

TEST_F(SelectionListTest, ScreenUnderTheListIsPutBack) {
  list.captions[0] = "A";
  const ColorRef before = screen.pixel(list.x + 10, list.y + 10);
  ColorRef during = before;
  script.idle();
  screen.window().onIdle = [&](HeadlessWindow&) {
    during = screen.pixel(list.x + 10, list.y + 10);
    KeyBufferPut(test::kEsc);
  };
  ShowSelectionList(list);
  EXPECT_NE(during, before);
  EXPECT_EQ(screen.pixel(list.x + 10, list.y + 10), before);
}

// An entry built without colours of its own keeps the list's (black on
// grey, or what the caller set for the whole list); one with colours keeps
// those. Every caption reads at a contrast of at least 4.5 : 1.
TEST_F(SelectionListTest, EntriesKeepTheListsColoursAndTheirCaptionsRead) {
  SetSelectionEntries(list, {{"Typ", ""},
                             {"Fr\xE4sen", "", 129},
                             {"Zur\xFC"
                              "ck",
                              ""}});
  EXPECT_EQ(list.colours[0], 1);
  EXPECT_EQ(list.colours[1], 129);
  EXPECT_EQ(list.colours[2], 1);
  EXPECT_GE(test::LowestCaptionContrast(screen, list), 4.5);
  SetSelectionListColours(list, 113);
  SetSelectionEntries(list, {{"Laden", "SPEICHE"}});
  EXPECT_EQ(list.colours[0], 113);
  EXPECT_GE(test::LowestCaptionContrast(screen, list), 4.5);
  // The grey text of colour index 0 is what an entry was given before: the
  // measure tells it from a readable one.
  list.colours.fill(0);
  EXPECT_LT(test::LowestCaptionContrast(screen, list), 4.5);
}

}  // namespace
}  // namespace pelo
