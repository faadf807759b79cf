// Commands 944 and 945 open the tool table through the main loop's command
// table: OK stores it and names the window, Esc stores nothing.
#include <gtest/gtest.h>

#include "platform/main_window.h"
#include "shell/command_table.h"
#include "tests/toolpath/tool_dialog_fixture.h"
#include "toolpath/tool_table.h"
#include "toolpath/ui/tool_library_dialog.h"

namespace pelo {
namespace {

using test::kEnter;
using test::kEsc;
using test::kScanF1;

class ToolLibraryCommandTest : public test::ToolDialogTest {
 protected:
  // Enter from the name field on to a field.
  void enterTo(int field) {
    for (int f = kFirstToolField; f < field; ++f) script.keys({kEnter});
  }
};

TEST_F(ToolLibraryCommandTest, Command944EditsTheToolTableAndStoresItOnOk) {
  RegisterMainLoopCommands();
  MainWindow->SetTitle("vorher");
  enterTo(10);
  script.text("3").keys({kEnter}).extended(kScanF1);
  ASSERT_TRUE(DispatchCommand(944));
  EXPECT_EQ(script.overruns, 0);
  ToolTable stored;
  ToolTableGet(stored);
  EXPECT_EQ(+stored.tools[0].ShankRadius, 3.0f);
  EXPECT_EQ(MainWindow->Title().rfind("PELO 7.036 - [", 0), 0u);  // the caption was rebuilt

  enterTo(10);
  script.text("4").keys({kEnter, kEsc});
  ASSERT_TRUE(DispatchCommand(945));
  EXPECT_EQ(script.overruns, 0);
  ToolTableGet(stored);
  EXPECT_EQ(+stored.tools[0].ShankRadius, 3.0f);
}

}  // namespace
}  // namespace pelo
