/*
 * Drives the line editor, the coordinate parser, the message area and the point and rectangle
 * input with timed events on a headless screen. A test queues events at times after the script's
 * current time and then makes the blocking call that consumes them; the end code and the changed
 * text or record are what it checks. The larger fixtures build on the editor's one, passing a 1024
 * by 768 screen and drawing the toolbar first. View, menu and message state are globals, so tests
 * that change them for one step set them again afterwards or in a constructor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/message_area.h"
#include "dialogs/view_toolbar.h"
#include "platform/input.h"
#include "platform/message_texts.h"
#include "platform/session_state.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"
#include "tests/support/dialog_test_support.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

class LineEditorTest : public ::testing::Test {
 public:
  // The script is built on the screen, so the screen has to be declared before it among the
  // members.
  explicit LineEditorTest(int width = 640, int height = 480)
      : screen_(width, height), script_(screen_) {
    CursorType = 4;
    folder_.copyFromProgramDir(kMessageTextFileName);
  }

  // Feeds the keys ("\x01" + scan code for an extended one) and runs the
  // editor until it ends.
  std::uint8_t Edit(int mode, int width, std::string& text, const std::string& keys) {
    // The first key comes 50 after the current time and each further one 20 later. An extended key
    // takes two characters of the string but one time step: Ext(71) + "x" gives Home at +50 and
    // 'x' at +70.
    std::uint64_t at = script_.now() + 50;
    for (std::size_t i = 0; i < keys.size(); ++i, at += 20) {
      if (keys[i] == '\x01') {
        const auto scan = static_cast<std::uint8_t>(keys[++i]);
        KeyAt(at, scan);
      } else {
        script_.Char(at, keys[i]);
      }
    }
    std::uint8_t code = 0;
    EditLine(5, 10, width, mode, text, kColorWhite, kColorBlack, code);
    return code;
  }
  void KeyAt(std::uint64_t at, std::uint8_t scan) {
    std::uint32_t vk = 0;
    switch (scan) {
      case 71:
        vk = VK_HOME;
        break;
      case 72:
        vk = VK_UP;
        break;
      case 75:
        vk = VK_LEFT;
        break;
      case 77:
        vk = VK_RIGHT;
        break;
      case 79:
        vk = VK_END;
        break;
      case 83:
        vk = VK_DELETE;
        break;
      default:
        // Function keys are counted on from F1: scan 59 gives VK_F1, 60 gives VK_F2. Any other key
        // needs its own case above.
        vk = VK_F1 + (scan - 59);
        break;
    }
    script_.Key(at, vk, scan);
  }

  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_;
  test::DialogScript script_;
};

// Character 1 is the marker Edit looks for, so it cannot itself be sent as a plain character.
std::string Ext(int scan) {
  return std::string("\x01") + static_cast<char>(scan);
}

// Enter and Tab end with 2, Esc with 3, Up with 4 and F1 with 8. In modes 3 and 4 keys that would
// edit elsewhere end the input instead: Del gives 47, and Left in mode 3 gives 45.
TEST_F(LineEditorTest, KeysEditTheTextByMode) {
  // In mode 2 the first typed character replaces the old text, so "12.5" and '7' give "7", but
  // after a cursor key it is inserted: "12.57". Mode 2 also turns a comma into a point, while mode
  // 5 keeps it. Modes 1 and 6 give capitals, in mode 1 for a DOS umlaut too. In a field of width 1
  // each character replaces the last.
  struct Case {
    int mode, width;
    const char* start;
    std::string keys;
    const char* text;
    int code;
  } cases[] = {
      {2, 10, "12.5", "7\r", "7", 2},
      {2, 10, "12.5", Ext(77) + "7\r", "12.57", 2},
      {2, 10, "", "3,5\t", "3.5", 2},
      {5, 10, "", "3,5\r", "3,5", 2},
      {1, 10, "", "ab\x81\r", "AB\x9a", 2},
      {6, 10, "", "ab\r", "AB", 2},
      {0, 1, "a", "bc\r", "c", 2},
      {0, 10, "abc", Ext(71) + Ext(83) + "x\b\r", "bc", 2},
      {0, 10, "abc", Ext(75) + "X\r", "abXc", 2},
      {0, 10, "abc", "\x19", "", 18},
      {0, 10, "abc",
       "\x0b"
       "b",
       "abc", 20},
      {0, 10, "abc", "\x1b", "abc", 3},
      {3, 10, "12", Ext(75), "12", 45},
      {3, 10, "12", Ext(83), "12", 47},
      {4, 10, "12", Ext(83), "12", 47},
      {2, 10, "12", Ext(71) + Ext(83) + "\r", "2", 2},
      {2, 10, "12", Ext(72), "12", 4},
      {2, 10, "12", Ext(59), "12", 8},
  };
  for (const Case& c : cases) {
    std::string text = c.start;
    EXPECT_EQ(Edit(c.mode, c.width, text, c.keys), c.code) << c.mode << " " << c.start;
    EXPECT_EQ(text, c.text) << c.mode << " " << c.start;
  }
}

TEST_F(LineEditorTest, AFullFieldBeepsAndKeepsItsText) {
  std::string text = "abc";
  // Only the difference counts: the refused 'd' beeps once, and Enter still accepts the old text.
  const int beeps = screen_.beeps();
  EXPECT_EQ(Edit(0, 3, text, "d\r"), 2);
  EXPECT_EQ(text, "abc");
  EXPECT_EQ(screen_.beeps(), beeps + 1);
}

TEST_F(LineEditorTest, MouseButtonsAndARepaintEndEditing) {
  std::string text = "5";
  std::uint8_t code = 0;
  script_.Click(script_.now() + 50, 600, 400);
  EditLine(5, 10, 8, 2, text, kColorWhite, kColorBlack, code);
  EXPECT_EQ(code, 2) << "a left click anywhere accepts";
  // The button must be up again before the next editor starts, or the old click could end that one
  // as well.
  WaitMouseUp();

  script_.RightClick(script_.now() + 50, 10, 10);
  EditLine(5, 10, 8, 2, text, kColorWhite, kColorBlack, code);
  EXPECT_EQ(code, 3);
  WaitMouseUp();

  // A repaint is imitated by setting ViewState while the editor idles. It ends like Esc with 3,
  // and ViewState is reset below so that later input loops do not end at once.
  screen_.window().onIdle = [](HeadlessWindow&) { ViewState = 2; };
  EditLine(5, 10, 8, 2, text, kColorWhite, kColorBlack, code);
  screen_.window().onIdle = nullptr;
  ViewState = 0;
  EXPECT_EQ(code, 3);
  EXPECT_EQ(text, "5");
}

// A comma inside a number is a decimal sign, '*' multiplies and other letters are skipped. Three
// numbers where two are expected bring up a question; "abc", with no number at all, does not.
TEST_F(LineEditorTest, CoordinateTextsGiveTheirNumbers) {
  struct Case {
    const char* text;
    std::uint8_t expected;
    int count;
    float x1, y1, x2;
    bool asks;
  } cases[] = {
      {"10,5 20", 2, 2, 10.5f, 20, 0, false},
      {"10 20 30", 2, 3, 10, 20, 30, true},
      {"2*3; 4", 2, 2, 6, 4, 0, false},
      {"a -1.5 b +2", 0, 2, -1.5f, 2, 0, false},
      {"x", 0, 0, 0, 0, 0, false},  // x is the multiplication sign
      {"abc", 2, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    // Created anew for each case, so the boxes counted below belong to this text alone.
    test::MessageBoxCapture boxes(false);
    PathRecord2D points[3];
    // Starts at a value no case expects, so the parser has to write the count itself.
    std::uint8_t count = 99;
    ParseCoordinateInput(c.text, points, c.expected, count);
    EXPECT_EQ(count, c.count) << c.text;
    EXPECT_EQ(points[0].type, c.count) << c.text;
    // The unary plus hands the macro a copied value instead of a reference to the field.
    EXPECT_FLOAT_EQ(+points[0].x, c.x1) << c.text;
    EXPECT_FLOAT_EQ(+points[0].y, c.y1) << c.text;
    // Numbers fill x and y of one point after the other: "10 20 30" puts 30 into the second
    // point's x.
    EXPECT_FLOAT_EQ(+points[1].x, c.x2) << c.text;
    EXPECT_EQ(boxes.boxes.size(), c.asks ? 1u : 0u) << c.text;
  }
}

class MessageAreaTest : public LineEditorTest {
 public:
  MessageAreaTest() : LineEditorTest(1024, 768) {
    WorkTop = 51;
    DrawToolbar();
  }
  // Whether a band of text rows holds any dark pixel.
  bool Written(int y1, int y2) {
    // Finds pure black only, so it suits messages shown with kColorBlack.
    for (int y = y1; y <= y2; ++y)
      for (int x = 8; x < 300; ++x)
        if (screen_.pixel(x, y) == MakeRgb(0, 0, 0)) return true;
    return false;
  }
};

TEST_F(MessageAreaTest, TheBarLeavesTheMessageAreaItsWidth) {
  // The first button of the bar starts at 773, one pixel right of the message area.
  EXPECT_EQ(MessageAreaRight, 772);
  EXPECT_EQ(+ButtonBarRects.view[2].x1, 1023 - 200);
  EXPECT_EQ(+ButtonBarRects.view[4].x1, 773);
  EXPECT_EQ(+ButtonBarRects.help.x1, 923);
  EXPECT_EQ(+ButtonBarRects.view[0].x2, 1023);
  EXPECT_EQ(ButtonBarRects.undo.enabled, 0);
  EXPECT_GT(ButtonBarRects.undo.x1, 1023) << "hidden buttons lie beyond the screen";
  const auto before = script_.Snapshot();
  DrawViewToolbarButton(6, true, true);
  EXPECT_EQ(test::DiffCount(script_.Snapshot(), before), 0) << "button 6 has an empty area";

  // A message is cut to 772 div 8 - 1 = 95 characters.
  ShowMessageLine(-1, std::string(200, '_'), kColorWhite, kColorBlack);
  EXPECT_TRUE(Written(36, 48));
}

TEST_F(MessageAreaTest, LinesAtOrBelowZeroClearTheAreaFirst) {
  WorkTop = 67;  // room for three lines
  ClearMessageAreaIdle();
  EXPECT_EQ(MessageAreaState, 0);
  ShowMessageLine(2, "zwei", kColorWhite, kColorBlack);
  EXPECT_EQ(MessageAreaState, 3) << "an idle area is made active first";
  ShowMessageLine(0, "null", kColorWhite, kColorBlack);
  EXPECT_TRUE(Written(20, 32));
  EXPECT_FALSE(Written(52, 64)) << "line 2 went with the clearing";
  ShowMessageLine(2, "zwei", kColorWhite, kColorBlack);
  EXPECT_TRUE(Written(20, 32)) << "line 2 alone does not clear";
  ShowMessageLine(-1, "eins", kColorWhite, kColorBlack);
  EXPECT_FALSE(Written(20, 32));
  EXPECT_TRUE(Written(36, 48));
}

}  // namespace
}  // namespace pelo

namespace pelo {
namespace {

class PointInputTest : public LineEditorTest {
 public:
  PointInputTest() : LineEditorTest(1024, 768) {
    WorkTop = 51;
    ViewRect = {0, 0, 51, 847, 767};
    PathBounds2D window{};
    window.max.x = 400;
    window.max.y = 300;
    // World() converts through this window and view, so both must be set before a test computes
    // its expected points.
    SetWorldWindow(window);
    DrawToolbar();
  }
  static PathRecord2D World(int sx, int sy) {
    float x = 0, y = 0;
    ScreenToWorld(sx, sy, x, y);
    PathRecord2D p{};
    p.x = x, p.y = y;
    return p;
  }
  // Draws the rectangle once more in XOR, as the caller erases it.
  static void EraseRect(const PathBounds2D& box) {
    // Drawing the same lines twice in XOR gives back the old pixels; the copy pen is then restored
    // for normal drawing.
    SetDrawMode(kRopXorPen, 12);
    DrawWorldRect(box);
    SetCopyPen();
  }
};

TEST_F(PointInputTest, APointIsClickedOrTypedOrCancelled) {
  PathRecord2D p{};
  script_.Click(script_.now() + 50, 300, 400);
  InputPointInView("Punkt", p);
  EXPECT_EQ(p.type, 10);
  EXPECT_FLOAT_EQ(+p.x, World(300, 400).x) << "the world point under the cursor";
  EXPECT_FLOAT_EQ(+p.y, World(300, 400).y);
  WaitMouseUp();

  std::uint64_t at = script_.now() + 50;
  // Typed text goes through the number rules above: the comma makes 12.5 and the blank separates
  // the two coordinates.
  for (char c : std::string("12,5 34\r")) script_.Char(at += 20, c);
  InputPointInView("Punkt", p);
  EXPECT_EQ(p.type, 10);
  EXPECT_FLOAT_EQ(+p.x, 12.5f);
  EXPECT_FLOAT_EQ(+p.y, 34);

  script_.Char(script_.now() + 50, 27);
  InputPointInView("Punkt", p);
  EXPECT_EQ(p.type, 0);

  // Entered with 255: leaving the side menu and coming back into it ends
  // the input with the re-entry mark (side menu only).
  MenuMode = 1;
  SidePanelRect = {1, 848, 51, 1023, 767};
  p.type = 255;
  script_.Move(script_.now() + 50, 500, 300);
  // The panel begins at x 848, so 500 is outside it and 900 inside.
  script_.Move(script_.now() + 100, 900, 300);
  InputPointInView("Punkt", p);
  EXPECT_EQ(p.type, 255);
  // MenuMode is global and would otherwise carry the side menu into later tests.
  MenuMode = 2;
}

TEST_F(PointInputTest, RectangleByTwoClicksByDraggingAndNotByOnePoint) {
  const auto before = script_.Snapshot();
  // Counts changed pixels on a grid of every third row and column, so a thin line shows only where
  // it meets the grid: x = 100 does, being 10 + 3 * 30. The snapshot holds rows of 1024 pixels.
  const auto restored = [&] {
    int n = 0;
    for (int y = 60; y < 700; y += 3)
      for (int x = 10; x < 800; x += 3) n += screen_.pixel(x, y) != before[y * 1024 + x];
    return n;
  };
  PathBounds2D box{};
  std::uint8_t ok = 9;
  script_.Click(script_.now() + 50, 200, 150);
  // The second corner lies left of and below the first, so the result must be sorted into min and
  // max.
  script_.Click(script_.now() + 400, 100, 300);
  PickRectangleInView(box, ok);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(box.min.type, 255);
  EXPECT_FLOAT_EQ(+box.min.x, World(100, 300).x);
  EXPECT_FLOAT_EQ(+box.min.y, World(100, 300).y) << "y grows upwards in the world";
  EXPECT_FLOAT_EQ(+box.max.x, World(200, 150).x);
  EXPECT_FLOAT_EQ(+box.max.y, World(200, 150).y);
  EXPECT_GT(restored(), 0) << "the rectangle stays drawn";
  // The picked rectangle stays on the screen, so it has to be erased before the next comparison
  // with the first snapshot.
  EraseRect(box);
  EXPECT_EQ(restored(), 0);

  const std::uint64_t t = script_.now() + 50;
  script_.Move(t, 300, 300);
  // One press gives both corners: the button goes down at the first and, after moves with it held,
  // comes up at the second.
  script_.Press(t + 10, 300, 300);
  script_.MoveHeld(t + 300, 320, 310);
  script_.MoveHeld(t + 400, 400, 350);
  script_.Release(t + 500, 400, 350);
  PickRectangleInView(box, ok);
  EXPECT_EQ(ok, 1);
  EXPECT_FLOAT_EQ(+box.min.x, World(300, 350).x);
  EXPECT_FLOAT_EQ(+box.max.x, World(400, 300).x);
  EXPECT_FLOAT_EQ(+box.max.y, World(400, 300).y);
  EraseRect(box);
  EXPECT_EQ(restored(), 0);

  // Two clicks on one point span no rectangle; the box still holds the dragged one, so its type
  // must be cleared to 0.
  script_.Click(script_.now() + 50, 500, 500);
  script_.Click(script_.now() + 400, 500, 500);
  PickRectangleInView(box, ok);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(box.min.type, 0);
  EXPECT_EQ(restored(), 0) << "nothing stays drawn without a rectangle";
}

}  // namespace
}  // namespace pelo
