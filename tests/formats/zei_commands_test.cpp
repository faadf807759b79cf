/*
 * Runs the ZEI export and import commands against a temporary program folder and checks the files
 * and path records they leave. A scripted function stands in for the file dialog, so a test sets
 * Answer before it calls a command. The fixture installs that function, and its destructor puts
 * the earlier one back and frees the loaded set. The import tests add a headless screen with
 * scripted keys and clicks for the character page.
 */
#include "formats/ui/zei_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "formats/ui/zei_command_state.h"
#include "platform/error_state.h"
#include "platform/file_slots.h"
#include "platform/general_options.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "tests/support/dialog_script.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/zei_file.h"

namespace pelo {
namespace {

std::string Answer;

// Takes the dialog's place: checks that the command asks for .ZEI and hands back Answer, which
// keeps its value until the next assignment.
void Scripted(const std::string&, const std::string& extension, std::int16_t, std::uint8_t,
              std::string& name) {
  EXPECT_EQ(extension, ".ZEI");
  name = Answer;
}

class ZeiCommandsTest : public ::testing::Test {
 protected:
  ZeiCommandsTest() : kept_(ZeiSelectFileName) {
    ZeiSelectFileName = Scripted;
    auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
    general.ExportArcTolerance = 0;
    ParPutRecord(kParGeneralSection, general);
  }
  ~ZeiCommandsTest() override {
    ZeiSelectFileName = kept_;
    ZeiFree();
  }
  bool Exists(const std::string& name) { return std::filesystem::exists(folder.path() / name); }

  test::TempProgramFolder folder;
  ZeiFileDialog kept_;
};

TEST(ZeiNamesTest, GroupLettersAndBaseNames) {
  // Digits come first, with 0 after 9, then the letters with S pulled forward behind A: 10 is A,
  // 11 is S, 12 is B. S is left out at its usual place, so 28 is R and 29 is T.
  const std::pair<int, char> letters[] = {{0, '1'},  {8, '9'},  {9, '0'},  {10, 'A'}, {11, 'S'},
                                          {12, 'B'}, {28, 'R'}, {29, 'T'}, {34, 'Y'}, {35, 'Z'}};
  for (auto [group, letter] : letters) EXPECT_EQ(ZeiGroupLetter(group), letter) << group;
  // The limit counts the letters of the name alone: the folder stays whole, the extension goes,
  // and a shorter name such as KURZ is kept as it is.
  EXPECT_EQ(ZeiBaseName("D:\\ORDNER\\SCHRIFTZUG.ZEI", 6), "D:\\ORDNER\\SCHRIF");
  EXPECT_EQ(ZeiBaseName("A:KURZ.ZEI", 6), "A:KURZ");
  EXPECT_EQ(ZeiBaseName("SCHRIFTZUG.ZEI", 5), "SCHRI");

  EXPECT_TRUE(ZeiProjectNameValid("TEXTA01.ZEI"));
  EXPECT_TRUE(ZeiProjectNameValid("texts99.zei"));
  EXPECT_FALSE(ZeiProjectNameValid("TEXTX01.ZEI"));
  EXPECT_FALSE(ZeiProjectNameValid("TEXTA1X.ZEI"));
  EXPECT_FALSE(ZeiProjectNameValid("A01.ZE"));
}

TEST_F(ZeiCommandsTest, DrawingExportWritesTheShortenedSeries) {
  std::vector<PathRecord> records{{kPathMove, 0, 0, 0}};
  // The division is between integers, so the points run in rows of 50: i = 149 gives x 49 and y 2.
  // With the move that makes 5001 records, enough to need a second file.
  for (int i = 0; i < 5000; ++i) records.push_back({kPathDraw, float(i % 50), float(i / 50), 0});
  test::WritePathRecords("SRC.TMP", records);
  Answer = (folder.path() / "SCHRIFTZUG.ZEI").string();
  ExportZei("SRC.TMP");
  EXPECT_TRUE(Exists("SCHRIF01.ZEI"));
  EXPECT_TRUE(Exists("SCHRIF02.ZEI"));

  // A single record is not exported, without asking.
  test::WritePathRecords("ONE.TMP", {{kPathMove, 0, 0, 0}});
  Answer = (folder.path() / "EINS.ZEI").string();
  ExportZei("ONE.TMP");
  EXPECT_FALSE(Exists("EINS01.ZEI"));
}

// A tool block: 12 header records with the group in the type-7 record, the
// paths, the end record.
void AddBlock(std::vector<PathRecord>& out, int group, int draws) {
  for (int i = 0; i < 12; ++i) out.push_back({kPathHeader6, 0, 0, 0});
  // Counted from the end so that it works for later blocks too: right after the 12 pushes, size -
  // 9 is the block's fourth record, index 3 in an empty vector. A push before these two lines
  // would shift it.
  out[out.size() - 9].type = kPathHeader7;
  out[out.size() - 9].setZInt(group);
  out.push_back({kPathMove, 0, 0, 0});
  for (int i = 0; i < draws; ++i) out.push_back({kPathDraw, float(i), 1, 0});
  out.push_back({kPathBlockEnd, 0, 0, 0});
}

TEST_F(ZeiCommandsTest, GroupExportAndProjectImportRoundTrip) {
  std::vector<PathRecord> records;
  // Groups 0, 10 and 1 become the letters 1, A and 2, and PROJEKT is cut to five letters, which
  // gives the three names checked below.
  AddBlock(records, 0, 2);
  AddBlock(records, 10, 3);
  AddBlock(records, 1, 2);
  test::WritePathRecords("SRC.TMP", records);
  Answer = (folder.path() / "PROJEKT.ZEI").string();
  ExportZeiPerGroup("SRC.TMP");
  EXPECT_TRUE(Exists("PROJE101.ZEI"));
  EXPECT_TRUE(Exists("PROJEA01.ZEI"));
  EXPECT_TRUE(Exists("PROJE201.ZEI"));

  // Groups S and 1 exist for the import: A and 2 are renamed away.
  std::filesystem::rename(folder.path() / "PROJEA01.ZEI", folder.path() / "PROJES01.ZEI");
  std::filesystem::remove(folder.path() / "PROJE201.ZEI");
  Answer = (folder.path() / "PROJES01.ZEI").string();
  test::WritePathRecords("TARGET.TMP", {});
  ImportZeiProject("TARGET.TMP");
  const std::vector<PathRecord> out = test::ReadPathRecords("TARGET.TMP");
  std::vector<int> layers;
  for (std::size_t i = 0; i < out.size(); ++i)
    if (out[i].type == kPathHeader7) layers.push_back(out[i].zInt());
  // Layers are numbered in the order read, not by group: the former A block, now S, comes first as
  // 0 and group 1 follows as 1. The three draws of the S block have x 0, 1 and 2, hence the 2
  // below.
  EXPECT_EQ(layers, (std::vector<int>{0, 1}));
  ASSERT_GT(out.size(), 12u);
  EXPECT_EQ(out[0].zInt(), 12 + 4 + 1);  // header, move and three draws, plus 1
  EXPECT_FLOAT_EQ(out[1].x, 2);          // the largest x of the draws
  EXPECT_EQ(out.back().type, kPathBlockEnd);

  test::MessageBoxCapture boxes;
  // X fails the name check, so one message appears and no target is created.
  Answer = (folder.path() / "PROJEX01.ZEI").string();
  ImportZeiProject("OTHER.TMP");
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_FALSE(Exists("OTHER.TMP"));
}

class ZeiImportTest : public ZeiCommandsTest {
 protected:
  ZeiImportTest() : screen_(1024, 768) { folder.copyFromProgramDir(kMessageTextFileName); }
  test::HeadlessScreen screen_;
};

TEST_F(ZeiImportTest, TheChosenCharacterIsAppendedToTheTarget) {
  // Glyph 33 ("A") of the set holds a drawing; glyph 34 ("B") is empty.
  test::WritePathRecords("SRC.TMP", {{kPathMove, 1, 1, 0},
                                     {kPathDraw, 4, 1, 0},
                                     {kPathDraw, 4, 6, 0},
                                     {kPathMove, 7, 2, 0},
                                     {kPathDraw, 9, 3, 0}});
  std::uint8_t part = 1, stop = 0;
  ZeiExportDrawing("SRC.TMP", "ZEICH", part, stop, 0);
  ZeiLoad("ZEICH01.ZEI");
  std::int16_t slot = 0;
  DatOpen("GLYPH.TMP", kDatPathCreate, slot);
  DatBuffers(kDatPathOpen, true);
  // Renders the glyph directly with default parameters; the import must append these same records
  // to its target.
  ZeiRenderGlyph(slot, 33, ZeiRenderParams{});
  DatBuffers(kDatPathOpen, false);
  DatClose(slot);
  const std::vector<PathRecord> glyph = test::ReadPathRecords("GLYPH.TMP");
  ASSERT_EQ(test::PathTypes(glyph), "11 10 10 11 10 ");
  // Drops the set loaded above, so that each import has to load the chosen file itself.
  ZeiFree();

  const PathRecord kept{kPathMove, 50, 60, 0};
  const std::vector<PathRecord> none;
  const std::vector<PathRecord> oneMove{{kPathMove, 0, 0, 0}};
  struct Case {
    const char* what;
    bool chosen;
    std::function<void(test::InputScript&)> input;
    // A reference, not a copy: glyph, none and oneMove have to outlive the table.
    const std::vector<PathRecord>& appended;
  } cases[] = {
      {"no file chosen", false, [](test::InputScript&) {}, none},
      {"Esc on the page", true, [](test::InputScript& s) { s.keys({kEsc}); }, none},
      {"right button", true, [](test::InputScript& s) { s.click(500, 500, 4); }, none},
      {"Enter on A", true, [](test::InputScript& s) { s.keys({kEnter}); }, glyph},
      {"middle button on A", true, [](test::InputScript& s) { s.click(500, 500, 1); }, glyph},
      {"an empty glyph", true, [](test::InputScript& s) { s.text("B").keys({kEnter}); }, oneMove},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::WritePathRecords("TARGET.TMP", {kept});
    Answer = c.chosen ? (folder.path() / "ZEICH01.ZEI").string() : std::string{};
    test::InputScript script(screen_);
    c.input(script);
    ImportZei("TARGET.TMP");
    EXPECT_EQ(script.overruns, 0);
    const std::vector<PathRecord> out = test::ReadPathRecords("TARGET.TMP");
    ASSERT_EQ(out.size(), 1 + c.appended.size());
    EXPECT_EQ(+out[0].x, +kept.x);
    for (std::size_t i = 0; i < c.appended.size(); ++i) {
      EXPECT_EQ(out[i + 1].type, c.appended[i].type) << i;
      EXPECT_FLOAT_EQ(out[i + 1].x, c.appended[i].x) << i;
      EXPECT_FLOAT_EQ(out[i + 1].y, c.appended[i].y) << i;
    }
  }

  // A cancelled page opens no target: a missing one reports no error.
  const auto keptError = ErrorState;
  ErrorState = 0;
  {
    test::InputScript script(screen_);
    script.keys({kEsc});
    // Answer still names ZEICH01.ZEI from the last case, so a file is chosen here and it is the
    // page that Esc cancels.
    ImportZei("MISSING.TMP");
  }
  EXPECT_EQ(ErrorState, 0);
  EXPECT_FALSE(Exists("MISSING.TMP"));
  ErrorState = keptError;
}

}  // namespace
}  // namespace pelo
