#pragma once
// The normalising copy and the distribution over the layers of a DXF
// import, run on helper threads beside the reading: the copy takes each
// block of path records as the reader writes it, the result is written to
// its work file and handed on to the split in the same blocks.
//
// Nothing is drawn on the way (the import redraws the view at its end) and
// nothing is asked: the tool names the split meets are kept for
// toolNames().
// When the reading fails, abandon() leaves the layer files as they were.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_io.h"
#include "platform/record_block_pipe.h"
#include "vector/layer_split.h"

namespace pelo {

class DxfImportSteps {
 public:
  // With `split` the layers are filled too; otherwise only the copy runs.
  // `result` is the work file of the copy, made anew; a failure to make or
  // write it is reported by finish().
  DxfImportSteps(const std::string& result, bool split);
  ~DxfImportSteps();
  DxfImportSteps(const DxfImportSteps&) = delete;
  DxfImportSteps& operator=(const DxfImportSteps&) = delete;

  // A block of the reader's path records.
  void take(const PathRecord* records, std::size_t count);
  // The reading is complete: waits for the copy and the split, asking Esc
  // meanwhile (a yes stops the copy where it is, as after a block of the
  // file copy). Failures of the helpers are reported as the checked calls
  // report theirs.
  void finish();
  // The reading failed: stops the helpers and undoes what they wrote.
  void abandon();
  // The split's work is wrong after all (the lines get dashes or are
  // joined first): its records are taken off the layers again.
  void undoSplit();
  // The tool names the split met, in order.
  const std::vector<LayerToolName>& toolNames() const { return names_; }

 private:
  void start();
  void copyRun();
  void writeRun();
  void splitRun();
  void joinAll();
  void ended();

  std::string result_;
  FileRec out_;
  bool split_;
  int firstLayer_;
  bool started_ = false, running_ = false;
  RecordBlock block_;
  RecordBlockPipe read_, copied_, toSplit_;
  std::atomic<bool> stop_{false}, abandoned_{false};
  AppendedLayerFiles layers_;
  std::vector<LayerToolName> names_;
  int writeFailure_ = 0;
  std::mutex mutex_;
  std::condition_variable endedChanged_;
  int helpers_ = 0;  // helper threads still at work
  std::thread copy_, write_, splitter_;
};

}  // namespace pelo
