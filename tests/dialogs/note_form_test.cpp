/*
 * Checks the note form both as a bare TKTextForm and through EditFileNote, which runs it on a
 * string and reports whether the note was accepted. The form and its question box are modal, so
 * keys, clicks and answers are queued in advance and consumed once the call blocks. Pressing OK
 * runs CloseQuery, which cuts empty lines off the end and asks before shortening to four lines of
 * fifty characters. Yes closes with the shortened text and No keeps the form open, while a cancel
 * leaves the caller's string untouched.
 */
#include "dialogs/note_form.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/message_box_window.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/message_box_capture.h"

namespace pelo {
namespace {

using test::HeadlessScreen;
using test::InputScript;
using test::kEnter;
using test::kEsc;
using test::kTab;
using test::MessageBoxCapture;

// Five filled lines and an empty end: still one line too many after the end is cut, so OK has to
// ask.
const std::string kFive = "l1\r\nl2\r\nl3\r\nl4\r\nl5\r\n\r\n";

TEST(NoteForm, TheFormHasItsLayout) {
  TKTextForm form;
  EXPECT_EQ(form.ClientWidth, 442);
  EXPECT_EQ(form.ClientHeight, 178);
  EXPECT_EQ(form.Caption, "Dateinotiz-Eingabe - maximal 4 x 50 Zeichen");
  const FormRect c = form.ClientRect();
  const FormRect memo = form.MemoText.ScreenRect();
  EXPECT_EQ(memo.x1 - c.x1, 8);
  EXPECT_EQ(memo.y1 - c.y1, 8);
  EXPECT_EQ(memo.Width(), 425);
  EXPECT_EQ(memo.Height(), 113);
  EXPECT_EQ(form.MemoText.FontName, "Courier New");
  EXPECT_EQ(form.MemoText.FontPixels, 13);
  EXPECT_EQ(form.OKButton.ScreenRect().x1 - c.x1, 112);
  EXPECT_EQ(form.CancelButton.ScreenRect().x1 - c.x1, 248);
  EXPECT_EQ(form.CancelButton.ScreenRect().y1 - c.y1, 136);
  EXPECT_EQ(form.OKButton.Width, 81);
  EXPECT_EQ(form.OKButton.Height, 25);
  EXPECT_EQ(form.QuestionCaption, "Abfrage");
}

TEST(NoteForm, OkKeepsFourLinesOfFiftyAndAsksAboutMore) {
  struct Case {
    const char* what;
    std::string in;
    std::deque<bool> answers;
    bool ok;
    std::string out;
    int questions;
  };
  const std::string sixty(60, 'x');
  const Case cases[] = {
      {"fits, empty lines cut and filled to four", "a\r\nb\r\n\r\n", {}, true, "a\r\nb\r\n\r\n", 0},
      {"five lines, yes", kFive, {true}, true, "l1\r\nl2\r\nl3\r\nl4", 1},
      {"line of 60, yes",
       "a\r\n" + sixty + "\r\nc\r\nd",
       {true},
       true,
       "a\r\n" + std::string(50, 'x') + "\r\nc\r\nd",
       1},
      // No keeps the dialog open; the script's Esc then cancels it.
      {"five lines, no", kFive, {false}, false, kFive, 1},
  };
  for (const Case& c : cases) {
    HeadlessScreen screen(800, 600);
    InputScript script(screen);
    MessageBoxCapture boxes;
    boxes.answers = c.answers;
    // Tab leaves the memo for the OK button. Without it, Enter would only add a line break to the
    // note.
    script.keys({kTab, kEnter});
    std::string text = c.in;
    EXPECT_EQ(EditFileNote(text, nullptr, nullptr, nullptr, nullptr, nullptr), c.ok) << c.what;
    EXPECT_EQ(text, c.out) << c.what;
    // This has to stop the test on a mismatch, because boxes[0] is read below.
    ASSERT_EQ(static_cast<int>(boxes.boxes.size()), c.questions) << c.what;
    EXPECT_EQ(screen.beeps(), c.questions) << c.what;
    if (c.questions) {
      EXPECT_EQ(boxes.boxes[0].caption, "Abfrage");
      EXPECT_EQ(boxes.boxes[0].buttons, MessageBoxRequest::Buttons::YesNo);
      EXPECT_EQ(screen.backend().LastBeep(), BeepKind::Default);
      // No captions were passed, so the question must match that of a freshly built form.
      EXPECT_EQ(boxes.boxes[0].text, TKTextForm().QuestionText);
    }
  }
}

TEST(NoteForm, NoLeavesTheLinesWithoutTheEmptyEndForShortening) {
  HeadlessScreen screen(800, 600);
  InputScript script(screen);
  MessageBoxCapture boxes;
  boxes.answers = {false};
  // Records the memo after each closing attempt, while the form is still running. FormCloseQuery
  // must come first, since it is what removes the empty end.
  struct Recording : TKTextForm {
    std::vector<std::vector<std::string>> after;
    bool CloseQuery(int result) override {
      const bool closes = FormCloseQuery(result);
      after.push_back(MemoText.Lines);
      return closes;
    }
  } form;
  form.MemoText.SetText(kFive);
  // OK is refused with the empty end already removed; the user goes back to
  // the memo (Tab past cancel), deletes the fifth line and presses OK again.
  script.keys({kTab, kEnter}).idle();
  // The three backspaces take away "5", "l" and the line break before them, which leaves four
  // lines.
  script.keys({kTab, kTab}).extended(255).keys({8, 8, 8, kTab, kEnter});
  form.SetFocus(form.MemoText);
  EXPECT_EQ(form.ShowModal(), kMrOk);
  // The second OK finds four lines and closes without asking, so there are two closing attempts
  // but only one question.
  EXPECT_EQ(boxes.boxes.size(), 1u);
  ASSERT_EQ(form.after.size(), 2u);
  EXPECT_EQ(form.after[0], (std::vector<std::string>{"l1", "l2", "l3", "l4", "l5"}));
  EXPECT_EQ(form.MemoText.Text(), "l1\r\nl2\r\nl3\r\nl4");
  EXPECT_EQ(script.overruns, 0);
}

TEST(NoteForm, TypedNoteAndCancelAndGivenCaptions) {
  HeadlessScreen screen(800, 600);
  {
    InputScript script(screen);
    script.text("eins").keys({kEnter}).text("zwei").keys({kTab, kEnter});
    std::string text;
    ASSERT_TRUE(EditFileNote(text, nullptr, nullptr, nullptr, nullptr, nullptr));
    // Two typed lines are filled up to four, hence three line breaks in all.
    EXPECT_EQ(text, "eins\r\nzwei\r\n\r\n");
  }
  {
    // A click on the cancel button, and Esc: the note stays as it was.
    TKTextForm probe;
    // The probe is never shown. It only supplies the button's position, which holds for the later
    // dialogs because they open on the same screen.
    const FormRect cancel = probe.CancelButton.ScreenRect();
    InputScript script(screen);
    MessageBoxCapture boxes;
    script.text("neu").click(cancel.CentreX(), cancel.CentreY());
    std::string text = kFive;
    EXPECT_FALSE(EditFileNote(text, nullptr, nullptr, nullptr, nullptr, nullptr));
    script.text("neu").keys({kEsc});
    EXPECT_FALSE(EditFileNote(text, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(text, kFive);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(script.overruns, 0);
  }
  {
    InputScript script(screen);
    MessageBoxCapture boxes;
    boxes.answers = {true};
    script.keys({kTab, kEnter});
    std::string text = kFive;
    // The third text becomes the caption of the question box and the fifth its wording.
    ASSERT_TRUE(EditFileNote(text, "Gut", "Weg", "Frage", "Notiz", "Kuerzen?"));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Frage");
    EXPECT_EQ(boxes.boxes[0].text, "Kuerzen?");
  }
}

TEST(NoteForm, TheDrawnQuestionIsAnsweredByAClick) {
  HeadlessScreen screen(800, 600);
  InputScript script(screen);
  TKTextForm form;
  form.MemoText.SetText(kFive);
  const MessageBoxRequest question = form.QuestionRequest();
  int x1, y1, x2, y2;
  // Button 0 is Yes. Its place is worked out from the request beforehand, because ShowModal does
  // not return until the click has been made.
  ASSERT_TRUE(MessageBoxButtonRect(question, 0, x1, y1, x2, y2));
  const FormRect ok = form.OKButton.ScreenRect();
  // No capture is installed here, so the question box is really drawn and the second click must
  // land on it.
  script.click(ok.CentreX(), ok.CentreY()).idle().click((x1 + x2) / 2, (y1 + y2) / 2);
  EXPECT_EQ(form.ShowModal(), kMrOk);
  EXPECT_EQ(form.MemoText.Text(), "l1\r\nl2\r\nl3\r\nl4");
  EXPECT_EQ(script.overruns, 0);
}

}  // namespace
}  // namespace pelo
