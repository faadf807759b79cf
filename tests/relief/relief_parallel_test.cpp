#include "relief/relief_parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace pelo {
namespace {

class ReliefParallelTest : public ::testing::Test {
 protected:
  void TearDown() override { ReliefWorkerThreads = 0; }
};

// Each index once, in contiguous bands, for thread counts that come and go
// between calls (the workers stay from the calls before).
TEST_F(ReliefParallelTest, EveryIndexIsVisitedOnceWhateverTheThreadCount) {
  for (const unsigned threads : {4u, 1u, 15u, 2u, 0u, 3u}) {
    for (const std::size_t count :
         {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{1000}}) {
      ReliefWorkerThreads = threads;
      std::vector<std::atomic<int>> visits(count);
      std::atomic<bool> badBand{false};
      ReliefParallelFor(count, [&](std::size_t first, std::size_t end) {
        if (!(first < end && end <= count)) badBand = true;
        for (std::size_t i = first; i < end; ++i) visits[i] += 1;
      });
      EXPECT_FALSE(badBand) << threads << " threads, " << count;
      for (std::size_t i = 0; i < count; ++i)
        ASSERT_EQ(visits[i], 1) << threads << " threads, " << count << " indices, index " << i;
    }
  }
}

// A band that asks for bands of its own, and two callers at once, finish
// with every index visited.
TEST_F(ReliefParallelTest, NestedAndConcurrentCallsFinish) {
  ReliefWorkerThreads = 4;
  std::atomic<int> inner{0};
  ReliefParallelFor(8, [&](std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i)
      ReliefParallelFor(10,
                        [&](std::size_t a, std::size_t b) { inner += static_cast<int>(b - a); });
  });
  EXPECT_EQ(inner, 80);

  std::atomic<int> total{0};
  auto job = [&] {
    for (int k = 0; k < 50; ++k)
      ReliefParallelFor(100,
                        [&](std::size_t a, std::size_t b) { total += static_cast<int>(b - a); });
  };
  std::thread other(job);
  job();
  other.join();
  EXPECT_EQ(total, 2 * 50 * 100);
}

}  // namespace
}  // namespace pelo
