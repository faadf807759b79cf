/*
 * Pins down how coordinates become program words: the rounding, the number text and the axis words
 * of a move, each under the dialect number that selects the form. A test prepares an NcWriterState
 * for one dialect, calls a formatter and compares the exact characters. The state is more than
 * configuration, since the move formatters compare with LastPosition and update it. Calls that
 * share a state therefore depend on their order, and a table case that needs a clean start builds
 * a state of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "nc/nc_number_format.h"
#include "tests/nc/nc_test_support.h"

namespace pelo {
namespace {

using test::PrepareState;

std::string Number(int dialect, float v) {
  NcWriterState st;
  PrepareState(st, dialect);
  return NcFormatNumber(st, v);
}

TEST(NcNumberFormat, NumberTextByDialect) {
  struct Case {
    int dialect;
    float value;
    const char* text;
  };
  // Dialects 9, 87 and 106 count thousandths, so 12.5 reads 12500. Dialect 80 divides by 25.4 and
  // keeps four decimals: 12.5 / 25.4 = 0.49212 gives 0.4921. Dialect 48 cuts its text here,
  // 12345.678 ending in .67 although .68 is nearer. Values that round to zero lose their minus
  // sign.
  const std::vector<Case> cases = {
      {0, 12.5f, "12.5"},    {23, 12.5f, "12.5"},
      {25, 12.5f, "12.5"},   {26, 12.5f, "12.5"},
      {31, 12.5f, "12.50"},  {9, 12.5f, "12500"},
      {106, 12.5f, "12500"}, {87, 12.5f, "+12500"},
      {80, 12.5f, "0.4921"}, {0, 12.0f, "12"},
      {4, 12.0f, "12."},     {25, 12.0f, "12."},
      {26, 12.0f, "12.0"},   {23, 12.0f, "12.0"},
      {42, 12.0f, "12.0"},   {87, 12.0f, "+12000"},
      {104, 12.0f, "12."},   {42, 12.5f, "12.5"},
      {0, -0.25f, "-0.25"},  {87, -0.25f, "-250"},
      {9, -0.25f, "-250"},   {80, 25.4f, "1"},
      {0, 1.2344f, "1.234"}, {0, 1.2346f, "1.235"},
      {48, 12.5f, "12.5"},   {48, 12345.678f, "12345.67"},
      {0, 0.0f, "0"},        {0, -0.0f, "0"},
      {0, -0.0001f, "0"},    {4, -0.0f, "0."},
      {87, 0.0f, "+0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Number(c.dialect, c.value), c.text) << c.dialect << " " << c.value;
  }
}

TEST(NcNumberFormat, RoundingToTheResolution) {
  struct Case {
    int dialect;
    float in, out;
  };
  // The last case only looks like a tie: the float nearest 2.0005 lies slightly below it, at about
  // 2000.49996 thousandths, and so goes to 2000.
  for (const Case& c : std::vector<Case>{{0, 1.23456f, 1.235f},
                                         {25, 1.23456f, 1.2346f},
                                         {80, 1.23456f, 1.2346f},
                                         {48, 1.23456f, 1.23f},
                                         {0, -2.0005f, -2.0f}}) {
    NcWriterState st;
    PrepareState(st, c.dialect);
    float v = c.in;
    NcRoundToResolution(st, v);
    EXPECT_EQ(v, c.out) << c.dialect;
  }
}

// The rounding and the common number form are built without library calls;
// over a sweep of values (ties, signs, values that round to zero, values too
// large for the shortcut) they agree with the plain library forms.
TEST(NcNumberFormat, FastRoundingAndTrimmedFormAgreeWithTheLibrary) {
  NcWriterState st;
  PrepareState(st, 0);
  // The last three values and 1e12f take part in the rounding check only; the text comparison
  // further down skips them.
  std::vector<float> values = {0.0005f,  -0.0005f, 0.0015f,
                               -0.0004f, 2.5e-4f,  1e12f,
                               -3e14f,   9e15f,    std::numeric_limits<float>::infinity()};
  for (int i = -20000; i <= 20000; i += 7) values.push_back(static_cast<float>(i) * 0.01237f);
  for (float in : values) {
    float v = in;
    NcRoundToResolution(st, v);
    // The reference multiplies and divides in double and narrows once at the end. Doing it in
    // float would add rounding errors and shift values close to a tie.
    const float expected = static_cast<float>(std::nearbyint(double(in) * 1000) / 1000);
    EXPECT_EQ(v, expected) << in;
    // Equality treats -0.0 and 0.0 as the same, so the sign needs its own check: -0.0004 must
    // round to -0.0, even though its text is a plain 0.
    EXPECT_EQ(std::signbit(v), std::signbit(expected)) << in;
    if (!(std::fabs(in) < 1e12f)) continue;
    // Three decimals, trailing zeros and a bare point dropped, no "-0".
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", std::nearbyint(double(in) * 1000) / 1000);
    // The point that %.3f writes stops the trimming of zeros, so 100.000 becomes "100." and then
    // "100" without losing digits of the whole part. -0.0004 passes through "-0.000" and "-0." to
    // "-0", which the last step turns into "0".
    std::string want = text;
    while (want.back() == '0') want.pop_back();
    if (want.back() == '.') want.pop_back();
    if (want == "-0") want = "0";
    EXPECT_EQ(NcFormatNumber(st, in), want) << in;
  }
  // The rounding takes a shortcut below 2^24 thousandths: every count there
  // comes out as the division gives it.
  int differing = 0;
  // Over 33 million counts are tried, both ends included, so mismatches are counted and asserted
  // once instead of one expectation per value.
  for (std::int32_t n = -(1 << 24); n <= (1 << 24); ++n) {
    float v = static_cast<float>(n / 1000.0);
    NcRoundToResolution(st, v);
    // The reference starts from the narrowed float, not from n: above 16384 neighbouring floats
    // lie about 0.002 apart and can't hold each thousandth.
    if (v !=
        static_cast<float>(std::nearbyint(double(static_cast<float>(n / 1000.0)) * 1000) / 1000))
      ++differing;
  }
  EXPECT_EQ(differing, 0);
}

TEST(NcNumberFormat, IntegerTexts) {
  EXPECT_EQ(FormatRoundedInteger(2.5f), "2");  // ties to even
  EXPECT_EQ(FormatRoundedInteger(3.5f), "4");
  EXPECT_EQ(FormatRoundedInteger(-7.6f), "-8");
  EXPECT_EQ(FormatZeroPaddedInteger(7, 3), "007");
  // The width is a minimum; a longer number keeps all its digits.
  EXPECT_EQ(FormatZeroPaddedInteger(12345, 3), "12345");
  EXPECT_EQ(NcFormatDOffset(5), " D+05");
  // These cases fit 15000 per unit of z, held between 0 and 15000: 0.5 gives 7500, while 2.0 would
  // give 30000 and stops at 15000.
  EXPECT_EQ(NcFormatZAsSpindleWord(0.5f), " S7500");
  EXPECT_EQ(NcFormatZAsSpindleWord(2.0f), " S15000");
  EXPECT_EQ(NcFormatZAsSpindleWord(-1.0f), " S0");
}

// Which words come back depends on the position the previous call left in st, so the same
// arguments can give different text.
std::string Move(NcWriterState& st, float x, float y, float z) {
  PathRecord r{kPathDraw, x, y, z};
  std::string words;
  NcFormatMoveXYZ(st, r, words);
  return words;
}

// The move words take their digits from the first rounding where that is
// safe; on both sides of 2^23 and 2^24 thousandths, for each sign and for
// the negated depth, they read as the rounded value formatted anew.
TEST(NcNumberFormat, MoveWordsAgreeWithTheRoundedNumberNearTheShortcutBounds) {
  NcWriterState st;
  PrepareState(st, 0);
  std::vector<float> values = {-0.0f, 0.0004f, -0.0004f, 0.0005f, -0.0015f};
  // These are 2^23 and 2^24 thousandths. The steps of 0.0013 reach about 0.39 to either side of
  // each bound.
  for (double bound : {8388.608, 16777.216}) {
    for (int k = -300; k <= 300; ++k) {
      const float v = std::nextafter(static_cast<float>(bound), 0.0f) + 0.0013f * k;
      values.push_back(v);
      values.push_back(-v);
    }
  }
  for (float v : values) {
    // A last position far from every tested value forces all three words out; otherwise an axis
    // equal to the previous value would be missing.
    st.LastPosition = PathRecord{kPathDraw, 1e9f, 1e9f, 1e9f};
    float rounded = v;
    NcRoundToResolution(st, rounded);
    const std::string want = " X" + NcFormatNumber(st, rounded) + " Y" +
                             NcFormatNumber(st, rounded) + " Z" + NcFormatNumber(st, -rounded);
    EXPECT_EQ(Move(st, v, v, v), want) << v;
  }
}

TEST(NcNumberFormat, MoveWordsLeaveUnchangedAxesOut) {
  NcWriterState st;
  PrepareState(st, 0);
  EXPECT_EQ(Move(st, 1, 2, 3), " X1 Y2 Z-3");
  EXPECT_EQ(Move(st, 1, 2, 3), "");
  EXPECT_EQ(Move(st, 1, 2.0004f, 3), "");  // the same after rounding
  EXPECT_EQ(Move(st, 1.5f, 2, 3), " X1.5");
  // The unary plus yields a temporary, so the macro binds its reference to a copy instead of to
  // the member.
  EXPECT_EQ(+st.LastPosition.x, 1.5f);

  // Forced dialects: 31 writes every axis again, 9, 12 and 106 nothing at
  // all for a point within 0.001 of the last one.
  for (int d : {9, 12, 31, 106}) {
    NcWriterState f;
    PrepareState(f, d);
    Move(f, 1, 2, 3);
    const std::string again = Move(f, 1, 2, 3.0005f);
    if (d == 31) {
      EXPECT_EQ(again, " X1.00 Y2.00 Z3.00") << d;
    } else {
      EXPECT_EQ(again, "") << d;
    }
  }
}

TEST(NcNumberFormat, AxisWordsByDialect) {
  struct Case {
    int dialect;
    const char* words;
  };
  // All cases move to (1, 2, 3), so the digits show which coordinate feeds which word. In dialect
  // 11 z supplies Y and y supplies Z; in 74 x supplies Z and z supplies X. Dialect 107 writes z as
  // a spindle word, and 38 and 93 write no word for it.
  const std::vector<Case> cases = {
      {11, " X-1 Z2 Y-3"},
      {25, " X1. Y2. Z3."},
      {44, "X 1, Y 2, Z -3"},
      {74, " Z1 Y-2 X-3"},
      {87, " X+1000 Y+2000 Z-3000 D+00"},
      {38, " X1. Y2."},
      {93, " X1 Y2"},
      {103, " X2 C2 Z-3"},
      {107, " X1 Y2 S15000"},
      {1, " X1 Y2 Z-3"},
  };
  for (const Case& c : cases) {
    NcWriterState st;
    PrepareState(st, c.dialect);
    EXPECT_EQ(Move(st, 1, 2, 3), c.words) << c.dialect;
  }
  NcWriterState spinner;
  PrepareState(spinner, 102);
  // The rotary word is y times the factor, 2 * 2 = 4, and X is the diameter less the depth, 20 - 3
  // = 17.
  spinner.Settings.WrapDiameter = 20;
  spinner.RotaryWrapFactor = 2;
  EXPECT_EQ(Move(spinner, 1, 2, 3), " Z1 C4 X17");
}

TEST(NcNumberFormat, WrappedAxisBecomesTheRotaryWord) {
  NcWriterState st;
  PrepareState(st, 0);
  st.RotaryWrapOn = true;
  st.WrappedAxis = 2;
  st.RotaryAxisLetter = 1;
  // 114.59 is 360 / pi, so the factor is the degrees per unit of length around a diameter of 50:
  // 10 * 2.29183 = 22.918.
  st.RotaryWrapFactor = static_cast<float>(114.59155902616464 / 50);
  EXPECT_EQ(Move(st, 0, 10, 0), " X0 A22.918");
  EXPECT_EQ(NcFormatYWord(st, 10), " A22.918");
  // Letter 100 writes the plain length as a Z word without the factor, and letter 4 yields no word
  // at all.
  st.RotaryAxisLetter = 100;
  EXPECT_EQ(NcFormatYWord(st, 10), " Z10");
  st.RotaryAxisLetter = 4;
  EXPECT_EQ(NcFormatYWord(st, 10), "");
  st.WrappedAxis = 1;
  st.RotaryAxisLetter = 3;
  EXPECT_EQ(NcFormatXWord(st, 10), " C22.918");
  st.WrappedAxis = 4;  // controller 60: neither axis
  EXPECT_EQ(NcFormatXWord(st, 10), " X10");
  EXPECT_EQ(NcFormatYWord(st, 10), " Y10");

  // Words split by commas lose their blank; a wrapped x without a rotary
  // letter has no word to lose it from.
  NcWriterState listed;
  PrepareState(listed, 44);
  listed.RotaryWrapOn = true;
  listed.WrappedAxis = 1;
  listed.RotaryAxisLetter = 4;
  EXPECT_EQ(Move(listed, 1, 2, 3), "Y 2, Z -3");
}

TEST(NcNumberFormat, LatheWrapTurnsYIntoAnIncrementalWord) {
  NcWriterState st;
  PrepareState(st, 32);
  st.RotaryWrapOn = true;
  NcOwn<NcLatheState>(st).WrapX = true;
  st.RotaryWrapFactor = 2;
  // The H word is counted from the last position, so the start has to be known. Going from y 0 to
  // 1 with factor 2 gives H-2, and staying at y 1 gives none.
  st.LastPosition = PathRecord{0, 0, 0, 0};
  EXPECT_EQ(Move(st, 5, 0, 1), " Z5. X-1.");
  EXPECT_EQ(Move(st, 5, 1, 1), " H-2.");
  EXPECT_EQ(Move(st, 6, 1, 1), " Z6.");
}

TEST(NcNumberFormat, RotaryZBeforeYForFagor) {
  NcWriterState st;
  PrepareState(st, 18);
  st.RotaryWrapOn = true;
  st.WrappedAxis = 1;
  st.RotaryAxisLetter = 1;
  st.RotaryWrapFactor = 1;
  EXPECT_EQ(Move(st, 1, 2, 3), " A1 Z-3 Y2");
}

TEST(NcNumberFormat, RotaryWordsOfTheMultiAxisDialects) {
  NcWriterState st;
  PrepareState(st, 39);
  st.AngleFactorC = -1;
  // The angles are in radians: pi/2 in y becomes B90, and pi/4 in z becomes 45, which AngleFactorC
  // turns into C-45. Repeating the same angles yields an empty text, so the state remembers them.
  PathRecord a{kPathRotary, 0, 1.5707963f, 0.7853982f};
  std::string words;
  NcFormatRotaryWords(st, a, words);
  EXPECT_EQ(words, " B90 C-45");
  NcFormatRotaryWords(st, a, words);
  EXPECT_EQ(words, "");

  NcWriterState other;
  PrepareState(other, 0);
  NcFormatRotaryWords(other, a, words);
  EXPECT_EQ(words, "");
}

TEST(NcNumberFormat, XYWordsAreAlwaysBoth) {
  NcWriterState st;
  PrepareState(st, 0);
  PathRecord r{kPathMove, 1.00049f, 2, 3};
  std::string words;
  NcFormatXYWords(st, r, words);
  // The second call shows two things: unchanged axes are still written, and the text replaces the
  // old contents of words instead of being appended.
  NcFormatXYWords(st, r, words);
  EXPECT_EQ(words, " X1 Y2");
  EXPECT_EQ(+st.LastPosition.x, 1.0f);
}

}  // namespace
}  // namespace pelo
