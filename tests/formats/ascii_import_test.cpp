/*
 * Runs the ASCII import the way the menu does: each test writes a text file, has the file chooser
 * answer with its name, sends command 3016 through ImportExportDispatch and reads the records of
 * Target.TMP. The fixture swaps the chooser for a lambda and clears two hooks of the dispatcher.
 * One test imports what WriteAsciiPathFile wrote, the other hand-written lines under each line
 * end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/ascii_path.h"
#include "formats/import_commands.h"
#include "formats/ui/import_export_dispatch.h"
#include "platform/error_state.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_sections.h"
#include "platform/session_state.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "tests/formats/settings_folder.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

class AsciiImport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::StartSettingsFolder(folder));
    ErrorState = 0;
    ImportExportUi().undoSaveState = nullptr;
    ImportExportUi().flushAuxBuffer = nullptr;
    // The lambda captures nothing and has no fixture object, so it can reach the name only because
    // Chosen() is static.
    ImportFileChooserSlot = [](const std::string&, const std::string& extension, int,
                               std::string& name) {
      EXPECT_EQ(extension, ".TXT");
      name = Chosen();
    };
  }
  void TearDown() override {
    ImportFileChooserSlot = nullptr;
    CommandNumber = 0;
    ErrorState = 0;
    CloseMessageTextFile();
    ParImageFree();
  }
  static std::string& Chosen() {
    static std::string name;
    return name;
  }
  // The dispatcher is expected to answer true even for text the import gives up on; that failure
  // shows in a message box and in the records kept.
  void Import(const std::string& text) {
    Chosen() = "in.txt";
    test::writeFileBytes("in.txt", text);
    CommandNumber = 3016;
    EXPECT_TRUE(ImportExportDispatch("Target.TMP", 0));
  }
  test::TempProgramFolder folder;
};

TEST_F(AsciiImport, AnExportedFileReadsBackIntoTheTarget) {
  const std::vector<PathRecord> drawing = {{1, 0, 0, 0},         {5, 9, 9, 0},
                                           {128, 2, 0, 0},       {11, 1.25f, 2, 0},
                                           {10, 3.5f, 2, -1.5f}, {12, 3.5f, 4.125f, -2}};
  test::WritePathRecords("paths.TMP", drawing);
  ASSERT_TRUE(WriteAsciiPathFile("paths.TMP", "out.txt"));
  test::WritePathRecords("Target.TMP", {{11, 7, 7, 0}});
  Import(test::readFileBytes("out.txt"));
  const auto target = test::ReadPathRecords("Target.TMP");
  // The target's old 11 stays in front, as the import appends. Types 1 and 5 do not come back, so
  // drawing[2] to drawing[5] land at target[1] to target[4].
  ASSERT_EQ(test::PathTypes(target), "11 128 11 10 12 ");
  EXPECT_EQ(+target[2].x, 1.25f);
  EXPECT_EQ(target[3].z, -1.5f);
  EXPECT_EQ(+target[4].y, 4.125f);
  EXPECT_EQ(ParGetRecord<ParPathSection>(kParImportFolderSection).Path.str(), "");
}

TEST_F(AsciiImport, EveryLineEndCountsAndABadNumberKeepsWhatCameBefore) {
  for (const char* end : {"\r", "\n", "\r\n"}) {
    test::WritePathRecords("Target.TMP", {});
    const std::string e = end;
    // The third line has two numbers and ends the import, so the sound PE 7 8 0 behind it must not
    // appear.
    Import("PA 1 2 0" + e + "PE 3 4 0" + e + "PE 5 6" + e + "PE 7 8 0" + e);
    const auto target = test::ReadPathRecords("Target.TMP");
    EXPECT_EQ(test::PathTypes(target), "11 10 ") << int(end[0]);
  }
  test::MessageBoxCapture boxes;
  test::WritePathRecords("Target.TMP", {});
  Import("PA 1 2 0\nPE 3 4 0\nPE 3 4\nPE 9 9 0\n");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, ErrorNoText(28));
  EXPECT_EQ(test::PathTypes(test::ReadPathRecords("Target.TMP")), "11 10 ");
}

}  // namespace
}  // namespace pelo
