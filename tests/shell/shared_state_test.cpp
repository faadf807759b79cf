// The session state that the toolkit sets and the command loop reads is one
// and the same: a toolbar button's command reaches the loop's dispatch, and
// the help request of the coordinate input reaches the help hook under the
// help topic.
#include <gtest/gtest.h>

#include "dialogs/message_area.h"
#include "dialogs/view_toolbar.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/session_state.h"
#include "platform/view_cursor.h"
#include "shell/command_table.h"
#include "tests/support/headless_screen.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

std::uint16_t dispatched = 0;
std::uint16_t helpTopic = 0;

TEST(SharedSessionState, TheToolbarsPickCommandReachesTheCommandLoop) {
  test::TempProgramFolder folder;
  test::HeadlessScreen screen(1024, 768);
  WorkTop = 51;
  DrawToolbar();
  dispatched = 0;
  const CommandHandler previous = FindCommand(41);
  RegisterCommand(41, [] { dispatched = CommandNumber; });
  ViewState = 0;
  ResumePickMode();
  EXPECT_TRUE(DispatchCommand(CommandNumber));
  RegisterCommand(41, previous);
  EXPECT_EQ(dispatched, 41);
}

TEST(SharedSessionState, TheCoordinateHelpReachesTheHelpHookUnderItsTopic) {
  test::TempProgramFolder folder;
  ASSERT_TRUE(folder.copyFromProgramDir(kMessageTextFileName));
  OpenMessageTextFile();
  test::MessageBoxCapture boxes;
  boxes.answers = {true};  // yes, show the help
  helpTopic = 0;
  HelpHook = [] { helpTopic = CommandNumber; };
  CommandNumber = 1234;
  PathRecord2D points[3] = {};
  std::uint8_t count = 0;
  ParseCoordinateInput("1 2 3", points, 2, count);  // three numbers where two were asked
  CloseMessageTextFile();
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(helpTopic, 7802);
  EXPECT_EQ(CommandNumber, 1234);
}

}  // namespace
}  // namespace pelo
