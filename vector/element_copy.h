#pragma once
// Copies of element files: the normalising copy that turns curves into line
// points, the distribution of a file over the drawing layers, and plain
// byte and record copies.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/path_record.h"

namespace pelo {

// Takes a block of records and says whether it was written.
using ElementBlockSink = std::function<bool(const PathRecord* records, std::int32_t count)>;

// Options of CopyElementFileTransformed.
constexpr int kCopyCurvesAs3D = 1;  // points made from curves become 3D draws
constexpr int kCopyCloseArcs =
    2;  // an arc ending within 0.02 of its contour's start closes onto it

// Straight records are kept, arcs, Bezier curves, smoothed polylines and
// splines become line points, points within 0.001 of the last one written
// (same type and z) are dropped and a move onto the last point is left out;
// everything written is drawn in colour. Esc (after a block) keeps what was
// written so far.
void CopyElementFileTransformed(const std::string& source, const std::string& destination,
                                std::int16_t colour, int options);

class NormalisingCopy;

// The copy of CopyElementFileTransformed over blocks handed in one by one,
// for a helper thread: nothing is drawn and no Esc is asked; `out` takes
// the result block by block, in the blocks the file copy writes.
class ElementCopyStream {
 public:
  ElementCopyStream(ElementBlockSink out, int options);
  ~ElementCopyStream();
  ElementCopyStream(const ElementCopyStream&) = delete;
  ElementCopyStream& operator=(const ElementCopyStream&) = delete;
  void block(const PathRecord* records, std::int32_t count);
  // Writes what is still held; true when every block was taken.
  bool finish();

 private:
  std::unique_ptr<NormalisingCopy> copy_;
};

// Appends the draws and moves of the file to the drawing layers, starting at
// CurrentLayer and switching at every pen record; tool names of the file
// may become the names of the layers' tools (one question).
void SplitFileIntoLayers(const std::string& name);

// Byte copy in blocks of 65535 bytes, appended to destination or anew.
void CopyOrAppendFile2(const std::string& source, const std::string& destination, bool append);
// A 13-byte record file into a new file through the shared block buffer.
void CopyRecordFile13(const std::string& source, const std::string& destination);

// A pen number folded into the layers in use.
int FoldPenNumber(float x);

}  // namespace pelo
