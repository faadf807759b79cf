/*
 * Checks how the Esc query treats the key buffer, the error state, the event log and the viewport.
 * A test puts key codes into the buffer, sets the answer of the captured message box and then
 * calls one of the check functions. One waiting key is read per query; only Esc (27) brings up the
 * question, and only a yes sets ErrorState. The state is global, so the fixture resets it before
 * each test.
 */
#include "dialogs/esc_check.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/event_log.h"
#include "platform/input.h"
#include "platform/message_texts.h"
#include "platform/session_state.h"
#include "tests/support/headless_screen.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

class EscCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
    OpenMessageTextFile();
    // Starts with an empty log, so that log() returns just what the test itself caused.
    test::writeFileBytes(folder.path() / kEventLogName, "");
    ErrorState = 0;
    ClearKeyBuffer();
    CommandNumber = 1234;
  }
  void TearDown() override {
    CommandNumber = 0;
    CloseMessageTextFile();
  }
  std::string log() const { return test::readFileBytes(folder.path() / kEventLogName); }

  test::TempProgramFolder folder;
  ScopedEscAbortCheck esc{AskEscAbort};
};

TEST_F(EscCheck, EscAnsweredYesStopsAndLogsUnderTheCommand) {
  test::MessageBoxCapture boxes;
  boxes.answers = {true};
  KeyBufferPut(27);
  EXPECT_TRUE(AskEscAbort());
  EXPECT_EQ(ErrorState, 1);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].buttons, MessageBoxRequest::Buttons::YesNo);
  EXPECT_EQ(boxes.boxes[0].text, GetMessageText(29, -39));
  const std::string line = log();
  EXPECT_EQ(line.rfind("#1234 : ", 0), 0u) << line;
  EXPECT_NE(line.find(" Abbruch mit Esc-Taste\r\n"), std::string::npos) << line;
  // The text has 21 characters and the line end 2, so 23 means that nothing follows this one
  // entry.
  EXPECT_EQ(line.size(), line.find("Abbruch mit Esc-Taste") + 23);
}

TEST_F(EscCheck, EscAnsweredNoChangesNothing) {
  test::MessageBoxCapture boxes;
  boxes.answers = {false};
  KeyBufferPut(27);
  EXPECT_FALSE(CheckEscAbort2());
  EXPECT_EQ(ErrorState, 0);
  EXPECT_EQ(log(), "");
  EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST_F(EscCheck, OtherKeyIsConsumedWithoutQuestion) {
  // No answer is queued; false makes the box that does appear answer no.
  test::MessageBoxCapture boxes(false);
  KeyBufferPut('a');
  KeyBufferPut(27);
  EXPECT_FALSE(AskEscAbort());
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(KeyBuffer.count, 1);  // only the one key was read
  EXPECT_FALSE(AskEscAbort());  // the Esc behind it, answered no
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_FALSE(AskEscAbort());  // nothing waiting: no question
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(ErrorState, 0);
}

TEST_F(EscCheck, ViewportIsPutBackUnlessStopped) {
  test::HeadlessScreen screen(640, 480);
  test::MessageBoxCapture boxes;
  SetViewPort(10, 20, 300, 200);
  // The key buffer is empty, so no question comes up and the viewport set above is back
  // afterwards.
  EXPECT_FALSE(CheckEscAbortInViewport());
  EXPECT_EQ(Viewport.x1, 10);
  EXPECT_EQ(Viewport.y2, 200);

  boxes.answers = {true};
  KeyBufferPut(27);
  EXPECT_TRUE(CheckEscAbortInViewport());
  // After a yes the viewport stays at the full screen instead of going back to 10.
  EXPECT_EQ(Viewport.x1, 0);
  EXPECT_EQ(Viewport.x2, ScreenMaxX);
}

}  // namespace
}  // namespace pelo
