/*
 * Tests the parts behind the copy menu without a dialog: MarkToolNumbers turns a typed list into
 * flags, and the copy functions carry one field or a whole tool to one, all or the flagged tools.
 * The field number, together with the page for the step rows, decides what is copied. The last
 * test checks the preset cutters and their names from the message text file.
 */
#include "toolpath/tool_field_copy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/message_texts.h"
#include "tests/support/temp_program_folder.h"
#include "toolpath/tool_presets.h"
#include "toolpath/tool_table.h"

namespace pelo {
namespace {

std::vector<int> Marked(const ToolFlags& flags) {
  std::vector<int> n;
  for (int i = 0; i < kToolCount; ++i)
    if (flags[static_cast<std::size_t>(i)]) n.push_back(i);
  return n;
}

TEST(ToolNumberList, MarksNumbersAndRanges) {
  struct Case {
    const char* text;
    bool ok;
    std::vector<int> marked;
  };
  // Spaces around a dash still make a range, and a chain like 1-3-5 marks everything from 1 to 5.
  // A range left open marks nothing but is no error. Reversed ranges and numbers above 199 fail,
  // and so does a 21-digit number whose value is only 1.
  const Case cases[] = {
      {"1,3,7-11 15", true, {1, 3, 7, 8, 9, 10, 11, 15}},
      {"3- 5", true, {3, 4, 5}},
      {"3 -5", true, {3, 4, 5}},
      {"  4", true, {4}},
      {"1-3-5", true, {1, 2, 3, 4, 5}},
      {"199", true, {199}},
      {"7-", true, {}},
      {"", true, {}},
      {"5-3", false, {}},
      {"1,250", false, {}},
      {"190-200", false, {}},
      {"99999", false, {}},
      {"000000000000000000001", false, {}},
  };
  for (const Case& c : cases) {
    ToolFlags flags{};
    const bool ok = MarkToolNumbers(c.text, flags);
    EXPECT_EQ(ok, c.ok) << c.text;
    // After a failure the flags are not compared, so callers cannot count on them being empty.
    if (c.ok) {
      EXPECT_EQ(Marked(flags), c.marked) << c.text;
    }
  }
}

class ToolCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The colour equals the index, so it tells which tool a record belonged to before a copy.
    for (int i = 0; i < kToolCount; ++i) InitToolRecord(t.tools[i], static_cast<std::int16_t>(i));
    ToolRecord& s = t.tools[3];
    s.Name.set("Quelle");
    s.FeedXY = 4.5f;
    s.PlungeDepth = 1.25f;
    s.ValueBrZ = 7;
    s.PlungeAngle = 12;
    s.ValueSof = 3;
  }
  ToolTable t{};
};

TEST_F(ToolCopyTest, TheWholeToolKeepsTheTargetsColour) {
  CopyToolField(t.tools[3], t.tools[8], kCopyWholeTool, 0);
  EXPECT_EQ(+t.tools[8].ToolColor, 8);
  ToolRecord expected = t.tools[3];
  expected.ToolColor = 8;
  EXPECT_EQ(std::memcmp(&t.tools[8], &expected, sizeof expected), 0);
}

TEST_F(ToolCopyTest, OneFieldCopiesOnlyThatField) {
  CopyToolField(t.tools[3], t.tools[8], 16, 0);
  ToolRecord expected{};
  InitToolRecord(expected, 8);
  expected.FeedXY = 4.5f;
  EXPECT_EQ(std::memcmp(&t.tools[8], &expected, sizeof expected), 0);
}

// Row 22 means ValueBrZ on page 2 and PlungeAngle on page 3, and copies nothing on page 0. Row 23
// on page 3 does not reach ValueSof.
TEST_F(ToolCopyTest, TheStepRowsCopyByPage) {
  CopyToolField(t.tools[3], t.tools[1], 22, 2);
  CopyToolField(t.tools[3], t.tools[2], 22, 3);
  CopyToolField(t.tools[3], t.tools[4], 22, 0);
  CopyToolField(t.tools[3], t.tools[5], 23, 3);
  EXPECT_EQ(+t.tools[1].ValueBrZ, 7);
  EXPECT_EQ(+t.tools[1].PlungeAngle, 0);
  EXPECT_EQ(+t.tools[2].PlungeAngle, 12);
  EXPECT_EQ(+t.tools[2].ValueBrZ, 0);
  // Tool 4 has colour 4 and still counts as default, so the colour plays no part in that check.
  EXPECT_TRUE(ToolRecordIsDefault(t.tools[4]));
  EXPECT_EQ(+t.tools[5].ValueSof, 0);
}

TEST_F(ToolCopyTest, ToAllChangesEveryOtherToolUpToTheHighest) {
  // The result counts the tools written, without the source: 200 less 1. With 9 as the highest
  // index, tools 0 to 9 less tool 3 give 9.
  EXPECT_EQ(CopyFieldToAllTools(t.tools, 3, 199, 14, 0), 199);
  for (int i = 0; i < kToolCount; ++i) EXPECT_EQ(+t.tools[i].PlungeDepth, 1.25f) << i;
  // Resets the table, since the first copy has changed all of it.
  SetUp();
  EXPECT_EQ(CopyFieldToAllTools(t.tools, 3, 9, 14, 0), 9);
  EXPECT_EQ(+t.tools[9].PlungeDepth, 1.25f);
  EXPECT_EQ(+t.tools[10].PlungeDepth, 0.0f);
}

TEST_F(ToolCopyTest, ToListedIncludesTheHighestAndSkipsTheCurrent) {
  ToolFlags flags{};
  ASSERT_TRUE(MarkToolNumbers("3,5,9-11", flags));
  // Of 3, 5, 9, 10 and 11, tool 3 is the source and 11 lies above the highest index 10, which
  // leaves three copies.
  EXPECT_EQ(CopyFieldToListedTools(t.tools, flags, 3, 10, 9, 0), 3);
  for (int i : {5, 9, 10}) EXPECT_EQ(t.tools[i].Name.str(), "Quelle") << i;
  EXPECT_EQ(t.tools[11].Name.str(), "");
}

TEST(ToolPresets, TheTwentyCuttersAndTheirNames) {
  test::TempProgramFolder folder;
  ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
  // The preset names come from this file, so it must be open before BuildToolPresets runs.
  OpenMessageTextFile();
  ToolRecord p[kToolPresetCount];
  BuildToolPresets(p);
  // Five cutters to a row, so row 4, column 2 is index 3 * 5 + 1 = 16.
  const ToolRecord& ball = p[3 * 5 + 1];  // row 4, column 2
  EXPECT_EQ(+ball.BallRadius, 0.5f);
  EXPECT_EQ(+ball.FlankAngle, 20.0f);
  EXPECT_EQ(+ball.ShankRadius, 2.0f);
  EXPECT_EQ(+ball.TipRadius, 0.0f);
  EXPECT_EQ(+ball.FeedXY, 1.0f);
  EXPECT_EQ(+ball.PlungeFeed, 0.8f);
  EXPECT_EQ(+ball.SpindleSpeed, 40000.0f);
  EXPECT_EQ(+ball.ChangeStation, 1);
  EXPECT_EQ(+ball.ToolColor, 0);
  EXPECT_EQ(ball.Name.str(), GetMessageText(2894, -40));
  EXPECT_FALSE(ball.Name.str().empty());
  const ToolRecord& mill = p[0];
  EXPECT_EQ(+mill.PlungeDepth, 2.0f);
  EXPECT_EQ(+mill.StepDepth, 1.0f);
  EXPECT_EQ(+mill.ValueSof, 10.0f);
  EXPECT_EQ(+mill.FlyHeight, 0.5f);
  for (const ToolRecord& r : p) EXPECT_LE(+r.TipRadius, +r.ShankRadius);
  CloseMessageTextFile();
}

}  // namespace
}  // namespace pelo
