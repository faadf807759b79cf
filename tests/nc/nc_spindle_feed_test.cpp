/*
 * Checks how the speed and feed in effect become controller words in each dialect, and which dwell
 * and cycle blocks are written. The word formatters fill a string, while the dwells and the cycle
 * append to the state's buffer, which is read back as text. Formatting can also change the state,
 * since a speed over the limit is written back capped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nc/nc_spindle_feed.h"
#include "tests/nc/nc_test_support.h"

namespace pelo {
namespace {

using test::Buffered;
using test::PrepareState;

std::string Spindle(int dialect, float speed) {
  NcWriterState st;
  PrepareState(st, dialect);
  st.SpindleInEffect = speed;
  std::string w;
  NcFormatSpindle(st, w);
  return w;
}

std::string Feed(int dialect, float feed) {
  NcWriterState st;
  PrepareState(st, dialect);
  st.FeedInEffect = feed;
  std::string w;
  NcFormatFeed(st, w);
  return w;
}

TEST(NcSpindleWord, ByDialect) {
  struct Case {
    int dialect;
    const char* word;
  };
  const std::vector<Case> cases = {
      {0, "S12000"},
      {87, "S+12000"},
      {98, "S+12000"},
      {4, " S22"},
      {48, "U5"},
      {80, "S12000"},
      {6, " S12000"},
      {20, " P2000=12000"},
      {44, ""},
      {25, "S12000"},
      {59, " E12000"},
      {74, "S2=12000"},
      {76, "M3 S12000"},
      {101, " E=P713"},
      {107, "S0"},
      {9, " SPINDLE CW RPM12000 TIME2000"},
      {31, "SEV VV99 12000\r\nSEO 99\r\nWTT 99\r\nSEO 110\r\nWTT 110\r\nTIM 2500"},
      {37, "S12000"},
      {4, " S22"},
  };
  for (const Case& c : cases) EXPECT_EQ(Spindle(c.dialect, 12000), c.word) << c.dialect;
  // In these dialects a speed of zero gives no word at all, not an S0.
  for (int d : {0, 101, 107, 111, 31}) EXPECT_EQ(Spindle(d, 0), "") << d;
}

TEST(NcSpindleWord, SpeedsAreCapped) {
  NcWriterState st;
  PrepareState(st, 0);
  st.SpindleInEffect = 200000;
  st.AnnouncedSpindle = 200000;
  std::string w;
  NcFormatSpindle(st, w);
  EXPECT_EQ(w, "S100000");
  EXPECT_EQ(st.SpindleInEffect, 100000);
  EXPECT_EQ(st.AnnouncedSpindle, 200000);  // so every move of the tool writes it again

  EXPECT_EQ(Spindle(4, 60000), " S100");
  // One unit stands for 2400: 4800 / 2400 = 2 and 60000 / 2400 = 25, just as 12000 gives U5 in the
  // table above.
  EXPECT_EQ(Spindle(48, 1000), "U2");    // raised to 4800
  EXPECT_EQ(Spindle(48, 90000), "U25");  // lowered to 60000
}

TEST(NcSpindleWord, KuhlmannWarnsOnceAndWrites127) {
  test::NcTestEnvironment env;
  NcWriterState st;
  PrepareState(st, 5);
  std::string w;
  // Both passes share one string, so the formatter has to replace its text, not append to it.
  for (float speed : {150.0f, 200.0f}) {
    st.SpindleInEffect = st.AnnouncedSpindle = speed;
    NcFormatSpindle(st, w);
    EXPECT_EQ(w, " S127");
    EXPECT_EQ(st.AnnouncedSpindle, 127);
  }
  EXPECT_EQ(env.boxes.boxes.size(), 1u);
}

TEST(NcSpindleWord, ToolVariablesOfBesGrav) {
  NcWriterState st;
  PrepareState(st, 37);
  st.Settings.DialectSettings[37].ToolVariables = 1;
  // Ordinals count from 0 and the variable names from 1, so ordinal 2 gives the suffix 3.
  st.ToolOrdinal = 2;
  st.SpindleInEffect = 12000;
  std::string w;
  NcFormatSpindle(st, w);
  EXPECT_EQ(w, "S[SpdDrehz__3]");
  st.FeedInEffect = 1.5f;
  NcFormatFeed(st, w);
  EXPECT_EQ(w, " F[VorschubXY3]");
  st.FeedKind = 1;
  NcFormatFeed(st, w);
  EXPECT_EQ(w, " F[VorschubZ_3]");
}

TEST(NcFeedWord, ByDialect) {
  struct Case {
    int dialect;
    const char* word;
  };
  // The feed 1.5 is scaled by dialect: 1.5 * 1000 = 1500, 1500 / 60 = 25, 25 * 1000 = 25000, 1500
  // / 25.4 = 59.0551.
  const std::vector<Case> cases = {
      {0, " F1500"},     {9, " VEL 25000"}, {106, " VEL 25000"},
      {25, " F25"},      {48, " F250"},     {80, " F59.0551"},
      {44, ""},          {3, " F1.5"},      {13, " F25"},
      {31, " FED 1500"}, {87, " F1500"},    {101, " F=P711"},
      {4, " F1500"},     {42, " F1500.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Feed(c.dialect, 1.5f), c.word) << c.dialect;
  // A feed of 0.01 still counts as none; 0.011 is written, as 0.011 * 1000 = 11.
  EXPECT_EQ(Feed(0, 0.01f), "");
  EXPECT_EQ(Feed(0, 0.011f), " F11");
}

TEST(NcDwell, BySpeedAndBySettings) {
  NcWriterState st;
  PrepareState(st, 0);
  // 15000 itself still gets the 2 second dwell, and 15001 is the first to get 3.
  for (float speed : {15000.0f, 15001.0f, 30001.0f}) {
    st.SpindleInEffect = speed;
    NcDwellBySpeed(st);
  }
  EXPECT_EQ(Buffered(st), "G4 X2\r\nG4 X3\r\nG4 X4\r\n");

  NcWriterState dwell;
  PrepareState(dwell, 0);
  NcDwell(dwell);
  EXPECT_EQ(Buffered(dwell), "");
  dwell.Settings.DialectSettings[0].DwellTime = 1.5f;
  NcDwell(dwell);
  dwell.Settings.DialectSettings[0].DwellTime = 2.0f;
  NcDwell(dwell);
  EXPECT_EQ(Buffered(dwell), "G04 X1.5\r\nG04 X2\r\n");
}

TEST(NcDwell, AndronicCycle) {
  NcWriterState st;
  PrepareState(st, 7);
  NcCycleG188(st);
  st.Settings.AndronicCycleValue = 0.5f;
  // Once set, the value goes in front as a feed word, 0.5 * 1000 = 500.
  NcCycleG188(st);
  EXPECT_EQ(Buffered(st), "G188 G79\r\nF500 G188 G79\r\n");
}

}  // namespace
}  // namespace pelo
