#pragma once
// The parallel projection of the working relief, tilted by E and turned by
// R, drawn into an 8-bit buffer of palette indices in one of four
// renderings and then copied to the screen at once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/path_record.h"
#include "relief/relief_raster.h"

namespace pelo {

// H rows of W palette indices, each row a one-pixel-high picture record
// (u16 width, u16 height 1, the indices padded to four bytes), preset to 240.
class ReliefPixelBuffer {
 public:
  static constexpr std::uint8_t kBackground = 240;
  ReliefPixelBuffer(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  // Writes outside the buffer are ignored.
  void set(long x, long y, std::uint8_t colour) {
    if (x >= 0 && x < width_ && y >= 0 && y < height_)
      bytes_[static_cast<std::size_t>(y) * stride_ + 4 + x] = colour;
  }
  std::uint8_t at(int x, int y) const {
    return bytes_[static_cast<std::size_t>(y) * stride_ + 4 + x];
  }
  const std::uint8_t* rowPicture(int y) const {
    return &bytes_[static_cast<std::size_t>(y) * stride_];
  }
  // Copies every row to the screen at (left, top + row).
  void show(int left, int top) const;

 private:
  int width_, height_;
  std::size_t stride_;
  std::vector<std::uint8_t> bytes_;
};

// The view of a projection: angles in radians, the world window's lower left
// corner and its pixels per mm.
struct ProjectionParams {
  double tilt = 0, turn = 0;
  double left = 0, bottom = 0;
  double xScale = 1, yScale = 1;
};

// Buffer coordinates (not rounded) of column i, file row j at raw height z.
struct ProjectedPoint {
  double x, y;
};
ProjectedPoint ProjectReliefPoint(const ReliefHeader& header, const ProjectionParams& p, int height,
                                  double i, double j, double z);

// Row spacing weight for the tilt: by round(cos E * 10), 0.7 for 2 and 3,
// 0.8 for 4 and 5, 0.9 for 6 and 7, 0.95 for 8 and 9, 1 for 10, else 0.6.
double ProjectionRowWeight(double tilt);

// The world window that shows the whole turned and tilted relief in a
// buffer of width x height, widened to its aspect ratio.
PathBounds2D ProjectionWholeWindow(const ReliefHeader& header, double tilt, double turn, int width,
                                   int height);
// The rows a picked world window shows (clamped to the relief).
void ProjectionRowRange(const ReliefHeader& header, double tilt, double turn,
                        const PathBounds2D& window, int& firstRow, int& lastRow);
// Scales and corner of params for window shown in a width x height buffer.
void ProjectionFitParams(ProjectionParams& p, const PathBounds2D& window, int width, int height);

// The rows of a 16-bit relief in file order, one row per read.
class ReliefRowReader {
 public:
  virtual ~ReliefRowReader() = default;
  virtual const ReliefHeader& header() const = 0;
  // The next row's header().columns cells; false past the last row or when
  // the row cannot be read.
  virtual bool next(std::int16_t* row) = 0;
};

// Rows of a relief in memory.
class ReliefRasterRows final : public ReliefRowReader {
 public:
  explicit ReliefRasterRows(const ReliefRaster& raster) : raster_(raster) {}
  const ReliefHeader& header() const override { return raster_.header; }
  bool next(std::int16_t* row) override;

 private:
  const ReliefRaster& raster_;
  std::size_t row_ = 0;
};

// Rows of a relief file; nullptr when the file is missing, holds no 16-bit
// rows or is shorter than its header says.
std::unique_ptr<ReliefRowReader> OpenReliefRows(const std::string& name);

// Draws rows firstRow..lastRow of the relief in mode 1 (filled hidden-line
// surface), 2 (profile lines), 3 (height-coloured points) or 4 (colour-
// shaded surface), reading it from its first row on and keeping no more
// than two rows. heightColours holds 65536 indices by raw - raw minimum.
// False when Esc stopped it (what was drawn stays).
bool DrawReliefProjection(ReliefRowReader& relief, int mode, const ProjectionParams& p,
                          int firstRow, int lastRow, const std::uint8_t* heightColours,
                          ReliefPixelBuffer& buffer);

}  // namespace pelo
