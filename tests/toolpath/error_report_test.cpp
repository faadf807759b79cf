/*
 * The tests put a code into the global ErrorState, call ShowPathComputeError and then compare
 * three things: the captured message boxes, the bytes of the event log and the code left in
 * ErrorState. The last test instead checks the log lines written from default settings.
 */
#include <gtest/gtest.h>

#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/event_log.h"
#include "platform/message_texts.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"
#include "toolpath/clearing_params.h"
#include "toolpath/module_init.h"
#include "toolpath/path_compute_error.h"
#include "toolpath/path_error_state.h"

namespace pelo {
namespace {

using test::readFileBytes;
using test::writeFileBytes;

// ErrorState is global, so it is cleared before and after each test to keep a code from reaching
// the next one. The log starts empty because the tests compare its whole content. TearDown runs
// before the members are destroyed, so the message text file is closed while its folder still
// exists.
class ErrorReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ErrorState = 0;
    writeFileBytes(kEventLogName, "");
    ASSERT_TRUE(folder_.copyFromProgramDir(kMessageTextFileName));
  }
  void TearDown() override {
    CloseMessageTextFile();
    ErrorState = 0;
  }
  std::string log() const { return readFileBytes(kEventLogName); }
  test::TempProgramFolder folder_;
  test::MessageBoxCapture boxes_;
};

TEST_F(ErrorReportTest, InputOutputCodeIsShownLoggedAndCleared) {
  ErrorState = 1005;
  ShowPathComputeError();
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].caption, "Error");
  EXPECT_EQ(boxes_.boxes[0].text, " File-Error IOResult=1005");
  EXPECT_EQ(log(), "#0000 : IOFehler 1005\r\n");
  EXPECT_EQ(ErrorState, 0);
  // The first call reset the code to 0, so a second call finds nothing to report and the count
  // stays at one.
  ShowPathComputeError();
  EXPECT_EQ(boxes_.boxes.size(), 1u);
}

TEST_F(ErrorReportTest, OtherCodesStayAndShowAgain) {
  // These codes show no box, and unlike an input/output code they are left in place.
  for (std::int32_t quiet : {0, -2, 23, 53}) {
    ErrorState = quiet;
    ShowPathComputeError();
    EXPECT_EQ(ErrorState, quiet);
  }
  EXPECT_TRUE(boxes_.boxes.empty());

  ErrorState = 3;
  ShowPathComputeError();
  ShowPathComputeError();
  ASSERT_EQ(boxes_.boxes.size(), 2u);
  EXPECT_EQ(boxes_.boxes[1].text, "HRKORRD : zuviele Konturen (>20000)");
  EXPECT_EQ(boxes_.boxes[1].caption, "Error");
  EXPECT_EQ(ErrorState, 3);

  ErrorState = 200;
  ShowPathComputeError();
  EXPECT_EQ(boxes_.boxes.back().caption, "PELO");

  ErrorState = 105;  // a numbered text in the ordinary box
  ShowPathComputeError();
  EXPECT_EQ(boxes_.boxes.back().text, GetMessageText(2330, -39));
  // Two empty texts would also compare equal, so this makes sure that the numbered text was really
  // found.
  EXPECT_FALSE(boxes_.boxes.back().text.empty());
  EXPECT_EQ(boxes_.boxes.back().caption, "PELO");
}

// Only a stop by the user marks the command's line; ErrorState 1 left by a
// failure that showed its own message (or by a finished command) does not.
TEST_F(ErrorReportTest, StopByTheUserMarksTheCommandsLogLine) {
  // Supplies the same number that LogLine writes below, which ties the report to that log line.
  PathErrorCommandNumber = [] { return std::int32_t{944}; };
  LogLine(944, "Werkzeuge");
  ClearUserStop();
  ErrorState = 1;
  ShowPathComputeError();
  EXPECT_EQ(ErrorState, 1);
  EXPECT_EQ(log(), "#0944 : Werkzeuge\r\n");

  {
    // The replaced check applies only inside this block, but the stop that CheckEscAbort records
    // outlasts it. The report after the block therefore still sees a stop by the user, and it
    // extends the existing log line instead of adding one.
    ScopedEscAbortCheck yes([] { return true; });
    EXPECT_TRUE(CheckEscAbort());
  }
  ShowPathComputeError();
  EXPECT_EQ(ErrorState, 1);
  EXPECT_TRUE(boxes_.boxes.empty());
  EXPECT_EQ(log(), "#0944 : Werkzeuge : AbbruchEsc\r\n");
  // TearDown does not reset these two, so the test does it itself.
  ClearUserStop();
  PathErrorCommandNumber = nullptr;
}

TEST_F(ErrorReportTest, ClearingParametersAreLoggedFromTheSettings) {
  InitToolpathModule();
  // The settings image must exist before the defaults can be filled in, and it must stay until the
  // log lines are written.
  ParImageAllocate();
  ParDefaults();
  LogClearingParameters();
  ParImageFree();
  EXPECT_EQ(log(),
            "#9803 : AKor A2=25 A3=25 GL=0 \x9AZ=30 \x9AO=10\r\n"
            "#9804 : AKor DC=1 AZ=1 AV=1 AN=0 PN=1 BL=2 SI=2\r\n");
}

}  // namespace
}  // namespace pelo
