#include "nc/nc_path_presteps.h"

#include <algorithm>
#include <vector>

#include "platform/drawing.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/path_file_ops.h"
#include "platform/pen_colors.h"
#include "platform/quiet_files.h"
#include "platform/view_background.h"
#include "platform/world_view.h"

namespace pelo {

namespace {

constexpr int kCopyMode = 13;  // raster operation: copy the pen
constexpr ColorCode kBlack = 274;
constexpr int kBoundsRecords = 13;

bool IsCut(std::uint8_t type) {
  return type == kPathDraw || type == kPathDraw3D;
}

bool IsMove(std::uint8_t type) {
  return type == kPathMove || type == kPathRapid3D;
}

// The view shows the turned bounds of the leading bounds records.
void ShowRotatedWindow(FileRec& source) {
  PathRecord head[kBoundsRecords];
  std::int32_t got = 0;
  FileBlockReadL(source, head, kBoundsRecords, got);
  PathBounds2D box = LastFitRect;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (std::int32_t i = 0; i < got; ++i) {
    if (head[i].type == kPathBoundsMin) {
      minX = head[i].x;
      minY = head[i].y;
    } else if (head[i].type == kPathBoundsMax) {
      maxX = head[i].x;
      maxY = head[i].y;
      break;
    }
  }
  SysSeek(source, 0);
  ClearView();
  box.min.x = -maxY;
  box.max.x = -minY;
  box.min.y = minX;
  box.max.y = maxX;
  SetWorldWindow(box);
  SetDrawMode(kCopyMode, kBlack);
}

// Collects the output records and writes them in blocks of 5000.
class BlockOut {
 public:
  explicit BlockOut(FileRec& file) : file_(file) { buffer_.reserve(kDatBlockRecords); }
  void append(const PathRecord& r) {
    if (static_cast<std::int32_t>(buffer_.size()) == kDatBlockRecords) flush();
    buffer_.push_back(r);
  }
  void flush() {
    std::int32_t written = 0;
    if (!buffer_.empty()) {
      FileBlockWriteL(file_, buffer_.data(), static_cast<std::int32_t>(buffer_.size()), written);
    }
    buffer_.clear();
  }

 private:
  FileRec& file_;
  std::vector<PathRecord> buffer_;
};

// Records a to b as one piece between its markers. A move without cuts is
// left out; cuts that follow another record without a move of their own
// form a piece of their own, so that no record is written twice.
void WritePiece(BlockOut& out, const PathList& list, std::int32_t a, std::int32_t b, float factor) {
  if (a > b || (a == b && !IsCut(list.records[a].type))) return;
  float minX = 100000, minY = 100000, maxX = -100000, maxY = -100000;
  for (std::int32_t i = a; i <= b; ++i) {
    const PathRecord& r = list.records[i];
    if (!IsCut(r.type) && !IsMove(r.type)) continue;
    minX = std::min(minX, +r.x);
    minY = std::min(minY, +r.y);
    maxX = std::max(maxX, +r.x);
    maxY = std::max(maxY, +r.y);
  }
  const float centreY = (minY + maxY) / 2;
  out.append(PathRecord{kPathNcApproach, centreY * factor, centreY, 0});
  out.append(PathRecord{kPathNcPieceStart, (minX + maxX) / 2, centreY, 0});
  for (std::int32_t i = a; i <= b; ++i) out.append(list.records[i]);
  out.append(PathRecord{kPathNcPieceEnd, 0, 0, 0});
}

}  // namespace

void RotatePathFile90(const std::string& source, const std::string& target) {
  FileRec in, out;
  FileAssign(in, source);
  FileReset(in, sizeof(PathRecord), 0);
  FileAssign(out, target);
  FileRewrite(out, sizeof(PathRecord));
  if (!in.isOpen() || !out.isOpen()) {
    if (in.isOpen()) FileClose(in);
    if (out.isOpen()) FileClose(out);
    return;
  }
  ShowRotatedWindow(in);
  std::vector<PathRecord> block(kDatBufferRecords);
  std::int32_t n = 0;
  do {
    FileBlockReadL(in, block.data(), kDatBlockRecords, n);
    for (std::int32_t i = 0; i < n; ++i) {
      PathRecord& r = block[i];
      if (IsCut(r.type) || IsMove(r.type)) {
        const float x = r.x;
        r.x = -r.y;
        r.y = x;
        if (IsCut(r.type)) {
          WorldLineTo(r.x, r.y);
        } else {
          WorldMoveTo(r.x, r.y);
        }
      } else if (r.type == kPathArcMark) {
        // The centre of the arc that the next cut ends turns with its points.
        const float x = r.x;
        r.x = -r.y;
        r.y = x;
      } else if (r.type == kPathTool151) {
        SetColor(RecordColorIndex(r));
      }
    }
    std::int32_t written = 0;
    if (n > 0) FileBlockWriteL(out, block.data(), n, written);
  } while (n == kDatBlockRecords);
  FileClose(in);
  FileClose(out);
}

void MarkPathPieces(const std::string& source, const std::string& target, float wrapFactor) {
  // The whole source is held, so the target may be the source itself.
  PathList list;
  LoadPathList(source, list);
  FileRec file;
  FileAssign(file, target);
  FileRewrite(file, sizeof(PathRecord));
  if (!file.isOpen()) {
    FreePathList(list);
    return;
  }
  {
    BlockOut out(file);
    std::int32_t start = -1;  // the first record of the open piece
    for (std::int32_t i = 0; i < list.count; ++i) {
      const std::uint8_t type = list.records[i].type;
      if (IsCut(type)) {
        if (start < 0) start = i;
        continue;
      }
      if (start >= 0) WritePiece(out, list, start, i - 1, wrapFactor);
      start = -1;
      if (IsMove(type)) {
        start = i;
      } else {
        out.append(list.records[i]);
      }
    }
    if (start >= 0) WritePiece(out, list, start, list.count - 1, wrapFactor);
    out.flush();
  }
  FileClose(file);
  FreePathList(list);
}

}  // namespace pelo
