/*
 * Sorts a stream of path records into layer files, switching files whenever a pen record names
 * another layer. The splitter buffers draws and moves and hands them to a file set; tool name
 * records go to a callback instead, and other types are not passed on. One file set appends to the
 * real layer files and remembers their earlier sizes, so that a whole run can be taken back. The
 * naming class can join the two halves of a tool name for the tool table.
 */
#include "vector/layer_split.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/drawing.h"
#include "platform/drawing_state.h"
#include "platform/file_names.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_drawing.h"
#include "platform/pen_colors.h"
#include "vector/element_copy.h"

namespace pelo {

// Opens the first layer at once and keeps only a reference to files, which must outlive the split.
// The caller ends with finish(), as no destructor writes the records still in the buffer.
LayerSplit::LayerSplit(LayerFileSet& files, int layer, bool draw,
                       std::function<void(const LayerToolName&)> names)
    : files_(files), target_(layer), draw_(draw), names_(std::move(names)) {
  buffer_.reserve(kDatBlockRecords);
  openTarget();
}

void LayerSplit::openTarget() {
  files_.open(target_);
  if (draw_) SetDrawMode(kRopCopyPen, PenColorIndex(target_));
}

void LayerSplit::flush() {
  if (!buffer_.empty()) files_.write(buffer_.data(), static_cast<std::int32_t>(buffer_.size()));
  buffer_.clear();
}

void LayerSplit::block(const PathRecord* r, std::int32_t n) {
  for (std::int32_t i = 0; i < n; ++i) {
    const PathRecord& rec = r[i];
    if (rec.type == kPathDraw || rec.type == kPathMove || rec.type == kPathDraw3D) {
      buffer_.push_back(rec);
      if (buffer_.size() >= static_cast<std::size_t>(kDatBlockRecords)) flush();
      if (draw_) DrawPathRecord(rec);
    } else if (rec.type == kPathPen) {
      const int pen = FoldPenNumber(rec.x);
      if (pen != target_) {
        // The buffered records belong to the old layer, so they are written before its file is
        // closed and target_ changes.
        flush();
        files_.close();
        target_ = pen;
        openTarget();
      }
    } else if (rec.type == kPathToolName1 || rec.type == kPathToolName2) {
      // Byte 1 is the length of the text that follows it.
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(&rec);
      // At most 11 characters are taken, whatever the length byte says.
      const std::size_t len = std::min<std::size_t>(bytes[1], 11);
      names_({rec.type, target_, std::string(reinterpret_cast<const char*>(bytes + 2), len)});
    }
  }
}

void LayerSplit::finish() {
  flush();
  files_.close();
}

void LayerToolNaming::take(const LayerToolName& name) {
  if (name.type == kPathToolName1) {
    if (asked_ == 0) {
      const std::string q = GetMessageText(1637, 40) + "\n" + GetMessageText(44, 40);
      asked_ = AskYesNo(q) ? 1 : 2;
    }
    // A newer first part replaces one still waiting for its second.
    if (asked_ == 1) kept_ = name.text;
  } else if (asked_ == 1 && !kept_.empty()) {
    // The last character of the first part is dropped: "ABC " and "DEF" give "ABCDEF". The test
    // for an empty kept_ above keeps size() - 1 from wrapping around.
    std::string joined = kept_.substr(0, kept_.size() - 1) + name.text;
    if (!joined.empty() && joined.back() == '\0') joined.pop_back();
    if (joined.size() > 40) joined.resize(40);
    if (name.layer >= 0 && name.layer < kToolCount)
      table_.tools[static_cast<std::size_t>(name.layer)].Name.set(joined);
    // A second part without a new first part is then ignored.
    kept_.clear();
  }
}

AppendedLayerFiles::AppendedLayerFiles() {
  for (int layer = 0; layer <= PenMaxIndex; ++layer)
    paths_.push_back(ResolveFileName(LayerFileName(layer)));
}

// Only closes; appended records stay unless undo() was called.
AppendedLayerFiles::~AppendedLayerFiles() {
  close();
}

void AppendedLayerFiles::open(int layer) {
  close();
  // No file is open after this return, so write() ignores the records of such a layer.
  if (layer < 0 || layer >= static_cast<int>(paths_.size())) return;
  const std::string& path = paths_[static_cast<std::size_t>(layer)];
  const FailureCapture capture;
  // The size is noted once per file, before it is opened or made. If a 1300-byte file grows to
  // 2600 and is opened again after a pen change, the entry still says 1300, which is what undo()
  // needs.
  if (std::none_of(touched_.begin(), touched_.end(),
                   [&](const Before& b) { return b.path == path; })) {
    std::error_code error;
    const std::int64_t size = static_cast<std::int64_t>(std::filesystem::file_size(path, error));
    touched_.push_back({path, !error, error ? 0 : size});
  }
  SysAssign(file_, path);
  std::error_code error;
  if (std::filesystem::exists(path, error)) {
    SysResetMode(file_, sizeof(PathRecord), 2);
    if (file_.isOpen()) SysSeek(file_, SysFileSize(file_));
  } else {
    SysRewrite(file_, sizeof(PathRecord));
  }
  if (failure == 0) failure = capture.code;
}

void AppendedLayerFiles::write(const PathRecord* records, std::int32_t count) {
  if (!file_.isOpen()) return;
  const FailureCapture capture;
  std::int64_t written = 0;
  SysBlockWrite(file_, records, count, written);
  if (failure == 0) failure = capture.code;
}

void AppendedLayerFiles::close() {
  if (!file_.isOpen()) return;
  const FailureCapture capture;
  SysClose(file_);
  if (failure == 0) failure = capture.code;
}

// The open file is closed before its size is changed or it is removed. Clearing the list makes a
// second call do nothing, while failure keeps its value.
void AppendedLayerFiles::undo() {
  close();
  for (const Before& b : touched_) {
    std::error_code error;
    if (b.existed)
      std::filesystem::resize_file(b.path, static_cast<std::uintmax_t>(b.size), error);
    else
      std::filesystem::remove(b.path, error);
  }
  touched_.clear();
}

}  // namespace pelo
