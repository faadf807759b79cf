/*
 * Exercises the font list: BuildFontList scans a temporary program folder and writes the list
 * file, and ReadFontListFile reads it back as names and descriptions. The fixture resets the font
 * state before a test and swaps the message box presenter for one that counts and agrees, so a
 * test can tell whether the user was told of missing fonts.
 */
#include "vector/font_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/message_boxes.h"
#include "tests/support/temp_program_folder.h"
#include "tests/vector/font_fixture.h"
#include "vector/hze_font.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;

class FontListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HzeFontStateInit();
    HzeFontHeaderReset();
    presenter_ = MessageBoxPresenter;
    Boxes = 0;
    // The presenter is a plain function pointer, so the lambda cannot capture; the count therefore
    // lives in a static member and has to be zeroed for each test.
    MessageBoxPresenter = [](const MessageBoxRequest&) {
      ++Boxes;
      return true;
    };
  }
  void TearDown() override {
    MessageBoxPresenter = presenter_;
    HzeFontFree();
  }
  static inline int Boxes = 0;
  bool (*presenter_)(const MessageBoxRequest&) = nullptr;
  test::TempProgramFolder folder;
};

TEST_F(FontListTest, WithoutFontsTheEmptyFontIsWrittenAndListed) {
  BuildFontList();
  EXPECT_EQ(Boxes, 1);
  EXPECT_EQ(fs::file_size(folder.path() / "LEER.HZE"), 1661u);
  const std::string list = test::readFileBytes(folder.path() / kFontListFileName);
  ASSERT_EQ(list.size(), 48u);
  EXPECT_EQ(list.substr(0, 2), std::string("\x02\x00", 2));
  const FontList read = ReadFontListFile();
  ASSERT_EQ(read.names.size(), 1u);
  EXPECT_EQ(read.names[0], "LEER.HZE");
  EXPECT_EQ(read.descriptions[0], "KeinName");
  // The empty font written above now counts as a font, so no second box appears.
  CheckFontFilesPresent();
  EXPECT_EQ(Boxes, 1);
}

TEST_F(FontListTest, FontsAreListedInByteOrderWithTheirDescriptions) {
  test::FontBuilder font;
  font.header[15] = 4;
  std::memcpy(&font.header[16], "Bbbb", 4);
  font.Write(folder.path() / "B1.HZE");
  // Byte 15 holds the length of the description, whose text starts at byte 16. The glyph table
  // begins at 48, which leaves 32 bytes, fewer than 40.
  font.header[15] = 40;  // longer than its room: shown empty
  font.Write(folder.path() / "A1.hze");
  test::writeFileBytes(folder.path() / "NOTE.TXT", "x");
  BuildFontList();
  EXPECT_EQ(Boxes, 0);
  const FontList read = ReadFontListFile();
  ASSERT_EQ(read.names.size(), 2u);
  EXPECT_EQ(read.names[0], "A1.hze");
  EXPECT_EQ(read.names[1], "B1.HZE");
  EXPECT_EQ(read.descriptions[0], "");
  EXPECT_EQ(read.descriptions[1], "Bbbb");
  EXPECT_FALSE(fs::exists(folder.path() / "LEER.HZE"));
}

// Only fonts that load are offered: no folder, no empty, short or cut file.
TEST_F(FontListTest, OnlyFontsThatLoadAreListed) {
  test::FontBuilder font;
  font.Glyph('A', 5, test::FontBuilder::Ops({{11, 0, 0}, {10, 100, 0}}));
  font.Write(folder.path() / "GUT.HZE");
  const std::string whole = test::readFileBytes(folder.path() / "GUT.HZE");
  test::writeFileBytes(folder.path() / "LEER.HZE", "");
  test::writeFileBytes(folder.path() / "KURZ.HZE", std::string(100, 'x'));
  // The one glyph has 10 bytes of data; with 3 cut off, its end offset 10 lies beyond the 7 that
  // remain.
  test::writeFileBytes(folder.path() / "CUT.HZE", whole.substr(0, whole.size() - 3));
  fs::create_directory(folder.path() / "ORDNER.HZE");
  BuildFontList();
  EXPECT_EQ(ReadFontListFile().names, std::vector<std::string>{"GUT.HZE"});
}

TEST_F(FontListTest, MissingListReadsEmptyAndAFontlessFolderIsReported) {
  EXPECT_TRUE(ReadFontListFile().names.empty());
  CheckFontFilesPresent();
  EXPECT_EQ(Boxes, 1);
}

}  // namespace
}  // namespace pelo
