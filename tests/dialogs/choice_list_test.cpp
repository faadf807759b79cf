/*
 * Runs a three-entry choice list on a headless screen and checks the exit code and the chosen
 * entry that each run leaves in it. A test first queues keys or clicks in the script and then
 * calls RunChoiceList, which consumes them. The second argument separates the tests: 0 runs the
 * closed field, 1 the open list.
 */
#include "dialogs/choice_list.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/main_window.h"
#include "tests/support/dialog_script.h"

namespace pelo {
namespace {

class ChoiceListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ViewRect = {1, 0, 51, ScreenMaxX, ScreenMaxY};
    NewChoiceList(list);
    list->x = 10;
    list->y = 5;
    list->width = 6;
    list->entries[0].set("Eins");
    list->entries[1].set("Zwei");
    list->entries[2].set("Drei");
  }
  void TearDown() override {
    FreeChoiceList(list);
    EXPECT_EQ(script.overruns, 0);
  }
  test::HeadlessScreen screen{640, 480};
  // Takes the screen by reference, so it must be declared after it.
  test::InputScript script{screen};
  ChoiceList* list = nullptr;
};

TEST_F(ChoiceListTest, ClosedFieldLeavesByKeyOrClick) {
  const struct {
    const char* name;
    std::function<void(test::InputScript&)> input;
    int code;
  } cases[] = {
      {"Tab", [](test::InputScript& s) { s.keys({test::kTab}); }, 5},
      {"Down", [](test::InputScript& s) { s.extended(test::kScanDown); }, 5},
      {"Up", [](test::InputScript& s) { s.extended(test::kScanUp); }, 4},
      {"PgUp", [](test::InputScript& s) { s.extended(test::kScanPgUp); }, 7},
      {"PgDn", [](test::InputScript& s) { s.extended(test::kScanPgDn); }, 6},
      {"F1", [](test::InputScript& s) { s.extended(test::kScanF1); }, 8},
      {"left", [](test::InputScript& s) { s.click(300, 300); }, 5},
      {"right", [](test::InputScript& s) { s.click(300, 300, 4); }, 3},
  };
  // The cases share one list, so chosen must still be 1 after each: leaving the closed field does
  // not move the choice.
  for (const auto& c : cases) {
    c.input(script);
    RunChoiceList(*list, 0);
    EXPECT_EQ(list->exitCode, c.code) << c.name;
    EXPECT_EQ(list->chosen, 1) << c.name;
  }
}

TEST_F(ChoiceListTest, OpenListMovesChoosesAndEndsAtItsEdges) {
  script.extended(test::kScanUp);
  RunChoiceList(*list, 1);
  EXPECT_EQ(list->exitCode, 4);  // Up on the first entry

  list->chosen = 2;
  // From entry 2 the first Down reaches 3, the last; the second ends the run and leaves chosen at
  // 3.
  script.extended(test::kScanDown).extended(test::kScanDown);
  RunChoiceList(*list, 1);
  EXPECT_EQ(list->exitCode, 5);  // Down past the last
  EXPECT_EQ(list->chosen, 3);

  // A click on the line of the first entry (row y + 1) chooses it.
  script.click(8 * 10 + 4, 16 * (5 + 1) + 8);
  // With cells of 8 by 16 pixels the click at (84, 104) hits column 10, row 6.
  RunChoiceList(*list, 1);
  EXPECT_EQ(list->exitCode, 1);
  EXPECT_EQ(list->chosen, 1);

  // Enter is a click where the cursor stands, here off the entries.
  script.move(400, 400).extended(test::kScanDown).keys({test::kEnter});
  // Down moves from entry 1 to 2, and Enter off the entries keeps that choice but ends with 2
  // instead of 1.
  RunChoiceList(*list, 1);
  EXPECT_EQ(list->exitCode, 2);
  EXPECT_EQ(list->chosen, 2);
  script.click(400, 400, 4);
  RunChoiceList(*list, 1);
  EXPECT_EQ(list->exitCode, 3);

  // No entries: nothing happens, the code stays.
  list->entries[0].clear();
  // Entries two and three still hold text: an empty first entry alone makes the list empty. No
  // other case here ends with 77, so a written code would show.
  list->exitCode = 77;
  RunChoiceList(*list, 1);
  EXPECT_EQ(list->exitCode, 77);
}

}  // namespace
}  // namespace pelo
