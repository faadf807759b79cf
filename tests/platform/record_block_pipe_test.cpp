#include "platform/record_block_pipe.h"

#include <gtest/gtest.h>

#include <thread>

namespace pelo {
namespace {

RecordBlock Block(float x) {
  return RecordBlock{PathRecord{10, x, 0, 0}};
}

TEST(RecordBlockPipeTest, BlocksArriveInOrderAndTheEndAfterTheLast) {
  RecordBlockPipe pipe(2);
  std::thread writer([&] {
    for (int i = 0; i < 5; ++i) pipe.push(Block(static_cast<float>(i)));
    pipe.close();
  });
  RecordBlock b;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(pipe.pop(b));
    EXPECT_EQ(+b[0].x, static_cast<float>(i));
  }
  EXPECT_FALSE(pipe.pop(b));
  writer.join();
}

// A writer waiting on a full pipe is let go by a cancel, and what it hands
// on afterwards is dropped.
TEST(RecordBlockPipeTest, CancelReleasesAWaitingWriter) {
  RecordBlockPipe pipe(1);
  std::thread writer([&] {
    for (int i = 0; i < 4; ++i) pipe.push(Block(static_cast<float>(i)));
  });
  RecordBlock b;
  ASSERT_TRUE(pipe.pop(b));
  pipe.cancel();
  writer.join();
  EXPECT_TRUE(pipe.cancelled());
  EXPECT_FALSE(pipe.pop(b));
}

}  // namespace
}  // namespace pelo
