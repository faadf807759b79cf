#pragma once
// The path file a bitmap tracer writes: raster points mapped to millimetres
// (x = px * xStep + originX, y = (height - py) * yStep + originY, z = 0),
// drawn as they go, and written in blocks.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/path_record.h"
#include "toolpath/bitmap_trace_engine.h"

namespace pelo {

struct TracePlacement {
  std::int32_t scale = 0, yOffset = 0;
  bool divide = false;
  float xStep = 1, yStep = 1, originX = 0, originY = 0;
  std::int32_t height = 0;
};

class TraceOutput {
 public:
  TraceOutput(const TracePlacement& placement, std::size_t blockRecords, bool quiet)
      : placement_(placement), blockRecords_(blockRecords), quiet_(quiet) {}
  ~TraceOutput() { close(); }
  TraceOutput(const TraceOutput&) = delete;
  TraceOutput& operator=(const TraceOutput&) = delete;

  void create(const std::string& name);
  PathRecord map(std::uint8_t type, float px, float py) const;
  // Draws the point in the view; a scale of 0 draws nothing.
  void draw(std::uint8_t type, float px, float py) const;
  // Maps, draws and buffers one raster point.
  void put(std::uint8_t type, float px, float py);
  // Writes records already in millimetres at once.
  void putWhole(const std::vector<PathRecord>& records);
  // Writes the buffer; false (and failed) after a short write.
  bool flush();
  void close();
  bool failed() const { return failed_; }

 private:
  TracePlacement placement_;
  std::size_t blockRecords_;
  bool quiet_;
  FileRec file_;
  bool open_ = false, failed_ = false;
  std::vector<PathRecord> buffer_;
};

// Prepares the raster; a raster that cannot be traced shows message 28, too
// little disk shows message 59 (messages) or sets errorWord to 60.
bool StartBitmapTrace(TraceRaster& raster, bool messages, std::int32_t& errorWord);
// errorWord 1 after Esc or a short write; a short write shows message 8
// (messages).
void FinishBitmapTrace(TraceEnd end, bool failed, bool messages, std::int32_t& errorWord);

}  // namespace pelo
