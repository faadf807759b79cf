/*
 * Checks how a line of text is measured, placed on a straight line or an arc, and turned into path
 * records. A small font made for the tests gives glyphs with round widths, so the expected numbers
 * can be worked out by hand. Measuring yields the height and width, the frame is computed from
 * them and the alignment, and the vectors are written to a file using that frame. The measuring
 * may write the width factor and the total width back into the text object.
 */
#include "vector/text_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/file_slots.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "tests/vector/font_fixture.h"
#include "vector/hze_font.h"

namespace pelo {
namespace {

using test::FontBuilder;

// No letter spacing, so at height 10 the width of a line is the plain sum of its glyph widths.
TextObjectRecord Text(const std::string& text, float height = 10) {
  TextObjectRecord t{};
  TextParamsDefaults(t);
  t.FontFile.set("T.HZE");
  t.LetterHeight = height;
  t.LetterSpacing = 0;
  t.Text.set(text);
  return t;
}

// Most values are percentages; TextWa is a plain factor on the width of a space.
SldHeaderRecord Settings() {
  SldHeaderRecord h{};
  h.TextGr = 200;
  h.TextKl = 50;
  h.TextHo = 50;
  h.TextTi = 50;
  h.TextVe = 150;
  h.TextWa = 1.5f;
  return h;
}

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests share the font name T.HZE, so the font state is started afresh before the file is
    // written.
    HzeFontStateInit();
    FontBuilder font;
    font.Glyph(' ', 4, {});
    font.Glyph('A', 10, FontBuilder::Ops({{11, 0, 0}, {10, 500, 1000}, {10, 1000, 0}}));
    font.Glyph('B', 10, FontBuilder::Ops({{11, 0, 0}, {10, 0, 1000}, {10, 800, 500}}));
    font.Glyph('L', 4, FontBuilder::Ops({{11, 0, 1000}, {10, 0, 0}, {10, 400, 0}}));
    font.Glyph('T', 10, FontBuilder::Ops({{11, 0, 1000}, {10, 1000, 1000}}));
    font.Glyph('a', 4, FontBuilder::Ops({{11, 0, 0}, {10, 400, 400}}));
    // The kerning entry is a signed byte stored as unsigned. -10 takes 1 off the width of "AT" at
    // height 10.
    font.header[kHzeKerningOffset + 1] = static_cast<std::uint8_t>(-10);  // "AT"
    font.Write(folder.path() / "T.HZE");
  }
  void TearDown() override { HzeFontFree(); }
  test::TempProgramFolder folder;
};

TEST_F(TextLayoutTest, MeasuringFollowsSizesModesAndKerning) {
  struct Case {
    const char* text;
    char mode;
    float expected;
  };
  // Literals such as "A\x18" "B" are split because B would otherwise be read as another hex digit
  // of the escape. In "aT" the a counts as an A at 50 percent, 5 wide, and its kerning is halved
  // too, so the line is 5 - 0.5 + 10 = 14.5.
  const Case cases[] = {
      {"AB", 'K', 20},
      {"A\x18"
       "B",
       'K', 30},  // B enlarged to Gr percent
      {"A\x18"
       "B\x18"
       "A",
       'K', 40},                   // and back
      {"a", 'G', 5},               // set as "A" at Kl percent
      {"aT", 'G', 5 - 0.5f + 10},  // kerned as "AT"
      {"AT", 'K', 19},
      {" ", 'K', 6},  // the space times Wa
      {"A\x1a"
       "B",
       'K', 20.5f},  // half step forward
      {"A\x1d"
       "B",
       'K', 25},  // B widened to Ve percent
  };
  const SldHeaderRecord h = Settings();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextObjectRecord t = Text(c.text);
    t.LetterMode = c.mode;
    float height = 0, width = 0;
    MeasureTextLine(h, t, height, width);
    EXPECT_FLOAT_EQ(height, 10);
    EXPECT_NEAR(width, +c.expected, 1e-4);
  }
}

TEST_F(TextLayoutTest, WidthKindsSetTheFactorOrTheWidth) {
  struct Case {
    const char* text;  // "AA" is 20 wide, "AAAAA" 50 and "AAAAAAAAAA" 100
    char kind;
    float factor;
    float totalWidth;
    float expectedFactor;
    float expectedWidth;
  };
  // Kind 'B' stretches to the total width, 40 / 20 = 2. Kind 'T' squeezes a line that is too long,
  // 50 / 100 = 0.5, but leaves the factor of the shorter "AAAA" at 1 and still reports 50. Kind
  // 'V' keeps the factor and replaces the given 7 by the measured 20.
  const Case cases[] = {
      {"AA", 'B', 1, 40, 2, 40},
      {"AAAA", 'T', 1, 50, 1, 50},
      {"AAAAAAAAAA", 'T', 1, 50, 0.5f, 50},
      {"AA", 'V', 1, 7, 1, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextObjectRecord t = Text(c.text);
    t.WidthKind = c.kind;
    t.WidthFactor = c.factor;
    t.TotalWidth = c.totalWidth;
    float height = 0, width = 0;
    MeasureTextLine(Settings(), t, height, width);
    EXPECT_FLOAT_EQ(+t.WidthFactor, +c.expectedFactor);
    EXPECT_FLOAT_EQ(width, +c.expectedWidth);
    EXPECT_FLOAT_EQ(+t.TotalWidth, +c.expectedWidth);
  }
}

TEST_F(TextLayoutTest, CentredTopAlignmentHangsTheLineBelowItsPoint) {
  TextObjectRecord t = Text("AB");
  t.X = 100;
  t.Y = 50;
  // Adding 128 to the alignment letter puts the reference point at the top of the line. With 20 x
  // 10 at (100, 50) the frame runs from (90, 40) to (110, 50).
  t.Alignment = 'Z' + 128;
  TextFrame f{};
  ComputeTextObjectFrame(Settings(), t, f, 13, 0, false);
  EXPECT_EQ(+f.OnArc, 0);
  EXPECT_NEAR(+f.Corner[0][0], 90, 1e-4);
  EXPECT_NEAR(+f.Corner[0][1], 40, 1e-4);
  EXPECT_NEAR(+f.Corner[2][0], 110, 1e-4);
  EXPECT_NEAR(+f.Corner[2][1], 50, 1e-4);
}

TEST_F(TextLayoutTest, ArcFrameIsCentredOnTheReferencePoint) {
  // Side "N" with the centre given: the baseline on the circle of radius 40
  // around (0, 0), the middle of the line at its top.
  TextObjectRecord t = Text("AB");
  // The negative sign means that the point given is the centre of the circle; the radius itself is
  // 40.
  t.ArcRadius = -40;
  t.Side = 'N';
  t.Alignment = 'Z';
  TextFrame f{};
  ComputeTextObjectFrame(Settings(), t, f, 13, 0, false);
  ASSERT_EQ(+f.OnArc, 1);
  EXPECT_FLOAT_EQ(+f.ArcARadius, 40);
  EXPECT_FLOAT_EQ(+f.ArcBRadius, 50);
  // The sweep is in radians, 20 / 40 = 0.5, and negative for clockwise.
  EXPECT_NEAR(+f.ArcASweep, -0.5, 1e-6);  // the width 20 on radius 40
  EXPECT_NEAR(+f.Corner[0][0], -f.Corner[1][0], 1e-4);
  EXPECT_NEAR(+f.Corner[0][1], +f.Corner[1][1], 1e-4);
  EXPECT_NEAR(std::hypot(f.Corner[0][0], +f.Corner[0][1]), 40, 1e-4);
  // The upper corners lie one letter height further out, at 40 + 10.
  EXPECT_NEAR(std::hypot(f.Corner[2][0], +f.Corner[2][1]), 50, 1e-4);
  EXPECT_LT(+f.Corner[0][0], 0);  // read clockwise: from the left
}

// Takes the object by value, because computing the frame may change it and callers use theirs
// again for a second run.
std::vector<PathRecord> Vectors(TextObjectRecord t) {
  const SldHeaderRecord h = Settings();
  TextFrame f{};
  ComputeTextObjectFrame(h, t, f, 13, 0, false);
  std::int16_t slot = 0;
  DatOpen("OUT.TMP", kDatPathCreate, slot);
  TextObjectToVectors(h, t, f, slot);
  // The slot is closed before the file is read back, so that all records have been written.
  DatClose(slot);
  return test::ReadPathRecords("OUT.TMP");
}

TEST_F(TextLayoutTest, MirroredTextKeepsTheTurningSenseOfItsContours) {
  TextObjectRecord t = Text("LL");
  t.Alignment = 'L';
  t.X = 50;
  t.LetterSpacing = 1;
  const auto plain = Vectors(t);
  // Mirroring alone would reverse the turning sense of a contour, so its points are written in
  // reverse order as well.
  t.WidthFactor = -1;
  const auto mirrored = Vectors(t);
  ASSERT_EQ(test::PathTypes(plain), "11 10 10 11 10 10 ");
  ASSERT_EQ(test::PathTypes(mirrored), test::PathTypes(plain));
  for (int contour = 0; contour < 2; ++contour)
    for (int i = 0; i < 3; ++i) {
      const PathRecord& p = plain[contour * 3 + i];
      // Point i of a plain contour is point 2 - i of the mirrored one, reflected about x = 50: an
      // x of 54 turns up at 46.
      const PathRecord& m = mirrored[contour * 3 + 2 - i];
      EXPECT_NEAR(+m.x, 100 - p.x, 1e-4);
      EXPECT_NEAR(+m.y, +p.y, 1e-4);
    }
}

TEST_F(TextLayoutTest, ArcTextSetsEachGlyphAroundTheCircle) {
  TextObjectRecord t = Text("TT");
  t.ArcRadius = -40;
  t.Side = 'N';
  t.Alignment = 'Z';
  const auto r = Vectors(t);
  ASSERT_EQ(test::PathTypes(r), "11 10 11 10 ");
  // The bars of the two T lie on the circle of radius 50, left and right of
  // the top.
  for (const PathRecord& p : r) EXPECT_NEAR(std::hypot(p.x, +p.y), 50, 0.7);
  EXPECT_LT(+r[0].x, 0);
  EXPECT_GT(+r[3].x, 0);
  EXPECT_NEAR(+r[0].x, -r[3].x, 1e-3);
}

}  // namespace
}  // namespace pelo
