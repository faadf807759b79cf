/*
 * Checks the frame with tabs: where it is laid out on a small and a large screen, which inputs
 * choose a tab or close it, and how it shares clicks with a form shown on its page. OpenTabDialog
 * comes first, then each RunTabDialog call returns after one choice with the answer in currentTab,
 * and CloseTabDialog takes the frame away. The same dialog can therefore be run many times between
 * opening and closing.
 */
#include "dialogs/tab_dialog.h"

#include <gtest/gtest.h>

#include "dialogs/input_form.h"
#include "platform/window_state.h"
#include "tests/support/dialog_script.h"

namespace pelo {
namespace {

// The empty sixth caption stands for no tab, so the last index is 4, though tabAreas still has an
// entry 5 that can be aimed at.
TabDialog FiveTabs() {
  TabDialog d;
  d.title = "Einstellungen";
  d.tabCaptions = {"Farben", "Optionen", "Menue", "Fraesen", "Text", ""};
  return d;
}

std::pair<int, int> Centre(const ClickArea& a) {
  return {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
}

TEST(TabDialog, LayoutOnSmallAndLargeScreens) {
  {
    test::HeadlessScreen screen(640, 480);
    TabDialog d = FiveTabs();
    std::int16_t tabTop = 0;
    LayOutTabDialog(d, tabTop);
    // The rule of the large screen, half the height less 224, would give 240 - 224 = 16 here and a
    // panel top of -8; the tabs start at 24 instead, which keeps the panel at 0.
    EXPECT_EQ(d.panel.y1, 0);
    EXPECT_EQ(tabTop, 24);
    EXPECT_EQ(d.panel.x1, 32);
    EXPECT_EQ(d.panel.x2 - d.panel.x1, 576);
    EXPECT_EQ(d.lastTab, 4);
    EXPECT_EQ(d.contentY1, 24 + 39);
  }
  {
    test::HeadlessScreen screen(1024, 768);
    TabDialog d = FiveTabs();
    std::int16_t tabTop = 0;
    LayOutTabDialog(d, tabTop);
    EXPECT_EQ(tabTop, 384 - 224);
    EXPECT_EQ(d.panel.y1, tabTop - 24);
    EXPECT_EQ(d.panel.y2, tabTop + 404);
  }
}

TEST(TabDialog, TabsAndEveryWayOfClosing) {
  test::HeadlessScreen screen(640, 480);
  test::InputScript script(screen);
  TabDialog d = FiveTabs();
  const ColorRef before = screen.pixel(100, 100);
  OpenTabDialog(d);
  EXPECT_TRUE(TabDialogIsOpen());
  EXPECT_EQ(d.currentTab, 0);

  const auto [x2, y2] = Centre(d.tabAreas[2]);
  const auto [x5, y5] = Centre(d.tabAreas[5]);
  // A click where a sixth tab would be is ignored; the third tab is taken.
  script.click(x5, y5).click(x2, y2);
  RunTabDialog(d);
  EXPECT_EQ(d.currentTab, 2);
  script.click(x2, y2);
  RunTabDialog(d);
  EXPECT_EQ(d.currentTab, 2);

  script.extended(test::kScanF1);
  RunTabDialog(d);
  EXPECT_EQ(d.currentTab, kTabDialogClosed);
  // Set back to a real tab before each run, or the closed mark left by the run before would pass
  // the next check.
  d.currentTab = 1;
  script.keys({test::kEsc});
  RunTabDialog(d);
  EXPECT_EQ(static_cast<std::int8_t>(d.currentTab), -1);
  d.currentTab = 1;
  script.click(x2, y2, 4);
  RunTabDialog(d);
  EXPECT_EQ(d.currentTab, kTabDialogClosed);
  d.currentTab = 1;
  const auto [cx, cy] = Centre(d.cancelArea);
  script.click(cx, cy);
  RunTabDialog(d);
  EXPECT_EQ(d.currentTab, kTabDialogClosed);
  EXPECT_EQ(script.overruns, 0);

  CloseTabDialog();
  EXPECT_FALSE(TabDialogIsOpen());
  // The point lies inside the panel, so its old colour shows that closing restored the background.
  EXPECT_EQ(screen.pixel(100, 100), before);
}

TEST(TabDialog, OneClickOnATabEndsThePagesFormAndChoosesTheTab) {
  test::HeadlessScreen screen(1024, 768);
  test::InputScript script(screen);
  ViewRect = {1, 0, 51, ScreenMaxX, ScreenMaxY};
  TabDialog d = FiveTabs();
  OpenTabDialog(d);
  InputFormItems items;
  items[0].kind = 'S';
  items[0].label.set("Wert");
  items[0].value = 1;
  items[0].max = 10;
  // The press on the fourth tab ends the page's form and is the frame's
  // click; no second click is asked for.
  const auto [x3, y3] = Centre(d.tabAreas[3]);
  script.idle().click(x3, y3);
  RunInputForm("Seite", items, 1 | kFormNonModal, "", 0, 0, 1);
  RunTabDialog(d);
  EXPECT_EQ(d.currentTab, 3);
  EXPECT_EQ(script.overruns, 0);
  // A press that ended the form elsewhere is no tab click: the frame waits
  // for the next one.
  const auto [x1, y1] = Centre(d.tabAreas[1]);
  // This point is inside the page, 20 pixels from its left and bottom edges, and so on no tab.
  script.idle().click(d.contentX1 + 20, d.contentY2 - 20).click(x1, y1);
  RunInputForm("Seite", items, 1 | kFormNonModal, "", 0, 0, 1);
  RunTabDialog(d);
  EXPECT_EQ(d.currentTab, 1);
  EXPECT_EQ(script.overruns, 0);
  CloseTabDialog();
}

}  // namespace
}  // namespace pelo
