/*
 * Gathers path records in memory and appends them to one layer's file in blocks of up to 1000.
 * Opening another layer, closing or destroying the object first writes out what is waiting, and a
 * failure flag once set stays set. Two helpers turn a pen number into a layer index and raise the
 * layer count to cover it.
 */
#include "vector/layer_appender.h"

#include <cmath>

#include "platform/layer_files.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "vector/vector_loader.h"

namespace pelo {

namespace {
constexpr std::size_t kAppendBuffer = 1000;
}

LayerAppender::LayerAppender() {
  buffer_.reserve(kAppendBuffer);
}

LayerAppender::~LayerAppender() {
  Close();
}

bool LayerAppender::Open(int layer) {
  // Must come first, because the waiting records belong to the file that is still open.
  Close();
  layer_ = layer;
  const std::string name = LayerFileName(layer);
  FileAssign(file_, name);
  FileMode = 2;
  SysReset(file_, sizeof(PathRecord));
  if (IOResult() != 0) {
    FileRewrite(file_, sizeof(PathRecord));
    if (!file_.isOpen()) {
      failed_ = true;
      return false;
    }
  }
  SysSeek(file_, SysFileSize(file_));
  IOResult();
  return true;
}

void LayerAppender::Add(const PathRecord& record) {
  if (buffer_.size() >= kAppendBuffer) Flush();
  buffer_.push_back(record);
}

void LayerAppender::Flush() {
  if (buffer_.empty()) return;
  if (!file_.isOpen()) {
    failed_ = true;
  } else {
    std::int32_t written = 0;
    FileBlockWriteL(file_, buffer_.data(), static_cast<std::int32_t>(buffer_.size()), written);
    if (written != static_cast<std::int32_t>(buffer_.size())) failed_ = true;
  }
  buffer_.clear();
}

void LayerAppender::Close() {
  Flush();
  if (file_.isOpen()) FileClose(file_);
}

int PenRecordLayer(float x) {
  const double r = std::nearbyint(static_cast<double>(x));
  // Negated so that NaN also lands on 49: 12.4 gives 12, while 49.6 rounds to 50 and gives 49.
  if (!(r >= 0.0 && r < 50.0)) return 49;
  return static_cast<int>(r);
}

void RaiseLayerCountFor(int layer, bool& shown) {
  if (layer <= PenMaxIndex) return;
  // Indexes start at 0, so layer 20 needs a count of 21.
  SetLayerCount(static_cast<std::int16_t>(layer + 1));
  if (shown) return;
  shown = true;
  ShowMessageBox(GetMessageText(1513, -60) + "\n" + GetMessageText(1514, -60));
}

}  // namespace pelo
