/*
 * Checks the coolant words that NcFormatCoolant builds for a writer state, and the blocks that
 * NcCoolantOn and NcCoolantOff add to the program buffer. The Coolant helpers turn a dialect, the
 * on/off setting and a coolant code into one word for the tables to compare. Dialects 9 and 106
 * also depend on CoolantState, so their tests keep one state through several calls, and the order
 * of those calls matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nc/nc_coolant_words.h"
#include "tests/nc/nc_test_support.h"

namespace pelo {
namespace {

using test::Buffered;
using test::PrepareState;

// The word starts as "old", so a case that expects "" also shows that the formatter replaces the
// string and does not append to it.
std::string Coolant(NcWriterState& st) {
  std::string w = "old";
  NcFormatCoolant(st, w);
  return w;
}

// Each call prepares a fresh state, so the "on" result of a table row cannot influence its "off"
// result.
std::string Coolant(int dialect, bool on, int code = 1) {
  NcWriterState st;
  PrepareState(st, dialect);
  st.Settings.CoolantOn = on ? 1 : 0;
  st.Settings.CoolantCode = static_cast<std::uint8_t>(code);
  return Coolant(st);
}

TEST(NcCoolantWords, ByDialect) {
  struct Case {
    int dialect;
    const char* on;
    const char* off;
  };
  const std::vector<Case> cases = {
      {0, "M8", ""},
      {78, "M8", ""},
      {108, "M8", ""},
      {22, "M13", "M03"},
      {1, "M13", "M03"},
      {93, "M13", "M03"},
      {7, "M8", "M9"},
      {8, "M3 M8", "M3"},
      {12, "M36", ""},
      {42, "M08", "M09"},
      {48, "M10 O4.1", "M10 O4.0"},
      {57, "M8", "M9"},
      {74, "M7", "M27"},
      {92, "M12", "M22"},
      {98, "M8 G4 F4", "M9"},
      {101, "M70", "M71"},
      {102, "M7", "M9"},
      {105, "M3 M7", "M3"},
      {25, "", ""},
      {44, "", ""},
      {104, "", ""},
      {70, "M8", "M9"},
      {71, "M8", "M9"},
      {111, "M8", "M9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Coolant(c.dialect, true), c.on) << c.dialect;
    EXPECT_EQ(Coolant(c.dialect, false), c.off) << c.dialect;
  }
}

TEST(NcCoolantWords, CoolantCodeChoosesTheOutput) {
  struct Case {
    int dialect, code;
    const char* word;
  };
  const std::vector<Case> cases = {
      {88, 1, "M8"}, {88, 2, "M7"}, {88, 3, "M50"}, {88, 9, "M8"}, {7, 3, "M8"},
      {7, 2, "M7"},  {55, 2, "M7"}, {77, 0, "M8"},  {0, 2, "M8"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Coolant(c.dialect, true, c.code), c.word) << c.dialect << " code " << c.code;
  }
  EXPECT_EQ(Coolant(88, false, 3), "M9");
}

TEST(NcCoolantWords, MitsubishiExtraOutputs) {
  struct Case {
    int extra1, extra2;
    const char* on;
    const char* off;
  } cases[] = {
      {1, 1, "M8 M50 M52", "M9 M51 M53"},
      {1, 0, "M8 M50", "M9 M51"},
      {0, 1, "M8 M52", "M9 M53"},
      {2, 2, "M8", "M9"},
  };
  // Only the value 1 adds an output: {1, 0} gives "M8 M50" and "M9 M51", while {2, 2} gives the
  // plain M8 and M9.
  for (const Case& c : cases) {
    NcWriterState st;
    PrepareState(st, 57);
    st.Settings.DialectSettings[57].ExtraCoolant1 = static_cast<std::uint8_t>(c.extra1);
    st.Settings.DialectSettings[57].ExtraCoolant2 = static_cast<std::uint8_t>(c.extra2);
    st.Settings.CoolantOn = 1;
    EXPECT_EQ(Coolant(st), c.on);
    st.Settings.CoolantOn = 0;
    EXPECT_EQ(Coolant(st), c.off);
  }
}

TEST(NcCoolantWords, IselWritesOnlyAChangeOfState) {
  for (int d : {9, 106}) {
    NcWriterState st;
    PrepareState(st, d);
    // 0xFF is neither 0 nor 1, so the first request counts as a change whichever way it goes.
    st.CoolantState = 0xFF;
    st.Settings.CoolantOn = 1;
    EXPECT_EQ(Coolant(st), "COOLANT ON") << d;
    EXPECT_EQ(Coolant(st), "") << d;
    EXPECT_EQ(st.CoolantState, 1);
    st.Settings.CoolantOn = 0;
    EXPECT_EQ(Coolant(st), "COOLANT OFF") << d;
    EXPECT_EQ(Coolant(st), "") << d;
    EXPECT_EQ(st.CoolantState, 0);
  }
}

TEST(NcCoolantBlocks, EachStateIsWrittenOnce) {
  NcWriterState st;
  PrepareState(st, 106);
  st.CoolantState = 0xFF;
  NcCoolantOff(st);
  NcCoolantOff(st);
  EXPECT_EQ(Buffered(st), "COOLANT OFF\r\n");
  NcCoolantOn(st);
  NcCoolantOn(st);
  NcCoolantOff(st);
  // The buffer still holds the block checked above, so the expected text begins with it again.
  EXPECT_EQ(Buffered(st), "COOLANT OFF\r\nCOOLANT ON\r\nCOOLANT OFF\r\n");

  NcWriterState fresh;
  PrepareState(fresh, 9);
  fresh.CoolantState = 0xFF;
  NcCoolantOn(fresh);
  EXPECT_EQ(Buffered(fresh), "COOLANT ON\r\n");
}

}  // namespace
}  // namespace pelo
