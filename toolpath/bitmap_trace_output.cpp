/*
 * Writes traced points to the path file and turns the results of a trace into messages and error
 * words. Points pass through put, which draws, maps and buffers them, or arrive as finished
 * records in putWhole. After create, both paths share one file and one failed_ flag; once that is
 * set, later points are ignored. close does not write the buffer, so flush has to come first.
 */
#include "toolpath/bitmap_trace_output.h"

#include <cmath>

#include "platform/drawing.h"
#include "platform/message_boxes.h"
#include "toolpath/bitmap_trace_engine.h"

namespace pelo {

namespace {

constexpr int kMsgWriteError = 8;
constexpr int kMsgBadRaster = 28;
constexpr int kMsgNoDisk = 59;

}  // namespace

bool StartBitmapTrace(TraceRaster& raster, bool messages, std::int32_t& errorWord) {
  switch (raster.prepare()) {
    case TraceStart::kReady:
      return true;
    case TraceStart::kNoDisk:
      if (messages)
        ShowErrorNo(kMsgNoDisk);
      else
        errorWord = 60;
      return false;
    case TraceStart::kBadRaster:
      ShowErrorNo(kMsgBadRaster);
      return false;
  }
  return false;
}

void FinishBitmapTrace(TraceEnd end, bool failed, bool messages, std::int32_t& errorWord) {
  // failed can be set although the scan ended with kDone, because the last records are written
  // after run returns.
  if (end == TraceEnd::kStopped || end == TraceEnd::kFailed || failed) errorWord = 1;
  if (messages && (end == TraceEnd::kFailed || failed)) ShowErrorNo(kMsgWriteError);
}

void TraceOutput::create(const std::string& name) {
  if (quiet_) {
    SysAssign(file_, name);
    // The record size makes the block counts below count records, not bytes.
    SysRewrite(file_, sizeof(PathRecord));
  } else {
    FileAssign(file_, name);
    FileRewrite(file_, sizeof(PathRecord));
  }
  open_ = true;
  buffer_.reserve(blockRecords_);
}

PathRecord TraceOutput::map(std::uint8_t type, float px, float py) const {
  PathRecord r{};
  r.type = type;
  r.x = px * placement_.xStep + placement_.originX;
  // Raster rows count downwards and path y upwards. With height 1000, yStep 0.1 and originY 5, row
  // 100 lands at 900 * 0.1 + 5 = 95.
  r.y = (static_cast<float>(placement_.height) - py) * placement_.yStep + placement_.originY;
  r.z = 0;
  return r;
}

void TraceOutput::draw(std::uint8_t type, float px, float py) const {
  if (placement_.scale == 0) return;
  const float s = static_cast<float>(placement_.scale);
  // The offset is in raster rows, so it is taken off before scaling: row 150 with offset 50 and
  // scale 2 gives 50 when dividing, 200 when multiplying.
  const float dy = py - static_cast<float>(placement_.yOffset);
  const int x = static_cast<int>(std::lround(placement_.divide ? px / s : px * s));
  const int y = static_cast<int>(std::lround(placement_.divide ? dy / s : dy * s));
  if (type == kPathMove)
    ScreenMoveTo(x, y);
  else
    ScreenLineTo(x, y);
}

void TraceOutput::put(std::uint8_t type, float px, float py) {
  if (failed_) return;
  draw(type, px, py);
  buffer_.push_back(map(type, px, py));
  if (buffer_.size() >= blockRecords_) flush();
}

void TraceOutput::putWhole(const std::vector<PathRecord>& records) {
  if (failed_ || !open_ || records.empty()) return;
  // Points buffered earlier must reach the file first to keep the order.
  flush();
  std::int64_t written = 0;
  const auto count = static_cast<std::int64_t>(records.size());
  SysBlockWrite(file_, records.data(), count, written);
  if (written < count) failed_ = true;
}

bool TraceOutput::flush() {
  if (failed_ || !open_) return !failed_;
  if (buffer_.empty()) return true;
  std::int64_t written = 0;
  const auto count = static_cast<std::int64_t>(buffer_.size());
  SysBlockWrite(file_, buffer_.data(), count, written);
  // The buffer is emptied even after a short write; the lost records are not tried again.
  buffer_.clear();
  if (written < count) failed_ = true;
  return !failed_;
}

void TraceOutput::close() {
  // Makes a second call harmless, as the destructor closes again after an explicit close.
  if (!open_) return;
  if (quiet_)
    SysClose(file_);
  else
    FileClose(file_);
  open_ = false;
}

}  // namespace pelo
