/*
 * Writes reliefs and screen areas as 8-bit BMP files and checks them byte by byte, along with the
 * helpers for height indices, header fields and row padding. A relief goes from its file through
 * ReliefBmpIndex into padded rows, bottom row first, while a screen area brings the program
 * palette with it. The refusals are checked as well: on Esc, a missing or short relief or a false
 * row count, no new picture may stay behind. The last test covers the conversion of the work area
 * into a screen rectangle, which depends on the global view and world window.
 */
#include "relief/ui/relief_bmp_export.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/main_window.h"
#include "platform/stored_settings.h"
#include "platform/world_view.h"
#include "tests/relief/relief_fixtures.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

// Copies the four bytes out because a BMP field such as the one at offset 2 is not aligned for a
// 32-bit read. The caller must make sure that at + 4 lies within the string.
std::uint32_t U32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

class ReliefBmpExportTest : public ::testing::Test {
 protected:
  std::string Read(const std::string& name) { return test::readFileBytes(folder_.path() / name); }
  test::TempProgramFolder folder_;
};

TEST_F(ReliefBmpExportTest, ReliefRowsBecomePaddedIndexRowsTopRowLast) {
  // Two rows of five columns, raw range -100 to 155.
  const test::Rows16 rows = {{-100, 27, 155, kReliefNoHeight, 0}, {155, 155, 155, 155, 155}};
  ReliefHeader header = test::HeaderFor(2, 5);
  header.rawMin = -100;
  header.rawMax = 155;
  test::writeFileBytes(folder_.path() / "r.tmr", test::FileBytesOf(header, rows));
  ASSERT_TRUE(WriteReliefBmp("r.tmr", "r.bmp"));
  const std::string b = Read("r.bmp");
  // The pixels start at 1078 = 14 + 40 + 256 * 4, after the file header, the info header and the
  // palette. Five indices are padded to 8 bytes a row.
  ASSERT_EQ(b.size(), 1078u + 8 * 2);
  EXPECT_EQ(b.substr(0, 2), "BM");
  EXPECT_EQ(U32(b, 2), 1078u + 8 * 2);
  EXPECT_EQ(U32(b, 10), 1078u);
  EXPECT_EQ(U32(b, 18), 5u);
  EXPECT_EQ(U32(b, 22), 2u);
  EXPECT_EQ(U32(b, 34), 16u);
  EXPECT_EQ(U32(b, 38), 10000u) << "0.1 mm steps";
  EXPECT_EQ(U32(b, 46), 256u);
  // The picture's bottom row (relief row 1) comes first.
  EXPECT_EQ(b.substr(1078, 8), std::string("\xFF\xFF\xFF\xFF\xFF\0\0\0", 8));
  // The length is passed explicitly because the expected rows contain zero bytes, at which a plain
  // C string would end.
  EXPECT_EQ(b.substr(1086, 8), std::string("\x00\x7F\xFF\x00\x64\0\0\0", 8))
      << "-100 is 0, 27 is 127, 155 is 255, a missing height 0";
}

TEST_F(ReliefBmpExportTest, IndicesOfDegenerateRangesAndClamping) {
  EXPECT_EQ(ReliefBmpIndex(50, 50, 0), 0) << "a range of 0";
  EXPECT_EQ(ReliefBmpIndex(kReliefNoHeight, -32767, 100), 0);
  EXPECT_EQ(ReliefBmpIndex(300, 0, 100), 255);
  EXPECT_EQ(ReliefBmpIndex(-10, 0, 100), 0);
  BmpHeader8 h{};
  // 100000 * 65535 is about 6.55 billion bytes, more than the header's 32-bit size field can hold.
  EXPECT_FALSE(BmpHeaderInit(h, 100000, 65535, 0.1, 0.1)) << "larger than 4 GB";
  // A step of 0 gives a resolution of 0 instead of a division by zero.
  EXPECT_TRUE(BmpHeaderInit(h, 5, 3, 0.0, 0.1));
  EXPECT_EQ(+h.xPixelsPerMetre, 0);
  // A step of 1e-30 mm from a relief header must not overflow the integer.
  EXPECT_TRUE(BmpHeaderInit(h, 5, 3, 1e-30, std::numeric_limits<double>::infinity()));
  // 1000 / 1e-30 is far above the 32-bit range and is held at its largest value, while an infinite
  // step comes out as 0.
  EXPECT_EQ(+h.xPixelsPerMetre, 2147483647);
  EXPECT_EQ(+h.yPixelsPerMetre, 0);
  EXPECT_EQ(Align4(5), 8u);
  EXPECT_EQ(Align4(8), 8u);
}

TEST_F(ReliefBmpExportTest, EscDeletesThePartialFileAndAMissingReliefWritesNone) {
  test::WriteRelief("r.tmr", {{1, 2}, {3, 4}, {5, 6}});
  {
    // The check lives only in this block, so the missing and the short relief below fail on their
    // own account and not through Esc.
    ScopedEscAbortCheck esc{[] { return true; }};
    EXPECT_FALSE(WriteReliefBmp("r.tmr", "r.bmp"));
  }
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "r.bmp"));
  EXPECT_FALSE(WriteReliefBmp("none.tmr", "n.bmp"));
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "n.bmp"));
  // 100 bytes are fewer than the 128 of a relief header.
  test::writeFileBytes(folder_.path() / "short.tmr", std::string(100, '\0'));
  EXPECT_FALSE(WriteReliefBmp("short.tmr", "s.bmp"));
}

TEST_F(ReliefBmpExportTest, LyingHeadersReportedAsSuccessGiveNoPicture) {
  // The header claims 60 000 rows; the file holds 8.
  test::Rows16 rows(8, std::vector<std::int16_t>(10, 3));
  ReliefHeader header = test::HeaderFor(8, 10);
  header.rows = 60000;
  test::writeFileBytes(folder_.path() / "liar.tmr", test::FileBytesOf(header, rows));
  EXPECT_FALSE(WriteReliefBmp("liar.tmr", "liar.bmp"));
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "liar.bmp"));
  // An existing picture must survive a refused export, so the relief has to be checked before the
  // target is overwritten.
  test::writeFileBytes(folder_.path() / "old.bmp", "previous");
  EXPECT_FALSE(WriteReliefBmp("liar.tmr", "old.bmp"));
  EXPECT_EQ(Read("old.bmp"), "previous");
}

TEST_F(ReliefBmpExportTest, ScreenAreasUseTheProgramPaletteAndThreeHundredDpi) {
  test::HeadlessScreen screen;
  // Both corners belong to the area: 10 to 14 is five columns and 20 to 22 three rows.
  ASSERT_TRUE(ExportScreenAreaBmp("s.bmp", ClickArea{1, 10, 20, 14, 22}));
  const std::string b = Read("s.bmp");
  ASSERT_EQ(b.size(), 1078u + 8 * 3);
  EXPECT_EQ(U32(b, 18), 5u);
  EXPECT_EQ(U32(b, 22), 3u);
  // 300 dots per inch are 300 / 0.0254 = 11811 per metre, rounded.
  EXPECT_EQ(U32(b, 38), 11811u);
  EXPECT_EQ(U32(b, 42), 11811u);
  PaletteEntry entries[256] = {};
  PaletteGetProgramEntries(0, 256, entries);
  // Palette entries follow the 54 header bytes, four bytes each with blue first and red third, so
  // entry 7 starts at byte 82.
  EXPECT_EQ(static_cast<std::uint8_t>(b[54 + 4 * 7]), entries[7].blue);
  EXPECT_EQ(static_cast<std::uint8_t>(b[54 + 4 * 7 + 2]), entries[7].red);
  EXPECT_EQ(static_cast<std::uint8_t>(b[1078]), PaletteIndexAt(10, 22)) << "bottom row first";
}

TEST_F(ReliefBmpExportTest, TheWorkFrameIsCutToTheViewAndRefusedWhenTooNarrow) {
  test::HeadlessScreen screen;
  // WorkArea and ViewRect are global, so both are put back at the end for the tests that follow.
  const PathBounds2D savedArea = WorkArea;
  const ScreenRect savedView = ViewRect;
  ViewRect = {1, 10, 10, 300, 200};
  ClickArea rect;
  SetWorldWindow({{1, 0, 0}, {5, 100, 100}});
  WorkArea = {{1, -1000, -1000}, {5, 1000, 1000}};
  ASSERT_TRUE(WorkFrameScreenRect(rect));
  EXPECT_EQ(+rect.x1, +ViewRect.left);
  EXPECT_EQ(+rect.x2, +ViewRect.right);
  EXPECT_EQ(+rect.y1, +ViewRect.top);
  EXPECT_EQ(+rect.y2, +ViewRect.bottom);
  // Both x values are 10, so the frame has height but no width.
  WorkArea = {{1, 10, 10}, {5, 10, 20}};
  EXPECT_FALSE(WorkFrameScreenRect(rect)) << "no width on the screen";
  WorkArea = savedArea;
  ViewRect = savedView;
}

}  // namespace
}  // namespace pelo
