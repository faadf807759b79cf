/*
 * Runs the save dialog for the working relief with scripted typing and checks which file it writes
 * and what it returns. The stored format decides the path: 0 makes a byte copy, 1 a packed file
 * and 2 ends without a dialog. Each test must set the format before opening the dialog, because
 * the dialog takes it from the settings image.
 */
#include "relief/ui/relief_save_as.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/path_sections.h"
#include "platform/settings_image.h"
#include "relief/packed_relief.h"
#include "relief/relief_display.h"
#include "relief/relief_display_settings.h"
#include "tests/relief/relief_fixtures.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

class ReliefSaveAs : public ::testing::Test {
 protected:
  // The settings image is cleared, so no folder or format from another test remains. The relief
  // and the target folder out must exist before a dialog runs.
  ReliefSaveAs() {
    ParImageAllocate();
    std::memset(ParImageBytes(), 0, kParTotalSize);
    test::WriteRelief(kWorkReliefName, {{1, 2, 3}, {4, 5, 6}});
    std::filesystem::create_directory(folder.path() / "out");
  }
  ~ReliefSaveAs() override { ParImageFree(); }
  // Fills the record with the defaults first, so only the save format differs from them.
  void setFormat(std::uint8_t format) {
    ReliefDisplaySettings s;
    ReliefDisplayDefaults(s);
    s.saveFormat = format;
    ParPutRecord(kParReliefDisplaySection, s);
  }
  static std::string storedFolder() {
    return ParGetRecord<ParPathSection>(kParReliefFolderSection).Path.str();
  }

  test::TempProgramFolder folder;
  test::HeadlessScreen screen{800, 600};
  test::InputScript script{screen};
};

TEST_F(ReliefSaveAs, FormatZeroWritesTheByteCopyAndKeepsTheFolder) {
  setFormat(0);
  // The name is typed without an extension and the file gets .HRL.
  script.text("out/kopie").keys({test::kEnter});
  EXPECT_TRUE(ReliefSaveAsDialog());
  EXPECT_EQ(test::readFileBytes(folder.path() / "out" / "kopie.HRL"),
            test::readFileBytes(folder.path() / kWorkReliefName));
  // The folder is kept as a full path with a closing slash, although a relative one was typed.
  EXPECT_EQ(storedFolder(), (folder.path() / "out").string() + "/");
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(ReliefSaveAs, FormatOneWritesThePackedFileWhenItIsChosen) {
  setFormat(1);
  script.text("out/gepackt.hrp").keys({test::kEnter});
  EXPECT_TRUE(ReliefSaveAsDialog());
  // The typed .hrp is written as .HRP. Unpacking into a second file and comparing the rows checks
  // the content and not just that a file exists.
  ASSERT_TRUE(ReadPackedRelief("out/gepackt.HRP", "BACK.HRL"));
  EXPECT_EQ(test::ReadRows("BACK.HRL"), (test::Rows16{{1, 2, 3}, {4, 5, 6}}));
}

TEST_F(ReliefSaveAs, FormatTwoAsksNothingAndSavesNothing) {
  setFormat(2);
  // The script is empty, so a dialog that asked for input would overrun it.
  EXPECT_FALSE(ReliefSaveAsDialog());
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(ReliefSaveAs, CancellingTheDialogSavesNothing) {
  setFormat(0);
  script.keys({test::kEsc});
  EXPECT_FALSE(ReliefSaveAsDialog());
  // The folder existed beforehand and must still be empty, so not even a partial file is left.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "out"));
}

}  // namespace
}  // namespace pelo
