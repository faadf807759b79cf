// The drawing imports have lines of their own in the file menus of both
// work modes, and each reads its file into the current layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "formats/import_export_state.h"
#include "platform/layer_files.h"
#include "platform/message_texts.h"
#include "platform/program_folder.h"
#include "platform/session_state.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "shell/command_table.h"
#include "shell/menu_blocks.h"
#include "shell/menu_state.h"
#include "shell/menu_text.h"
#include "shell/module_list.h"
#include "tests/support/headless_screen.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

// Path that the replaced file chooser hands back, set before an import command is dispatched. It
// stands at namespace scope because the chooser lambda captures nothing.
std::string Chosen;

class FileMenuImports : public ::testing::Test {
 protected:
  // The two text files are copied before ProgramFolder is turned to the temporary folder and the
  // message texts are opened.
  void SetUp() override {
    ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
    ASSERT_TRUE(folder.copyFromProgramDir("PELO.TXT"));
    savedFolder = ProgramFolder;
    ProgramFolder = folder.dir();
    ParImageAllocate();
    ParDefaults();
    OpenMessageTextFile();
    PenMaxIndex = 15;
    test::EmptyLayerFiles();
    // Takes the place of the file dialog: the first three arguments are ignored and the name
    // becomes Chosen, so the import runs on without a user.
    ImportFileChooserSlot = [](const std::string&, const std::string&, int, std::string& name) {
      name = Chosen;
    };
  }
  // The chooser slot and ProgramFolder are globals. Left as they are, they would carry this
  // fixture's lambda and its temporary folder into the next test.
  void TearDown() override {
    ImportFileChooserSlot = nullptr;
    CloseMessageTextFile();
    CloseMenuTextFile();
    FreeMenuTables();
    ParImageFree();
    ProgramFolder = savedFolder;
  }

  test::TempProgramFolder folder;
  test::HeadlessScreen screen{1024, 768};
  std::string savedFolder;
};

TEST_F(FileMenuImports, DxfAndHpglHaveTheirLinesAndReadIntoTheLayers) {
  // Block 2 is the file menu of the drawing mode, block 45 that of the
  // relief mode.
  for (const int block : {2, 45}) {
    SideMenuLoad(block);
    const auto& commands = SideMenu.commands;
    // The command is searched for in the whole block, so its line may move within the menu without
    // failing the test.
    for (const int command : {3026, 3008}) {
      EXPECT_NE(std::find(commands.begin(), commands.end(), command), commands.end())
          << "block " << block << " lacks command " << command;
    }
  }
  InitShellModule();
  test::MessageBoxCapture boxes;  // the DXF import asks whether to join contours
  // Two strokes at a right angle, from 0,0 to 400,0 and on to 400,400.
  test::writeFileBytes(folder.path() / "IN.PLT", "IN;SP1;PU0,0;PD400,0,400,400;PU;");
  // A single line on layer 0 from (0,0) to (10,5), given as pairs of group code and value.
  test::writeFileBytes(folder.path() / "IN.DXF",
                       "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n5\n"
                       "0\nENDSEC\n0\nEOF\n");
  // Both imports add to the same layer files, so the count is read again after the first one. The
  // DXF import then has to add records of its own and cannot pass on those of the HPGL file.
  std::size_t before = test::LayerFileRecords();
  for (const auto& [command, file] : {std::pair{3008, "IN.PLT"}, std::pair{3026, "IN.DXF"}}) {
    SCOPED_TRACE(file);
    Chosen = folder.dir() + file;
    CommandNumber = static_cast<std::uint16_t>(command);
    ASSERT_TRUE(DispatchCommand(CommandNumber));
    EXPECT_GT(test::LayerFileRecords(), before);
    before = test::LayerFileRecords();
  }
}

}  // namespace
}  // namespace pelo
