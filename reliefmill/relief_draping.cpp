/*
 * Turns a planar path into a 3D path that follows a relief. The relief is read whole into a grid
 * of depths, either from float or from 16-bit rows, and Drape then walks the path block by block,
 * splitting each line into evenly spaced samples of that grid. The samples pass through a
 * DrapedRun, which holds back points while they lie on a straight 3D line and hands one out when
 * the surface bends away. A run has to be started with StartDrapedPath before samples are added,
 * and Drape restarts it at the end of every line it samples.
 */
#include "reliefmill/relief_draping.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/quiet_files.h"
#include "platform/world_view.h"
#include "relief/relief_raster.h"
#include "reliefmill/path_block_reader.h"
#include "reliefmill/relief_depth_layers.h"
#include "reliefmill/relief_milling_state.h"
#include "toolpath/path_record_stream.h"

namespace pelo {

namespace {

// Points this close outside the grid still count as on its edge, so that a
// path along the relief's border is not read as lying off the relief.
constexpr double kEdgeSlack = 1e-4;

// Works in two passes, because the fill for cells without height is known only after all rows have
// been seen. The smallest raw value is sought first and put through depthOf once. A relief with no
// present cell at all gets a grid of zeros.
template <typename Cell, typename Present, typename Depth>
void FillDepths(const std::vector<std::vector<Cell>>& rows, Present present, Depth depthOf,
                ReliefDepthGrid& grid) {
  bool any = false;
  Cell lowest{};
  for (const auto& row : rows)
    for (Cell c : row)
      if (present(c) && (!any || c < lowest)) {
        lowest = c;
        any = true;
      }
  grid.depth.resize(static_cast<std::size_t>(grid.rows) * grid.columns);
  const float fill = any ? depthOf(lowest) : 0.0f;
  std::size_t i = 0;
  for (const auto& row : rows)
    for (Cell c : row) grid.depth[i++] = present(c) ? depthOf(c) : fill;
}

}  // namespace

bool LoadReliefDepthGrid(const std::string& reliefName, bool floatRows, ReliefDepthGrid& grid) {
  ReliefRaster raster;
  if (floatRows)
    LoadReliefSingleSanitized(reliefName, raster);
  else
    LoadRelief16(reliefName, raster);
  // An empty raster counts as a failure even when the loader reported none. An error already in
  // OperationState is kept, since it tells more than the general one set here.
  if (!raster.hasRows() || raster.header.rows == 0 || raster.header.columns == 0) {
    if (OperationState == 0) OperationState = kIoBlockReadWrite;
    return false;
  }
  const ReliefHeader& h = raster.header;
  grid.rows = h.rows;
  grid.columns = h.columns;
  grid.xOrigin = h.xOrigin;
  grid.xStep = h.xStep;
  grid.yStep = h.yStep;
  // Row 0 is the top row while yOrigin belongs to the bottom one, so the top lies rows - 1 steps
  // higher: origin 0, 101 rows and step 0.5 give 50.
  grid.yTop = h.yOrigin + (h.rows - 1) * static_cast<double>(h.yStep);
  const bool sign = DepthSignFlag != 0;
  if (floatRows) {
    const float top = h.zMax;
    FillDepths(
        raster.floatRows, [](float c) { return c > kReliefNoHeightMm; },
        [&](float c) { return sign ? c : top - c; }, grid);
  } else {
    // With the sign flag a negative zOrigin becomes a positive base: zOrigin -5, step 0.01 and raw
    // 200 give 5 - 2 = 3. Without it depth counts down from the highest raw value: rawMax 1000 and
    // raw 200 give 8.
    const double base = sign ? std::max(0.0, -static_cast<double>(h.zOrigin)) : 0.0;
    const double step = h.zStep;
    const int rawMax = h.rawMax;
    FillDepths(
        raster.rows, [](std::int16_t c) { return c != kReliefNoHeight; },
        [&](std::int16_t c) {
          return static_cast<float>(sign ? base - c * step : (rawMax - c) * step);
        },
        grid);
  }
  return true;
}

float SampleReliefDepth(const ReliefDepthGrid& g, double x, double y, float& greatest) {
  double fx = (x - g.xOrigin) / g.xStep;
  double fy = (g.yTop - y) / g.yStep;
  const double lastX = g.columns - 1, lastY = g.rows - 1;
  // Written as a negated test so that a NaN coordinate also counts as outside. The early return
  // leaves greatest untouched.
  if (!(fx >= -kEdgeSlack && fx <= lastX + kEdgeSlack && fy >= -kEdgeSlack &&
        fy <= lastY + kEdgeSlack))
    return 0.0f;
  fx = std::clamp(fx, 0.0, lastX);
  fy = std::clamp(fy, 0.0, lastY);
  // The left cell stops at the last but one column, so a point on the right edge still has a
  // neighbour: with 10 columns fx = 9 gives c = 8 and tx = 1, which is column 9. A grid of one
  // column or row uses the same cell on both sides.
  const int c = std::min(static_cast<int>(fx), std::max(g.columns - 2, 0));
  const int r = std::min(static_cast<int>(fy), std::max(g.rows - 2, 0));
  const double tx = fx - c, ty = fy - r;
  const int c1 = std::min(c + 1, g.columns - 1), r1 = std::min(r + 1, g.rows - 1);
  const float* row0 = g.depth.data() + static_cast<std::size_t>(r) * g.columns;
  const float* row1 = g.depth.data() + static_cast<std::size_t>(r1) * g.columns;
  const double top = row0[c] + tx * (row0[c1] - row0[c]);
  const double bottom = row1[c] + tx * (row1[c1] - row1[c]);
  const float depth = static_cast<float>(top + ty * (bottom - top));
  if (depth > greatest) greatest = depth;
  return depth;
}

void StartDrapedPath(DrapedRun& run, float x, float y, float z) {
  run.points[0] = PathRecord{kPathDraw3D, x, y, z};
  run.count = 1;
}

// Up to 11 points are kept and all checked against the chord; after that only the newest is
// replaced and compared with the slope of the early part. The caller must write the returned
// point, since the run already starts again from it.
bool AddDrapedPoint(DrapedRun& run, float& x, float& y, float& z, float tolerance) {
  const int n = run.count;
  // A tolerance of 0.05 becomes 0.025 from the seventh point on and 0.01 from the eleventh.
  double t = tolerance;
  if (n >= 10)
    t *= 0.2;
  else if (n >= 6)
    t *= 0.5;
  const PathRecord p{kPathDraw3D, x, y, z};
  if (n < 2) {
    run.points[n] = p;
    run.count = n + 1;
    return false;
  }
  PathRecord* b = run.points;
  if (n <= 10) {
    b[n] = p;
    run.count = n + 1;
    const int m = n;
    for (int g = 1; g < m; ++g) {
      // Point g is compared with the place g/m along the chord, which is right only for evenly
      // spaced samples, as Drape supplies them.
      const double f = static_cast<double>(g) / m;
      const double dx = b[g].x - (b[0].x + (static_cast<double>(p.x) - b[0].x) * f);
      const double dy = b[g].y - (b[0].y + (static_cast<double>(p.y) - b[0].y) * f);
      const double dz = b[g].z - (b[0].z + (static_cast<double>(p.z) - b[0].z) * f);
      if (std::sqrt(dx * dx + dy * dy + dz * dz) > t) {
        // The sample before the new one is the last that fitted. It becomes the start of the next
        // run, with the new sample as its second point.
        const PathRecord before = b[m - 1];
        b[0] = before;
        b[1] = p;
        run.count = 2;
        x = before.x;
        y = before.y;
        z = before.z;
        return true;
      }
    }
    return false;
  }
  // The slope from point 0 to point 9 is extended to the new sample. If point 9 is 0.9 away and
  // 0.09 deeper, a sample 1.2 away is expected 0.12 deeper. Only z is compared, as the samples of
  // one line are straight in plan.
  const double a = std::hypot(static_cast<double>(p.x) - b[0].x, static_cast<double>(p.y) - b[0].y);
  const double bl =
      std::hypot(static_cast<double>(b[9].x) - b[0].x, static_cast<double>(b[9].y) - b[0].y);
  const double expected = bl > 0 ? b[0].z + (a / bl) * (static_cast<double>(b[9].z) - b[0].z)
                                 : static_cast<double>(b[0].z);
  if (std::fabs(p.z - expected) > t) {
    b[0] = b[10];
    b[1] = p;
    run.count = 2;
    x = b[0].x;
    y = b[0].y;
    z = b[0].z;
    return true;
  }
  // The count stays at 11 and slot 10 holds the latest fitting sample, ready to be handed out at
  // the next bend.
  b[10] = p;
  return false;
}

namespace {

// Buffers the destination, dropping a record of the same type, x and y as
// the one written last.
class DrapeWriter {
 public:
  explicit DrapeWriter(const std::string& name) : out_(file_, 100000) {
    SysAssign(file_, name);
    RewriteQuiet(file_, sizeof(PathRecord));
    IOResult();
  }
  // The buffered records have to reach the file before it is closed.
  ~DrapeWriter() {
    out_.flush();
    if (file_.isOpen()) CloseQuiet(file_);
  }
  bool open() const { return file_.isOpen(); }
  void write(std::uint8_t type, float x, float y, float z) {
    // z is not compared, so the first depth at a place stands. A move followed by a 3D point at
    // the same x and y passes, because the types differ.
    if (has_ && last_.type == type && last_.x == x && last_.y == y) return;
    last_ = PathRecord{type, x, y, z};
    has_ = true;
    out_.put(last_);
  }

 private:
  FileRec file_;
  RecordBlockWriter<PathRecord> out_;
  PathRecord last_{};
  bool has_ = false;
};

void Drape(const std::string& sourceName, const std::string& destName,
           const std::string& reliefName, float tolerance, float& greatest, float step,
           float allowance, bool floatRows) {
  greatest = 0;
  if (OperationState > 0) return;
  ReliefDepthGrid grid;
  if (!LoadReliefDepthGrid(reliefName, floatRows, grid)) return;
  // The sign has to be read before a negative allowance is set to 0.
  const bool draw = allowance >= 0;
  if (!draw) allowance = 0;
  if (draw) SetDrawMode(kRopCopyPen, 13);

  // With a grid step of 0.1 and a step of 2, samples lie at most 0.25 apart along the longer axis.
  double s = std::min(grid.xStep, grid.yStep);
  if (step / 8.0 > s) s = step / 8.0;
  const float start = floatRows ? -10.0f : -10000.0f;
  PathRecord previous{kPathMove, start, start, start};
  const std::size_t blockSize = floatRows ? 2000 : 5000;

  PathBlockReader in(sourceName);
  if (!in.open()) return;
  DrapeWriter out(destName);
  if (!out.open()) return;
  DrapedRun run;
  bool newRun = false;
  auto point = [&](float x, float y, float depth) {
    // The allowance comes off here only, so greatest holds the depth of the surface itself.
    out.write(kPathDraw3D, x, y, depth - allowance);
  };
  for (;;) {
    const auto& block = in.next(blockSize);
    for (const PathRecord& r : block) {
      if (r.type == kPathMove) {
        // A move is only noted. It is written when a line follows, so of several moves in a row
        // the last one counts and a trailing move leaves nothing.
        newRun = true;
      } else if (r.type == kPathDraw) {
        const PathRecord& S = previous;
        if (newRun) {
          newRun = false;
          out.write(kPathMove, S.x, S.y, 0);
          const float depth = SampleReliefDepth(grid, S.x, S.y, greatest);
          StartDrapedPath(run, S.x, S.y, depth);
          point(S.x, S.y, depth);
          if (draw) WorldMoveTo(S.x, S.y);
        }
        if (S.x != r.x || S.y != r.y) {
          const double dx = static_cast<double>(r.x) - S.x, dy = static_cast<double>(r.y) - S.y;
          // A line of 1.0 by 0.3 with s = 0.25 gives 5 parts, 0.2 apart in x; one shorter than s
          // gives 1 and needs only its end point.
          const std::int64_t n =
              static_cast<std::int64_t>(std::max(std::fabs(dx), std::fabs(dy)) / s) + 1;
          if (n < 2) {
            const float depth = SampleReliefDepth(grid, r.x, r.y, greatest);
            StartDrapedPath(run, r.x, r.y, depth);
            point(r.x, r.y, depth);
          } else {
            for (std::int64_t i = 1; i <= n; ++i) {
              if (i == n) {
                // The end uses the record's own coordinates, free of rounding, and is always
                // written, so corners of the path survive the thinning.
                const float depth = SampleReliefDepth(grid, r.x, r.y, greatest);
                point(r.x, r.y, depth);
                StartDrapedPath(run, r.x, r.y, depth);
                break;
              }
              const double f = static_cast<double>(i) / static_cast<double>(n);
              float x = static_cast<float>(S.x + dx * f);
              float y = static_cast<float>(S.y + dy * f);
              float z = SampleReliefDepth(grid, x, y, greatest);
              if (AddDrapedPoint(run, x, y, z, tolerance)) point(x, y, z);
            }
          }
          if (draw) WorldLineTo(r.x, r.y);
        }
      }
      // Records of other types write nothing but still become the start of the next line.
      previous = r;
    }
    if (CheckEscAbort()) OperationState = 1;
    // A block shorter than asked for marks the end of the file.
    if (block.size() < blockSize || OperationState > 0) break;
  }
}

}  // namespace

void DrapePathsOnRelief(const std::string& sourceName, const std::string& destName,
                        const std::string& reliefName, float tolerance, float& greatest, float step,
                        float allowance) {
  Drape(sourceName, destName, reliefName, tolerance, greatest, step, allowance, true);
}

void DrapePathsOnRelief16(const std::string& sourceName, const std::string& destName,
                          const std::string& reliefName, float tolerance, float& greatest,
                          float step, float allowance) {
  Drape(sourceName, destName, reliefName, tolerance, greatest, step, allowance, false);
}

// The three functions take their float arguments in different orders, and the compiler does not
// notice a swap.
void DrapePaths(const std::string& sourceName, const std::string& destName,
                const std::string& reliefName, const ReliefHeader& header, float allowance,
                float step, float& greatest, float tolerance) {
  if (header.rowFormat == kReliefFloatRows)
    DrapePathsOnRelief(sourceName, destName, reliefName, tolerance, greatest, step, allowance);
  else
    DrapePathsOnRelief16(sourceName, destName, reliefName, tolerance, greatest, step, allowance);
}

}  // namespace pelo
