#include "shell/command_icons.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace pelo {
namespace {

TEST(CommandIcons, LookupTable) {
  struct Case {
    std::int16_t number;
    const char* name;
    std::int16_t after;
  } cases[] = {
      {1091, "PELOInfo", 1091},  // first entry of its kind
      {68, "KOPIEREN", -68},     // selection mark comes back as the sign
      {-68, "KOPIEREN", 68},     // the sign is flipped, not set
      {3011, "OEFFNEN", 3011},  {2901, "OEFFNEN", 2901},
      {3012, "OEFFNEN", 3012},  {3413, "OEFFNEN", 3413},
      {6005, "Relief", 6005},                // the last listed entry
      {999, "", 999},                        // not in the table
      {-999, "", -999},         {0, "", 0},  // an empty tail entry
      {702, "FrKorr2D", -702},  {701, "FrKorr2D", 701},
  };
  for (const Case& c : cases) {
    std::int16_t number = c.number;
    std::string name = "stale";
    IconNameForCommand(number, name);
    EXPECT_EQ(name, c.name) << c.number;
    EXPECT_EQ(number, c.after) << c.number;
  }
}

TEST(CommandIcons, TableShape) {
  CommandIconEntry table[kCommandIconTableSize];
  BuildCommandIconTable(table);
  std::set<int> numbers;
  std::set<std::string> names;
  for (int i = 0; i < kCommandIconListSize; ++i) {
    EXPECT_NE(table[i].command, 0) << i;
    EXPECT_TRUE(numbers.insert(std::abs(table[i].command)).second) << table[i].command;
    EXPECT_GT(table[i].bitmapName.len, 0) << i;
    names.insert(table[i].bitmapName.str());
  }
  EXPECT_EQ(names.size(), 420u);
  for (int i = kCommandIconListSize; i < kCommandIconTableSize; ++i) {
    EXPECT_EQ(table[i].command, 0);
    EXPECT_EQ(table[i].bitmapName.len, 0);
  }
  EXPECT_EQ(table[0].command, 3011);
  EXPECT_EQ(table[kCommandIconListSize - 1].command, 6005);
}

}  // namespace
}  // namespace pelo
