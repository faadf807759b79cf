/*
 * Checks the EPS export and the two vector imports as the menu runs them, through the command
 * dispatcher. The fixture points the stored export folder to out/, writes a small path file and
 * replaces the file choosers with functions that note what they were asked for. The export test
 * confirms the options first and then looks at the written file, and the Esc test checks that
 * neither a file nor a question for its name results. The import test runs two formats one after
 * the other into the same layer.
 */
#include "formats/ui/postscript_commands.h"
#include "formats/export_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "formats/export_commands.h"
#include "formats/import_export_state.h"
#include "formats/ui/import_export_dispatch.h"
#include "platform/general_options.h"
#include "platform/layer_files.h"
#include "platform/message_texts.h"
#include "platform/path_record.h"
#include "platform/path_sections.h"
#include "platform/session_state.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "tests/formats/settings_folder.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

std::string AskedFolder;  // or the import's extension or file type

class PostScriptCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::StartSettingsFolder(folder));
    keptCommand_ = CommandNumber;
    keptLayer_ = CurrentLayer;
    // The imports go to the current layer, and the import test builds its file name from layer 0,
    // so the two have to agree.
    CurrentLayer = 0;
    std::filesystem::create_directory("out");
    auto exportFolder = ParGetRecord<ParPathSection>(kParExportFolderSection);
    exportFolder.Path.set("out/");
    ParPutRecord(kParExportFolderSection, exportFolder);
    AskedFolder.clear();
    // The lambda captures nothing, so that it can stand in as a plain function, and leaves the
    // folder it was given in a namespace variable. Its answer is built from that folder, so the
    // file appears in out/ only if the command passed the stored one on.
    ExportFileChooserSlot = [](const std::string& folder, const std::string& extension,
                               std::string& name) {
      AskedFolder = folder;
      name = folder + "plan" + extension;
    };
    // A triangle that returns to its first point, followed by a move without any draw. The export
    // thus meets a closed outline and a piece with nothing to stroke.
    test::WritePathRecords("VekAR1.TMP", {{kPathMove, 0, 0, 0},
                                          {kPathDraw, 10, 0, 0},
                                          {kPathDraw, 10, 10, 0},
                                          {kPathDraw, 0, 0, 0},
                                          {kPathMove, 5, 5, 0}});
  }
  void TearDown() override {
    ExportFileChooserSlot = nullptr;
    ImportFileChooserSlot = nullptr;
    CommandNumber = keptCommand_;
    CurrentLayer = keptLayer_;
    CloseMessageTextFile();
    ParImageFree();
  }
  static bool Run(int command, const std::string& file) {
    // The dispatcher gets only the file and a second value as arguments; which command runs is
    // read from this global, so it must be set first.
    CommandNumber = static_cast<std::uint16_t>(command);
    return ImportExportDispatch(file, 0);
  }
  static ParGeneralOptions Stored() { return ParGetRecord<ParGeneralOptions>(kParGeneralSection); }

  test::TempProgramFolder folder;
  test::HeadlessScreen screen{640, 480};
  test::InputScript script{screen};
  std::uint16_t keptCommand_ = 0;
  std::uint8_t keptLayer_ = 0;
};

TEST_F(PostScriptCommandsTest, ExportAsksTheOptionsThenTheFileInTheExportFolder) {
  // The options are read, changed and stored as a whole record, so the other general settings keep
  // their values.
  auto options = Stored();
  options.EpsPathStyle = 1;
  options.EpsCurveMode = 1;
  ParPutRecord(kParGeneralSection, options);
  script.keys({test::kEnter, test::kEnter});
  EXPECT_TRUE(Run(3102, "VekAR1.TMP"));
  EXPECT_EQ(AskedFolder, "out/");
  const std::string eps = test::readFileBytes("out/plan.EPS");
  EXPECT_NE(eps.find("0.000 0.000 m\r\n"), std::string::npos);
  // The closed outline ends in the lower-case s, which closes the path and strokes it, and not in
  // the capital S of an open one.
  EXPECT_NE(eps.find("\r\ns\r\nU\r\n"), std::string::npos);
  // Enter alone confirms the options, so the stored values must come out as they went in.
  EXPECT_EQ(Stored().EpsPathStyle, 1);
  EXPECT_EQ(Stored().EpsCurveMode, 1);
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(PostScriptCommandsTest, EscInTheOptionsWritesNothing) {
  script.keys({test::kEsc});
  EXPECT_TRUE(Run(3102, "VekAR1.TMP"));
  EXPECT_FALSE(std::filesystem::exists("out/plan.EPS"));
  // Cleared in SetUp and still empty: the chooser comes after the options and was not reached.
  EXPECT_EQ(AskedFolder, "");
}

TEST_F(PostScriptCommandsTest, ImportsAppendToTheCurrentLayer) {
  const std::string layer = LayerFileName(0);
  test::WritePathRecords(layer, {{kPathMove, 1, 1, 0}, {kPathDraw, 2, 2, 0}});
  std::ofstream("in.ai", std::ios::binary) << "%%EndProlog\n0 0 m\n72 0 L\nS\n";
  std::string wmf;
  for (int w : {1, 9, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0x0325, 3, 0, 0, 600, 0, 600, 600, 3, 0, 0})
    wmf += std::string{static_cast<char>(w & 0xFF), static_cast<char>(w >> 8)};
  std::ofstream("in.wmf", std::ios::binary) << wmf;
  ImportFileChooserSlot = [](const std::string&, const std::string& extension, int type,
                             std::string& name) {
    AskedFolder = extension.empty() ? "type " + std::to_string(type) : extension;
    name = extension == ".WMF" ? "in.wmf" : "in.ai";
  };
  EXPECT_TRUE(Run(3006, layer));
  EXPECT_EQ(test::PathTypes(test::ReadPathRecords(layer)), "11 10 11 10 ");
  EXPECT_EQ(AskedFolder, "type 9");  // every file: EPS and AI come with any extension
  EXPECT_TRUE(Run(3018, layer));
  // Type 11 is a move and 10 a draw. The layer's own pair stays first, the first import adds one
  // line, and the second adds a move with two draws. The order shows that each import appends.
  EXPECT_EQ(test::PathTypes(test::ReadPathRecords(layer)), "11 10 11 10 11 10 10 ");
  EXPECT_EQ(AskedFolder, ".WMF");
}

}  // namespace
}  // namespace pelo
