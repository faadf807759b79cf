#include "platform/number_format.h"

#include <gtest/gtest.h>

#include <string>

namespace pelo {
namespace {

struct RealCase {
  int width, decimals;
  float value;
  const char* text;
};

TEST(RealToStr, FormsOfTheUsualCalls) {
  const RealCase cases[] = {
      {0, 3, 2.0f, "2"},
      {0, 3, -0.25f, "-0.25"},
      {0, 3, 1.23f, "1.23"},
      {0, 3, 12.5f, "12.5"},
      {0, 3, 0.05f, "0.05"},
      {0, 3, -0.0f, "0"},
      {0, 0, 12.6f, "13"},
      {0, 4, 1.5f, "1.5000"},
      {3, 3, 7.0f, "7.000"},  // decimals not below width: no blanks, zeros kept
      {8, 3, 1.5f, "   1.500"},
      {8, 3, -12.25f, " -12.250"},
      {8, 3, 123456.789f, "123456.7"},  // cut, not rounded
      {6, 3, 12.0f, "12.000"},
      {10, 5, 3.25f, "   3.25000"},
      {4, 1, 12345.6f, "12345.6"},  // longer than the width when it does not fit
  };
  for (const RealCase& c : cases) {
    EXPECT_EQ(RealToStr(c.width, c.decimals, c.value), c.text)
        << c.width << "," << c.decimals << " of " << c.value;
  }
}

TEST(RealToStr, IntegerPartTooLongForTheFieldShowsOverflowMark) {
  // Cutting 123456789.000 to 8 characters would read as 12345678.
  EXPECT_EQ(RealToStr(8, 3, 123456789.0f), "********");
  EXPECT_EQ(RealToStr(8, 3, -12345678.0f), "********");
  // Exactly eight digits still fit, the decimals go.
  EXPECT_EQ(RealToStr(8, 3, 12345678.0f), "12345678");
  // The 20-character limit: decimals may go, the integer part may not.
  EXPECT_EQ(RealToStr(0, 4, 72057594037927936.0f), "72057594037927936.00");
  EXPECT_EQ(RealToStr(0, 3, 1e30f), "********");
}

TEST(IntegerTexts, WidthsAndCuts) {
  std::string s;
  IntToStrW(7, 3, s);
  EXPECT_EQ(s, "  7");
  IntToStrW(-7, 0, s);
  EXPECT_EQ(s, "-7");
  IntToStrW(-7, -2, s);
  EXPECT_EQ(s, "-7");
  IntToStrW32(123456, 8, s);
  EXPECT_EQ(s, "  123456");
  // A field wider than the 10 kept characters loses blanks, not digits.
  IntToStrW32(5, 14, s);
  EXPECT_EQ(s, "         5");
  IntToStrW32(-2147483647 - 1, 0, s);
  EXPECT_EQ(s, "-2147483648");
}

TEST(TimeAndBitTexts, Examples) {
  std::string s;
  FormatSecondsHMS(3725, s);
  EXPECT_EQ(s, "01:02:05");
  FormatSecondsHMS(59, s);
  EXPECT_EQ(s, "00:00:59");
  FormatSecondsHMS(360000, s);
  EXPECT_EQ(s, "100:00:00");
  ByteToBinaryText(5, s);
  EXPECT_EQ(s, "(00000101)B");
  ByteToBinaryText(0x80, s);
  EXPECT_EQ(s, "(10000000)B");
  NibbleToBinaryText(9, s);
  EXPECT_EQ(s, "1001");
  NibbleToBinaryText(16, s);
  EXPECT_EQ(s, "0000");
}

}  // namespace
}  // namespace pelo
