#pragma once
// Blocks of path records handed from one thread to the next, with at most a
// few of them waiting: the writer waits while the pipe is full, the reader
// while it is empty.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/path_record.h"

namespace pelo {

using RecordBlock = std::vector<PathRecord>;

class RecordBlockPipe {
 public:
  explicit RecordBlockPipe(std::size_t capacity = 8) : capacity_(capacity) {}

  // Hands a block on; after cancel() it is dropped.
  void push(RecordBlock block);
  // The next block; false once the pipe is closed and empty, or cancelled.
  bool pop(RecordBlock& block);
  // No more blocks come.
  void close();
  // The reader stops: waiting blocks are dropped and so are later ones.
  void cancel();
  bool cancelled() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<RecordBlock> blocks_;
  std::size_t capacity_;
  bool closed_ = false, cancelled_ = false;
};

}  // namespace pelo
