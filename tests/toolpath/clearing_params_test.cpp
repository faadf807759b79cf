/*
 * Checks the default clearing parameters against a byte image built by hand, and the two log lines
 * made from them, first with the defaults and then with changed values. The byte image fixes the
 * record's layout, so moving or resizing a field fails the first test even if its value is right.
 */
#include "toolpath/clearing_params.h"

#include <gtest/gtest.h>

#include <cstring>

namespace pelo {
namespace {

TEST(ClearingParameters, DefaultsByteForByte) {
  // The default record written out field by field from its byte offsets.
  std::uint8_t expected[107] = {};
  // The helpers copy bytes because many offsets, such as 75 or 77, are unaligned.
  auto f = [&](int at, float v) { std::memcpy(expected + at, &v, 4); };
  auto d = [&](int at, std::int32_t v) { std::memcpy(expected + at, &v, 4); };
  auto w = [&](int at, std::int16_t v) { std::memcpy(expected + at, &v, 2); };
  f(0, 25), f(4, 25), f(8, 30), f(12, 10), f(16, 1);
  const std::uint8_t switches[] = {0, 1, 1, 2, 2, 1, 1, 0, 0, 1};
  std::memcpy(expected + 20, switches, sizeof switches);
  f(30, 0.2f), d(34, 0), d(38, 3), f(42, 1);
  const std::uint8_t b46[] = {1, 20, 1, 30, 1, 50, 0, 0};
  std::memcpy(expected + 46, b46, sizeof b46);
  std::memset(expected + 54, 1, 16);
  f(70, 0.5f), expected[74] = 1, w(75, 0), f(77, 10), f(81, 10), f(85, 2.5f), w(89, 4), f(91, 1),
               d(95, 0);
  f(99, 90);
  const std::uint8_t b103[] = {90, 2, 1, 'V'};
  std::memcpy(expected + 103, b103, sizeof b103);

  ClearingParameters p;
  // Filled with a value other than zero, so that a field the defaults leave unset shows up as a
  // difference.
  std::memset(&p, 0xEE, sizeof p);
  InitParamDefaults(p);
  EXPECT_EQ(std::memcmp(&p, expected, sizeof expected), 0);
}

TEST(ClearingParameters, LogLines) {
  ClearingParameters p;
  InitParamDefaults(p);
  std::string a, b;
  FormatClearingLogLines(p, a, b);
  EXPECT_EQ(a, "AKor A2=25 A3=25 GL=0 \x9AZ=30 \x9AO=10");
  EXPECT_EQ(b, "AKor DC=1 AZ=1 AV=1 AN=0 PN=1 BL=2 SI=2");

  // 12.3456 must be rounded to 12.346, while 180 is written without decimals.
  p.A2 = 12.3456f;
  p.A3 = 180.0f;
  p.GL = 1;
  p.AngleUeO = 0.25f;
  p.AN = 1;
  p.DC = 0;
  p.PN = 6;
  p.SI = 3;
  FormatClearingLogLines(p, a, b);
  EXPECT_EQ(a, "AKor A2=12.346 A3=180 GL=1 \x9AZ=30 \x9AO=0.25");
  EXPECT_EQ(b, "AKor DC=0 AZ=1 AV=1 AN=1 PN=6 BL=2 SI=3");
}

}  // namespace
}  // namespace pelo
