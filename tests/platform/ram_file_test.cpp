/*
 * Writes, seeks and reads path records in a file kept in memory as a table of blocks, with message
 * boxes captured instead of shown. Blocks are allocated when records are written, not by a seek.
 * The counter passed by reference gives the number of records really moved, and a logical error
 * blocks later calls until RamFileClear.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ram_file.h"
#include "tests/support/message_box_capture.h"

namespace pelo {
namespace {

std::vector<PathRecord> Records(int n) {
  std::vector<PathRecord> r(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) r[static_cast<std::size_t>(i)] = {kPathDraw, float(i), 0, 0};
  return r;
}

struct RamFileTest : ::testing::Test {
  void SetUp() override { RamFileInit(file); }
  void TearDown() override { RamFileClear(file); }
  RamFile file;
  test::MessageBoxCapture boxes;
};

TEST_F(RamFileTest, WritesGrowBlockByBlockAndReadBack) {
  // 4097 records need a second block but not a third. Record 4096 is the last one, so reading it
  // back proves that the data crosses the block border.
  auto in = Records(4097);
  std::int32_t n = 0;
  RamFileWrite(file, in.data(), 4097, n);
  EXPECT_EQ(n, 4097);
  EXPECT_NE(file.blocks[0], nullptr);
  EXPECT_NE(file.blocks[1], nullptr);
  EXPECT_EQ(file.blocks[2], nullptr);
  EXPECT_EQ(file.size, 4097);
  EXPECT_EQ(file.position, 4097);

  std::vector<PathRecord> out(5000);
  RamFileSeek(file, 0);
  RamFileRead(file, out.data(), 5000, n);
  EXPECT_EQ(n, 4097);
  EXPECT_EQ(float(out[4096].x), 4096.0f);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(RamFileTest, WriteBeyondTheLastBlockIsRefused) {
  auto in = Records(1);
  // The preset 7 shows that a refused write sets the count to 0 itself.
  std::int32_t n = 7;
  RamFileSeek(file, kRamMaxRecords);
  RamFileWrite(file, in.data(), 1, n);
  EXPECT_EQ(n, 0);
  ASSERT_EQ(boxes.texts(), std::vector<std::string>{"RamFile:Read RamBlk >= MaxBlk"});
  EXPECT_EQ(boxes.boxes[0].caption, "Error");
}

TEST_F(RamFileTest, ReadOfANeverWrittenBlockIsALogicalErrorThatSticks) {
  std::vector<PathRecord> out(10);
  std::int32_t n = 5;
  // Seeking past the end raises the size without allocating a block. A read at the very end then
  // yields 0 records and no message.
  RamFileSeek(file, 10000);
  EXPECT_EQ(file.size, 10000);
  EXPECT_EQ(file.blocks[0], nullptr);
  RamFileRead(file, out.data(), 10, n);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(boxes.boxes.empty());

  // Position 0 lies inside the size but has no block, which is the logical error. The write after
  // it fails too, with a second message.
  RamFileSeek(file, 0);
  RamFileRead(file, out.data(), 10, n);
  EXPECT_EQ(n, 0);
  auto in = Records(1);
  RamFileWrite(file, in.data(), 1, n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(boxes.texts(),
            (std::vector<std::string>{"RamFile:logischer Fehler", "RamFile:logischer Fehler"}));

  RamFileClear(file);
  RamFileWrite(file, in.data(), 1, n);
  EXPECT_EQ(n, 1);
}

TEST_F(RamFileTest, OutOfMemoryStopsTheWrite) {
  // Replaces the query for free memory with a fixed low value. The hook is global, so it is put
  // back before the checks.
  RamFileFreeMemory = [] { return std::int64_t{1000}; };
  auto in = Records(3);
  std::int32_t n = 0;
  RamFileWrite(file, in.data(), 3, n);
  RamFileFreeMemory = nullptr;
  EXPECT_EQ(n, 0);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"RamFile:Write kein Speicher"});
}

}  // namespace
}  // namespace pelo
