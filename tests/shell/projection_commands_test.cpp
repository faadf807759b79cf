// The commands of the projection of drawings onto the relief reach their
// routines through the main loop's command table, and the module
// initialisations give the projection's export the export menu and the
// side menu switch.
#include <gtest/gtest.h>

#include <filesystem>

#include "formats/ui/export_menu.h"
#include "platform/message_texts.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "reliefmill/vector_projection_state.h"
#include "shell/command_table.h"
#include "shell/menu_screen.h"
#include "shell/module_list.h"
#include "tests/support/headless_screen.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

TEST(ProjectionCommandTable, EveryProjectionCommandAsksForTheRelief) {
  test::TempProgramFolder folder;
  ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
  OpenMessageTextFile();
  ParImageAllocate();
  ParDefaults();
  test::HeadlessScreen screen;
  RegisterMainLoopCommands();
  for (std::uint16_t n : {8728, 8757, 8758, 8759, 8760, 8762, 8763, 8765, 8766, 8767, 8768, 8769}) {
    test::MessageBoxCapture boxes;
    ASSERT_TRUE(DispatchCommand(n)) << n;
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{GetMessageText(3178, -39)}) << n;
  }
  EXPECT_FALSE(FindCommand(8764));
  ParImageFree();
  CloseMessageTextFile();
}

TEST(ProjectionCommandTable, TheShellFillsTheExportSlots) {
  const ProjectionExportSlots kept = ProjectionExportHooks;
  test::TempProgramFolder folder;
  RunModuleInitialisations();
  EXPECT_EQ(ProjectionExportHooks.exportMenu, &ExportMenu);
  EXPECT_EQ(ProjectionExportHooks.menuSwitchTo, &MenuSwitchTo);
  ProjectionExportHooks = kept;
}

}  // namespace
}  // namespace pelo
