/*
 * Runs ExportDxf with the real options form and scripted keys, then checks what reached the
 * settings and the disk. The fixture stores known choices, puts a stub in place of the file
 * chooser that names out/plan plus the extension, and writes a path of two segments as input. Each
 * test queues its keys before the export starts, because the form reads them while ExportDxf is
 * running.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "formats/export_commands.h"
#include "formats/export_state.h"
#include "formats/import_export_state.h"
#include "formats/ui/dxf_export_form.h"
#include "platform/message_texts.h"
#include "platform/path_sections.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "tests/formats/settings_folder.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/export_menu_settings.h"

namespace pelo {
namespace {

class DxfExportOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::StartSettingsFolder(folder));
    auto s = ParGetRecord<ParExportMenu>(kParExportMenuSection);
    s.DxfExportDecimals = 3;
    s.DxfExportElements = 1;
    ParPutRecord(kParExportMenuSection, s);
    std::filesystem::create_directory("out");
    ExportFileChooserSlot = [](const std::string&, const std::string& extension,
                               std::string& name) { name = "out/plan" + extension; };
    DxfExportOptionsSlot = RunDxfExportOptionsForm;
    test::WritePathRecords("VekAR1.TMP", {{11, 0, 0, 0}, {10, 10, 0, 0}, {10, 10, 10, 0}});
  }
  void TearDown() override {
    ExportFileChooserSlot = nullptr;
    DxfExportOptionsSlot = nullptr;
    CloseMessageTextFile();
    ParImageFree();
  }
  ParExportMenu Stored() const { return ParGetRecord<ParExportMenu>(kParExportMenuSection); }

  // The order of these members matters: script works on screen, so screen is built before it and
  // destroyed after it.
  test::TempProgramFolder folder;
  test::HeadlessScreen screen{640, 480};
  test::InputScript script{screen};
};

TEST_F(DxfExportOptionsTest, EscWritesNothingAndKeepsTheStoredChoices) {
  script.keys({test::kEsc});
  ExportDxf("VekAR1.TMP");
  EXPECT_FALSE(std::filesystem::exists("out/plan.DXF"));
  EXPECT_EQ(Stored().DxfExportDecimals, 3);
  // The folder comes from the chooser, which has already answered when Esc closes the options
  // form, so it is stored although no file is written.
  EXPECT_EQ(ParGetRecord<ParPathSection>(kParExportFolderSection).Path.str(), "out/");
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(DxfExportOptionsTest, TheChosenDecimalsAndStyleAreStoredAndWritten) {
  script.keys({test::kBackspace, test::kBackspace})
      .text("5")
      .keys({test::kEnter})
      .extended(test::kScanDown)
      .keys({test::kEnter});
  ExportDxf("VekAR1.TMP");
  EXPECT_EQ(Stored().DxfExportDecimals, 5);
  EXPECT_EQ(Stored().DxfExportElements, 2);
  EXPECT_NE(test::readFileBytes("out/plan.DXF").find("POLYLINE"), std::string::npos);
  const std::string dxf = test::readFileBytes("out/plan.DXF");
  // With 5 decimals the coordinate 10 becomes 10.00000; the earlier 3 would give 10.000, so a
  // choice that is stored but not used fails here.
  EXPECT_NE(dxf.find("10.00000\r\n"), std::string::npos);
  EXPECT_EQ(script.overruns, 0);
}

}  // namespace
}  // namespace pelo
