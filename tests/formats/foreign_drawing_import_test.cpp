// The import of the file menu offers the drawings of other programs and
// reads each by its extension into the layers.
#include "formats/ui/foreign_drawing_import.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/layer_files.h"
#include "platform/message_texts.h"
#include "platform/program_folder.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "tests/support/dialog_script.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/document_state.h"
#include "vector/ui/drawing_file_commands.h"

namespace pelo {
namespace {

// Opens drawings of three formats by dialog and counts the layer records. ProgramFolder and
// ForeignDrawingReader are globals that outlast a test, so TearDown puts the first back and clears
// the second.
class ForeignDrawingImport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
    OpenMessageTextFile();
    savedFolder = ProgramFolder;
    ProgramFolder = folder.dir();
    ParImageAllocate();
    ParDefaults();
    PenMaxIndex = 15;
    test::EmptyLayerFiles();
    // The dialog reaches the reader through this hook, so it has to be set before the first import
    // runs.
    ForeignDrawingReader = ReadForeignDrawing;
  }
  void TearDown() override {
    ForeignDrawingReader = nullptr;
    CloseMessageTextFile();
    ParImageFree();
    ProgramFolder = savedFolder;
  }

  test::TempProgramFolder folder;
  test::HeadlessScreen screen{800, 600};
  test::InputScript script{screen};
  test::MessageBoxCapture boxes;  // the DXF import asks whether to join contours
  std::string savedFolder;
};

TEST_F(ForeignDrawingImport, TheFileMenuImportReadsEachFormatByItsExtension) {
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"IN.PLT", "IN;SP1;PU0,0;PD400,0,400,400;PU;"},
      {"IN.DXF",
       "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n5\n"
       "0\nENDSEC\n0\nEOF\n"},
      {"IN.EPS", "%!PS-Adobe-3.0\n%%EndProlog\nnewpath 10 10 moveto 20 10 lineto stroke\n"},
  };
  // The baseline moves on after each file, so each format must add records of its own and cannot
  // pass on those of the file before it.
  std::size_t before = test::LayerFileRecords();
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    test::writeFileBytes(folder.path() / f.name, f.bytes);
    // The name and the Enter are queued before the dialog opens, because the call below returns
    // only once the dialog has taken its input.
    script.text(f.name).keys({test::kEnter});
    OpenDrawingDialog(1);
    EXPECT_GT(test::LayerFileRecords(), before);
    before = test::LayerFileRecords();
  }
  EXPECT_EQ(script.overruns, 0);
  // An extension without a reader is refused with false.
  EXPECT_FALSE(ReadForeignDrawing("IN.TXT", LayerFileName(0)));
}

}  // namespace
}  // namespace pelo
