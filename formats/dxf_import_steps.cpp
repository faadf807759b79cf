#include "formats/dxf_import_steps.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/cancel.h"
#include "platform/disk_helpers.h"
#include "platform/error_state.h"
#include "platform/file_names.h"
#include "platform/file_slots.h"
#include "vector/element_copy.h"

namespace pelo {

namespace {

// How long the wait for the helpers blocks between two looks at Esc.
constexpr std::chrono::milliseconds kEscLook{20};

}  // namespace

DxfImportSteps::DxfImportSteps(const std::string& result, bool split)
    : result_(ResolveFileName(result)), split_(split), firstLayer_(CurrentLayer) {
  // The helper makes the copy under a name of its own, which takes the
  // result's place only once the reading is complete: a reading that fails
  // leaves the result as it was.
  SysAssign(out_, result_ + ".NEW");
  block_.reserve(kDatBlockRecords);
}

// The helpers start with the first records, so that a drawing that cannot
// be read leaves the files alone.
void DxfImportSteps::start() {
  if (started_) return;
  started_ = running_ = true;
  helpers_ = split_ ? 3 : 2;
  copy_ = std::thread([this] { copyRun(); });
  write_ = std::thread([this] { writeRun(); });
  if (split_) splitter_ = std::thread([this] { splitRun(); });
}

DxfImportSteps::~DxfImportSteps() {
  if (running_) abandon();
}

void DxfImportSteps::take(const PathRecord* records, std::size_t count) {
  start();
  // The copy gets the blocks it would read from the reader's file.
  const auto block = static_cast<std::size_t>(kDatBlockRecords);
  while (count > 0) {
    const std::size_t n = std::min(count, block - block_.size());
    block_.insert(block_.end(), records, records + n);
    records += n;
    count -= n;
    if (block_.size() == block) {
      read_.push(std::move(block_));
      block_ = RecordBlock();
      block_.reserve(block);
    }
  }
}

void DxfImportSteps::copyRun() {
  ElementCopyStream copy(
      [this](const PathRecord* r, std::int32_t n) {
        RecordBlock b(r, r + n);
        if (split_) toSplit_.push(b);
        copied_.push(std::move(b));
        return true;
      },
      0);
  RecordBlock b;
  while (!stop_ && read_.pop(b)) copy.block(b.data(), static_cast<std::int32_t>(b.size()));
  if (!abandoned_) copy.finish();
  // After a stop the rest is not read.
  read_.cancel();
  copied_.close();
  toSplit_.close();
  ended();
}

void DxfImportSteps::writeRun() {
  {
    // The file before is removed, not emptied: the file system writes a
    // file that was emptied and written again out to the disk as it is
    // closed, which costs more than the whole copy.
    const FailureCapture none;
    SysErase(out_);
  }
  const FailureCapture capture;
  SysRewrite(out_, sizeof(PathRecord));
  RecordBlock b;
  while (copied_.pop(b)) {
    std::int64_t written = 0;
    SysBlockWrite(out_, b.data(), static_cast<std::int64_t>(b.size()), written);
  }
  if (out_.isOpen()) SysClose(out_);
  writeFailure_ = capture.code;
  ended();
}

void DxfImportSteps::splitRun() {
  LayerSplit split(layers_, firstLayer_, false,
                   [this](const LayerToolName& n) { names_.push_back(n); });
  RecordBlock b;
  while (toSplit_.pop(b)) split.block(b.data(), static_cast<std::int32_t>(b.size()));
  split.finish();
  ended();
}

void DxfImportSteps::ended() {
  const std::lock_guard<std::mutex> lock(mutex_);
  --helpers_;
  endedChanged_.notify_all();
}

void DxfImportSteps::joinAll() {
  for (std::thread* t : {&copy_, &write_, &splitter_})
    if (t->joinable()) t->join();
  running_ = false;
}

void DxfImportSteps::finish() {
  start();
  if (!block_.empty()) read_.push(std::move(block_));
  read_.close();
  std::unique_lock<std::mutex> lock(mutex_);
  while (!endedChanged_.wait_for(lock, kEscLook, [&] { return helpers_ == 0; })) {
    lock.unlock();
    if (!stop_ && CheckEscAbort()) stop_ = true;
    lock.lock();
  }
  lock.unlock();
  joinAll();
  FileTakeFailure(writeFailure_, kIoBlockReadWrite, "\" -> BlockWrL()");
  FileTakeFailure(layers_.failure, kIoBlockReadWrite, "\" -> BlockWrL()");
  DeleteFileIfExists(result_);
  RenameFileEx(out_.name, result_);
}

void DxfImportSteps::abandon() {
  if (!running_) return;
  abandoned_ = true;
  read_.cancel();
  copied_.cancel();
  toSplit_.cancel();
  joinAll();
  layers_.undo();
  DeleteFileIfExists(out_.name);
}

void DxfImportSteps::undoSplit() {
  layers_.undo();
  names_.clear();
}

}  // namespace pelo
