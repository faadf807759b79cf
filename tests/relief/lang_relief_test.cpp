/*
 * Imports small LANG files built in memory and then compares the working relief RELAR0.TMR.
 * LangFile() lays out the header and padded rows, and the fixture prepares the settings image,
 * view rectangle and palette and records the error numbers. An accepted file must give the
 * expected heights; a refused one must report a single error and leave the earlier relief byte for
 * byte as it was.
 */
#include "relief/lang_relief.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/main_window.h"
#include "platform/settings_image.h"
#include "relief/relief_header.h"
#include "relief/screen_palette.h"
#include "tests/relief/relief_fixtures.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

using test::Rows16;

// A LANG file: the header fields the import reads, then the rows padded to
// a multiple of 8 values (the padding holds 999).
std::string LangFile(const Rows16& rows, std::int16_t lowest, std::int16_t highest,
                     float step = 0.5f, float unitsPerMm = 100.0f) {
  LangReliefHeader h{};
  h.rows = static_cast<std::uint16_t>(rows.size());
  // Without rows there is no rows[0] to measure, so the column count is 0 as well.
  h.columns = static_cast<std::uint16_t>(rows.empty() ? 0 : rows[0].size());
  h.gridStep = step;
  h.lowest = lowest;
  h.highest = highest;
  h.unitsPerMm = unitsPerMm;
  std::string bytes(reinterpret_cast<const char*>(&h), sizeof h);
  for (const auto& row : rows) {
    // Three columns become 8 values, five of them 999. If the import took padding for heights, the
    // 999 would show up in the compared rows.
    std::vector<std::int16_t> padded(LangPaddedWidth(h.columns), 999);
    std::copy(row.begin(), row.end(), padded.begin());
    bytes.append(reinterpret_cast<const char*>(padded.data()), padded.size() * 2);
  }
  return bytes;
}

class LangImport : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the screen exists when the palette is reset.
  // The settings image must be allocated before it can be cleared.
  LangImport() {
    ParImageAllocate();
    std::memset(ParImageBytes(), 0, kParTotalSize);
    ViewRect = {1, 20, 40, 600, 460};
    SidePanelX = 603;
    ResetScreenPalette();
  }
  ~LangImport() override { ParImageFree(); }

  test::TempProgramFolder folder;
  test::HeadlessScreen screen{640, 480};
  test::ServiceRecorder services;
};

TEST(LangPaddedWidth, RowsArePaddedToWholeGroupsOfEight) {
  EXPECT_EQ(LangPaddedWidth(10), 16u);
  EXPECT_EQ(LangPaddedWidth(16), 16u);
  // The result no longer fits 16 bits: 65529 is one more than 8 * 8191, so it needs another group
  // and gives 65536. A 16-bit result would wrap to 0.
  for (std::uint16_t columns : {65529, 65534, 65535}) EXPECT_EQ(LangPaddedWidth(columns), 65536u);
}

TEST_F(LangImport, ARangeThatFitsIsMovedToStartAtZero) {
  test::writeFileBytes(folder.path() / "berg.rlf",
                       LangFile({{-100, 0, 400}, {50, 60, 70}}, -100, 400));
  ASSERT_TRUE(ImportLangRelief("berg.rlf", "RELAR0.TMR"));
  EXPECT_EQ(test::ReadRows("RELAR0.TMR"), (Rows16{{0, 100, 500}, {150, 160, 170}}));
  ReliefHeader h;
  ReadReliefFileHeader("RELAR0.TMR", h);
  // The unary plus makes a value, so the macro takes no reference to the header field itself.
  EXPECT_EQ(+h.rawMin, 0);
  EXPECT_EQ(+h.rawMax, 500);
  EXPECT_EQ(+h.xStep, 0.5f);
  EXPECT_FLOAT_EQ(+h.zStep, 0.01f);
  EXPECT_EQ(h.name.str(), "LANG Relief berg");
}

// From -20000 to 20000 the span is 40000, more than the 32767 a signed 16-bit height can hold.
// Moved to start at 0 the top would overflow, so the heights stay as they are.
TEST_F(LangImport, AWideRangeKeepsItsValues) {
  test::writeFileBytes(folder.path() / "weit.rlf",
                       LangFile({{-20000, 0}, {20000, 5}}, -20000, 20000));
  ASSERT_TRUE(ImportLangRelief("weit.rlf", "RELAR0.TMR"));
  EXPECT_EQ(test::ReadRows("RELAR0.TMR"), (Rows16{{-20000, 0}, {20000, 5}}));
}

TEST_F(LangImport, AnUnusableHeaderBringsTheWorkingReliefBack) {
  // Every ordered comparison with NaN is false, so a test for values of 0 or below alone would let
  // it pass.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Some values are finite themselves and fail only in the result: the inverse of 1e-39 is 1e39,
  // above the largest float of about 3.4e38, and 3e38 passes that limit when doubled.
  const Case cases[] = {
      {"a short header", std::string(100, '\0')},
      {"a grid step of 0", LangFile({{1, 2}}, 0, 2, 0.0f)},
      {"no units per mm", LangFile({{1, 2}}, 0, 2, 0.5f, nan)},
      {"no rows", LangFile({}, 0, 2)},
      {"a negative grid step", LangFile({{1, 2}}, 0, 2, -0.5f)},
      {"a units per mm whose inverse is inf", LangFile({{1, 2}}, 0, 2, 0.5f, 1e-39f)},
      {"negative units per mm", LangFile({{1, 2}}, 0, 2, 0.5f, -100.0f)},
      {"a grid step that makes the box inf", LangFile({{1, 2}}, 0, 2, 3e38f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew for each case, so every refusal has a relief of its own to bring back.
    test::WriteRelief("RELAR0.TMR", {{7, 8}, {9, 10}});
    const std::string before = test::readFileBytes(folder.path() / "RELAR0.TMR");
    services.errorNumbers.clear();
    test::writeFileBytes(folder.path() / "bad.rlf", c.bytes);
    EXPECT_FALSE(ImportLangRelief("bad.rlf", "RELAR0.TMR"));
    EXPECT_EQ(test::readFileBytes(folder.path() / "RELAR0.TMR"), before);
    EXPECT_EQ(services.errorNumbers.size(), 1u);
  }
}

// A file cut short in its rows is no relief: the working relief before it
// comes back (or none stays when there was none), with the message.
TEST_F(LangImport, AFileCutShortLeavesTheWorkingReliefAsItWas) {
  const std::string whole = LangFile({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, 0, 9);
  // A row of 3 is padded to 8 values, so these 10 bytes are just the padding of the last row. All
  // nine heights are still there, and the file must be refused nevertheless.
  const std::string cut = whole.substr(0, whole.size() - 10);
  test::writeFileBytes(folder.path() / "cut.rlf", cut);
  test::WriteRelief("RELAR0.TMR", {{7, 8}, {9, 10}});
  const std::string before = test::readFileBytes(folder.path() / "RELAR0.TMR");
  services.errorNumbers.clear();
  EXPECT_FALSE(ImportLangRelief("cut.rlf", "RELAR0.TMR"));
  EXPECT_EQ(test::readFileBytes(folder.path() / "RELAR0.TMR"), before);
  EXPECT_EQ(services.errorNumbers.size(), 1u);
  // Second run without an earlier relief: there is nothing to bring back, and no partly written
  // file may remain.
  std::filesystem::remove(folder.path() / "RELAR0.TMR");
  EXPECT_FALSE(ImportLangRelief("cut.rlf", "RELAR0.TMR"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "RELAR0.TMR"));
}

}  // namespace
}  // namespace pelo
