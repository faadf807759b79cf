/*
 * Exercises the merging of layer files into one target. Tests write layers as raw path records,
 * call MergeLayerFiles with a family and flags, and read the target back to check the order of the
 * blocks, their counts and their extents. A merged block carries its own record count in the z
 * field of its first record, stored as an integer, so a reader can step from block to block.
 */
#include "vector/layer_merge.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/layer_files.h"
#include "platform/path_record.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

PathRecord R(std::uint8_t type, float x = 0, float y = 0, float z = 0) {
  return PathRecord{type, x, y, z};
}

// The twelve records with which a tool opens its layer file.
std::vector<PathRecord> ToolHeader() {
  std::vector<PathRecord> h;
  for (std::uint8_t t : {1, 5, 6, 7, 150, 151, 152, 153, 154, 155, 156, 157})
    h.push_back(R(t, 1.5f, 2.5f, 3.5f));
  return h;
}

void WriteLayer(int family, int n, const std::vector<PathRecord>& records) {
  std::string name;
  if (family == kMergeFamilyToolPaths)
    WLayerFileName(n, name);
  else
    PLayerFileName(n, name);
  // The records go out as they lie in memory, which is also the layout of the file, and ReadTarget
  // copies them back the same way.
  test::writeFileBytes(name, std::string(reinterpret_cast<const char*>(records.data()),
                                         records.size() * sizeof(PathRecord)));
}

std::vector<PathRecord> ReadTarget(const std::string& name = "VekAR1.TMP") {
  std::string bytes = test::readFileBytes(name);
  // The division drops an incomplete record at the end.
  std::vector<PathRecord> out(bytes.size() / sizeof(PathRecord));
  if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * sizeof(PathRecord));
  return out;
}

// The layers' blocks as they follow each other: the record count of each,
// read from its first record.
std::vector<std::int32_t> BlockSizes(const std::vector<PathRecord>& f) {
  std::vector<std::int32_t> sizes;
  for (std::size_t at = 0; at < f.size();) {
    std::int32_t n = f[at].zInt();
    sizes.push_back(n);
    // A count of zero or less would never move the position forward, so it is noted and the walk
    // ends.
    if (n <= 0) break;
    EXPECT_EQ(f[at + n - 1].type, kPathBlockEnd);
    at += n;
  }
  return sizes;
}

TEST(MergeLayerFilesTest, ReliefLayersFromFifteenDown) {
  test::TempProgramFolder folder;
  std::vector<PathRecord> l15 = ToolHeader();
  l15.push_back(R(kPathMove, 5, 7, 2));  // header and one move: 13 records
  WriteLayer(2, 15, l15);
  WriteLayer(2, 3, ToolHeader());  // 12 records: nothing to merge
  std::vector<PathRecord> l0 = ToolHeader();
  l0.push_back(R(kPathMove, -1, 4));
  l0.push_back(R(kPathDraw3D, 8, -2, -1));
  l0.push_back(R(kPathPen, 99, 99));  // not measured
  l0.push_back(R(kPathBlockEnd));     // its own end record
  WriteLayer(2, 0, l0);

  MergeLayerFiles("VekAR1.TMP", 2);
  std::vector<PathRecord> f = ReadTarget();
  // Layer 15 has 13 records and gains an end record, which makes 14. Layer 0 has 12 + 4 = 16 and
  // already ends with one, so none is added. Layer 3 has no more than its header and leaves no
  // block.
  ASSERT_EQ(f.size(), 14u + 16u);
  EXPECT_EQ(BlockSizes(f), (std::vector<std::int32_t>{14, 16}));

  // Layer 15 first: its extents are the one move.
  const std::uint8_t count14[4] = {0x0E, 0, 0, 0};
  EXPECT_EQ(std::memcmp(&f[0].z, count14, 4), 0);
  EXPECT_EQ(f[0].type, 1);
  // Record 0 takes the smallest x and y, record 1 the largest x and y with the smallest x again in
  // z, and record 3 the smallest y. With a single move at (5, 7) smallest and largest coincide.
  EXPECT_EQ(+f[0].x, 5);
  EXPECT_EQ(+f[0].y, 7);
  EXPECT_EQ(f[1].type, 5);
  EXPECT_EQ(+f[1].x, 5);
  EXPECT_EQ(+f[1].y, 7);
  EXPECT_EQ(+f[1].z, 5);
  EXPECT_EQ(+f[2].x, 1.5f);  // record 2 unchanged
  EXPECT_EQ(+f[3].x, 1.5f);
  EXPECT_EQ(+f[3].y, 7);
  EXPECT_EQ(+f[3].z, 3.5f);
  EXPECT_EQ(std::memcmp(&f[12], &l15[12], sizeof(PathRecord)), 0);
  EXPECT_EQ(f[13].type, kPathBlockEnd);
  EXPECT_EQ(+f[13].x, 0);

  // Layer 0 last, with one end record only.
  const PathRecord* b = &f[14];
  // The move (-1, 4) and the draw to (8, -2) give -1 to 8 in x and -2 to 4 in y. The pen record's
  // 99 would show up here if it were measured.
  EXPECT_EQ(+b[0].x, -1);
  EXPECT_EQ(+b[0].y, -2);
  EXPECT_EQ(+b[1].x, 8);
  EXPECT_EQ(+b[1].y, 4);
  EXPECT_EQ(+b[1].z, -1);
  EXPECT_EQ(+b[3].y, -2);
  int ends = 0;
  for (int i = 0; i < 16; ++i) ends += b[i].type == kPathBlockEnd;
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(b[15].type, kPathBlockEnd);
}

TEST(MergeLayerFilesTest, OrderFamilyAndAppendFlags) {
  test::TempProgramFolder folder;
  for (int n : {2, 10, 11}) {
    std::vector<PathRecord> l = ToolHeader();
    // The layer number serves as x of the one move, so it comes back as the smallest x of the
    // block and tells which layer the block came from.
    l.push_back(R(kPathMove, float(n), 0));
    WriteLayer(1, n, l);
  }
  auto firstXs = [](const std::vector<PathRecord>& f) {
    std::vector<float> xs;
    for (std::size_t at = 0; at < f.size(); at += f[at].zInt()) {
      xs.push_back(float(f[at].x));
      if (f[at].zInt() <= 0) break;
    }
    return xs;
  };
  MergeLayerFiles("VekAR1.TMP", kMergeFamilyToolPaths | kMergeAscending | kMergeLayer10Last);
  EXPECT_EQ(firstXs(ReadTarget()), (std::vector<float>{2, 11, 10}));

  MergeLayerFiles("VekAR1.TMP", kMergeFamilyToolPaths | kMergeAppend);
  // Without the ascending flag the layers run from the highest down, 11, 10, 2, here behind the
  // three blocks already in the target.
  EXPECT_EQ(firstXs(ReadTarget()), (std::vector<float>{2, 11, 10, 11, 10, 2}));

  // Without the append flag the target starts afresh, so the six blocks are gone even though
  // nothing is merged.
  MergeLayerFiles("VekAR1.TMP", kMergeFamilyReliefPaths);  // no PLayer files
  EXPECT_TRUE(ReadTarget().empty());
  MergeLayerFiles("VekAR1.TMP", 3);  // no such family
  EXPECT_TRUE(ReadTarget().empty());
}

}  // namespace
}  // namespace pelo
