/*
 * Plays the save and open commands through scripted keys on a headless screen, then checks the
 * file, the stored settings and the note. The steps build on each other: the save through the
 * dialog stores the file name, the second save uses it without asking, and opening reads back what
 * the second save wrote. Settings, note, header and work area are globals, so the fixture clears
 * or restores them after the test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/file_notes.h"
#include "platform/layer_files.h"
#include "platform/message_texts.h"
#include "platform/path_sections.h"
#include "platform/program_folder.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "tests/support/dialog_script.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/document_state.h"
#include "vector/recent_drawings.h"
#include "vector/sld_header.h"
#include "vector/ui/drawing_file_commands.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;

class DrawingFileCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
    OpenMessageTextFile();
    ProgramFolder = folder.dir();
    ParImageAllocate();
    savedWorkArea = WorkArea;
    for (int layer = 0; layer <= PenMaxIndex; ++layer)
      test::WritePathRecords(LayerFileName(layer), {});
  }
  void TearDown() override {
    CloseMessageTextFile();
    ParImageFree();
    CurrentFileNote = FileNote{};
    std::memset(&SldHeader, 0, sizeof SldHeader);
    WorkArea = savedWorkArea;
  }

  test::TempProgramFolder folder;
  test::HeadlessScreen screen{800, 600};
  // Must stay below screen: members are built in the order of declaration, and the script is given
  // the screen.
  test::InputScript script{screen};
  PathBounds2D savedWorkArea{};
};

TEST_F(DrawingFileCommandsTest, SaveWithANoteThroughTheDialogAndOpenItAgain) {
  test::MessageBoxCapture boxes;
  EXPECT_FALSE(SaveDrawingAs(1)) << "nothing to save: no dialog";

  test::WritePathRecords("Layer0.TMP", {{kPathMove, 0, 0, 0}, {kPathDraw, 5, 5, 0}});
  FileNoteSetLines(CurrentFileNote, {"Schild", "Eiche"});
  script.text("plan").keys({test::kEnter});
  ASSERT_TRUE(SaveDrawingAs(1));
  const std::string saved = folder.dir() + "plan.SLD";
  ASSERT_TRUE(fs::exists(saved));
  const std::string bytes = test::readFileBytes(saved);
  ASSERT_GE(bytes.size(), 379u);
  // A length byte of 6, then the letters. The S is no hex digit and so ends the \x06 escape.
  EXPECT_EQ(bytes.substr(175, 7), std::string("\x06Schild", 7));
  const auto name = ParGetRecord<ParPathSection>(kParDrawingFileSection);
  EXPECT_EQ(name.Path.str(), saved);
  EXPECT_EQ(ParGetRecord<ParRecentDrawings>(kParRecentDrawingsSection).Files[0].str(), saved);

  // Ctrl+S saves under the current name without asking.
  test::WritePathRecords("Layer0.TMP",
                         {{kPathMove, 0, 0, 0}, {kPathDraw, 7, 7, 0}, {kPathDraw, 8, 8, 0}});
  ASSERT_TRUE(SaveDrawingAs(0));

  // Opening it again brings back its layer and its note.
  test::WritePathRecords("Layer0.TMP", {});
  CurrentFileNote = FileNote{};
  script.text("plan.SLD").keys({test::kEnter});
  OpenDrawingDialog(0);
  EXPECT_EQ(test::ReadPathRecords("Layer0.TMP").size(), 3u);
  EXPECT_EQ(FileNoteText(CurrentFileNote), "Schild\r\nEiche\r\n\r\n");
  EXPECT_EQ(script.overruns, 0);
}

}  // namespace
}  // namespace pelo
