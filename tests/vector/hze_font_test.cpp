/*
 * Exercises the engraving font reader from selection to rendered path. Tests build a font with
 * FontBuilder, write it into a temporary program folder, select it by name and then query glyphs,
 * advances and kerning, or render a glyph into a path file and read its records back. The current
 * font is global state that survives between selections, so the fixture resets it before a test
 * and frees it afterwards.
 */
#include "vector/hze_font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/file_slots.h"
#include "platform/plane_geometry.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "tests/vector/font_fixture.h"
#include "vector/font_state.h"

namespace pelo {
namespace {

using test::FontBuilder;

class HzeFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HzeFontStateInit();
    HzeFontHeaderReset();
  }
  void TearDown() override { HzeFontFree(); }
  test::TempProgramFolder folder;
};

// Renders one glyph of the current font into a path file and reads it back.
std::vector<PathRecord> Render(int code, float size = 1.0f, float x = 0, float y = 0) {
  // DatOpen sets the slot that RenderGlyph writes to. The slot has to be closed before the file is
  // read back, so that the records are complete on disk.
  std::int16_t slot = 0;
  DatOpen("GLYPH.TMP", kDatPathCreate, slot);
  GlyphRenderParams p{};
  p.Slot = slot;
  p.Code = static_cast<std::uint16_t>(code);
  p.X = x;
  p.Y = y;
  p.Size = size;
  p.WidthFactor = 1;
  RenderGlyph(p);
  DatClose(slot);
  return test::ReadPathRecords("GLYPH.TMP");
}

TEST_F(HzeFontTest, MissingHzeNameIsCreatedAsAnEmptyFontAndSelectedOnce) {
  HzeFontSelect("NEU.HZE");
  const std::string bytes = test::readFileBytes(folder.path() / "NEU.HZE");
  ASSERT_EQ(bytes.size(), 1661u);
  EXPECT_EQ(bytes.substr(8, 6), std::string("\x9C\x00\x00\x0A\x85\x2C", 6));
  // Byte 15 is the length of the description that starts at byte 16: 8 for "KeinName".
  EXPECT_EQ(bytes[15], 8);
  EXPECT_EQ(bytes.substr(16, 8), "KeinName");
  EXPECT_EQ(HzeCurrentFont, "NEU.HZE");
  EXPECT_FALSE(GlyphPresent('A'));

  // Only the folder differs: the font is not read again.
  FontBuilder font;
  font.Glyph('A', 5, FontBuilder::Ops({{11, 0, 0}, {10, 100, 0}}));
  font.Write(folder.path() / "NEU.HZE");
  HzeFontSelect("C:\\SCHRIFT\\NEU.HZE");
  EXPECT_FALSE(GlyphPresent('A'));

  // Another name than .HZE that does not exist means no font.
  HzeFontSelect("NEU.TXT");
  EXPECT_TRUE(HzeCurrentFont.empty());
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "NEU.TXT"));
  // Selecting the missing NEU.TXT left no font current, so the same name is now read afresh and
  // the glyph written above appears.
  HzeFontSelect("NEU.HZE");
  EXPECT_TRUE(GlyphPresent('A'));
  EXPECT_DOUBLE_EQ(GlyphAdvance('A'), 5.0);
}

TEST_F(HzeFontTest, AnEmptyOrShortFontFileIsRefusedAsDamagedAndLeftAlone) {
  test::MessageBoxCapture boxes;
  for (const std::size_t size : {std::size_t{0}, std::size_t{100}}) {
    SCOPED_TRACE(size);
    boxes.boxes.clear();
    test::writeFileBytes(folder.path() / "KURZ.HZE", std::string(size, 'x'));
    HzeFontSelect("KURZ.HZE");
    EXPECT_TRUE(HzeCurrentFont.empty()) << "no font is current";
    EXPECT_FALSE(GlyphPresent('A'));
    EXPECT_EQ(GlyphAdvance('A'), 0.0);
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "KURZ.HZE"), size);
    // Both rounds use the same file name, and the count is cleared at the start of each. The empty
    // file of the first round brings the box; the 100 bytes of the second bring none, as the name
    // has already been reported.
    EXPECT_EQ(boxes.boxes.size(), size == 0 ? 1u : 0u) << "message 28, once for the same file";
    HzeFontSelect("KURZ.HZE");
    EXPECT_EQ(boxes.boxes.size(), size == 0 ? 1u : 0u);
  }
  // Repaired, the file is read at the next selection.
  FontBuilder font;
  font.Glyph('A', 5, FontBuilder::Ops({{11, 0, 0}, {10, 100, 0}}));
  font.Write(folder.path() / "KURZ.HZE");
  HzeFontSelect("KURZ.HZE");
  EXPECT_TRUE(GlyphPresent('A'));
}

TEST_F(HzeFontTest, AFolderOfAFontsNameIsNoFont) {
  test::MessageBoxCapture boxes;
  std::filesystem::create_directory(folder.path() / "ORDNER.HZE");
  HzeFontSelect("ORDNER.HZE");
  EXPECT_TRUE(HzeCurrentFont.empty());
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_FALSE(HzeFontFileLoads("ORDNER.HZE"));
}

TEST_F(HzeFontTest, GlyphOffsetsOutsideTheDataGiveNoGlyph) {
  FontBuilder font;
  font.Glyph('A', 5, FontBuilder::Ops({{11, 0, 0}, {10, 100, 0}}));
  font.Glyph('B', 5, FontBuilder::Ops({{11, 0, 0}, {10, 100, 0}}));
  font.Glyph('C', 5, FontBuilder::Ops({{11, 0, 0}, {10, 100, 0}}));
  std::string bytes = font.Bytes();
  // The offsets run backwards after B, and C's end lies beyond G.
  auto put = [&](int code, std::int32_t v) { std::memcpy(&bytes[48 + 6 * (code - 32)], &v, 4); };
  // Each glyph has 10 bytes, so the true offsets are A 0, B 10, C 20, D 30. Afterwards B runs from
  // 10 back to 5, and C from 5 to 40 although the data ends at 30. A keeps 0 to 10 and stays
  // usable.
  put('C', 5);
  put('D', 40);
  test::writeFileBytes(folder.path() / "F.HZE", bytes);
  HzeFontSelect("F.HZE");
  EXPECT_TRUE(GlyphPresent('A'));
  EXPECT_FALSE(GlyphPresent('B'));
  EXPECT_FALSE(GlyphPresent('C'));
  EXPECT_TRUE(Render('C').empty());

  // G beyond the end of the file: offsets are trusted only up to the data.
  FontBuilder cut;
  cut.Glyph('A', 5, FontBuilder::Ops({{11, 0, 0}, {10, 100, 0}}));
  cut.Glyph('B', 5, FontBuilder::Ops({{11, 0, 0}, {10, 100, 0}}));
  std::string cutBytes = cut.Bytes();
  // Of 20 data bytes 17 remain: A needs 0 to 10 and fits, B needs 10 to 20 and does not.
  cutBytes.resize(cutBytes.size() - 3);
  test::writeFileBytes(folder.path() / "G.HZE", cutBytes);
  HzeFontSelect("G.HZE");
  EXPECT_TRUE(GlyphPresent('A'));
  EXPECT_FALSE(GlyphPresent('B'));
}

TEST_F(HzeFontTest, KerningFromThePairListOrTheClassTable) {
  // Listed pairs are numbered from 1, and 0 means that the pair is not in the list. The order of
  // the two characters matters, as does their case.
  EXPECT_EQ(KerningPairNumber('A', 'T'), 1);
  EXPECT_EQ(KerningPairNumber('T', 'a'), 32);
  EXPECT_EQ(KerningPairNumber('\'', 's'), 91);
  EXPECT_EQ(KerningPairNumber('y', '.'), 90);
  EXPECT_EQ(KerningPairNumber('T', 'b'), 0);
  EXPECT_EQ(KerningPairNumber('B', 'A'), 0);

  FontBuilder font;
  font.Glyph('A', 5, FontBuilder::Ops({{11, 0, 0}}));
  // The pair list follows the glyph table, which ends at 48 + 6 * 225 = 1398. A pair's amount is
  // the signed byte at 1398 plus its number, so -12 is stored as 244.
  font.header[1398 + 1] = static_cast<std::uint8_t>(-12);
  font.header[1398 + 32] = 7;
  font.Write(folder.path() / "P.HZE");
  HzeFontSelect("P.HZE");
  EXPECT_FALSE(HzeClassTableLoaded());
  EXPECT_EQ(KerningAmount('A', 'T'), -12);
  EXPECT_EQ(KerningAmount('T', 'a'), 7);
  EXPECT_EQ(KerningAmount('T', 'b'), 0);

  font.classTable.assign(kHzeClassTableSize, 0);
  // The table has rows of 80 bytes, picked by the left character and counted from 1. For A before
  // T this is byte 18 * 80 + 38 = 1478.
  font.classTable[(19 - 1) * 80 + 38] = static_cast<std::uint8_t>(-5);
  font.Write(folder.path() / "K.HZE");
  HzeFontSelect("K.HZE");
  EXPECT_TRUE(HzeClassTableLoaded());
  EXPECT_EQ(KerningAmount('A', 'T'), -5);
  // No fall-back to the pair list once a table is loaded.
  EXPECT_EQ(KerningAmount('T', 'a'), 0);
  EXPECT_EQ(KerningAmount('A', ' '), 0);
}

TEST_F(HzeFontTest, MovesArePendingUntilSomethingIsDrawn) {
  FontBuilder font;
  // Two moves, a line, and a move at the end.
  font.Glyph('A', 5, FontBuilder::Ops({{11, 100, 0}, {11, 200, 0}, {10, 200, 500}, {11, 0, 0}}));
  font.Write(folder.path() / "M.HZE");
  HzeFontSelect("M.HZE");
  const auto r = Render('A', 2.0f, 10, 20);
  ASSERT_EQ(test::PathTypes(r), "11 10 ");
  // The second move replaces the first, and the last is never written because no line follows it.
  // With size 2 and origin (10, 20), the point (2, 0) lands at (2 * 2 + 10, 20) and (2, 5) at (14,
  // 30). The unary plus hands the check a copy of the field instead of a reference into the
  // record.
  EXPECT_FLOAT_EQ(+r[0].x, 14);
  EXPECT_FLOAT_EQ(+r[0].y, 20);
  EXPECT_FLOAT_EQ(+r[1].x, 14);
  EXPECT_FLOAT_EQ(+r[1].y, 30);
}

TEST_F(HzeFontTest, ArcEndSnapsToTheContourStartOnlyWhenVeryClose) {
  struct Case {
    double gap;
    bool snaps;
  };
  for (const Case c : {Case{0.01, true}, Case{0.05, false}}) {
    SCOPED_TRACE(c.gap);
    // A move to (1, 0), then a counter-clockwise arc about the origin that
    // stops short of the start by the gap along the circle.
    const double sweep = 360.0 - c.gap * 180.0 / 3.14159265358979;
    // The arc record is its code and three 16-bit values. The last is the sweep in hundredths of a
    // degree, low byte first: 35943 for the small gap, which still fits an unsigned 16-bit value
    // but not a signed one.
    std::vector<std::uint8_t> ops = {11, 100, 0, 0, 0, 8, 100, 0, 0, 0};
    const auto s = static_cast<std::uint16_t>(std::lround(sweep * 100));
    ops.push_back(static_cast<std::uint8_t>(s & 0xFF));
    ops.push_back(static_cast<std::uint8_t>(s >> 8));
    FontBuilder font;
    font.Glyph('O', 2, ops);
    font.Write(folder.path() / "O.HZE");
    // Both cases use the same file name, and a font that is already current is not read again.
    // Without this the second case would render the first one's arc.
    HzeFontFree();
    HzeFontSelect("O.HZE");
    const auto r = Render('O');
    ASSERT_GT(r.size(), 3u);
    const PathRecord& last = r.back();
    const double gap = std::hypot(last.x - 1.0, last.y);
    if (c.snaps) {
      EXPECT_EQ(+last.x, 1.0f);
      EXPECT_EQ(+last.y, 0.0f);
    } else {
      EXPECT_NEAR(gap, +c.gap, 0.002);
    }
  }
}

TEST_F(HzeFontTest, LongGlyphsAndLargeFontsRenderAsIfReadWhole) {
  // A zigzag of 700 lines (3.5 kB), followed by float records so that
  // records of 5 and 9 bytes both cross a window boundary.
  std::vector<std::uint8_t> ops = {11, 0, 0, 0, 0};
  // The zigzag ends at x = 2100 hundredths, which is 21 font units; the float records continue
  // from 21.0.
  for (int i = 1; i <= 700; ++i) {
    const auto x = static_cast<std::int16_t>(i * 3), y = static_cast<std::int16_t>((i % 2) * 100);
    FontBuilder::Append(ops, 10, x, y);
  }
  for (int i = 0; i < 50; ++i) FontBuilder::AppendFloat(ops, 127, 21.0f + i, 0.5f * (i % 3));
  FontBuilder small;
  small.Glyph('Z', 30, ops);
  small.Write(folder.path() / "KLEIN.HZE");
  HzeFontSelect("KLEIN.HZE");
  const auto whole = Render('Z', 1.5f, 3, 4);
  // One move, 700 lines and 50 float records, each giving one path record.
  ASSERT_EQ(whole.size(), 751u);

  // The same glyph behind 70 kB of other glyphs: read from the file.
  FontBuilder large = small;
  std::vector<std::uint8_t> filler(10000, 0);
  for (int code = 'a'; code < 'a' + 7; ++code) large.Glyph(code, 1, filler);
  large.Write(folder.path() / "GROSS.HZE");
  HzeFontSelect("GROSS.HZE");
  const auto streamed = Render('Z', 1.5f, 3, 4);
  ASSERT_EQ(streamed.size(), whole.size());
  // Compared exactly, without a tolerance: the way the font data is read must not change the
  // result at all.
  for (std::size_t i = 0; i < whole.size(); ++i) {
    EXPECT_EQ(+streamed[i].type, +whole[i].type);
    EXPECT_EQ(+streamed[i].x, +whole[i].x);
    EXPECT_EQ(+streamed[i].y, +whole[i].y);
  }
}

TEST_F(HzeFontTest, PlacementTransformAndPenRecords) {
  FontBuilder font;
  font.Glyph('L', 4, FontBuilder::Ops({{11, 0, 1000}, {10, 0, 0}, {128, 300, 0}, {10, 400, 0}}));
  font.Write(folder.path() / "L.HZE");
  HzeFontSelect("L.HZE");
  std::int16_t slot = 0;
  DatOpen("GLYPH.TMP", kDatPathCreate, slot);
  GlyphRenderParams p{};
  p.Slot = slot;
  p.Code = 'L';
  p.X = 100;
  p.Y = 50;
  p.Size = 2;
  p.WidthFactor = 0.5f;
  p.ShearX = 0.25f;
  p.Rotation = static_cast<float>(3.14159265358979 / 2);
  RenderGlyph(p);
  DatClose(slot);
  const auto r = test::ReadPathRecords("GLYPH.TMP");
  ASSERT_EQ(test::PathTypes(r), "11 10 128 10 ");
  // (0, 10): x = 10 * 2 * 0.25 = 5, y = 20, turned a right angle: (-20, 5).
  EXPECT_NEAR(+r[0].x, 80, 1e-4);
  EXPECT_NEAR(+r[0].y, 55, 1e-4);
  EXPECT_NEAR(+r[1].x, 100, 1e-4);
  EXPECT_NEAR(+r[1].y, 50, 1e-4);
  EXPECT_FLOAT_EQ(+r[2].x, 3);  // pen records are not transformed
  // The pen's 3 is 300 hundredths, untouched by size, width or rotation. The last point (4, 0)
  // becomes 4 * 2 * 0.5 = 4 along x, turns to (0, 4) and lands at (100, 54).
  EXPECT_NEAR(+r[3].x, 100, 1e-4);
  EXPECT_NEAR(+r[3].y, 54, 1e-4);
}

TEST_F(HzeFontTest, SmoothSplineRunsThroughItsPointsWithTheGivenEndTangents) {
  // From (0, 0), direction point (0, 1) before, through (1, 1) and (2, 0),
  // direction point (2, -1) after.
  FontBuilder font;
  font.Glyph(
      'S', 3,
      FontBuilder::Ops(
          {{11, 0, 0}, {17, 0, 100}, {18, 100, 100}, {18, 200, 0}, {17, 200, -100}, {10, 300, 0}}));
  font.Write(folder.path() / "S.HZE");
  HzeFontSelect("S.HZE");
  // The segment count is a global. It is put back straight after rendering, because a failing
  // ASSERT below would leave the test early.
  const std::uint8_t segments = CurveSegments;
  CurveSegments = 8;
  const auto r = Render('S');
  CurveSegments = segments;
  // The move, eight points for each of the two spans and the closing line make 18 records. The
  // spans therefore end at indices 8 and 16, exactly on the given points.
  ASSERT_EQ(r.size(), 1u + 2 * 8 + 1);
  EXPECT_NEAR(+r[8].x, 1, 1e-5);
  EXPECT_NEAR(+r[8].y, 1, 1e-5);
  EXPECT_NEAR(+r[16].x, 2, 1e-5);
  EXPECT_NEAR(+r[16].y, 0, 1e-5);
  // Leaves the start upward and arrives at the end from above.
  EXPECT_LT(std::fabs(r[1].x), +r[1].y);
  EXPECT_LT(std::fabs(r[15].x - 2), +r[15].y);
  EXPECT_FLOAT_EQ(+r[17].x, 3);
}

TEST_F(HzeFontTest, TheShippedDefaultFontHasTheGermanLettersAndKerning) {
  ASSERT_TRUE(folder.copyFromProgramDir(kDefaultFontName));
  // An empty name selects the default font, which has to be in the temporary folder by then; hence
  // the copy first.
  HzeFontSelect("");
  EXPECT_EQ(HzeCurrentFont, kDefaultFontName);
  for (int code = 32; code <= 126; ++code) EXPECT_TRUE(GlyphPresent(code)) << code;
  for (int code : {0x84, 0x94, 0x81, 0x8E, 0x99, 0x9A, 0xE1, 0xF8})
    EXPECT_TRUE(GlyphPresent(code)) << code;
  EXPECT_LT(KerningAmount('A', 'T'), 0);
  EXPECT_GT(GlyphAdvance('W'), GlyphAdvance('i'));
  const auto r = Render(0x8E);
  EXPECT_GT(r.size(), 10u);
}

}  // namespace
}  // namespace pelo
