/*
 * Drives the relief display menu with scripted clicks and keys and checks what ends up in the
 * settings image, the event log and the global display flags. The script is filled first and runs
 * when ReliefDisplayDialog is called, so choose has to predict where the menu will stand at each
 * click. Entry gets the click point from the same list and layout functions that the menu uses.
 * Settings, palette and flags are global, so the constructor gives them known values before each
 * test.
 */
#include "relief/ui/relief_display_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/event_log.h"
#include "platform/layer_files.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"
#include "relief/relief_display.h"
#include "relief/relief_display_settings.h"
#include "relief/relief_view_state.h"
#include "relief/screen_palette.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

class ReliefDisplayMenu : public ::testing::Test {
 protected:
  ReliefDisplayMenu() {
    ParImageAllocate();
    std::memset(ParImageBytes(), 0, kParTotalSize);
    ReliefDisplaySettings s;
    ReliefDisplayDefaults(s);
    ParPutRecord(kParReliefDisplaySection, s);
    ViewRect = {1, 20, 40, 464, 479};
    SidePanelX = 464;
    CrossX = 150;
    CrossY = 200;
    ResetScreenPalette();
    ReliefObjectsShown = ClipboardShown = 0;
    CurrentLayer = 1;
    LayerVisible[1] = 1;
    // Starts with an empty log, so that log() returns an empty text when nothing has been
    // journalled.
    test::writeFileBytes(folder.path() / kEventLogName, "");
    folder.copyFromProgramDir(kMessageTextFileName);
    OpenMessageTextFile();
  }
  ~ReliefDisplayMenu() override {
    // The text file is closed here because the destructor body runs before the members, and with
    // them the temporary folder, are destroyed.
    CloseMessageTextFile();
    ReliefObjectsShown = ClipboardShown = 0;
    ParImageFree();
  }
  // Centre of menu entry n (1-based) as the menu is shown now.
  static std::pair<int, int> Entry(int n) {
    SelectionList list;
    BuildReliefDisplayList(list);
    const SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
    const ClickArea& a = l.entryAreas[n - 1];
    return {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
  }
  // Clicks entry n of the menu that the clicks before it leave: the cursor
  // follows each click, and the menu is shown again at the cursor.
  void choose(int n) {
    const std::int16_t keepX = CrossX, keepY = CrossY;
    // The layout depends on the cursor, so it is moved to the last click while the entry is
    // located and then put back, as the dialog has yet to start from there.
    CrossX = clickX_, CrossY = clickY_;
    auto [x, y] = Entry(n);
    CrossX = keepX, CrossY = keepY;
    script.click(x, y).idle();
    clickX_ = static_cast<std::int16_t>(x), clickY_ = static_cast<std::int16_t>(y);
  }
  std::string log() const { return test::readFileBytes(folder.path() / kEventLogName); }
  static ReliefDisplaySettings stored() {
    return ParGetRecord<ReliefDisplaySettings>(kParReliefDisplaySection);
  }

  test::TempProgramFolder folder;
  test::HeadlessScreen screen{640, 480};
  // The script refers to the screen and must therefore be declared after it.
  test::InputScript script{screen};
  std::int16_t clickX_ = 150, clickY_ = 200;
};

TEST_F(ReliefDisplayMenu, CancellingAtOnceChangesNothing) {
  script.keys({test::kEsc});
  EXPECT_FALSE(ReliefDisplayDialog());
  EXPECT_EQ(log(), "");
}

TEST_F(ReliefDisplayMenu, EachChoiceIsStoredAndJournalledUntilTheMenuIsClosed) {
  // Entry 1 stores the grey style, 3 the rendered one, 5 shows the clipboard and 7 closes the
  // menu.
  choose(1);
  // Runs while the menu is still open, which proves that a choice is stored at once and not on
  // closing.
  script.then([] { EXPECT_EQ(stored().displayStyle, kReliefStyleGrey); });
  choose(3);
  choose(5);
  choose(7);
  EXPECT_TRUE(ReliefDisplayDialog());
  EXPECT_EQ(stored().displayStyle, kReliefStyleRendered);
  EXPECT_EQ(ClipboardShown, 1);
  const std::string lines = log();
  EXPECT_NE(lines.find(" Standard Graubild\r\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find(" Rendern\r\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find(" Zwischenablage\r\n"), std::string::npos) << lines;
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(ReliefDisplayMenu, TheSlopeContrastIsKeptOnlyWhenTheStepperIsConfirmed) {
  choose(2);
  script.keys({test::kEsc});  // the stepper, cancelled
  choose(7);
  EXPECT_TRUE(ReliefDisplayDialog());
  // The default style stays and nothing is journalled, although the dialog returns true.
  EXPECT_EQ(stored().displayStyle, kReliefStyleRendered);
  EXPECT_EQ(log(), "");
}

TEST_F(ReliefDisplayMenu, TheReliefObjectsToggleTwiceAndTheBitmapFollows) {
  choose(4);
  script.then([] {
    SelectionList list;
    BuildReliefDisplayList(list);
    // Index 3 is entry 4, whose icon changes with the toggle, so the list has to be built anew
    // after each choice.
    EXPECT_EQ(list.iconNames[3], "Abbruch");
    EXPECT_EQ(LayerVisible[1], 0);
  });
  choose(4);
  choose(7);
  ReliefDisplayDialog();
  EXPECT_EQ(LayerVisible[1], 1);
  EXPECT_EQ(ReliefObjectsShown, 1);
  SelectionList list;
  BuildReliefDisplayList(list);
  EXPECT_EQ(list.iconNames[3], "Eingabe");
}

}  // namespace
}  // namespace pelo
