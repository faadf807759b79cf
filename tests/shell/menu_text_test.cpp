#include "shell/menu_text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/command_icons.h"
#include "tests/shell/menu_fixture.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

using test::MenuFileBlocks;
using test::MenuFileLine;

class MenuTextTest : public ::testing::Test {
 protected:
  void TearDown() override { CloseMenuTextFile(); }
  test::TempProgramFolder folder;
};

TEST_F(MenuTextTest, BuiltFileHasWholeNumberedLinesAndBlocksAtTheirBytes) {
  ASSERT_TRUE(folder.copyFromProgramDir(kMenuTextFileName));
  const std::string bytes = test::readFileBytes(folder.path() / kMenuTextFileName);
  ASSERT_EQ(bytes.size() % kMenuBlockSize, 0u);
  OpenMenuTextFile();
  for (std::size_t i = 0; i * kMenuLineSize < bytes.size(); ++i) {
    const MenuLine line = ReadMenuLine(static_cast<std::int64_t>(i));
    std::int16_t value = 0;
    ASSERT_EQ(line.length, kMenuLineSize) << i;
    ASSERT_EQ(std::string(line.bytes.data() + 40, 2), "\r\n") << i;
    ASSERT_TRUE(line.CommandIsNumber(value)) << "line " << i << " carries no number";
  }
  // Block 0 at byte 0 and block 44 at byte 48048.
  EXPECT_EQ(std::string(ReadMenuBlockLine(0, 0).bytes.data(), 42), bytes.substr(0, 42));
  EXPECT_EQ(std::string(ReadMenuBlockLine(44, 0).bytes.data(), 42), bytes.substr(48048, 42));
}

TEST_F(MenuTextTest, BuiltFileNamesEveryCommandOfTheLoopAndTheButtons) {
  ASSERT_TRUE(folder.copyFromProgramDir(kMenuTextFileName));
  OpenMenuTextFile();
  // The main loop's table, the fixed buttons and areas, and the two ends.
  const int commands[] = {
      944,  945,  946,  1091, 1092, 1093, 1102, 1105, 1106, 1107, 1111, 1114, 1115, 1201, 1202,
      1702, 1710, 1711, 1712, 1713, 1714, 1718, 1738, 1739, 1740, 1741, 1747, 1749, 1750, 1751,
      3306, 1752, 1757, 1787, 1760, 1762, 1767, 1776, 1781, 1786, 3095, 3096, 3191, 6002, 7901,
      8728, 8762, 8757, 8758, 8759, 8760, 8763, 8765, 8766, 8767, 8768, 8769, 9927, 7926, 8916,
      40,   41,   45,   1306, 1094, 632,  636,  3113, 3114, 3232, 3189, 3190, 1113, 1110, 1112,
      1109, 7927, 1116, 1695, 1696, 1697, 1698, 643,  9998, 9999};
  for (int c : commands) {
    EXPECT_FALSE(MenuJournalText(static_cast<std::int16_t>(c)).empty()) << c;
  }
}

// Every line that the icon panel shows as a slot has its command's icon;
// lines kept out of the panel (key letter 0) and empty lines need none.
TEST_F(MenuTextTest, EveryPanelSlotOfTheBuiltFileHasAnIcon) {
  ASSERT_TRUE(folder.copyFromProgramDir(kMenuTextFileName));
  OpenMenuTextFile();
  for (int block : {2, 3, 4, 5, 6, 7, 8, 9, 10, 45, 46, 47, 48, 49, 50}) {
    for (int i = 0; i < 26; ++i) {
      const MenuLine line = ReadMenuBlockLine(block, i);
      std::int16_t command = line.Command();
      if (line.KeyLetter() == '0' || line.Caption(18).empty() || command == 0) continue;
      std::string icon;
      IconNameForCommand(command, icon);
      EXPECT_FALSE(icon.empty()) << "block " << block << " line " << i << ": " << line.Caption(18)
                                 << " (" << line.Command() << ")";
    }
  }
}

TEST_F(MenuTextTest, LookupsByCommand) {
  const std::string file = MenuFileBlocks({
      {MenuFileLine("Oeffnen", 'O', 3011), MenuFileLine("Ein sehr langer Menuetext", 'L', 77),
       MenuFileLine("Ohne Nummer", 'X', "    "), MenuFileLine("Dahinter", 'D', 1234)},
  });
  // A last line cut short by the end of the file.
  test::WriteMenuFile(folder, file + MenuFileLine("Kurz", 'K', 4321).substr(0, 41));

  std::string text = "stale";
  MenuTextForCommand(3011, text);
  EXPECT_EQ(text, "Oeffnen            ");  // 19 columns, blanks kept
  MenuTextForCommand(77, text);
  EXPECT_EQ(text, "Ein sehr langer Men");
  // The search of MenuTextForCommand passes lines without a number ...
  MenuTextForCommand(1234, text);
  EXPECT_EQ(text.substr(0, 8), "Dahinter");
  MenuTextForCommand(4321, text);
  EXPECT_EQ(text.substr(0, 4), "Kurz");
  // ... and an unused number reads the whole file and gives nothing.
  MenuTextForCommand(5555, text);
  EXPECT_EQ(text, "");

  // The journal stops at the first line without a number and at a short line.
  EXPECT_EQ(MenuJournalText(77), "Ein sehr langer Men");
  EXPECT_EQ(MenuJournalText(1234), "");
  EXPECT_EQ(MenuJournalText(4321), "");
}

TEST_F(MenuTextTest, NumberColumns) {
  struct Case {
    const char* columns;
    bool number;
    std::int16_t value;
  } cases[] = {
      {"   0", true, 0},  {"9999", true, 9999}, {" -68", true, -68}, {"  12", true, 12},
      {"    ", false, 0}, {"12  ", false, 0},   {" 1a2", false, 0},  {"   -", false, 0},
  };
  for (const Case& c : cases) {
    MenuLine line;
    const std::string text = MenuFileLine("X", ' ', c.columns);
    std::copy(text.begin(), text.end(), line.bytes.begin());
    line.length = 42;
    std::int16_t value = 7;
    EXPECT_EQ(line.CommandIsNumber(value), c.number) << c.columns;
    EXPECT_EQ(line.Command(), c.value) << c.columns;
  }
}

TEST_F(MenuTextTest, MissingFileGivesBlankLines) {
  CloseMenuTextFile();
  const MenuLine line = ReadMenuBlockLine(2, 0);
  EXPECT_EQ(line.length, 0);
  EXPECT_EQ(line.Caption(35), "");
  EXPECT_EQ(line.Command(), 0);
  std::string text = "stale";
  MenuTextForCommand(1, text);
  EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace pelo
