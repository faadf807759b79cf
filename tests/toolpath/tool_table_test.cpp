/*
 * Checks the tool table and the clearing parameters as they stand in a new settings image, then
 * user tools, resetting and reading single tools. The table is read as a copy, and changes count
 * only after ToolTablePut. The last test needs no image, as it only converts between layer
 * numbers, pen colours and RGB values.
 */
#include "toolpath/tool_table.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/pen_colors.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "toolpath/clearing_params.h"
#include "toolpath/module_init.h"

namespace pelo {
namespace {

class ToolTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitToolpathModule();
    ParImageAllocate();
    ParDefaults();
  }
  void TearDown() override { ParImageFree(); }
};

TEST_F(ToolTableTest, DefaultsOfTheTwoSectionsInANewImage) {
  // The section has to hold 200 tools of 140 bytes, which gives 28000.
  ASSERT_EQ(ParSectionSize(kParToolTableSection), 28000);
  ASSERT_EQ(ParSectionSize(kParClearingSection), 107);
  ToolTable table;
  ToolTableGet(table);
  for (int n = 0; n < kToolCount; ++n) {
    EXPECT_TRUE(ToolRecordIsDefault(table.tools[n])) << n;
    EXPECT_EQ(table.tools[n].Version, 53) << n;
    EXPECT_EQ(table.tools[n].ToolColor, PenColorIndex(static_cast<std::int16_t>(n))) << n;
  }
  EXPECT_EQ(table.tools[0].ToolColor, 8);
  EXPECT_EQ(table.tools[49].ToolColor, 27);
  // The pen colours repeat after fifty tools.
  EXPECT_EQ(table.tools[50].ToolColor, table.tools[0].ToolColor);
  EXPECT_FALSE(ToolTableHasUserTools(199));

  ClearingParameters stored, expected;
  ParGet(kParClearingSection, &stored, sizeof stored);
  InitParamDefaults(expected);
  EXPECT_EQ(std::memcmp(&stored, &expected, sizeof stored), 0);
}

TEST_F(ToolTableTest, UserToolsAndResetOfTheFirstFifty) {
  ToolTable table;
  ToolTableGet(table);
  // Tools 49 and 50 lie on either side of the reset's limit. The name alone makes 49 a user tool,
  // and since the index passed is included, 49 gives true and 48 false.
  table.tools[49].Name.set("Fraeser");
  table.tools[50].TipRadius = 1.0f;
  table.tools[3].ToolColor = 1;  // the colour alone does not make a user tool
  ToolTablePut(table);
  EXPECT_TRUE(ToolTableHasUserTools(49));
  EXPECT_FALSE(ToolTableHasUserTools(48));

  ToolRecord tool;
  GetToolRecord(tool, 50);
  EXPECT_EQ(+tool.TipRadius, 1.0f);
  // The record still holds tool 50 from the call before, so an index outside the table has to
  // overwrite it with defaults.
  for (std::int16_t outside : {-1, 200}) {
    GetToolRecord(tool, outside);
    EXPECT_TRUE(ToolRecordIsDefault(tool)) << outside;
  }

  ResetFirstFiftyTools();
  EXPECT_FALSE(ToolTableHasUserTools(49));
  EXPECT_TRUE(ToolTableHasUserTools(50));
  GetToolRecord(tool, 3);
  // The reset also takes back the colour, which was changed to 1 above.
  EXPECT_EQ(tool.ToolColor, PenColorIndex(3));
}

TEST(ToolPenColors, LayerColoursAndRgbReadBack) {
  // The sequence starts again at layer 50 with 8, as for layer 0, and a negative layer gives 6.
  const std::pair<int, int> layers[] = {{0, 8},  {1, 6},   {10, 13}, {11, 16}, {26, 31},
                                        {27, 8}, {49, 27}, {50, 8},  {-3, 6}};
  for (auto [n, code] : layers) EXPECT_EQ(PenColorIndex(static_cast<std::int16_t>(n)), code) << n;
  // Every colour written into a header reads back as the same index where
  // the 16-colour table has it; white and unknown colours read as 15.
  for (std::int16_t c : {1, 2, 3, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15})
    EXPECT_EQ(RgbToPenColor(ToolPenColorToRGB(c)), c) << c;
  // Pen 4 is left out of the loop because its colour reads back as 6.
  EXPECT_EQ(RgbToPenColor(ToolPenColorToRGB(4)), 6);
  EXPECT_EQ(RgbToPenColor(0x123456), 15);
}

}  // namespace
}  // namespace pelo
