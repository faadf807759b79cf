/*
 * Checks widening of 2D records, the raw integer kept in z, and cutting of fixed-capacity strings.
 */
#include <gtest/gtest.h>

#include "platform/path_record.h"
#include "platform/pstring.h"

namespace pelo {
namespace {

TEST(PathRecord, TwoDWidensWithZeroZ) {
  PathRecord r = PathRecord2DTo3D(PathRecord2D{kPathDraw, 1.5f, -2.0f});
  EXPECT_EQ(r.type, kPathDraw);
  EXPECT_FLOAT_EQ(+r.x, 1.5f);
  EXPECT_FLOAT_EQ(+r.y, -2.0f);
  EXPECT_EQ(+r.z, 0.0f);
}

TEST(PathRecord, IntegerInZKeepsItsBytes) {
  PathRecord r{};
  r.setZInt(1);
  unsigned char bytes[13];
  std::memcpy(bytes, &r, 13);
  // Offset 9 follows the type byte and two floats; the integer lies low byte first.
  EXPECT_EQ(bytes[9], 1);
  EXPECT_EQ(bytes[10], 0);
  EXPECT_NE(+r.z, 1.0f);
}

TEST(PString, CutsToCapacity) {
  PString<5> s;
  s.set("abcdefg");
  EXPECT_EQ(s.str(), "abcde");
  EXPECT_EQ(s.len, 5);
}

}  // namespace
}  // namespace pelo
