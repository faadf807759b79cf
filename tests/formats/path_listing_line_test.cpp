/*
 * Checks the text the listing shows for a path record and for the turn between draws. Small
 * builders make records whose bytes hold floats, an integer in z, or a length and text, and
 * ListingFormatLine must choose label and column format from the type. A second group feeds
 * ListingDirectionText three successive records and compares the direction change it reports.
 */
#include "formats/path_listing_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numbers>
#include <string>

namespace pelo {
namespace {

PathRecord R(std::uint8_t type, float x = 0, float y = 0, float z = 0) {
  return PathRecord{type, x, y, z};
}
// For types whose z field is shown as an integer; setZInt stores the number itself, which R with
// its float argument would not.
PathRecord WithZInt(std::uint8_t type, float x, float y, std::int32_t z) {
  PathRecord r = R(type, x, y);
  r.setZInt(z);
  return r;
}
// Lays text over the record: the length in byte 1, the characters from byte 2. Nothing checks the
// length, so the text has to fit into what the record has left.
PathRecord Name(std::uint8_t type, const std::string& text) {
  PathRecord r = R(type);
  auto* b = reinterpret_cast<unsigned char*>(&r);
  b[1] = static_cast<unsigned char>(text.size());
  std::memcpy(b + 2, text.data(), text.size());
  return r;
}

// After the two-character label come x and y, 8 characters each, and z, normally 7. Cutting does
// not round: 12345.678 keeps "12345.6". Type 131 turns radians into degrees, and the two name
// types show the stored text without its last character, so 11 characters give 10. For type 255
// the low byte of z counts: 0x107 shows 7.
TEST(ListingFormatLine, LabelsAndColumnsByRecordType) {
  constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
  const struct {
    PathRecord record;
    const char* line;
  } cases[] = {
      {R(10, 1.5f, -2.25f, -901), "PE   1.500  -2.250  ReP"},
      {R(10, 1.5f, 2, -902), "PE   1.500   2.000  ReE"},
      {R(10, 1.5f, 2, -917), "PE   1.500   2.000  AkE"},
      {R(10, 1.5f, 2, -918), "PE   1.500   2.000 -918.0"},
      {R(10, 1.5f, 2, 0), "PE   1.500   2.000  0"},
      {R(11, 0, 0, -901), "PA   0.000   0.000 -901.0"},  // only draws carry labels
      {R(12, 123.456f, 7, 1.25f), "P3 123.456   7.000  1.250"},
      // Values wider than the column are cut to it.
      {R(12, 12345.678f, -1234.5f, 123.4567f), "P3 12345.6 -1234.5 123.45"},
      {WithZInt(7, 1, 0, 42), "O3   1.000   0.000      42"},
      {WithZInt(1, 0, 0, 17), "R0   0.000   0.000      17"},
      {R(131, 90 * kDeg, -45 * kDeg, 0), "W5  90.000 -45.000  0"},
      {R(131, 0, 0, 30 * kDeg), "W5   0.000   0.000 30.000"},
      {Name(152, "Fraeser 3mm"), "T3   \"Fraeser 3m\""},
      {Name(153, "AB"), "T4   \"A\""},
      {R(157, 18000.4f, 2, 0), "T8   18000   2.000  0"},
      {WithZInt(151, 1, 0, 0x123456), "T2   1.000   0.000      15"},
      {WithZInt(255, 0, 0, 0x1C8), "PP   0.000   0.000 HaltS"},  // low byte 200
      {WithZInt(255, 0, 0, 0x107), "PP   0.000   0.000  7"},
      {R(40, 1, 2, 3), "40   1.000   2.000  3.000"},
      {R(3), " 3   0.000   0.000  0"},
      {R(0), "Fe   0.000   0.000  0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ListingFormatLine(c.record), c.line) << int(c.record.type) << " " << c.record.z;
}

TEST(ListingFormatLine, TheJoinedColumnsAreCutAtFortySixtyAndEighty) {
  // A whole number of 1e38 is 39 digits wide: the x column runs past 40
  // and is cut there before the y and z columns follow.
  const std::string line = ListingFormatLine(R(157, 1e38f, 2, 3));
  EXPECT_EQ(line.size(), 40u + 8 + 7);
  EXPECT_EQ(line.substr(40), "   2.000  3.000");
  // Goes through the whole range of the type byte, including types without a label of their own,
  // with values far wider than their columns.
  for (int type = 0; type < 256; ++type)
    EXPECT_LE(ListingFormatLine(R(static_cast<std::uint8_t>(type), -1e30f, 1e30f, -1e30f)).size(),
              80u)
        << type;
}

}  // namespace
}  // namespace pelo

namespace pelo {
namespace {

TEST(ListingDirectionText, TheTurnBetweenTwoDrawsInFiveDecimals) {
  // The first record may be a move, but the second and third have to be draws, flat or 3D;
  // otherwise the text is empty, as the last two checks show. The sign of a component is lost: -1
  // in x and 1 in y both give 0.84090.
  const PathRecord start{11, 0, 0, 0}, corner{10, 10, 0, 0}, up{10, 10, 10, 0}, on{12, 20, 0, 0};
  // A right angle: u2 - u1 = (-1, 1, 0); (1/2)^(1/4) = 0.84090.
  EXPECT_EQ(ListingDirectionText(start, corner, up), "dfx=0.84090 dfy=0.84090 dfz=0.00000");
  EXPECT_EQ(ListingDirectionText(start, corner, on), "dfx=0.00000 dfy=0.00000 dfz=0.00000");
  // A standing point leaves the difference unnormalised.
  EXPECT_EQ(ListingDirectionText(corner, corner, up), "dfx=0.00000 dfy=0.84090 dfz=0.00000");
  EXPECT_EQ(ListingDirectionText(start, corner, PathRecord{11, 0, 0, 0}), "");
  EXPECT_EQ(ListingDirectionText(corner, start, up), "");
}

}  // namespace
}  // namespace pelo
