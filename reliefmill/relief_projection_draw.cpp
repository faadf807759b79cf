/*
 * Draws a relief in parallel projection into an 8-bit picture buffer. DrawReliefProjection pulls
 * rows from a ReliefRowReader, over memory or a file, maps cells through ProjectReliefPoint and
 * paints points, lines or filled quads. The window helpers come first: ProjectionWholeWindow or a
 * picked window gives the world box, ProjectionFitParams turns it into scales and a corner, and
 * ProjectionRowRange gives the rows worth drawing. A reader only moves forward, so a second
 * drawing needs a new one. Nothing reaches the screen until show copies the buffer.
 */
#include "reliefmill/relief_projection_draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/progress_bar.h"
#include "relief/relief_header.h"
#include "relief/relief_io.h"
#include "reliefmill/triangle_fill.h"

namespace pelo {

// The stride is a 4-byte record header plus the width rounded up to a multiple of 4: a width of 10
// gives 4 + 12 = 16 bytes. Negative sizes become 0, which leaves an empty buffer.
ReliefPixelBuffer::ReliefPixelBuffer(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      stride_(4 + ((static_cast<std::size_t>(width_) + 3) & ~std::size_t{3})),
      bytes_(stride_ * height_, kBackground) {
  // Every row carries its own header because show hands the rows over as separate one-line
  // pictures.
  for (int y = 0; y < height_; ++y) {
    std::uint8_t* row = &bytes_[static_cast<std::size_t>(y) * stride_];
    const std::uint16_t w = static_cast<std::uint16_t>(width_), h = 1;
    std::memcpy(row, &w, 2);
    std::memcpy(row + 2, &h, 2);
  }
}

void ReliefPixelBuffer::show(int left, int top) const {
  for (int y = 0; y < height_; ++y) DrawPicture8(left, top + y, rowPicture(y));
}

namespace {

// Turned plan coordinates (absolute, relative to the relief origin).
void TurnPoint(const ReliefHeader& h, double turn, double i, double j, double& x, double& y) {
  // The relief turns about its own centre, so the turn angle alone does not push it out of view.
  // File row 0 has the greatest y, hence rows - j.
  const double cx = h.xStep * std::max(0, h.columns - 1) / 2.0;
  const double cy = h.yStep * std::max(0, h.rows - 1) / 2.0;
  const double dx = i * h.xStep - cx, dy = (h.rows - j) * h.yStep - cy;
  const double c = std::cos(turn), s = std::sin(turn);
  x = cx + dx * c - dy * s;
  y = cy + dx * s + dy * c;
}

// Takes one step per pixel along the longer axis and rounds both coordinates: from (0,0) to (6,3)
// seven pixels are set. Parts outside the buffer are dropped by set.
void DrawLine(ReliefPixelBuffer& buffer, long x0, long y0, long x1, long y1, std::uint8_t colour) {
  const long dx = x1 - x0, dy = y1 - y0;
  const long steps = std::max(std::labs(dx), std::labs(dy));
  if (steps == 0) {
    buffer.set(x0, y0, colour);
    return;
  }
  // Lines far outside the buffer are not walked.
  const long limit = 4L * (buffer.width() + buffer.height()) + 16;
  // Only a line that is both long and wholly beyond one side is skipped; a long line that may
  // cross the buffer is still walked.
  if (steps > limit && (std::max(x0, x1) < 0 || std::min(x0, x1) >= buffer.width() ||
                        std::max(y0, y1) < 0 || std::min(y0, y1) >= buffer.height()))
    return;
  for (long k = 0; k <= steps; ++k)
    buffer.set(x0 + std::lround(static_cast<double>(k) * dx / steps),
               y0 + std::lround(static_cast<double>(k) * dy / steps), colour);
}

// Turns a spacing into a loop step of at least 1, so the sampling loops always advance. The
// negated comparison also catches NaN and infinity, for instance from a zero scale, before lround
// sees them.
int RoundStep(double value) {
  if (!(value < 1e9)) return 1000000000;
  return std::max(1, static_cast<int>(std::lround(value)));
}

}  // namespace

bool ReliefRasterRows::next(std::int16_t* row) {
  if (raster_.isFloat() || row_ >= raster_.rows.size()) return false;
  const auto& cells = raster_.rows[row_++];
  // A row whose length differs from the header is refused, since the caller's buffer holds exactly
  // header.columns cells.
  if (cells.size() != raster_.header.columns) return false;
  std::copy(cells.begin(), cells.end(), row);
  return true;
}

namespace {

class ReliefFileRows final : public ReliefRowReader {
 public:
  ReliefFileRows() : file_(ReliefIoFile::kQuiet) {}
  bool open(const std::string& name) {
    if (!ReliefFileExists(name) || !file_.openRead(name)) return false;
    // The size is tested against the header before the header's own row and column counts are
    // used.
    const std::uint64_t size = file_.size();
    return size > kReliefHeaderBytes && file_.read(&header_, sizeof header_) == sizeof header_ &&
           header_.rowFormat != kReliefFloatRows && ReliefDataFits(header_, size);
  }
  const ReliefHeader& header() const override { return header_; }
  bool next(std::int16_t* row) override {
    // Stops at the header's row count, so bytes after the last row are never taken for heights.
    if (read_ >= header_.rows) return false;
    ++read_;
    const std::size_t bytes = std::size_t{header_.columns} * sizeof(std::int16_t);
    return file_.read(row, bytes) == bytes;
  }

 private:
  ReliefIoFile file_;
  ReliefHeader header_{};
  int read_ = 0;
};

}  // namespace

std::unique_ptr<ReliefRowReader> OpenReliefRows(const std::string& name) {
  auto rows = std::make_unique<ReliefFileRows>();
  if (!rows->open(name)) return nullptr;
  return rows;
}

ProjectedPoint ProjectReliefPoint(const ReliefHeader& h, const ProjectionParams& p, int height,
                                  double i, double j, double z) {
  double x, y;
  TurnPoint(h, p.turn, i, j, x, y);
  // The tilt shortens y by its cosine and lifts heights by its sine; at tilt 0 the height drops
  // out and a plan view remains.
  const double yp = y * std::cos(p.tilt) + z * h.zStep * std::sin(p.tilt);
  // Buffer rows count downwards: with height 100, bottom 0 and yScale 2, a yp of 10 lands on row
  // 80.
  return {(x - p.left) * p.xScale, height - (yp - p.bottom) * p.yScale};
}

double ProjectionRowWeight(double tilt) {
  // A tilt of 0.8 rad has a cosine of about 0.697, which rounds to 7 and gives 0.9.
  switch (std::lround(std::cos(tilt) * 10)) {
    case 2:
    case 3:
      return 0.7;
    case 4:
    case 5:
      return 0.8;
    case 6:
    case 7:
      return 0.9;
    case 8:
    case 9:
      return 0.95;
    case 10:
      return 1.0;
    default:
      return 0.6;
  }
}

PathBounds2D ProjectionWholeWindow(const ReliefHeader& h, double tilt, double turn, int width,
                                   int height) {
  // The projection is linear in column, row and height, so the eight corners of the relief's box
  // hold the extremes.
  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  for (double i : {0.0, std::max(0.0, h.columns - 1.0)})
    for (double j : {0.0, std::max(0.0, h.rows - 1.0)})
      for (double z : {static_cast<double>(h.rawMin), static_cast<double>(h.rawMax)}) {
        double x, y;
        TurnPoint(h, turn, i, j, x, y);
        const double yp = y * std::cos(tilt) + z * h.zStep * std::sin(tilt);
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, yp), maxY = std::max(maxY, yp);
      }
  double w = std::max(maxX - minX, 1e-6), hgt = std::max(maxY - minY, 1e-6);
  const double aspect = height > 0 ? static_cast<double>(std::max(width, 1)) / height : 1.0;
  // The box only grows, evenly on both sides, so nothing is cut off. A 100 by 50 box for a square
  // buffer gains 25 below and 25 above.
  if (w / hgt < aspect) {
    const double grow = hgt * aspect - w;
    minX -= grow / 2, maxX += grow / 2;
  } else {
    const double grow = w / aspect - hgt;
    minY -= grow / 2, maxY += grow / 2;
  }
  PathBounds2D box{};
  box.min.x = static_cast<float>(minX), box.min.y = static_cast<float>(minY);
  box.max.x = static_cast<float>(maxX), box.max.y = static_cast<float>(maxY);
  return box;
}

void ProjectionRowRange(const ReliefHeader& h, double tilt, double turn, const PathBounds2D& window,
                        int& firstRow, int& lastRow) {
  const double cx = h.xStep * std::max(0, h.columns - 1) / 2.0;
  const double cy = h.yStep * std::max(0, h.rows - 1) / 2.0;
  // The window is projected back onto the plane of the raw minimum, because one screen point alone
  // does not fix both y and height.
  const double base = h.rawMin * static_cast<double>(h.zStep) * std::sin(tilt);
  const double c = std::cos(-turn), s = std::sin(-turn);
  double low = 1e300, high = -1e300;
  for (double x : {static_cast<double>(window.min.x), static_cast<double>(window.max.x)})
    for (double yp : {static_cast<double>(window.min.y), static_cast<double>(window.max.y)}) {
      // The floor on the cosine avoids a division by zero when the view is edge-on.
      const double yTurned = (yp - base) / std::max(std::cos(tilt), 1e-6);
      const double dx = x - cx, dy = yTurned - cy;
      const double y = cy + dx * s + dy * c;
      low = std::min(low, y), high = std::max(high, y);
    }
  auto rowOf = [&](double y) {
    // Inverts the rows - j of TurnPoint: with 100 rows and a yStep of 0.5, y = 20 gives row 60.
    // Clamping comes before the cast, so far-off values fit an int.
    const double r = h.rows - std::nearbyint(y / h.yStep);
    return static_cast<int>(std::clamp(r, 0.0, std::max(0.0, h.rows - 1.0)));
  };
  // The highest y belongs to the lowest row number, so high gives the first row.
  firstRow = rowOf(high);
  lastRow = rowOf(low);
}

void ProjectionFitParams(ProjectionParams& p, const PathBounds2D& window, int width, int height) {
  p.left = window.min.x;
  p.bottom = window.min.y;
  p.xScale = width / std::max(1e-9, static_cast<double>(window.max.x - window.min.x));
  p.yScale = height / std::max(1e-9, static_cast<double>(window.max.y - window.min.y));
}

// The reader must stand at its first row, since rows are counted from 0 here. A row that cannot be
// read ends the drawing with true; false is kept for Esc.
bool DrawReliefProjection(ReliefRowReader& relief, int mode, const ProjectionParams& p,
                          int firstRow, int lastRow, const std::uint8_t* colours,
                          ReliefPixelBuffer& buffer) {
  const ReliefHeader& h = relief.header();
  if (h.rows == 0 || h.columns == 0) return true;
  firstRow = std::clamp(firstRow, 0, h.rows - 1);
  lastRow = std::clamp(lastRow, 0, h.rows - 1);
  const int H = buffer.height(), W = buffer.width();
  const int rawMin = h.rawMin;
  // Rows are asked for in rising order; the ones between are read past.
  std::vector<std::int16_t> current(h.columns), previous(h.columns), skipped(h.columns);
  int nextRow = 0;
  auto readRow = [&](int j, std::vector<std::int16_t>& into) {
    for (; nextRow < j; ++nextRow)
      if (!relief.next(skipped.data())) return false;
    // A row already passed cannot be fetched again, so a request for an earlier one fails.
    if (nextRow != j || !relief.next(into.data())) return false;
    ++nextRow;
    return true;
  };
  auto height = [&](const std::vector<std::int16_t>& row, int i) {
    const std::int16_t v = row[i];
    return v == kReliefNoHeight ? rawMin : static_cast<int>(v);
  };
  auto colourOf = [&](double raw) {
    // The cast to 16 bits keeps the index within the 65536 entries, even for a height below the
    // raw minimum: a difference of -1 becomes 65535.
    return colours[static_cast<std::uint16_t>(static_cast<int>(raw) - rawMin)];
  };
  auto point = [&](const std::vector<std::int16_t>& row, int i, int j) {
    return ProjectReliefPoint(h, p, H, i, j, height(row, i));
  };
  const double w = ProjectionRowWeight(p.tilt);
  ProgressStart(h.rows);

  if (mode == 2 || mode == 3) {
    // Profiles lie roughly 3 weighted pixels apart: with w = 1, yStep 0.5 and yScale 2 every third
    // row is taken.
    const int o = RoundStep(6.0 / (2 * w * h.yStep * p.yScale));
    int sampled = 0;
    // Sampling counts from row 0, not firstRow, so the choice of rows does not shift with the
    // window.
    for (int j = 0; j <= lastRow; j += o, ++sampled) {
      if (j > firstRow) {
        if (!readRow(j, current)) return true;
        long lx = 0, ly = 0;
        for (int i = 0; i < h.columns; ++i) {
          const ProjectedPoint q = point(current, i, j);
          const long x = std::lround(q.x), y = std::lround(q.y);
          if (mode == 3) {
            buffer.set(x, y, colourOf(height(current, i)));
          } else if (i > 0) {
            DrawLine(buffer, lx, ly, x, y, 0);
          }
          lx = x, ly = y;
        }
      }
      ProgressUpdate(j);
      if (sampled % 4 == 3 && CheckEscAbort()) return false;
    }
    return true;
  }

  // Hidden lines vanish by painting order alone: each quad is filled with 255 and then outlined
  // with 0, covering whatever earlier quads left there.
  if (mode == 1) {
    const int step = RoundStep(6.0 / (h.xStep * p.xScale));
    const int o = RoundStep(6.0 / (w * h.yStep * p.yScale));
    auto fill = [&](long x, int y, double) { buffer.set(x, y, 255); };
    std::vector<int> starts;
    for (int k = 0; k + 1 < h.columns; k += step) starts.push_back(k);
    // With a positive turn the columns are painted from right to left, which changes the quad that
    // ends up on top.
    if (p.turn > 0) std::reverse(starts.begin(), starts.end());
    int previousRow = -1;
    for (int j = o; j <= lastRow; j += o) {
      if (j <= firstRow) continue;
      // Only the first strip reads its upper row; later strips get it from the swap below.
      if (previousRow != j - o && !readRow(j - o, previous)) return true;
      if (!readRow(j, current)) return true;
      for (int k : starts) {
        // The last quad may be narrower: 10 columns with a step of 4 give the spans 0-4, 4-8 and
        // 8-9.
        const int k2 = std::min(k + step, h.columns - 1);
        const ProjectedPoint a = point(previous, k, j - o), b = point(previous, k2, j - o),
                             c = point(current, k2, j), d = point(current, k, j);
        const FillVertex fa{a.x, a.y, 0}, fb{b.x, b.y, 0}, fc{c.x, c.y, 0}, fd{d.x, d.y, 0};
        FillTriangle(fa, fb, fc, 0.4, 0, H, 0, W, fill);
        FillTriangle(fa, fc, fd, 0.4, 0, H, 0, W, fill);
        const ProjectedPoint corners[4] = {a, b, c, d};
        for (int e = 0; e < 4; ++e) {
          const ProjectedPoint& u = corners[e];
          const ProjectedPoint& v = corners[(e + 1) % 4];
          DrawLine(buffer, std::lround(u.x), std::lround(u.y), std::lround(v.x), std::lround(v.y),
                   0);
        }
      }
      previous.swap(current);
      previousRow = j;
      ProgressUpdate(j);
      if (CheckEscAbort()) return false;
    }
    return true;
  }

  if (mode == 4) {
    auto write = [&](long x, int y, double raw) { buffer.set(x, y, colourOf(raw)); };
    auto vertex = [&](const std::vector<std::int16_t>& row, int i, int j) {
      const ProjectedPoint q = point(row, i, j);
      return FillVertex{q.x, q.y, static_cast<double>(height(row, i))};
    };
    // A strip needs two rows, so a range of a single row draws nothing.
    if (firstRow >= lastRow || !readRow(firstRow, previous)) return true;
    for (int j = firstRow + 1; j <= lastRow; ++j) {
      if (!readRow(j, current)) return true;
      const std::int16_t* cur = current.data();
      const std::int16_t* prev = previous.data();
      FillVertex lastThis = vertex(current, 0, j), lastPrev = vertex(previous, 0, j - 1);
      for (int i = 1; i < h.columns; ++i) {
        // Cells inside a flat run are skipped and one wider quad spans them. With 5 5 5 5 9 in
        // both rows, columns 1 and 2 are skipped and the quad runs from 0 to 3. The last column is
        // never skipped, so the strip is closed.
        if (i + 1 < h.columns && cur[i] == cur[i - 1] && cur[i] == cur[i + 1] &&
            prev[i] == prev[i - 1] && prev[i] == prev[i + 1])
          continue;
        const FillVertex thisRow = vertex(current, i, j), prevRow = vertex(previous, i, j - 1);
        // The two triangles share the edge from lastPrev to thisRow, and together they cover the
        // quad.
        FillTriangle(lastThis, lastPrev, thisRow, 0.4, 0, H, 0, W, write);
        FillTriangle(thisRow, prevRow, lastPrev, 0.4, 0, H, 0, W, write);
        lastThis = thisRow;
        lastPrev = prevRow;
      }
      previous.swap(current);
      ProgressUpdate(j);
      if (CheckEscAbort()) return false;
    }
  }
  return true;
}

}  // namespace pelo
