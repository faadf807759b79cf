#include "vector/layer_split.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/drawing_state.h"
#include "platform/file_state.h"
#include "platform/layer_files.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

PathRecord R(std::uint8_t t, float x, float y) {
  return PathRecord{t, x, y, 0};
}

class LayerSplitTest : public ::testing::Test {
 protected:
  void TearDown() override {
    PenMaxIndex = 15;
    IoResultPending = 0;
  }
  test::TempProgramFolder folder_;
};

// A helper's appends are taken back whole: the layer that was there gets
// its bytes back, the one it made goes again.
TEST_F(LayerSplitTest, UndoLeavesTheLayersAsTheyWere) {
  test::WritePathRecords(LayerFileName(0), {R(11, 1, 1), R(10, 2, 2)});
  const std::string before = test::readFileBytes(LayerFileName(0));
  AppendedLayerFiles files;
  LayerSplit split(files, 0, false, [](const LayerToolName&) {});
  const PathRecord records[] = {R(10, 3, 3), R(128, 4, 0), R(11, 5, 5),
                                R(10, 6, 6), R(128, 0, 0), R(10, 7, 7)};
  split.block(records, 6);
  split.finish();
  EXPECT_EQ(test::PathTypes(test::ReadPathRecords(LayerFileName(0))), "11 10 10 10 ");
  EXPECT_EQ(test::PathTypes(test::ReadPathRecords(LayerFileName(4))), "11 10 ");
  files.undo();
  EXPECT_EQ(test::readFileBytes(LayerFileName(0)), before);
  EXPECT_FALSE(std::filesystem::exists(LayerFileName(4)));
  EXPECT_EQ(files.failure, 0);
}

// A layer that cannot be opened is the helper's failure, not the program's.
TEST_F(LayerSplitTest, AFailedOpenIsKeptForTheHelper) {
  std::filesystem::create_directory(LayerFileName(2));
  AppendedLayerFiles files;
  files.open(2);
  const PathRecord r = R(10, 1, 1);
  files.write(&r, 1);
  files.close();
  EXPECT_NE(files.failure, 0);
  EXPECT_EQ(IoResultPending, 0);
}

}  // namespace
}  // namespace pelo
