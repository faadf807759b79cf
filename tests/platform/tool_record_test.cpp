/*
 * Checks the life of a tool record: filling in defaults, upgrading old versions, finding missing
 * values, repairing non-finite numbers and turning the result into colours and text. DefaultTool
 * and CompleteTool build the starting records, and the table tests apply one change to a fresh
 * copy per row, so that no row affects the next. CompleteTool adds the values that the defaults
 * leave missing, which is why a plain default record fails the completeness test.
 */
#include "platform/tool_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace pelo {
namespace {

ToolRecord DefaultTool(std::int16_t color = 7) {
  ToolRecord t;
  // The filler 0xAB makes untouched bytes visible: what InitToolRecord writes changes, and what it
  // leaves alone still reads 0xAB.
  std::memset(&t, 0xAB, sizeof t);
  InitToolRecord(t, color);
  return t;
}

TEST(ToolRecord, InitFillsDefaultsAndKeepsReservedBytes) {
  ToolRecord t = DefaultTool(12);
  const auto* b = reinterpret_cast<const std::uint8_t*>(&t);
  EXPECT_EQ(b[0], 53);
  EXPECT_EQ(t.Name.len, 0);
  // The unary plus passes a plain copy of the value, so the check does not bind a reference to the
  // field inside the record.
  EXPECT_EQ(+t.FlyHeight, 0.5f);
  EXPECT_EQ(+t.ShankRadius, 2.0f);
  EXPECT_EQ(+t.FeedXY, 2.0f);
  EXPECT_EQ(+t.PlungeFeed, 1.0f);
  EXPECT_EQ(t.ToolColor, 12);
  for (int i = 86; i < 134; ++i) EXPECT_EQ(b[i], 0) << "byte " << i;
  // Bytes 134 to 137 are reserved and must keep whatever the caller had there, although the bytes
  // on both sides are cleared.
  for (int i = 134; i < 138; ++i) EXPECT_EQ(b[i], 0xAB) << "byte " << i;
  EXPECT_EQ(b[138], 0);
  EXPECT_EQ(b[139], 0);
  EXPECT_TRUE(ToolRecordIsDefault(t));
}

TEST(ToolRecord, DefaultTestLooksOnlyAtTheCuttingValues) {
  struct Case {
    const char* what;
    std::function<void(ToolRecord&)> change;
    bool stillDefault;
  };
  // Rows marked true change fields that the default test ignores, such as colour and pass depths;
  // one differing value in the other rows is enough to end the default state. The last row counts
  // as changed because NaN compares unequal to every number.
  const Case cases[] = {
      {"colour", [](ToolRecord& t) { t.ToolColor = 3; }, true},
      {"pass depths", [](ToolRecord& t) { t.PassDepths[4] = 1.0f; }, true},
      {"plunge angle", [](ToolRecord& t) { t.PlungeAngle = 30.0f; }, true},
      {"operation", [](ToolRecord& t) { t.OperationCode = 40; }, true},
      {"job length", [](ToolRecord& t) { t.JobPathLength = 12.0f; }, true},
      {"name", [](ToolRecord& t) { t.Name.set("X"); }, false},
      {"fly height", [](ToolRecord& t) { t.FlyHeight = 0.6f; }, false},
      {"shank", [](ToolRecord& t) { t.ShankRadius = 1.0f; }, false},
      {"station", [](ToolRecord& t) { t.ChangeStation = 1; }, false},
      {"step depth", [](ToolRecord& t) { t.StepDepth = 0.1f; }, false},
      {"value Sof", [](ToolRecord& t) { t.ValueSof = 1.0f; }, false},
      {"not a number", [](ToolRecord& t) { t.TipRadius = std::nanf(""); }, false},
  };
  for (const Case& c : cases) {
    ToolRecord t = DefaultTool();
    c.change(t);
    EXPECT_EQ(ToolRecordIsDefault(t), c.stillDefault) << c.what;
  }
}

TEST(ToolRecord, UpgradeClearsTheFieldsOfOldVersionsOnly) {
  for (std::uint8_t version : {0, 52, 53, 60}) {
    ToolRecord t = DefaultTool();
    t.Version = version;
    t.Extra107 = 7;
    t.PlungeAngle = 45.0f;
    t.Extra128 = 3.0f;
    t.PassFlags = 5;
    UpgradeToolRecord(t);
    // Versions 0 and 52 are raised to 53 and lose three fields. Version 53 is left alone, and 60
    // must not be lowered.
    bool old = version <= 52;
    EXPECT_EQ(t.Version, old ? 53 : version);
    EXPECT_EQ(t.Extra107, old ? 0 : 7);
    EXPECT_EQ(t.PlungeAngle, old ? 0.0f : 45.0f);
    EXPECT_EQ(t.Extra128, old ? 0.0f : 3.0f);
    // PassFlags survives the upgrade from every version tried here, unlike the three fields above.
    EXPECT_EQ(t.PassFlags, 5);
  }
}

// Both feeds already have positive defaults, so only depth, a size and a station have to be added.
ToolRecord CompleteTool() {
  ToolRecord t = DefaultTool();
  t.PlungeDepth = 1.0f;
  t.TipRadius = 0.5f;
  t.ChangeStation = 4;
  return t;
}

TEST(ToolRecord, CheckToolValuesReportsMissingValuesAmongTheChosenChecks) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    std::function<void(ToolRecord&)> change;
    // Both masks use the same bits: 1 and 2 for size and depth, 4 for the feed, 8 for the plunge
    // feed and 16 for the station. All five together make 31.
    std::uint8_t checks;
    std::uint8_t missing;
  };
  // Zero, negative and NaN feeds all count as missing. NaN needs care, because a test such as feed
  // <= 0 is false for it. The rows with masks 16 and 0 show that a missing value is reported only
  // if its check was asked for.
  const Case cases[] = {
      {"complete", [](ToolRecord&) {}, 31, 0},
      {"ball alone is a size",
       [](ToolRecord& t) {
         t.TipRadius = 0;
         t.BallRadius = 0.5f;
       },
       31, 0},
      {"no size, no depth",
       [](ToolRecord& t) {
         t.TipRadius = 0;
         t.PlungeDepth = 0;
       },
       31, 3},
      {"negative feed", [](ToolRecord& t) { t.FeedXY = -1; }, 31, 4},
      {"feed not a number", [=](ToolRecord& t) { t.FeedXY = nan; }, 31, 4},
      {"plunge feed not a number", [=](ToolRecord& t) { t.PlungeFeed = nan; }, 31, 8},
      {"station 0 alone", [](ToolRecord& t) { t.ChangeStation = 0; }, 31, 16},
      {"all missing, station asked",
       [](ToolRecord& t) {
         t.PlungeDepth = t.TipRadius = t.FeedXY = t.PlungeFeed = 0;
         t.ChangeStation = 0;
       },
       16, 16},
      {"all missing, nothing asked",
       [](ToolRecord& t) {
         t.PlungeDepth = t.TipRadius = t.FeedXY = t.PlungeFeed = 0;
         t.ChangeStation = 0;
       },
       0, 0},
  };
  for (const Case& c : cases) {
    ToolRecord t = CompleteTool();
    c.change(t);
    EXPECT_EQ(CheckToolValues(t, c.checks), c.missing) << c.what;
    EXPECT_EQ(ToolValuesComplete(t), CheckToolValues(t, 31) == 0) << c.what;
  }
  EXPECT_FALSE(ToolValuesComplete(DefaultTool()));
}

TEST(ToolRecord, NonFiniteValuesBecomeTheDefaults) {
  ToolRecord t = CompleteTool();
  t.FlyHeight = std::numeric_limits<float>::infinity();
  t.ShankRadius = std::nanf("");
  t.PassDepths[2] = -std::numeric_limits<float>::infinity();
  t.Extra128 = std::nanf("");
  // The result tells whether anything was replaced. Finite values stay even where they differ from
  // the defaults, and a second call finds nothing left to do.
  EXPECT_TRUE(ReplaceNonFiniteToolValues(t));
  EXPECT_EQ(+t.FlyHeight, 0.5f);
  EXPECT_EQ(+t.ShankRadius, 2.0f);
  EXPECT_EQ(+t.PassDepths[2], 0.0f);
  EXPECT_EQ(t.Extra128, 0.0f);
  EXPECT_EQ(+t.PlungeDepth, 1.0f);
  EXPECT_EQ(+t.TipRadius, 0.5f);
  EXPECT_FALSE(ReplaceNonFiniteToolValues(t));
}

TEST(ToolRecord, PenColorToRgb) {
  // Red is in the low byte, so 0x00FFFF is yellow and 0x800000 a dark blue. Several pens share a
  // colour, for example 2, 16 and 30, and the numbers -1 and 32 outside the table give black.
  const std::pair<std::int16_t, std::uint32_t> cases[] = {
      {0, 0x000000},  {1, 0x800000},  {29, 0x800000}, {2, 0x008000},  {16, 0x008000},
      {30, 0x008000}, {4, 0x000080},  {6, 0x000080},  {20, 0x000080}, {7, 0xC0C0C0},
      {14, 0x00FFFF}, {28, 0x00FFFF}, {15, 0xFFFFFF}, {31, 0x808000}, {32, 0x000000},
      {-1, 0x000000}, {27, 0xFF00FF},
  };
  for (auto [color, rgb] : cases) EXPECT_EQ(ToolPenColorToRGB(color), rgb) << color;
}

TEST(ToolRecord, SummaryLine) {
  ToolRecord t = DefaultTool();
  t.ChangeStation = 3;
  t.TipRadius = 0.1f;
  t.FlankAngle = 15.0f;
  t.ShankRadius = 1.5f;
  t.PlungeDepth = 0.2f;
  t.Name.set("Stichel   ");
  std::string text;
  FormatToolSummary(t, text);
  // The depth is padded to six places, so 0.2 becomes " 0.200" while 12.25 fills the width as
  // "12.250". FrK is left out while BallRadius is 0.
  EXPECT_EQ(text, "T3 FrS=0.100 FWi=15.000 SnR=1.500 FEt= 0.200  Stichel");
  // Formatting also trims the trailing blanks from the name in the record itself, so the caller's
  // tool is changed.
  EXPECT_EQ(t.Name.str(), "Stichel");

  t.BallRadius = 0.5f;
  t.PlungeDepth = 12.25f;
  FormatToolSummary(t, text);
  EXPECT_EQ(text, "T3 FrS=0.100 FrK=0.5 FWi=15.000 SnR=1.500 FEt=12.250  Stichel");
  t.BallRadius = 2.0f;
  FormatToolSummary(t, text);
  EXPECT_NE(text.find(" FrK=2 "), std::string::npos) << text;
}

TEST(ToolRecord, RealTextDropsTrailingZeros) {
  // Values are rounded to three decimals before the zeros go: 12.3456 gives 12.346, and 25.000
  // loses its point as well and becomes 25.
  const std::pair<double, const char*> cases[] = {
      {25.0, "25"}, {0.5, "0.5"}, {0.125, "0.125"}, {12.3456, "12.346"}, {-2.5, "-2.5"}, {0.0, "0"},
  };
  for (auto [v, s] : cases) EXPECT_EQ(ToolRealText(v), s) << v;
}

}  // namespace
}  // namespace pelo
