/*
 * Tests the conversion between a ToolRecord and the eight tool records in a block's header.
 * HeaderRecordToTool takes one record at a time and fills the fields that its type carries, so a
 * whole tool is read by passing the records in order. ToolToHeaderToolRecords writes the other
 * way, into records whose types are already set.
 */
#include "toolpath/tool_header_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace pelo {
namespace {

ToolRecord DefaultTool() {
  ToolRecord t;
  // Clears any padding as well, so that tools can be compared with memcmp.
  std::memset(&t, 0, sizeof t);
  InitToolRecord(t, 0);
  return t;
}

// A name record is the type byte, a length byte and up to 11 characters. The length is passed
// separately from the text so that a test can make the two disagree.
PathRecord NameRecord(std::uint8_t type, const std::string& text, std::uint8_t len) {
  PathRecord r;
  std::memset(&r, ' ', sizeof r);
  r.type = type;
  auto* b = reinterpret_cast<char*>(&r) + 1;
  b[0] = static_cast<char>(len);
  std::memcpy(b + 1, text.data(), std::min<std::size_t>(text.size(), 11));
  return r;
}

TEST(ToolHeaderRecords, NameIsJoinedFromTheTwoNameRecords) {
  ToolRecord t = DefaultTool();
  HeaderRecordToTool(NameRecord(kPathToolName1, "ABCDEFGHIJ", 10), t);
  HeaderRecordToTool(NameRecord(kPathToolName2, "KLMNOP", 6), t);
  EXPECT_EQ(t.Name.str(), "ABCDEFGHIJKLMNOP");

  // The writers store 11 characters and a zero; the readers take 10. A
  // length byte beyond the record is not followed.
  ToolRecord u = DefaultTool();
  HeaderRecordToTool(NameRecord(kPathToolName2, "XYZ", 3), u);
  EXPECT_EQ(u.Name.str(), "XYZ");
  // The first name record starts the name afresh, so the XYZ read before is gone. The length 255
  // is cut to 10 characters, which drops the K.
  HeaderRecordToTool(NameRecord(kPathToolName1, "ABCDEFGHIJK", 255), u);
  EXPECT_EQ(u.Name.str(), "ABCDEFGHIJ");
}

TEST(ToolHeaderRecords, ValueRecords) {
  struct Case {
    float x, y, z;
    std::uint8_t op, sub;
  };
  // Values are rounded first, with halves going to the even number: 2.5 gives 2 and 3.5 gives 4.
  // 255.4 still fits a byte, 255.6 becomes 256 and so 0. Code and sub kind are judged separately,
  // so 300 with 2 gives 0 and 2.
  const Case ops[] = {
      {40, 1, 0.5f, 40, 1},
      {-1, 0, 0, 0, 0},
      {300, 2, 0, 0, 2},
      {255.4f, 0, 0, 255, 0},
      {255.6f, 0, 0, 0, 0},
      {2.5f, 3.5f, 0, 2, 4},
      {std::nanf(""), std::nanf(""), 0, 0, 0},
  };
  for (const Case& c : ops) {
    ToolRecord t = DefaultTool();
    HeaderRecordToTool(PathRecord{kPathTool155, c.x, c.y, c.z}, t);
    EXPECT_EQ(t.OperationCode, c.op) << c.x;
    EXPECT_EQ(t.OperationSubKind, c.sub) << c.y;
    EXPECT_EQ(+t.PlungeFeed, +c.z);
  }

  ToolRecord t = DefaultTool();
  // Set beforehand so that the check below can see it cleared by the records that follow.
  t.WidthCapped = 1;
  HeaderRecordToTool(PathRecord{kPathTool150, 3, 0.5f, 15}, t);
  PathRecord colour{kPathTool151, 0.25f, 0, 0};
  // The colour is stored as an integer in the bytes of z, not as a float.
  colour.setZInt(0x00FFFF);
  HeaderRecordToTool(colour, t);
  HeaderRecordToTool(PathRecord{kPathTool156, 1.5f, 0.2f, 2}, t);
  HeaderRecordToTool(PathRecord{kPathTool157, 18000, 500, 7.4f}, t);
  EXPECT_EQ(+t.ShankRadius, 3);
  EXPECT_EQ(+t.TipRadius, 0.5f);
  EXPECT_EQ(+t.FlankAngle, 15);
  EXPECT_EQ(+t.BallRadius, 0.25f);
  EXPECT_EQ(t.ToolColor, 14);
  EXPECT_EQ(+t.FeedXY, 1.5f);
  EXPECT_EQ(+t.PlungeDepth, 0.2f);
  EXPECT_EQ(+t.FlyHeight, 2);
  EXPECT_EQ(+t.SpindleSpeed, 18000);
  EXPECT_EQ(+t.ToolLife, 500);
  EXPECT_EQ(t.ChangeStation, 7);
  EXPECT_EQ(t.WidthCapped, 0);

  // Stations that do not fit 16 bits, or are not numbers, become 0.
  for (float z : {-3.0f, 70000.0f, std::nanf("")}) {
    HeaderRecordToTool(PathRecord{kPathTool157, 0, 0, z}, t);
    EXPECT_EQ(t.ChangeStation, 0) << z;
  }

  // The reserved record and a draw carry nothing for the tool, so not one byte may change.
  ToolRecord before = t;
  HeaderRecordToTool(PathRecord{kPathTool154, 9, 9, 9}, t);
  HeaderRecordToTool(PathRecord{kPathDraw, 9, 9, 9}, t);
  EXPECT_EQ(std::memcmp(&before, &t, sizeof t), 0);
}

TEST(ToolHeaderRecords, ToolWrittenIntoABlockReadsBack) {
  ToolRecord t = DefaultTool();
  t.Name.set("Kugelfraeser R0.5 konisch");
  t.ShankRadius = 2;
  t.TipRadius = 0.1f;
  t.FlankAngle = 10;
  t.BallRadius = 0.5f;
  t.ToolColor = 9;
  t.PlungeFeed = 0.6f;
  t.FeedXY = 1.5f;
  t.PlungeDepth = 1;
  t.FlyHeight = 1;
  t.SpindleSpeed = 24000;
  t.ToolLife = 100;
  t.ChangeStation = 9;

  PathRecord block[8];
  // A pattern that makes bytes the writer leaves alone recognisable afterwards.
  std::memset(block, 0x55, sizeof block);
  for (int n = 0; n < 8; ++n) block[n].type = static_cast<std::uint8_t>(kPathTool150 + n);
  block[5].x = 40;  // operation code, kept
  ToolToHeaderToolRecords(t, block);
  EXPECT_EQ(+block[5].x, 40);
  EXPECT_EQ(+block[4].x, 2);  // the reserved record carries the shape again
  EXPECT_EQ(block[1].zInt(), 0xFF0000);
  EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&block[3])[12], 0x55);  // past the name part

  ToolRecord back = DefaultTool();
  for (const PathRecord& r : block) HeaderRecordToTool(r, back);
  // Each name record gives 10 characters, so the name comes back cut to 20.
  EXPECT_EQ(back.Name.str(), "Kugelfraeser R0.5 ko");
  EXPECT_EQ(+back.ShankRadius, +t.ShankRadius);
  EXPECT_EQ(+back.TipRadius, +t.TipRadius);
  EXPECT_EQ(+back.FlankAngle, +t.FlankAngle);
  EXPECT_EQ(+back.BallRadius, +t.BallRadius);
  // Colour 9 went out as 0xFF0000 and is found again from that value.
  EXPECT_EQ(back.ToolColor, 9);
  EXPECT_EQ(+back.PlungeFeed, +t.PlungeFeed);
  EXPECT_EQ(back.OperationCode, 40);
  EXPECT_EQ(+back.FeedXY, +t.FeedXY);
  EXPECT_EQ(back.ChangeStation, 9);

  // Written over the long name in the same block. If the second name record were not emptied, its
  // old characters would be appended to V90.
  ToolRecord shortName = t;
  shortName.Name.set("V90");
  ToolToHeaderToolRecords(shortName, block);
  ToolRecord back2 = DefaultTool();
  for (const PathRecord& r : block) HeaderRecordToTool(r, back2);
  EXPECT_EQ(back2.Name.str(), "V90");
}

}  // namespace
}  // namespace pelo
