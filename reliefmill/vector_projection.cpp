/*
 * Lays the lines of a flat drawing onto the relief, so that their heights follow its surface.
 * ReliefDepthSampler interpolates the depth at a point from two neighbouring rows that it keeps in
 * memory. RecordProjector takes path records one by one, cuts segments into steps of about a cell,
 * adds the sampled depth and drops points that repeat the same depth. It remembers the last
 * position between records, so they must be fed in their file order. The remaining functions empty
 * or test the files and move, scale or centre the drawing.
 */
#include "reliefmill/vector_projection.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/quiet_files.h"
#include "platform/world_view.h"
#include "relief/relief_io.h"
#include "toolpath/path_record_stream.h"

namespace pelo {

namespace {

constexpr std::int32_t kSourceBlock = 1000;
constexpr std::size_t kOutputBlock = 5000;
constexpr std::int16_t kPreviewColour = 13;
// More steps than this on one segment are not cut finer: a cell many times
// smaller than the segment would only make the loop endless.
constexpr double kMaxSteps = 10'000'000;

}  // namespace

ReliefDepthSampler::ReliefDepthSampler(const ReliefHeader& header, RowReader reader)
    : header_(header), reader_(std::move(reader)) {
  // The lowest present cell, as the header counts it.
  floor_ =
      std::max<std::int16_t>(std::min<std::int16_t>(static_cast<std::int16_t>(+header_.rawMin),
                                                    static_cast<std::int16_t>(+header_.rawMax)),
                             kReliefNoHeight + 1);
  upper_.assign(header_.columns, floor_);
  lower_.assign(header_.columns, floor_);
}

// A row that cannot be read becomes floor everywhere, and missing cells are raised to the floor.
// Gaps therefore count as the lowest point of the relief and give the greatest depth.
void ReliefDepthSampler::load(int row, std::vector<std::int16_t>& buffer) {
  ++rowsRead_;
  if (!reader_ || !reader_(row, buffer.data())) std::fill(buffer.begin(), buffer.end(), floor_);
  for (std::int16_t& h : buffer)
    if (h < floor_) h = floor_;
}

float ReliefDepthSampler::depthAt(float x, float y) {
  const int nx = header_.columns, ny = header_.rows;
  if (header_.xStep <= 0 || header_.yStep <= 0) return 0;
  const double u = (static_cast<double>(x) - header_.xOrigin) / header_.xStep;
  const double v = (static_cast<double>(y) - header_.yOrigin) / header_.yStep;
  // Left of or below the first cell is outside too, not a fraction of
  // the first cell taken backwards.
  if (!(u >= 0 && u < nx) || !(v >= 0 && v < ny)) return 0;
  // The test above lets neither NaN nor an out-of-range value through, so these casts are well
  // defined.
  const int c = static_cast<int>(u);  // truncated toward zero
  const int k = static_cast<int>(v);
  // Rows are stored from the greatest y downwards while v grows upwards. With 100 rows, v = 2.25
  // gives k = 2 and row 97; the neighbour at greater y is row 96.
  const int g = ny - 1 - k;
  // The last column and the topmost row have no further neighbour to interpolate with and count as
  // outside, with depth 0.
  if (c < 0 || c >= nx - 1 || g < 1 || g > ny - 1) return 0;
  if (g != row_) {
    if (g == row_ - 1) {
      // One row up: the old upper row becomes the lower one.
      std::swap(upper_, lower_);
      load(g - 1, upper_);
    } else if (g == row_ + 1) {
      // One row down: the old lower row becomes the upper one. Going from row 97 to 98 keeps row
      // 97 and reads just row 98.
      std::swap(upper_, lower_);
      load(g, lower_);
    } else {
      load(g - 1, upper_);
      load(g, lower_);
    }
    row_ = g;
  }
  const double fx = u - c, fy = v - k;
  // Interpolates along x in both rows, then between them along y. Lower heights 100 and 200 with
  // fx 0.5 give 150; with 300 in the upper row and fy 0.25 the result is 187.5.
  const double low = lower_[c] + (lower_[c + 1] - lower_[c]) * fx;
  const double high = upper_[c] + (upper_[c + 1] - upper_[c]) * fx;
  const double raw = low + (high - low) * fy;
  // Depth is measured downwards from the highest height: rawMax itself gives 0, and with rawMax
  // 1000 and zStep 0.01 a height of 187.5 gives 8.125.
  return static_cast<float>((header_.rawMax - raw) * header_.zStep);
}

bool OpenReliefDepthFile(const std::string& name, ReliefHeader& header,
                         ReliefDepthSampler::RowReader& reader) {
  // Shared with the reader below, so the file lives as long as some copy of the reader does and
  // needs no separate owner.
  auto file = std::make_shared<ReliefIoFile>(ReliefIoFile::kSlot);
  if (!ReliefFileExists(name) || !file->openRead(name)) return false;
  const std::uint64_t size = file->size();
  // The header is read into the caller's variable before it is checked, so after a false return
  // its contents must not be used; the reader is left as it was.
  if (size <= kReliefHeaderBytes || file->read(&header, sizeof header) != sizeof header ||
      header.rowFormat == kReliefFloatRows || !ReliefDataFits(header, size))
    return false;
  const std::size_t bytes = std::size_t{header.columns} * sizeof(std::int16_t);
  reader = [file, bytes](int row, std::int16_t* heights) {
    // The offset is computed in 64 bits: row 40000 of a relief with 30000 columns starts 2.4
    // billion bytes in, beyond a signed 32-bit number.
    return file->seek(kReliefHeaderBytes + static_cast<std::uint64_t>(row) * bytes) &&
           file->read(heights, bytes) == bytes;
  };
  return true;
}

RecordProjector::RecordProjector(ReliefDepthSampler& sampler, float xStep, float yStep, float depth,
                                 Sink sink, ProjectionPreview preview)
    : sampler_(sampler),
      xStep_(xStep),
      yStep_(yStep),
      depth_(depth),
      sink_(std::move(sink)),
      preview_(std::move(preview)) {}

// Projected points go through here so that the greatest depth and the last depth stay up to date.
// Header and other records go straight to the sink and do not disturb either.
void RecordProjector::write(const PathRecord& r) {
  sink_(r);
  if (r.z > zMax) zMax = r.z;
  lastZ_ = r.z;
  haveWritten_ = true;
}

void RecordProjector::feed(PathRecord r) {
  switch (r.type) {
    case kPathMove:
      x0_ = r.x;
      y0_ = r.y;
      // A tagged move (an object property) carries no height.
      z0_ = r.z <= -1000 ? 0 : r.z;
      // The move is held back until a line follows, so a move with no line after it leaves nothing
      // in the output.
      contourStart_ = true;
      return;
    case kPathTool155:
      r.x = kProjectionOperationCode;
      sink_(r);
      return;
    case kPathTool156:
      // From here on, 2D lines use the depth from this record in place of the one given at
      // construction.
      depth_ = r.y;
      sink_(r);
      return;
    case kPathDraw:
    case kPathDraw3D:
    case kPathRapid3D:
      break;
    default:
      sink_(r);
      return;
  }
  // Projected 2D lines need a height at each point, so they leave as 3D lines that start from the
  // constant depth.
  const std::uint8_t kind = r.type == kPathDraw ? std::uint8_t{kPathDraw3D} : r.type;
  if (r.type == kPathDraw) r.z = depth_;
  if (contourStart_) {
    contourStart_ = false;
    sink_(PathRecord{kPathMove, x0_, y0_, 0});
    if (preview_) preview_(x0_, y0_, true);
    float z = sampler_.depthAt(x0_, y0_);
    // The start takes over the height of the line, so a 2D line has no slope of its own. With
    // depth 2 over a sampled depth of 3, the first point gets z = 5.
    if (r.type == kPathDraw || (r.x == x0_ && r.y == y0_)) {
      z += r.z;
      z0_ = r.z;
    }
    write(PathRecord{kind, x0_, y0_, z});
  }
  const float dx = r.x - x0_, dy = r.y - y0_, dz = r.z - z0_;
  // A record that repeats the current point adds nothing. A change in z alone still gives one
  // point.
  if (dx != 0 || dy != 0 || dz != 0) {
    const double ax = std::fabs(dx), ay = std::fabs(dy);
    // The longer axis sets the number of steps, rounded down so that no step is shorter than a
    // cell along it. With dx = 10, dy = 3 and a cell of 4, 10 / 4 gives 2 steps of 5.
    double steps = 1;
    if (ax > ay && xStep_ > 0 && ax > xStep_)
      steps = std::floor(ax / xStep_);
    else if (ay >= ax && yStep_ > 0 && ay > yStep_)
      steps = std::floor(ay / yStep_);
    // Limited while still a double, because a larger value might not fit the int.
    const int n = static_cast<int>(std::min(steps, kMaxSteps));
    bool haveHeld = false;
    PathRecord held{};
    for (int i = 1; i <= n; ++i) {
      const double t = static_cast<double>(i) / n;
      // The last step takes the record's own end point, so rounding cannot open a gap to the next
      // segment.
      const float px = i == n ? r.x : static_cast<float>(x0_ + t * dx);
      const float py = i == n ? r.y : static_cast<float>(y0_ + t * dy);
      const float zi = i == n ? r.z : static_cast<float>(z0_ + t * dz);
      const PathRecord p{kind, px, py, sampler_.depthAt(px, py) + zi};
      if (preview_) preview_(px, py, false);
      // Thins out level stretches. After a written depth of 5, the points 5, 5, 5, 7 leave only
      // the third 5 and the 7, so the climb starts where the level part really ends.
      if (!haveWritten_ || p.z != lastZ_) {
        // The last point of a run of equal depth goes before the point
        // that leaves the run.
        if (haveHeld) write(held);
        write(p);
        haveHeld = false;
      } else if (i == n) {
        // The end of a segment is written even at equal depth, because the direction may change
        // there. A held point is dropped, as it lies on the same level line.
        write(p);
      } else {
        held = p;
        haveHeld = true;
      }
    }
  }
  x0_ = r.x;
  y0_ = r.y;
  z0_ = r.z;
}

void ProjectRecords(const std::vector<PathRecord>& source, ReliefDepthSampler& sampler, float xStep,
                    float yStep, float depth, std::vector<PathRecord>& out, float& zMax) {
  RecordProjector projector(sampler, xStep, yStep, depth,
                            [&out](const PathRecord& r) { out.push_back(r); });
  // zMax goes in as well as out, so several calls can gather one greatest depth. New records are
  // added behind those already in out.
  projector.zMax = zMax;
  for (const PathRecord& r : source) projector.feed(r);
  zMax = projector.zMax;
}

float ProjectVectorsOntoRelief(const ParReliefProjection& settings, const std::string& sourceName,
                               const std::string& destName, bool& abort, float depth, bool draw) {
  abort = false;
  // Also the result when a file cannot be opened, and the lower bound of the result otherwise.
  float zMax = settings.ReliefDepth;
  ReliefHeader header{};
  ReliefDepthSampler::RowReader reader;
  if (!OpenReliefDepthFile("RELAR0.TMR", header, reader)) return zMax;
  ReliefDepthSampler sampler(header, reader);

  FileRec in;
  SysAssign(in, sourceName);
  ResetQuiet(in, sizeof(PathRecord), 0);
  if (!in.isOpen()) return zMax;
  FileRec outFile;
  // Opened at its end because the tool header already stands in the file and the points have to
  // follow it.
  if (!OpenRecordFileAtEnd(outFile, destName, sizeof(PathRecord))) {
    CloseQuiet(in);
    return zMax;
  }
  RecordBlockWriter<PathRecord> writer(outFile, kOutputBlock);
  if (draw) SetDrawMode(kRopCopyPen, kPreviewColour);

  RecordProjector projector(
      sampler, settings.Real17, settings.Real21, depth,
      [&writer](const PathRecord& r) { writer.put(r); },
      draw ? ProjectionPreview([](float x, float y, bool move) {
        if (move)
          WorldMoveTo(x, y);
        else
          WorldLineTo(x, y);
      })
           : ProjectionPreview());
  projector.zMax = zMax;
  std::vector<PathRecord> block(kSourceBlock);
  for (;;) {
    std::int32_t got = 0;
    BlockReadQuiet(in, block.data(), kSourceBlock, got);
    for (std::int32_t i = 0; i < got; ++i) projector.feed(block[static_cast<std::size_t>(i)]);
    if (got <= 0) break;
    // Esc is looked at once per block of up to 1000 records. The loop then ends normally, so what
    // was projected until then is still written out.
    if (CheckEscAbort()) {
      abort = true;
      break;
    }
    if (got < kSourceBlock) break;
  }
  CloseQuiet(in);
  // The writer collects records in blocks; without the flush before closing, the last part-filled
  // block would be missing from the file.
  writer.flush();
  CloseQuiet(outFile);
  const float greatest = projector.zMax;
  return std::max(zMax, greatest);
}

void EmptyLayerFiles() {
  std::string name;
  for (int n = 0; n <= 15; ++n) {
    PLayerFileName(n, name);
    // Only layers that already exist are emptied; no new files appear for the unused numbers.
    if (FileExistsEx(name)) CreateEmptyFile(name);
  }
}

bool VectorFileNotEmpty() {
  // A file of up to 26 bytes counts as having no drawing.
  return FileSizeByName(kProjectionDrawingFile) > 26;
}

void ShiftDrawingRecords(std::vector<PathRecord>& records, float dx, float dy) {
  for (PathRecord& r : records)
    if ((r.type >= kPathDraw && r.type <= kPathArc) || r.type == kPathRapid3D) {
      r.x += dx;
      r.y += dy;
    }
}

void ScaleDrawingRecords(std::vector<PathRecord>& records, float percent) {
  // The sign is dropped, so -50 halves the drawing just as 50 does and cannot mirror it.
  const float f = std::fabs(percent / 100);
  for (PathRecord& r : records) {
    if (r.type == kPathDraw || r.type == kPathMove) {
      r.x *= f;
      r.y *= f;
    } else if (r.type == kPathBoundsMin || r.type == kPathBoundsMax || r.type == kPathDraw3D ||
               r.type == kPathRapid3D) {
      // The stored bounds are scaled together with the points so that they still enclose them.
      // Plain 2D moves and lines above keep their z.
      r.x *= f;
      r.y *= f;
      r.z *= f;
    }
  }
}

float ClampStretchFactor(float factor) {
  return std::clamp(factor, 0.001f, 1000.0f);
}

void StretchDrawingRecords(std::vector<PathRecord>& records, float fx, float fy) {
  // The test relies on the numeric order of the record types: whatever lies between these two
  // constants is stretched, in x and y alone.
  for (PathRecord& r : records)
    if (r.type >= kPathDraw && r.type <= kPathDraw3D) {
      r.x *= fx;
      r.y *= fy;
    }
}

bool ProjectionCentreShift(const PathBounds& drawing, const ReliefBox& relief, float& dx,
                           float& dy) {
  // The shift is the distance between the two box centres. A relief from 20 to 60 and a drawing
  // from 0 to 10 give 40 - 5 = 35. The result is false when both parts are below 0.001.
  dx = (relief.minX + relief.maxX) / 2 - (drawing.min.x + drawing.max.x) / 2;
  dy = (relief.minY + relief.maxY) / 2 - (drawing.min.y + drawing.max.y) / 2;
  return std::fabs(dx) >= 0.001f || std::fabs(dy) >= 0.001f;
}

}  // namespace pelo
