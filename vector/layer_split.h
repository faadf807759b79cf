#pragma once
// The distribution of path records over the drawing layers, block by block:
// draws and moves go to the layer in use, a pen record changes it, and the
// tool name records may name the layers' tools. Where the records are
// written and when the names are asked for is up to the caller.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/path_record.h"
#include "platform/tool_record.h"

namespace pelo {

// The layer files the records are appended to.
class LayerFileSet {
 public:
  virtual ~LayerFileSet() = default;
  // Opens the layer's file at its end (made when missing); the split closes
  // the one before first.
  virtual void open(int layer) = 0;
  virtual void write(const PathRecord* records, std::int32_t count) = 0;
  virtual void close() = 0;
};

// A tool name record the split met: its type, 152 (first part) or 153
// (second part), the layer in use and the text it carries.
struct LayerToolName {
  std::uint8_t type = 0;
  int layer = 0;
  std::string text;
};

class LayerSplit {
 public:
  // Starts at `layer`; with `draw` every draw and move is drawn in the
  // layer's pen colour.
  LayerSplit(LayerFileSet& files, int layer, bool draw,
             std::function<void(const LayerToolName&)> names);
  void block(const PathRecord* records, std::int32_t count);
  void finish();

 private:
  void flush();
  void openTarget();

  LayerFileSet& files_;
  int target_;
  bool draw_;
  std::function<void(const LayerToolName&)> names_;
  std::vector<PathRecord> buffer_;
};

// The names of a file's tool name records given to the layers' tools: at
// the first one the user is asked once; on yes, each second part joined to
// the first part before it names the tool of the layer in use.
class LayerToolNaming {
 public:
  explicit LayerToolNaming(ToolTable& table) : table_(table) {}
  void take(const LayerToolName& name);

 private:
  ToolTable& table_;
  int asked_ = 0;  // 0 not yet, 1 yes, 2 no
  std::string kept_;
};

// Layer files appended to by a helper thread: its failures are kept for it
// (the first in `failure`), and undo() cuts every file back to the size it
// had before, removing the ones that were made. The names are resolved on
// the thread that makes the set.
class AppendedLayerFiles final : public LayerFileSet {
 public:
  AppendedLayerFiles();
  ~AppendedLayerFiles() override;
  void open(int layer) override;
  void write(const PathRecord* records, std::int32_t count) override;
  void close() override;
  void undo();
  int failure = 0;

 private:
  struct Before {
    std::string path;
    bool existed = false;
    std::int64_t size = 0;
  };
  std::vector<std::string> paths_;  // by layer
  std::vector<Before> touched_;
  FileRec file_;
};

}  // namespace pelo
