/*
 * Drives the message boxes with queued keys and clicks and checks their answers, their layout and
 * that they put the screen back. A box call returns only once it is answered, so the input is
 * queued first, with a time slightly ahead of the screen's clock. MessageBoxButtonRect gives the
 * place of a button for the same request the box will show, which lets a test aim its click. Two
 * smaller tests at the end cover fitting text to a pixel width and the on-screen report of a
 * failed file step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/messages.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/main_window.h"
#include "platform/message_box_window.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

// Gives the tests a fresh screen in one plain colour and remembers its pixels in before_.
// Comparing a later Snapshot with before_ shows whether a box restored what it covered.
class MessageBoxWindowTest : public ::testing::Test {
 public:
  void SetUp() override {
    FillBoxRGB(0, 0, 639, 479, MakeRgb(10, 20, 30));
    before_ = Snapshot();
  }
  // Samples every 7th pixel both ways, 92 * 69 = 6348 in all, which keeps comparisons quick. A
  // leftover of 7 by 7 pixels or more always covers a sample.
  std::vector<ColorRef> Snapshot() const {
    std::vector<ColorRef> px;
    for (int y = 0; y < 480; y += 7)
      for (int x = 0; x < 640; x += 7) px.push_back(screen_.pixel(x, y));
    return px;
  }
  // The cast keeps characters above 127 from being sign-extended into a wrong key value.
  void Char(std::uint64_t at, char c) {
    screen_.window().QueueMessageAt(at, WM_CHAR, static_cast<std::uint8_t>(c));
  }
  // The release follows 30 ms after the press, so the box can see the button held in between.
  void Click(std::uint64_t at, int x, int y) {
    screen_.window().QueueMessageAt(at, WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(x, y));
    screen_.window().QueueMessageAt(at + 30, WM_LBUTTONUP, 0, MakeLParam(x, y));
  }
  test::HeadlessScreen screen_;
  std::vector<ColorRef> before_;
};

TEST_F(MessageBoxWindowTest, QuestionsAreAnsweredByKeys) {
  struct Case {
    char key;
    bool answer;
  } cases[] = {{'j', true}, {'Y', true}, {'n', false}, {'\r', true}, {27, false}};
  for (const Case& c : cases) {
    // The time is read anew for each case, because the clock moves on while a box is open.
    Char(screen_.clock().NowMs() + 100, c.key);
    EXPECT_EQ(AskYesNo("Weiter?"), c.answer) << int(c.key);
  }
  Char(screen_.clock().NowMs() + 100, 27);
  EXPECT_TRUE(ShowMessageBox("Fertig"));  // closing an OK box is its OK
  EXPECT_EQ(Snapshot(), before_);
}

// A prompt is left with Esc or its "Abbrechen" button; Enter and its OK
// button go on.
TEST_F(MessageBoxWindowTest, APromptIsLeftWithEscOrAbbrechen) {
  Char(screen_.clock().NowMs() + 100, 27);
  EXPECT_FALSE(AskOkCancel("Werkzeug einsetzen"));
  Char(screen_.clock().NowMs() + 100, '\r');
  EXPECT_TRUE(AskOkCancel("Werkzeug einsetzen"));
  const MessageBoxRequest prompt{kProductName, "Werkzeug einsetzen",
                                 MessageBoxRequest::Buttons::OkCancel};
  int x1, y1, x2, y2;
  // Button 1 is the second one, here "Abbrechen"; the centre of its rectangle is the click target.
  ASSERT_TRUE(MessageBoxButtonRect(prompt, 1, x1, y1, x2, y2));
  EXPECT_LT(TextWidthStd("Abbrechen"), x2 - x1 - 4) << "the caption fits its button";
  Click(screen_.clock().NowMs() + 100, (x1 + x2) / 2, (y1 + y2) / 2);
  EXPECT_FALSE(AskOkCancel("Werkzeug einsetzen"));
  EXPECT_EQ(Snapshot(), before_);
}

TEST_F(MessageBoxWindowTest, ErrorBoxPutsTheScreenBack) {
  Char(screen_.clock().NowMs() + 100, '\r');
  EXPECT_TRUE(ShowErrorBox("Fehler beim Lesen"));
  EXPECT_EQ(Snapshot(), before_);
}

TEST_F(MessageBoxWindowTest, ClickOnAButtonAnswersAndAnEarlierClickDoesNot) {
  MessageBoxRequest question{kProductName, "Speichern?", MessageBoxRequest::Buttons::YesNo};
  int x1, y1, x2, y2;
  ASSERT_TRUE(MessageBoxButtonRect(question, 1, x1, y1, x2, y2));
  // Taken once, so that the old release at 40 ms surely comes before the new click at 100 ms. The
  // box has to let the old press and release pass without an answer.
  const std::uint64_t now = screen_.clock().NowMs();
  // The button is still held from the click that opened the box.
  screen_.window().QueueMessage(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5));
  screen_.window().QueueMessageAt(now + 40, WM_LBUTTONUP, 0, MakeLParam(5, 5));
  Click(now + 100, (x1 + x2) / 2, (y1 + y2) / 2);
  EXPECT_FALSE(AskYesNo("Speichern?"));

  ASSERT_TRUE(MessageBoxButtonRect(question, 0, x1, y1, x2, y2));
  Click(screen_.clock().NowMs() + 100, (x1 + x2) / 2, (y1 + y2) / 2);
  EXPECT_TRUE(AskYesNo("Speichern?"));
  EXPECT_EQ(Snapshot(), before_);
}

TEST_F(MessageBoxWindowTest, APressAndReleaseInOnePassClickTheButton) {
  MessageBoxRequest question{kProductName, "Speichern?", MessageBoxRequest::Buttons::YesNo};
  int x1, y1, x2, y2;
  ASSERT_TRUE(MessageBoxButtonRect(question, 0, x1, y1, x2, y2));
  // Both messages carry the same time and arrive together. Looking at the button state only after
  // the pass would find it up and miss the click.
  const std::uint64_t at = screen_.clock().NowMs() + 100;
  const int x = (x1 + x2) / 2, y = (y1 + y2) / 2;
  screen_.window().QueueMessageAt(at, WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(x, y));
  screen_.window().QueueMessageAt(at, WM_LBUTTONUP, 0, MakeLParam(x, y));
  EXPECT_TRUE(AskYesNo("Speichern?"));
  EXPECT_EQ(Snapshot(), before_);
}

TEST_F(MessageBoxWindowTest, ALongTextIsBrokenIntoLinesThatFitTheScreen) {
  // The 30 words allow breaks at spaces, while the 120 letters at the end have none and must be
  // split inside the word. Because the box is centred, half of any added height lies below the
  // middle: four more lines of 18 pixels lower the button by 36.
  std::string longText;
  for (int i = 0; i < 30; ++i) longText += "Wort" + std::to_string(i) + " ";
  longText += std::string(120, 'x');  // one word wider than the screen
  const MessageBoxRequest shortBox{kProductName, "Kurz", MessageBoxRequest::Buttons::Ok};
  const MessageBoxRequest longBox{kProductName, longText, MessageBoxRequest::Buttons::Ok};
  int sx1, sy1, sx2, sy2, lx1, ly1, lx2, ly2;
  ASSERT_TRUE(MessageBoxButtonRect(shortBox, 0, sx1, sy1, sx2, sy2));
  ASSERT_TRUE(MessageBoxButtonRect(longBox, 0, lx1, ly1, lx2, ly2));
  // More lines make a taller box, centred: its button sits lower.
  EXPECT_GT(ly1, sy1 + 4 * 18 / 2);
  EXPECT_LT(ly2, 480);

  // Every pixel the box draws lies on the screen, and the screen is put back.
  Char(screen_.clock().NowMs() + 100, '\r');
  EXPECT_TRUE(ShowMessageBox(longText));
  EXPECT_EQ(Snapshot(), before_);
}

TEST_F(MessageBoxWindowTest, AScreenRebuildUnderTheBoxShowsTheBoxAgain) {
  MessageBoxRequest box{kProductName, "Weiter?", MessageBoxRequest::Buttons::YesNo};
  int x1, y1, x2, y2;
  ASSERT_TRUE(MessageBoxButtonRect(box, 0, x1, y1, x2, y2));
  const ColorRef red = MakeRgb(255, 0, 0);
  RepaintHook = [] {
    FillBoxRGB(0, 0, 639, 479, MakeRgb(255, 0, 0));
    ViewState = 2;
  };
  // A rebuild just before the box opened leaves ViewState at 2.
  ViewState = 2;
  // The first idle call asks for a repaint, which paints everything red. The third looks at the
  // button and only then answers, leaving the box a pass to draw itself again.
  int idle = 0;
  // Starts as red, so the last check also fails if the third idle call never comes.
  ColorRef onButton = red;
  screen_.window().onIdle = [&](HeadlessWindow& w) {
    if (++idle == 1) {
      w.Invalidate();
    } else if (idle == 3) {
      onButton = screen_.pixel((x1 + x2) / 2, (y1 + y2) / 2);
      w.QueueMessage(WM_CHAR, 'j');
    }
  };
  EXPECT_TRUE(AskYesNo("Weiter?"));
  // The callback refers to locals of this test, while screen_ lives on until the fixture is
  // destroyed.
  screen_.window().onIdle = nullptr;
  RepaintHook = nullptr;
  ViewState = 0;
  EXPECT_GE(idle, 3);
  EXPECT_NE(onButton, red);
}

}  // namespace
}  // namespace pelo

namespace pelo {
namespace {

TEST(FitToPixelWidth, DropsCharactersUntilTheTextFits) {
  test::HeadlessScreen screen;
  std::string text = "Werkzeugbahn", result;
  const int full = TextWidthStd(text);
  FitToPixelWidth(text, full, result);
  EXPECT_EQ(result, "Werkzeugbahn");
  // One pixel too few costs the last letter. The input string is shortened along with the result,
  // so the next call starts from "Werkzeugbah".
  FitToPixelWidth(text, full - 1, result);
  EXPECT_EQ(result, "Werkzeugbah");
  EXPECT_EQ(text, result);
  FitToPixelWidth(text, 0, result);
  EXPECT_EQ(result, "");
}

}  // namespace
}  // namespace pelo

namespace pelo {
namespace {

TEST(CheckIOResultOnScreen, AFailedStepShowsItsResultAtTheTop) {
  test::HeadlessScreen screen;
  test::TempProgramFolder folder;
  FillBoxRGB(0, 0, 200, 60, MakeRgb(1, 2, 3));
  FileRec f;
  FileAssign(f, "missing.tmp");
  // Opening the missing file both sets ErrorState and draws the report.
  FileReset(f, 13, 0);
  EXPECT_EQ(ErrorState, 1001);
  ErrorState = 0;
  // Counts pixels that differ from the known background; more than 20 of them means something was
  // written there.
  int lit = 0;
  for (int y = 14; y < 40; ++y)
    for (int x = 8; x < 100; ++x) lit += screen.pixel(x, y) != MakeRgb(1, 2, 3);
  EXPECT_GT(lit, 20);
}

}  // namespace
}  // namespace pelo
