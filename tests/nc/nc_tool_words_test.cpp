/*
 * The tests put a tool number into a writer state prepared for one dialect, let a formatter build
 * the tool word, and compare the text character by character. They also check what the formatters
 * leave in the state: the path length, the numbering flag, the D offset and the tool and speed in
 * effect. Where a result depends on the preceding call, one state passes through the whole
 * sequence, so the order of those calls is part of the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nc/nc_tool_words.h"
#include "platform/message_texts.h"
#include "tests/nc/nc_test_support.h"

namespace pelo {
namespace {

using test::Buffered;
using test::PrepareState;

// The word starts as "old", so an expected empty word proves that the formatter clears the string
// and does not merely leave it alone.
std::string ToolCall(NcWriterState& st, std::int32_t tool) {
  st.ToolInEffect = tool;
  std::string w = "old";
  NcFormatToolCall(st, w);
  return w;
}

TEST(NcToolCall, ByDialect) {
  struct Case {
    int dialect;
    std::int32_t tool;
    const char* word;
  };
  // Dialect 6 splits at 1000: tool 999 stays T999, while 1003 becomes TT3, the number less 1000.
  // Dialects 102 and 103 write the two-digit number twice, so 7 gives T0707. For 44 and 104 the
  // word is empty, yet the state changes checked below still apply.
  const std::vector<Case> cases = {
      {0, 7, "T7"},
      {87, 7, "T07"},
      {87, 123, "T123"},
      {102, 7, "T0707"},
      {103, 12, "T1212"},
      {22, 7, "TOOL CALL 7 Z"},
      {99, 7, "TOOL CALL 7 Z"},
      {69, 7, "TOOL CALL 7 W"},
      {93, 7, "TOOL CALL 7 W"},
      {9, 7, "GETTOOL 7"},
      {106, 7, "GETTOOL 7"},
      {80, 7, "G0 C7"},
      {18, 7, "T7 D7"},
      {44, 7, ""},
      {104, 7, ""},
      {6, 7, "T7"},
      {6, 999, "T999"},
      {6, 1003, "TT3"},
      {40, 7, "TT=7"},
      {60, 7, "(Werkzeug: T7)"},
      {81, 7, "G00 T7"},
      {98, 7, "G17 T7"},
      {12, 7, "T7"},
      {111, 7, "T7"},
  };
  for (const Case& c : cases) {
    NcWriterState st;
    PrepareState(st, c.dialect);
    // A length other than zero makes the reset visible, since the tool call has to restart the
    // count for the new tool.
    st.PathLength = 321;
    EXPECT_EQ(ToolCall(st, c.tool), c.word) << c.dialect << " tool " << c.tool;
    EXPECT_TRUE(st.NumberNextToolCall) << c.dialect;
    EXPECT_EQ(st.PathLength, 0) << c.dialect;
  }
}

// Both dialects follow entry 2 of the settings. With entry 2 at code 2 and entry 78 at 1 they call
// T0; with the values swapped both call T7, so dialect 78 ignores its own entry here.
TEST(NcToolCall, HalvekCallsToolZeroWhenItsChangeCodeIsTwo) {
  for (int d : {2, 78}) {
    NcWriterState st;
    PrepareState(st, d);
    st.Settings.DialectSettings[2].ToolChangeCode = 2;
    st.Settings.DialectSettings[78].ToolChangeCode = 1;
    EXPECT_EQ(ToolCall(st, 7), "T0") << d;
    st.Settings.DialectSettings[2].ToolChangeCode = 1;
    st.Settings.DialectSettings[78].ToolChangeCode = 2;
    EXPECT_EQ(ToolCall(st, 7), "T7") << d;
  }
}

TEST(NcToolCall, AllenBradleyAsksForG27WithTheNextCut) {
  NcWriterState st;
  PrepareState(st, 12);
  // Cleared first, so that the flag can only have been raised by the call.
  NcOwn<NcG41QuestionState>(st).G27Due = false;
  ToolCall(st, 3);
  EXPECT_TRUE(NcOwn<NcG41QuestionState>(st).G27Due);
}

// Each result depends on the offset the previous call left. Tool 1002 writes M38 and selects D2,
// the same tool again writes nothing, and 1005 changes the offset without a second M38. Tool 3
// leaves offset mode with M48 and sets the offset back to 0, so tool 4 needs no M48. Tool 1000 is
// still an ordinary tool; offsets begin at 1001.
TEST(NcToolCall, MultiCamSelectsDOffsetsAboveToolThousand) {
  NcWriterState st;
  PrepareState(st, 25);
  EXPECT_EQ(ToolCall(st, 1002), "M38\r\nG98 P300 D2");
  EXPECT_EQ(NcOwn<NcToolDownState>(st).DOffsetInEffect, 2);
  EXPECT_EQ(ToolCall(st, 1002), "");
  EXPECT_EQ(ToolCall(st, 1005), "\r\nG98 P300 D5");
  EXPECT_EQ(ToolCall(st, 3), "M48\r\nG00 T3");
  EXPECT_EQ(NcOwn<NcToolDownState>(st).DOffsetInEffect, 0);
  EXPECT_EQ(ToolCall(st, 4), "G00 T4");
  EXPECT_EQ(ToolCall(st, 1000), "G00 T1000");
}

TEST(NcToolCall, LatheTurretByChangerType) {
  struct Case {
    std::uint8_t type;
    std::int32_t tool;
    const char* word;
  };
  // The type is a set of bits. Bit 0x01 widens the number from two digits to three, 0x04 repeats
  // it in place of the zeros, and 0x10 and 0x20 append .0 and .1. So 0x15 with tool 7 gives T,
  // 007, 007 and .0. In the three-digit form 255 is still repeated, but 300 is followed by 000.
  // With both low bits set no number is written at all.
  const std::vector<Case> cases = {
      {0x00, 5, "T0500"},     {0x04, 5, "T0505"},   {0x02, 12, "T1200"},    {0x08, 12, "T1212"},
      {0x01, 5, "T005000"},   {0x05, 5, "T005005"}, {0x05, 255, "T255255"}, {0x05, 300, "T300000"},
      {0x01, 300, "T300000"}, {0x03, 5, "T"},       {0x10, 5, "T0500.0"},   {0x20, 5, "T0500.1"},
      {0x15, 7, "T007007.0"}, {0x13, 7, "T.0"},
  };
  for (const Case& c : cases) {
    NcWriterState st;
    PrepareState(st, 32);
    NcOwn<NcLatheState>(st).ToolChangerType = c.type;
    EXPECT_EQ(ToolCall(st, c.tool), c.word) << int(c.type) << " tool " << c.tool;
  }
}

TEST(NcToolCall, SiemensNamesTheToolAndWarnsOnceForAToolWithoutName) {
  test::NcTestEnvironment env;
  for (int d : {36, 51}) {
    // The recorded boxes outlive the pass, so they are emptied before the second dialect, which
    // has a new state and warns again.
    env.boxes.boxes.clear();
    NcWriterState st;
    PrepareState(st, d);
    st.ToolName = "Fraeser 3mm   ";
    EXPECT_EQ(ToolCall(st, 4), "T=\"Fraeser 3mm\"") << d;
    // The trailing blanks are cut off in the state itself, not only in the written word.
    EXPECT_EQ(st.ToolName, "Fraeser 3mm");
    EXPECT_TRUE(env.boxes.boxes.empty());

    // A name of blanks counts as none. The substitute is built from the tool number at each call,
    // so tool 5 gets its own, but the box list still holds only the message for tool 4.
    st.ToolName = "   ";
    EXPECT_EQ(ToolCall(st, 4), "T=\"Werkzeug4\"") << d;
    EXPECT_EQ(ToolCall(st, 5), "T=\"Werkzeug5\"") << d;
    EXPECT_EQ(env.boxes.texts(),
              std::vector<std::string>{GetMessageText(542, 34) + "= Werkzeug4\r\n" +
                                       GetMessageText(2610, 39)})
        << d;
    // A negative length yields the same text without the trailing blanks that a positive one may
    // leave.
    EXPECT_EQ(TrimRight(GetMessageText(2610, 39)), GetMessageText(2610, -39));
    EXPECT_FALSE(GetMessageText(2610, -39).empty());
  }
}

TEST(NcToolCall, ALongToolNameIsWrittenWhole) {
  NcWriterState st;
  PrepareState(st, 36);
  const std::string name(40, 'N');
  st.ToolName = name;
  EXPECT_EQ(ToolCall(st, 1), "T=\"" + name + "\"");
}

TEST(NcToolChangeMCode, ByCodeAndDialect) {
  struct Case {
    int dialect;
    int code;
    const char* word;
  };
  // Codes 1, 2 and 4 stand for M6, M66 and M00, with M06 in dialects 1, 22 and 90. Code 3 leaves a
  // bare M in 22 and 105 and nothing in 0 and 93. Codes 0 and 5 give an empty word.
  const std::vector<Case> cases = {
      {0, 1, " M6"},  {1, 1, " M06"}, {22, 1, " M06"}, {90, 1, " M06"}, {48, 1, ""},    {93, 1, ""},
      {0, 2, " M66"}, {48, 2, ""},    {0, 3, ""},      {22, 3, " M"},   {105, 3, " M"}, {93, 3, ""},
      {0, 4, " M00"}, {93, 4, ""},    {0, 0, ""},      {22, 5, ""},
  };
  for (const Case& c : cases) {
    NcWriterState st;
    PrepareState(st, c.dialect);
    st.Settings.DialectSettings[c.dialect].ToolChangeCode = static_cast<std::uint8_t>(c.code);
    std::string w = "old";
    NcToolChangeMCode(st, w);
    EXPECT_EQ(w, c.word) << c.dialect << " code " << c.code;
  }
}

// Allocates the full table of kToolCount records but initialises just one for each station;
// FileToolCount tells the formatters how many belong to the job.
void FillJobTools(NcWriterState& st, std::initializer_list<int> stations) {
  st.FileTools = std::make_unique<ToolRecord[]>(kToolCount);
  int i = 0;
  for (int s : stations) {
    InitToolRecord(st.FileTools[i], 1);
    st.FileTools[i++].ChangeStation = static_cast<std::uint16_t>(s);
  }
  st.FileToolCount = static_cast<std::int16_t>(i);
}

TEST(NcToolNumber, KitamuraPreselectsTheNextToolAndThenTheFirst) {
  NcWriterState st;
  PrepareState(st, 61);
  FillJobTools(st, {4, 9, 2});
  struct Case {
    int ordinal;
    // The ordinal names the current tool and the word the one after it: -1 gives the first
    // station, 0 the second. From the last tool onwards, here 2 and also 5, the choice returns to
    // the first station, T4.
    const char* word;
  } cases[] = {{-1, "T4"}, {0, "T9"}, {1, "T2"}, {2, "T4"}, {5, "T4"}};
  for (const Case& c : cases) {
    st.ToolOrdinal = static_cast<std::int16_t>(c.ordinal);
    // Both values are set again in each pass, or the checks would pass on what the previous call
    // left.
    st.PathLength = 10;
    st.NumberNextToolCall = false;
    std::string w;
    NcFormatToolNumber(st, w);
    EXPECT_EQ(w, c.word) << c.ordinal;
    EXPECT_TRUE(st.NumberNextToolCall);
    EXPECT_EQ(st.PathLength, 0);
  }
  NcWriterState other;
  PrepareState(other, 0);
  FillJobTools(other, {4, 9});
  std::string w = "old";
  NcFormatToolNumber(other, w);
  EXPECT_EQ(w, "");
}

// The first passed string goes between the tool word and the speed, the second after the speed.
// The call also takes the first tool and its speed into effect and makes coolant due again.
TEST(NcToolCallBlock, CallsTheFirstToolWithItsSpeed) {
  NcWriterState st;
  PrepareState(st, 0);
  st.FirstToolStation = 3;
  st.FirstToolSpindle = 18000;
  st.CoolantDue = false;
  NcWriteToolCallBlock(st, " G17 ", " M6");
  EXPECT_EQ(Buffered(st), "T3 G17 S18000 M6\r\n");
  EXPECT_EQ(st.ToolInEffect, 3);
  EXPECT_EQ(st.SpindleInEffect, 18000);
  EXPECT_TRUE(st.CoolantDue);
}

TEST(NcToolUseCondition, CountsUp) {
  NcWriterState st;
  PrepareState(st, 0);
  NcToolUseCondition(st);
  NcToolUseCondition(st);
  EXPECT_EQ(Buffered(st), "if $nutze1==1\r\nif $nutze2==1\r\n");
}

TEST(NcToolVariables, DescribeTheCurrentToolOfTheJob) {
  NcWriterState st;
  PrepareState(st, 0);
  FillJobTools(st, {4, 9});
  ToolRecord& t = st.FileTools[1];
  t.TipRadius = 0.25f;
  t.BallRadius = 0;
  // Tooldia is twice the tip radius, 0.5. Tooldia2 is the width at the plunge depth: 2 * (0.25 + 2
  // * tan 45°) = 4.5.
  t.FlankAngle = 45;  // the flank widens the cut by the depth: 0.25 + 2 at depth 2
  t.ShankRadius = 3;
  t.PlungeDepth = 2;
  st.ToolOrdinal = 1;
  st.ToolInEffect = 9;
  NcToolVariables(st);
  EXPECT_EQ(Buffered(st),
            "//\r\n$Tooldia=0.5\r\n$Tooltip=0\r\n$Toolangle=45\r\n$Tooldia2=4.5\r\n"
            "$ZTIEFE=2\r\n");

  // Another tool in effect, or an index outside the job's tools: nothing.
  for (int ordinal : {0, -1, 3}) {
    // Ordinal 0 is a valid index but names station 4 while tool 9 is in effect; -1 and 3 lie
    // outside the two records.
    NcWriterState other;
    PrepareState(other, 0);
    FillJobTools(other, {4, 9});
    other.ToolOrdinal = static_cast<std::int16_t>(ordinal);
    other.ToolInEffect = 9;
    NcToolVariables(other);
    EXPECT_EQ(Buffered(other), "") << ordinal;
  }
}

}  // namespace
}  // namespace pelo
