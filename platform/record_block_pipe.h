#pragma once
// Blocks of work handed from one thread to the next, with at most a few of
// them waiting: the writer waits while the pipe is full, the reader while
// it is empty.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/path_record.h"

namespace pelo {

template <class Block>
class BlockPipe {
 public:
  explicit BlockPipe(std::size_t capacity = 8) : capacity_(capacity) {}

  // Hands a block on; after cancel() it is dropped.
  void push(Block block) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return cancelled_ || blocks_.size() < capacity_; });
    if (cancelled_) return;
    blocks_.push_back(std::move(block));
    changed_.notify_all();
  }
  // The next block; false once the pipe is closed and empty, or cancelled.
  bool pop(Block& block) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return cancelled_ || closed_ || !blocks_.empty(); });
    if (cancelled_ || blocks_.empty()) return false;
    block = std::move(blocks_.front());
    blocks_.pop_front();
    changed_.notify_all();
    return true;
  }
  // No more blocks come.
  void close() {
    const std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    changed_.notify_all();
  }
  // The reader stops: waiting blocks are dropped and so are later ones.
  void cancel() {
    const std::lock_guard<std::mutex> lock(mutex_);
    cancelled_ = true;
    blocks_.clear();
    changed_.notify_all();
  }
  bool cancelled() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return cancelled_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Block> blocks_;
  std::size_t capacity_;
  bool closed_ = false, cancelled_ = false;
};

using RecordBlock = std::vector<PathRecord>;
using RecordBlockPipe = BlockPipe<RecordBlock>;

}  // namespace pelo
