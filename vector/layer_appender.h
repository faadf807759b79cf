#pragma once
// Appending records to the drawing's layer files through a buffer of 1000
// records, for the vector loader and the drawing reader.
#include <cstdint>
#include <vector>

#include "platform/file_io.h"
#include "platform/path_record.h"

namespace pelo {

class LayerAppender {
 public:
  LayerAppender();
  ~LayerAppender();
  LayerAppender(const LayerAppender&) = delete;
  LayerAppender& operator=(const LayerAppender&) = delete;

  // Closes the open layer (writing its buffer) and opens the layer file of
  // number n for appending, creating it when it is missing.
  bool Open(int layer);
  void Add(const PathRecord& record);
  void Close();
  int layer() const { return layer_; }
  // A write came up short or a layer file could not be opened.
  bool failed() const { return failed_; }

 private:
  void Flush();

  FileRec file_;
  std::vector<PathRecord> buffer_;
  int layer_ = -1;
  bool failed_ = false;
};

// A pen record's layer: x rounded to an unsigned 16-bit number, 50 and
// above (negative numbers included) give 49.
int PenRecordLayer(float x);
// Makes a pen record's layer usable: raises the layer count when it lies
// above PenMaxIndex and shows messages 1513/1514 the first time (shown is
// set then).
void RaiseLayerCountFor(int layer, bool& shown);

}  // namespace pelo
