/*
 * Checks how a tool becomes a block of 13 path records and how the first twelve of them reach a
 * file. Tool builds a zeroed record with known values, the conversion puts them into fixed places,
 * and the tests read these back by index as floats, integers or raw bytes. The name is split over
 * two records, which NameFromHeader joins again. The file test clears OperationState first,
 * because a failed write is reported there.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/error_state.h"
#include "platform/tool_header.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

ToolRecord Tool(const std::string& name) {
  ToolRecord t;
  std::memset(&t, 0, sizeof t);
  t.Name.set(name);
  t.ShankRadius = 3;
  t.TipRadius = 0.1f;
  t.FlankAngle = 30;
  t.PlungeFeed = 0.5f;
  t.FeedXY = 2;
  t.PlungeDepth = 1.5f;
  t.FlyHeight = 5;
  t.SpindleSpeed = 18000;
  t.ChangeStation = 7;
  t.ToolColor = 12;
  return t;
}

// What a reader of the header finds: 10 characters from each name record.
std::string NameFromHeader(const PathHeaderBlock& b) {
  auto part = [](const PathRecord& r) {
    const char* bytes = reinterpret_cast<const char*>(&r);
    // Byte 0 is the record type and byte 1 the length, so the text starts at byte 2.
    return std::string(bytes + 2, 10);
  };
  return part(b.records[6]) + part(b.records[7]);
}

TEST(ToolHeader, RecordsCarryTheToolAsTabled) {
  PathHeaderBlock b;
  ToolToHeaderRecords(42, Tool("V30"), b, 7.0f);
  const std::uint8_t types[13] = {1, 5, 6, 7, 150, 151, 152, 153, 154, 155, 156, 157, 9};
  for (int i = 0; i < 13; ++i) EXPECT_EQ(b.records[i].type, types[i]) << i;
  EXPECT_EQ(float(b.records[0].x), 0.0f);
  EXPECT_EQ(b.records[0].zInt(), 1);
  // The 1 in z is stored as an integer, so the same bytes read as a float must not give 1.0.
  EXPECT_NE(float(b.records[0].z), 1.0f);
  EXPECT_EQ(b.records[3].zInt(), 42);
  EXPECT_EQ(float(b.records[4].x), 3.0f);
  EXPECT_EQ(b.records[5].zInt(), 0x0000FF);  // pen 12 is red, red in the low byte
  EXPECT_EQ(float(b.records[9].x), 7.0f);
  EXPECT_EQ(float(b.records[9].z), 0.5f);
  EXPECT_EQ(float(b.records[10].y), 1.5f);
  EXPECT_EQ(float(b.records[11].z), 7.0f);
  const std::uint8_t* name = reinterpret_cast<const std::uint8_t*>(&b.records[6]);
  // The length 11 covers the ten characters in bytes 2 to 11 and the zero in byte 12.
  EXPECT_EQ(name[1], 11);
  EXPECT_EQ(name[12], 0);
}

TEST(ToolHeader, NamesComeBackAsTwentyCharacters) {
  PathHeaderBlock b;
  ToolToHeaderRecords(0, Tool("Fraeser12345678901234567"), b, 40);
  EXPECT_EQ(NameFromHeader(b), "Fraeser1234567890123");
  ToolToHeaderRecords(0, Tool("Stich"), b, 40);
  EXPECT_EQ(NameFromHeader(b), "Stich" + std::string(15, ' '));
  // 25 characters: 1 to 10 in the 152 record, 11 to 20 in the 153 record.
  FillPathHeaderRecords(65535, Tool("ABCDEFGHIJKLMNOPQRSTUVWXY"), b, 80.0f);
  EXPECT_EQ(NameFromHeader(b), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(b.records[3].zInt(), 65535);
  EXPECT_EQ(float(b.records[9].x), 80.0f);
}

TEST(ToolHeader, FileHoldsTheTwelveHeaderRecords) {
  test::TempProgramFolder folder;
  OperationState = 0;
  WriteToolHeaderFile(Tool("T"), 3, "WLayer3.TMP");
  std::string bytes = test::readFileBytes("WLayer3.TMP");
  // Each record takes 13 bytes, so twelve take 156 and the last one starts at 11 * 13 = 143. The
  // closing record of type 9 is not in the file.
  ASSERT_EQ(bytes.size(), 156u);
  // The explicit length keeps the zero bytes, at which a plain C string would end.
  EXPECT_EQ(bytes.substr(0, 13), std::string("\x01\0\0\0\0\0\0\0\0\x01\0\0\0", 13));
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[143]), 157);
  EXPECT_EQ(OperationState, 0);

  WriteToolHeaderFile(Tool("T"), 3, "missing/WLayer3.TMP");
  EXPECT_EQ(OperationState, kIoCreate);
  OperationState = 0;
}

}  // namespace
}  // namespace pelo
