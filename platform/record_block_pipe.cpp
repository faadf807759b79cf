/*
 * Passes record blocks between threads in first-in, first-out order, under one mutex and one
 * condition variable.
 */
#include "platform/record_block_pipe.h"

#include <utility>

namespace pelo {

void RecordBlockPipe::push(RecordBlock block) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [&] { return cancelled_ || blocks_.size() < capacity_; });
  if (cancelled_) return;
  blocks_.push_back(std::move(block));
  // Writers and readers wait on the same variable, so all are woken and recheck their own
  // condition.
  changed_.notify_all();
}

bool RecordBlockPipe::pop(RecordBlock& block) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [&] { return cancelled_ || closed_ || !blocks_.empty(); });
  // After close() the waiting blocks are still delivered; cancel() ends at once.
  if (cancelled_ || blocks_.empty()) return false;
  block = std::move(blocks_.front());
  blocks_.pop_front();
  changed_.notify_all();
  return true;
}

void RecordBlockPipe::close() {
  const std::lock_guard<std::mutex> lock(mutex_);
  closed_ = true;
  changed_.notify_all();
}

void RecordBlockPipe::cancel() {
  const std::lock_guard<std::mutex> lock(mutex_);
  cancelled_ = true;
  blocks_.clear();
  changed_.notify_all();
}

bool RecordBlockPipe::cancelled() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return cancelled_;
}

}  // namespace pelo
