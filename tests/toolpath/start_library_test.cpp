/*
 * Checks the layout and contents of the shipped tool library StartWerkz.WZB: four note lines,
 * twenty filled tools, then default ones.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/temp_program_folder.h"
#include "platform/tool_record.h"

namespace pelo {
namespace {

TEST(StartLibrary, BuiltFileHoldsANoteAndTwoHundredUsableTools) {
  test::TempProgramFolder folder;
  ASSERT_TRUE(folder.copyFromProgramDir("StartWerkz.WZB"));
  std::string bytes = test::readFileBytes("StartWerkz.WZB");
  // Four note lines of 51 bytes make 204, and 28000 bytes remain for the 200 tool records. The
  // copy below relies on this size.
  ASSERT_EQ(bytes.size(), 28204u);
  EXPECT_GT(static_cast<std::uint8_t>(bytes[0]), 0) << "first note line is empty";
  // A note line is a length byte followed by room for 50 characters.
  for (int line = 0; line < 4; ++line) EXPECT_LE(static_cast<std::uint8_t>(bytes[line * 51]), 50);

  ToolRecord tools[kToolCount];
  std::memcpy(tools, bytes.data() + 204, sizeof tools);
  for (int n = 0; n < kToolCount; ++n) {
    const ToolRecord& t = tools[n];
    EXPECT_EQ(t.Version, 53) << n;
    // The check takes a tool it may change, so it gets a copy.
    ToolRecord copy = t;
    EXPECT_FALSE(ReplaceNonFiniteToolValues(copy)) << n;
    if (n < 20) {
      EXPECT_FALSE(ToolRecordIsDefault(t)) << n;
      EXPECT_GT(t.Name.len, 0) << n;
      EXPECT_LE(t.Name.len, 40) << n;
      EXPECT_GT(+t.ShankRadius, 0.0f) << n;
      EXPECT_GE(+t.ShankRadius, +t.TipRadius) << n;
    } else {
      EXPECT_TRUE(ToolRecordIsDefault(t)) << n;
    }
  }
  // The default finishing tool of relief milling.
  EXPECT_TRUE(ToolValuesComplete(tools[8]));
}

}  // namespace
}  // namespace pelo
