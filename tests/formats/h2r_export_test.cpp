#include "formats/h2r_export.h"
#include "formats/export_state.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/export_commands.h"
#include "formats/ui/import_export_dispatch.h"
#include "platform/error_state.h"
#include "platform/path_sections.h"
#include "platform/session_state.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/lg1_state.h"

namespace pelo {
namespace {

// The defaults keep pen records short: R(128, 3) carries its pen number in x and leaves y and z at
// zero.
PathRecord R(std::uint8_t type, float x = 0, float y = 0, float z = 0) {
  return PathRecord{type, x, y, z};
}

// A file that does not open gives an empty list. A partial record at the end is dropped silently,
// so the exact length of the file needs a check of its own.
std::vector<PathRecord2D> Read2D(const std::string& name) {
  std::vector<PathRecord2D> out;
  std::FILE* f = std::fopen(name.c_str(), "rb");
  if (!f) return out;
  PathRecord2D r;
  while (std::fread(&r, sizeof r, 1, f) == 1) out.push_back(r);
  std::fclose(f);
  return out;
}

// The members are static so that Ask can be put into the slot without an object. They keep their
// values from one test to the next, so SetUp resets them.
struct Answers {
  static inline std::uint8_t PenRemoval = 0;
  static inline int Asked = 0;
  static bool Ask(std::uint8_t& answer) {
    ++Asked;
    answer = PenRemoval;
    return true;
  }
};

class H2rExport : public ::testing::Test {
 protected:
  void SetUp() override {
    ParImageAllocate();
    ParDefaults();
    savedForms_ = Lg1FormSlots;
    savedChooser_ = ExportFileChooserSlot;
    Lg1FormSlots.askPenRemoval = Answers::Ask;
    Answers::Asked = 0;
    Answers::PenRemoval = 0;
    std::filesystem::create_directory("out");
    Chosen = "out/job.H2R";
    // The lambda captures nothing and reaches Chosen, StartFolder and Extension as static members.
    // An empty Chosen plays the cancelled dialog.
    ExportFileChooserSlot = [](const std::string& start, const std::string& extension,
                               std::string& name) {
      StartFolder = start;
      Extension = extension;
      name = Chosen;
    };
    // Seven records: two pen records of type 128, one blank of type 0 and four path points. Three
    // of the points carry a z, which the 2D output has no room for.
    test::WritePathRecords("VekAR1.TMP", {R(128, 3), R(11, 1, 2, 5), R(10, 3, 4, -2), R(0, 9, 9),
                                          R(12, 5, 6, -1), R(128, 4), R(10, 7, 8)});
  }
  void TearDown() override {
    ExportFileChooserSlot = savedChooser_;
    Lg1FormSlots = savedForms_;
    CommandNumber = 0;
    ErrorState = 0;
    ParImageFree();
  }
  static inline std::string Chosen, StartFolder, Extension;
  test::TempProgramFolder folder_;
  Lg1Forms savedForms_;
  ExportFileChooser savedChooser_ = nullptr;
};

TEST_F(H2rExport, WritesTypeXAndYOfEveryRecordButTheBlankOnesAndStoresTheFolder) {
  ParPathSection start{};
  start.Path.set("last/");
  ParPutRecord(kParDrawingFolderSection, start);
  const std::string before = test::readFileBytes("VekAR1.TMP");
  CommandNumber = 3111;
  EXPECT_TRUE(ImportExportDispatch("VekAR1.TMP", 0));
  EXPECT_EQ(StartFolder, "last/");
  EXPECT_EQ(Extension, ".H2R");
  EXPECT_EQ(Answers::Asked, 1);
  EXPECT_EQ(test::readFileBytes("VekAR1.TMP"), before);  // answered no

  const auto out = Read2D("out/job.H2R");
  // A record takes 9 bytes, one for the type and four each for x and y. Seven records less the
  // blank one give 6 x 9 = 54 bytes.
  EXPECT_EQ(std::filesystem::file_size("out/job.H2R"), 6u * 9);
  const std::vector<std::vector<float>> expected = {{128, 3, 0}, {11, 1, 2},  {10, 3, 4},
                                                    {12, 5, 6},  {128, 4, 0}, {10, 7, 8}};
  ASSERT_EQ(out.size(), expected.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    EXPECT_EQ(out[i].type, expected[i][0]) << i;
    // At 9 bytes the record has no padding, so x and y are not aligned. The unary plus passes a
    // copy, because the macro would otherwise bind a reference to the field.
    EXPECT_EQ(+out[i].x, expected[i][1]) << i;
    EXPECT_EQ(+out[i].y, expected[i][2]) << i;
  }
  // The folder part of the chosen name, "out/job.H2R", has replaced "last/".
  EXPECT_EQ(ParGetRecord<ParPathSection>(kParDrawingFolderSection).Path.str(), "out/");

  // An older, longer file of the same name is replaced, not overwritten in
  // part.
  test::WritePathRecords("VekAR1.TMP", {R(11, 1, 1), R(10, 2, 2)});
  // Command 3110 leads to the same export as 3111.
  CommandNumber = 3110;
  EXPECT_TRUE(ImportExportDispatch("VekAR1.TMP", 0));
  EXPECT_EQ(Read2D("out/job.H2R").size(), 2u);
}

TEST_F(H2rExport, CancellingTheFileDialogChangesNeitherTheFolderNorThePathFile) {
  ParPathSection start{};
  start.Path.set("last/");
  ParPutRecord(kParDrawingFolderSection, start);
  // A yes is prepared on purpose: if the question came up despite the cancelled dialog, the path
  // file would lose its pen records and the comparison below would show it.
  Answers::PenRemoval = 1;
  Chosen.clear();
  const std::string before = test::readFileBytes("VekAR1.TMP");
  ExportH2r("VekAR1.TMP");
  EXPECT_EQ(Answers::Asked, 0);
  EXPECT_EQ(test::readFileBytes("VekAR1.TMP"), before);
  EXPECT_EQ(ParGetRecord<ParPathSection>(kParDrawingFolderSection).Path.str(), "last/");
  EXPECT_TRUE(std::filesystem::is_empty("out"));
}

TEST_F(H2rExport, AYesToThePenQuestionDropsThePenRecordsFromThePathFileItself) {
  Answers::PenRemoval = 1;
  CommandNumber = 3111;
  EXPECT_TRUE(ImportExportDispatch("VekAR1.TMP", 0));
  // The blank record stays in the path file and is left out only of the export, so five records
  // here become four in job.H2R.
  EXPECT_EQ(test::PathTypes(test::ReadPathRecords("VekAR1.TMP")), "11 10 0 12 10 ");
  EXPECT_EQ(Read2D("out/job.H2R").size(), 4u);

  // The next export from the menu sees the file without them, whatever it
  // answers.
  Answers::PenRemoval = 0;
  Chosen = "out/second.H2R";
  CommandNumber = 3111;
  EXPECT_TRUE(ImportExportDispatch("VekAR1.TMP", 0));
  const auto second = Read2D("out/second.H2R");
  ASSERT_EQ(second.size(), 4u);
  for (const auto& r : second) EXPECT_NE(r.type, 128);
}

}  // namespace
}  // namespace pelo
