/*
 * Paints reliefs into the view as grey heights, slopes, light shading, a cut preview or a
 * threshold image, and converts between screen, world and cell positions. A file painter opens and
 * checks the relief, gets its place on screen from ReliefScreenWindow, builds a table from pixel
 * to column, then goes down the screen lines, asking ReliefStoredRowForLine which stored row each
 * one shows. The mapping rests on the global view (ViewRect, ScaleX, ScaleY, WorldMinX,
 * WorldMinY), which must be set before painting. LastReliefPaint counts the rows read and lines
 * drawn, and ShadedReliefCache keeps the last shaded raster between repaints.
 */
#include "relief/relief_display.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/disk_helpers.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/main_window.h"
#include "platform/path_drawing.h"
#include "platform/stored_settings.h"
#include "platform/world_view.h"
#include "relief/picture_line.h"
#include "relief/relief_display_settings.h"
#include "relief/relief_io.h"
#include "relief/relief_services.h"
#include "relief/relief_view_state.h"
#include "relief/screen_palette.h"

namespace pelo {

namespace {

// Screen and cell arithmetic stays far inside int, whatever the view's
// scale makes of a position.
int Round(double v) {
  // NaN would pass through the clamp, and converting it to int is undefined.
  if (!(v == v)) return 0;
  return static_cast<int>(std::nearbyint(std::clamp(v, -1e9, 1e9)));
}

// Where the rows of a painting come from.
class RowSource {
 public:
  virtual ~RowSource() = default;
  // False when the row cannot be had (a short read ends the painting).
  virtual bool read(int row, std::int16_t* cells) = 0;
};

// Rows of a relief file after its 128-byte header.
class FileRows : public RowSource {
 public:
  // Only references are kept, so the file and header must outlive this object.
  FileRows(ReliefIoFile& file, const ReliefHeader& header) : file_(file), header_(header) {}
  bool read(int row, std::int16_t* cells) override {
    if (row < 0 || row >= header_.rows) return false;
    const std::size_t bytes = std::size_t{header_.columns} * 2;
    // Seeks for every row, so callers may ask for rows in any order, as the slope image does.
    if (!file_.seek(kReliefHeaderBytes + static_cast<std::uint64_t>(row) * bytes)) return false;
    ++LastReliefPaint.rowsRead;
    return file_.read(cells, bytes) == bytes;
  }

 private:
  ReliefIoFile& file_;
  const ReliefHeader& header_;
};

// Rows of a raster in memory, which has to outlive this object.
class RasterRows : public RowSource {
 public:
  explicit RasterRows(const ReliefRaster& raster) : raster_(raster) {}
  bool read(int row, std::int16_t* cells) override {
    if (row < 0 || static_cast<std::size_t>(row) >= raster_.rows.size()) return false;
    const auto& r = raster_.rows[static_cast<std::size_t>(row)];
    // A row shorter than the header promises is refused; the copy below would run past its end.
    if (r.size() < raster_.header.columns) return false;
    ++LastReliefPaint.rowsRead;
    std::memcpy(cells, r.data(), std::size_t{raster_.header.columns} * 2);
    return true;
  }

 private:
  const ReliefRaster& raster_;
};

// Opens a relief file for painting; false when it is missing, no longer
// than minBytes or its header does not read whole.
bool OpenForPainting(ReliefIoFile& file, const std::string& name, std::uint64_t minBytes,
                     ReliefHeader& header) {
  if (!ReliefFileExists(name) || ReliefFileSizeByName(name) <= minBytes) return false;
  if (!file.openRead(name)) return false;
  if (file.read(&header, sizeof header) != sizeof header) return false;
  ValidateReliefHeader(header);
  // The painters rely on this test: they read 16-bit cells and size their row buffers by columns.
  return header.rowFormat != kReliefFloatRows && header.rows > 0 && header.columns > 0;
}

// How often a painting looks for Escape: not at all, after each line drawn, or after every eighth.
enum class EscEvery { kNever, kLine, kEighthLine };

// The common loop of the height images: each screen line shows the stored
// row it maps to, read once however many lines show it.
template <typename ColourOf>
void PaintLines(const ReliefHeader& header, RowSource& rows, const std::uint16_t* columnTable,
                const ReliefScreenWindowInfo& window, ColourOf colourOf, EscEvery esc) {
  std::vector<std::int16_t> cells(header.columns);
  PictureLine line(window.pictureWidth);
  // -1 matches no stored row, so the first visible line always causes a read.
  int lastRow = -1;
  int drawn = 0;
  for (int y = ViewRect.top + 1; y <= ViewRect.bottom; ++y) {
    const int row = ReliefStoredRowForLine(header, y);
    // Going down the screen the stored row number rises. A negative row is above the relief and is
    // skipped; one past the last row means nothing more can follow.
    if (row < 0) continue;
    if (row >= header.rows) break;
    if (row != lastRow) {
      if (!rows.read(row, cells.data())) break;
      std::uint8_t* px = line.pixels();
      // The table entries must be below columns; FillTable guarantees this by capping them.
      for (int k = 0; k < window.pictureWidth; ++k) px[k] = colourOf(cells[columnTable[k]]);
      lastRow = row;
    }
    line.draw(window.pictureLeft, y);
    ++drawn;
    ++LastReliefPaint.linesDrawn;
    if ((esc == EscEvery::kLine || (esc == EscEvery::kEighthLine && drawn % 8 == 0)) &&
        CheckEscAbort())
      break;
  }
}

std::vector<std::uint16_t> FileColumnTable(const ReliefHeader& h,
                                           const ReliefScreenWindowInfo& window) {
  std::vector<std::uint16_t> table(kReliefIndexTableSize);
  BuildFileColumnTable(window.pictureWidth, h.columns, window.pictureLeft, table.data(), h.xOrigin,
                       h.xStep);
  return table;
}

// Common body of the grey painters. The colour for each possible height is worked out once, so
// painting a pixel is just two lookups.
void PaintHeightFile(const std::string& name, std::uint64_t minBytes, double stretch,
                     EscEvery esc) {
  ReliefIoFile file(ReliefIoFile::kSlot);
  ReliefHeader header;
  if (!OpenForPainting(file, name, minBytes, header)) return;
  const ReliefScreenWindowInfo window = ReliefScreenWindow(header);
  if (!window.drawable()) return;
  // One colour for every 16-bit difference from rawMin, so no cell value can index outside the
  // table.
  std::vector<std::uint8_t> colours(65536);
  BuildHeightColourTableScaled(header.rawMax, header.rawMin, colours.data(), stretch);
  const auto columns = FileColumnTable(header, window);
  FileRows rows(file, header);
  const std::int16_t rawMin = header.rawMin;
  // The difference is taken modulo 65536: with rawMin -200, raw 300 uses entry 500, while a value
  // 5 below rawMin wraps to entry 65531.
  PaintLines(
      header, rows, columns.data(), window,
      [&](std::int16_t raw) { return colours[static_cast<std::uint16_t>(raw - rawMin)]; }, esc);
}

// Loads a relief and replaces its heights by brightness. False for a small, unreadable or float
// relief and when Escape stops the shading; the caller frees the raster.
bool LoadShaded(const std::string& name, ReliefRaster& raster) {
  if (ReliefFileSizeByName(name) <= 256) return false;
  LoadRelief16(name, raster);
  if (!raster.hasRows() || raster.isFloat()) {
    FreeReliefRows(raster);
    return false;
  }
  return ReliefLightShading(raster, kReliefLightX, kReliefLightY, kReliefLightZ);
}

}  // namespace

// Finds the cells inside the world window and the pixels the relief covers. An empty relief or a
// step that is not positive returns the record as it was initialised.
ReliefScreenWindowInfo ReliefScreenWindow(const ReliefHeader& h) {
  ReliefScreenWindowInfo w;
  if (h.rows == 0 || h.columns == 0 || !(h.xStep > 0) || !(h.yStep > 0)) return w;
  // The position is first held inside the view, then turned into an index. The upper bound is
  // count itself, so users of these indices cap them again.
  auto index = [](double position, double lo, double hi, double origin, double step, int count) {
    const double p = std::clamp(position, lo, hi);
    return std::clamp(Round((p - origin) / step), 0, count);
  };
  const double lastX = h.xOrigin + (h.columns - 1) * static_cast<double>(h.xStep);
  const double lastY = h.yOrigin + (h.rows - 1) * static_cast<double>(h.yStep);
  w.firstColumn = index(h.xOrigin, WorldMinX, WorldMaxX, h.xOrigin, h.xStep, h.columns);
  w.lastColumn = index(lastX, WorldMinX, WorldMaxX, h.xOrigin, h.xStep, h.columns);
  // Rows counted from the bottom of the relief upward, as the y axis runs.
  w.firstRow = index(h.yOrigin, WorldMinY, WorldMaxY, h.yOrigin, h.yStep, h.rows);
  w.lastRow = index(lastY, WorldMinY, WorldMaxY, h.yOrigin, h.yStep, h.rows);
  w.visibleColumns = w.lastColumn - w.firstColumn + 1;
  w.visibleRows = w.lastRow - w.firstRow + 1;
  // A cell is centred on its position, so the picture begins half a step before the origin. Origin
  // 10, step 1, view from 0 and scale 4 give 9.5 * 4 = 38 pixels; a relief that starts left of the
  // view gives 0.
  const double left = std::clamp(
      (h.xOrigin - h.xStep / 2.0 - WorldMinX) * static_cast<double>(ScaleX), 0.0, 10000.0);
  w.pictureLeft = ViewRect.left + Round(left);
  // Right edge of the last cell less the left edge: 20 columns in that example give 29.5 * 4 - 38
  // = 80 pixels.
  int width = Round(
      ((h.columns - 0.5) * h.xStep + h.xOrigin - WorldMinX) * static_cast<double>(ScaleX) - left);
  width = std::min({width, ViewRect.right - w.pictureLeft, kReliefPictureMaxWidth});
  w.pictureWidth = std::max(width, 0);
  return w;
}

namespace {
// Fills all kReliefIndexTableSize entries: count + 2 computed ones, then repeats of the last. Each
// index is held within 0 to limit - 1, or at 0 when limit is 0.
void FillTable(int count, int limit, std::uint16_t* table, auto indexOf) {
  const int used = std::clamp(count + 2, 0, kReliefIndexTableSize);
  std::uint16_t last = 0;
  for (int k = 0; k < used; ++k) {
    last = static_cast<std::uint16_t>(std::clamp(indexOf(k), 0, std::max(limit - 1, 0)));
    table[k] = last;
  }
  for (int k = used; k < kReliefIndexTableSize; ++k) table[k] = last;
}
}  // namespace

// scale is pixels per cell: at 4, pixel 12 shows cell 3. The first pixel is taken as cell 0.
void BuildColumnIndexTable(int count, int limit, std::uint16_t* table, double scale) {
  FillTable(count, limit, table, [&](int k) { return scale > 0 ? Round(k / scale) : 0; });
}

void BuildViewColumnTable(int count, int limit, std::uint16_t* table, double xStep) {
  FillTable(count, limit, table, [&](int k) {
    return ScaleX > 0 && xStep > 0 ? Round(k / static_cast<double>(ScaleX) / xStep) : 0;
  });
}

// Turns each pixel back into a world position, so it also holds for a panned view. A picture
// starting 38 pixels into a view from 0 at scale 4, with origin 10 and step 1, shows at pixel 42
// position 80 / 4 = 20, which is column 10.
void BuildFileColumnTable(int count, int limit, int firstScreenX, std::uint16_t* table,
                          double xOrigin, double xStep) {
  FillTable(count, limit, table, [&](int k) {
    if (!(ScaleX > 0) || !(xStep > 0)) return 0;
    return Round(
        ((firstScreenX + k - ViewRect.left) / static_cast<double>(ScaleX) + WorldMinX - xOrigin) /
        xStep);
  });
}

int ReliefStoredRowForLine(const ReliefHeader& h, int line) {
  if (!(ScaleY > 0) || !(h.yStep > 0)) return -1;
  const double y = (ViewRect.bottom - line) / static_cast<double>(ScaleY) + WorldMinY;
  const double k = std::nearbyint((y - h.yOrigin) / h.yStep);
  // Written so that NaN fails as well, before the conversion to int.
  if (!(std::abs(k) < 1e9)) return -1;
  return h.rows - static_cast<int>(k) - 1;
}

int SlopeContrastFactor(std::uint8_t contrast) {
  // Contrasts 2, 3, 4 and 5 give 8, 16, 32 and 64; anything else gives 4.
  return contrast >= 2 && contrast <= 5 ? 4 << (contrast - 1) : 4;
}

// Repaints the work relief in the stored style, with grey for unknown styles. The overlays come
// last, so they lie on top.
void RedrawRelief() {
  const ReliefDisplaySettings settings = LoadReliefDisplaySettings();
  switch (settings.displayStyle) {
    case kReliefStyleSlope:
      DrawReliefSlopeImage();
      break;
    case kReliefStyleRendered:
      DrawReliefRenderedCached(kWorkReliefName);
      break;
    default:
      DrawReliefGrey();
      break;
  }
  DrawReliefOverlays();
}

void DrawReliefGrey() {
  LastReliefPaint = {};
  PaintHeightFile(kWorkReliefName, kReliefHeaderBytes, 1.0, EscEvery::kNever);
}

void DrawReliefGreyScaled(const std::string& name) {
  LastReliefPaint = {};
  // A contrast of 0 would stretch every height to one colour; it counts as
  // the neutral 10.
  const double stretch = ReliefGamma == 0 ? 1.0 : std::abs(ReliefGamma) / 10.0;
  // The sign of ReliefGamma is ignored: 25 and -25 both stretch by 2.5.
  PaintHeightFile(name, 256, stretch, EscEvery::kLine);
}

// Shows the work relief as it would look after cutting at rawLimit, without changing the file.
// With lower set the cut takes the heights up to the limit, otherwise those from the limit upward.
void DrawReliefCutPreview(int rawLimit, bool lower) {
  LastReliefPaint = {};
  ReliefIoFile file(ReliefIoFile::kSlot);
  ReliefHeader header;
  if (!OpenForPainting(file, kWorkReliefName, kReliefHeaderBytes, header)) return;
  const ReliefScreenWindowInfo window = ReliefScreenWindow(header);
  if (!window.drawable()) return;
  std::vector<std::uint8_t> colours(65536);
  BuildHeightColourTableScaled(header.rawMax, header.rawMin, colours.data(), 1.0);
  const std::int16_t rawMin = header.rawMin;
  // Held within the range of the relief, so a limit beyond it still colours the cells at that end.
  const int limit = std::clamp<int>(rawLimit, header.rawMin, header.rawMax);
  // Heights beyond the cut show in the colour of the end they are cut to.
  const std::uint8_t cutColour =
      colours[static_cast<std::uint16_t>((lower ? header.rawMin : header.rawMax) - rawMin)];
  const auto columns = FileColumnTable(header, window);
  FileRows rows(file, header);
  PaintLines(
      header, rows, columns.data(), window,
      [&](std::int16_t raw) {
        // Missing cells keep their own colour; without the first test a lower cut would take them
        // in.
        if (raw > kReliefNoHeight && (lower ? raw <= limit : raw >= limit)) return cutColour;
        return colours[static_cast<std::uint16_t>(raw - rawMin)];
      },
      EscEvery::kNever);
}

// Paints in two colours, split at a height in millimetres. The overlays are drawn even when the
// relief cannot be opened.
void DrawReliefThreshold(float heightMm) {
  LastReliefPaint = {};
  ReliefIoFile file(ReliefIoFile::kSlot);
  ReliefHeader header;
  if (OpenForPainting(file, kWorkReliefName, 256, header)) {
    const ReliefScreenWindowInfo window = ReliefScreenWindow(header);
    if (window.drawable() && header.zStep != 0) {
      const double z0 = ReliefHeightsWithZOrigin() ? header.zOrigin : 0.0;
      // Millimetres to raw steps: 2.5 mm with z origin 0.5 and step 0.01 is raw 200.
      const double t = std::nearbyint((heightMm - z0) / header.zStep);
      const int threshold = static_cast<int>(std::clamp<double>(t, header.rawMin, header.rawMax));
      const int n = PaletteMaxIndex;
      const std::uint8_t upper = static_cast<std::uint8_t>(
          std::min(255, n <= kReliefRampFirst ? n + kReliefPaletteBase
                                              : n + kReliefPaletteBase - kReliefRampFirst));
      const std::uint8_t lower = kReliefPaletteBase;
      const auto columns = FileColumnTable(header, window);
      FileRows rows(file, header);
      PaintLines(
          header, rows, columns.data(), window,
          [&](std::int16_t raw) { return raw < threshold ? upper : lower; }, EscEvery::kEighthLine);
    }
  }
  // Closed here rather than at the end of the scope, because the overlays open files of their own.
  file.close();
  DrawReliefOverlays();
}

// Colours each cell by its height difference to its neighbours: flat cells get the top palette
// index, and steeper ones a lower index. It has its own loop because a line needs two stored rows.
void DrawReliefSlopeImage() {
  LastReliefPaint = {};
  ReliefIoFile file(ReliefIoFile::kSlot);
  ReliefHeader h;
  if (!OpenForPainting(file, kWorkReliefName, 256, h)) return;
  // Equal ends would make the division for k one by zero.
  if (!(h.rawMin < h.rawMax)) return;
  const ReliefScreenWindowInfo window = ReliefScreenWindow(h);
  if (!window.drawable()) return;
  // Scaled by the height range, so flat and deep reliefs show similar contrast. Factor 4 and range
  // 1024 give k = 2, and a difference of 30 lowers the index by 60.
  const double k = SlopeContrastFactor(LoadReliefDisplaySettings().slopeContrast) * 512.0 /
                   (h.rawMax - h.rawMin);
  std::vector<std::uint16_t> table(kReliefIndexTableSize);
  BuildColumnIndexTable(window.pictureWidth, window.visibleColumns, table.data(),
                        static_cast<double>(ScaleX) * h.xStep);
  const int columns = h.columns;
  std::vector<std::int16_t> previous(columns), current(columns);
  std::vector<std::uint8_t> colours(columns, kReliefPaletteBase);
  FileRows rows(file, h);
  PictureLine line(window.pictureWidth);
  const int n = PaletteMaxIndex;
  int lastRow = -1;
  for (int y = ViewRect.top + 1; y <= ViewRect.bottom; ++y) {
    const int row = ReliefStoredRowForLine(h, y);
    if (row < 0) continue;
    if (row >= h.rows) break;
    if (row != lastRow) {
      if (!rows.read(row, current.data())) break;
      // When the rows follow one another, previous already holds the row above. After a jump it is
      // read again; row 0, or a failed read, is compared with itself and shows no vertical slope.
      if (lastRow < 0 || lastRow != row - 1) {
        if (row == 0 || !rows.read(row - 1, previous.data())) previous = current;
      }
      for (int j = 0; j < columns; ++j) {
        // The last column is its own right neighbour, so its horizontal difference is 0.
        const int right = std::min(j + 1, columns - 1);
        const double dx = std::abs(previous[j] - previous[right]);
        const double dy = std::abs(current[j] - previous[j]);
        const int d = Round(std::sqrt(dx * dx + dy * dy));
        colours[j] =
            static_cast<std::uint8_t>(std::clamp(n - Round(k * d), kReliefPaletteBase, 255));
      }
      std::uint8_t* px = line.pixels();
      for (int p = 0; p < window.pictureWidth; ++p)
        px[p] = colours[std::min(window.firstColumn + table[p], columns - 1)];
      // Hands this row on as the upper neighbour of the next; the old buffer is overwritten by the
      // next read.
      previous.swap(current);
      lastRow = row;
    }
    line.draw(window.pictureLeft, y);
    ++LastReliefPaint.linesDrawn;
    if (CheckEscAbort()) break;
  }
}

// Paints the stored values as heights, be they real heights or brightness from ReliefLightShading.
// It leaves LastReliefPaint to its callers to reset.
void DrawReliefRaster(const ReliefRaster& raster) {
  const ReliefHeader& h = raster.header;
  if (!raster.hasRows() || raster.isFloat()) return;
  const ReliefScreenWindowInfo window = ReliefScreenWindow(h);
  if (!window.drawable()) return;
  std::vector<std::uint8_t> colours(65536);
  BuildHeightColourTable(h.rawMax, h.rawMin, colours.data());
  // The columns come from the screen position of each pixel, as in the
  // file painters, so that a panned or zoomed view shows the right cells.
  const auto columns = FileColumnTable(h, window);
  RasterRows rows(raster);
  const std::int16_t rawMin = h.rawMin;
  PaintLines(
      h, rows, columns.data(), window,
      [&](std::int16_t raw) { return colours[static_cast<std::uint16_t>(raw - rawMin)]; },
      EscEvery::kNever);
}

// Shades afresh on every call and leaves ShadedReliefCache alone, so painting another file does
// not push out the cached one.
void DrawReliefRendered(const std::string& name) {
  LastReliefPaint = {};
  ReliefRaster raster;
  if (LoadShaded(name, raster)) DrawReliefRaster(raster);
  FreeReliefRows(raster);
}

// Shading a whole relief is slow, so the result is reused while name, file identity and header are
// all unchanged.
void DrawReliefRenderedCached(const std::string& name) {
  LastReliefPaint = {};
  ShadedCache& cache = ShadedReliefCache;
  const FileIdentityRecord id = FileIdentity(name);
  ReliefHeader header;
  ReadReliefFileHeader(name, header);
  if (!cache.valid || cache.identity != id || cache.name != name ||
      std::memcmp(&cache.header, &header, sizeof header) != 0) {
    // Dropped before loading, and valid is set last, so a failed or stopped load never leaves a
    // usable entry.
    ForgetShadedRelief();
    if (!id.exists || !LoadShaded(name, cache.raster)) return;
    cache.name = name;
    cache.identity = id;
    cache.header = header;
    cache.valid = true;
  }
  DrawReliefRaster(cache.raster);
}

void ForgetShadedRelief() {
  ShadedCache& cache = ShadedReliefCache;
  FreeReliefRows(cache.raster);
  cache.raster = {};
  // The stored identity and header stay behind, but they are not looked at while valid is false.
  cache.valid = false;
  cache.name.clear();
}

void DrawReliefFileStyled(const std::string& name) {
  const ReliefDisplaySettings settings = LoadReliefDisplaySettings();
  // Shading needs both the rendered style and bit 2 of ViewOptions; otherwise the file is painted
  // grey, even in slope style.
  if (settings.displayStyle == kReliefStyleRendered && (ViewOptions & 2))
    DrawReliefRendered(name);
  else
    DrawReliefGreyScaled(name);
}

// Replaces each height by a brightness from the angle between the surface normal and the direction
// to the light. The normal is stretched to the length of the light vector, and the distance
// between the two tips, divided by that length, is 0 when they agree and the square root of 2 at a
// right angle. Brightness is the square root of 2 less this ratio, times 16000: 22627 facing the
// light, 6627 at 60 degrees, 0 from 90 degrees on.
bool ReliefLightShading(ReliefRaster& raster, float lx, float ly, float lz) {
  ReliefHeader& h = raster.header;
  if (!raster.hasRows() || raster.isFloat()) return true;
  const int rows = h.rows, columns = h.columns;
  // Built apart from the raster, because each cell needs the unshaded heights to its right and
  // below.
  std::vector<std::vector<std::int16_t>> shaded(rows, std::vector<std::int16_t>(columns, 0));
  const double xs = h.xStep, ys = h.yStep, zs = h.zStep;
  // Moves the light into the frame of the cells, where x and z count from the origins and y counts
  // downward from the top edge.
  const double Lx = lx - h.xOrigin, Ly = h.yOrigin + rows * ys - ly, Lz = lz - h.zOrigin;
  // With both steps 0.1, a drop of 0.2 to the right neighbour tilts the normal by 45 degrees.
  const double nz = xs + ys;
  for (int r = 0; r + 1 < rows; ++r) {
    const std::int16_t* cur = raster.rows[r].data();
    const std::int16_t* below = raster.rows[r + 1].data();
    std::int16_t* out = shaded[r].data();
    const double Py = r * ys;
    for (int c = 0; c + 1 < columns; ++c) {
      const double hRaw = cur[c];
      const double Px = c * xs, Pz = hRaw * zs;
      const double ax = Lx - Px, ay = Ly - Py, az = Lz - Pz;
      // The lower bound avoids a division by zero when the light sits on the surface itself.
      const double d2 = std::max(ax * ax + ay * ay + az * az, 1e-12);
      const double nx = (hRaw - cur[c + 1]) * zs, ny = (hRaw - below[c]) * zs;
      const double n2 = std::max(nx * nx + ny * ny + nz * nz, 0.0001);
      const double s = std::sqrt(d2 / n2);
      const double qx = Px + s * nx - Lx, qy = Py + s * ny - Ly, qz = Pz + s * nz - Lz;
      const double value =
          std::max(0.0, std::sqrt(2.0) - std::sqrt((qx * qx + qy * qy + qz * qz) / d2));
      out[c] = static_cast<std::int16_t>(std::nearbyint(value * 16000));
    }
    // The last column has no right neighbour and copies the one before it; the last row is treated
    // likewise after the loop.
    if (columns >= 2) out[columns - 1] = out[columns - 2];
    if (CheckEscAbort()) {
      // Stopped by Escape: the raster still holds its heights and its old range.
      ErrorState = 1;
      return false;
    }
  }
  if (rows >= 2) shaded[rows - 1] = shaded[rows - 2];
  int lo = 0, hi = 0;
  for (const auto& row : shaded)
    for (std::int16_t v : row) lo = std::min<int>(lo, v), hi = std::max<int>(hi, v);
  // The range now describes brightness, so the height painters spread their colours over it. As no
  // value is negative, the minimum is 0.
  h.rawMin = static_cast<std::int16_t>(lo);
  h.rawMax = static_cast<std::int16_t>(hi);
  raster.rows.swap(shaded);
  return true;
}

// Draws a drop shadow along the right and bottom edges of the work relief, shifted 3 pixels right
// and down.
void DrawReliefShadow() {
  ReliefHeader h;
  ReadWorkReliefHeader(h);
  if (h.rows < 2 || h.columns < 2) return;
  ReliefBox box;
  ReliefHeaderToBox(h, box, true);
  std::int32_t left, top, right, bottom;
  WorldToScreen32(box.minX, box.maxY, left, top);
  WorldToScreen32(box.maxX, box.minY, right, bottom);
  if (left < -32766 || top < -32766 || right < -32766 || bottom < -32766) return;
  const ColorRef shadow = 9850960;  // red 0x50, green 0x50, blue 0x96
  // Clips each band to the view and drops it when nothing remains.
  auto band = [&](int x1, int y1, int x2, int y2) {
    x1 = std::max<int>(x1, ViewRect.left), y1 = std::max<int>(y1, ViewRect.top);
    x2 = std::min<int>(x2, ViewRect.right), y2 = std::min<int>(y2, ViewRect.bottom);
    if (x1 <= x2 && y1 <= y2) FillBoxRGB(x1, y1, x2, y2, shadow);
  };
  band(right - 1, top + 3, right + 3, bottom + 4);
  band(left + 3, bottom - 1, right, bottom + 4);
}

// Draws the current layer first and the clipboard after it, so the clipboard lies on top. Files
// with fewer than two records are passed over.
void DrawReliefOverlays() {
  if (ReliefObjectsShown) {
    std::string layer;
    CurrentLayerFileName(layer);
    if (FileExistsEx(layer) && DatRecordCount(layer) > 1) DrawPathFile(layer, 13, 13, 0);
  }
  if (ClipboardShown && FileExistsEx("VekArZw.TMP") && DatRecordCount("VekArZw.TMP") > 1)
    DrawPathFile("VekArZw.TMP", 13, 11, 0);
}

namespace {
bool CellOnScreen(const ReliefHeader& h, int column, int row, std::int32_t& sx, std::int32_t& sy) {
  const double x = h.xOrigin + column * static_cast<double>(h.xStep);
  // Row 0 is the top row, so of 100 rows it lies 99 steps above the origin.
  const double y = h.yOrigin + (h.rows - 1 - row) * static_cast<double>(h.yStep);
  WorldToScreen32(static_cast<float>(x), static_cast<float>(y), sx, sy);
  return true;
}
// The whole box has to fit; one that is partly outside is not drawn at all.
bool InsideView(int x1, int y1, int x2, int y2) {
  return x1 >= ViewRect.left && y1 >= ViewRect.top && x2 <= ViewRect.right && y2 <= ViewRect.bottom;
}
}  // namespace

// The four distances are pixels from the cell's screen position, so the frame keeps its size at
// any zoom.
void DrawReliefCellFrame(const ReliefHeader& h, int column, int row, int down, int right, int up,
                         int left) {
  std::int32_t sx, sy;
  CellOnScreen(h, column, row, sx, sy);
  const int x1 = sx - left, y1 = sy - up, x2 = sx + right, y2 = sy + down;
  if (!InsideView(x1, y1, x2, y2)) return;
  SetDrawMode(7, XorColor);
  DrawRectOutline(x1, y1, x2, y2);
  SetCopyPen();
}

void DrawReliefCellBox(const ReliefHeader& h, int column, int row, int down, int right, int up,
                       int left, std::int16_t colour) {
  std::int32_t sx, sy;
  CellOnScreen(h, column, row, sx, sy);
  const int x1 = sx - left, y1 = sy - up, x2 = sx + right, y2 = sy + down;
  if (!InsideView(x1, y1, x2, y2)) return;
  // The fill style is not put back, so later fills must set their own.
  SetFillStyle(1, colour);
  DrawBox(x1, y1, x2, y2);
}

// The reference height gets the first ramp colour: raw 300 against 100 with factor 0.1 lies 20
// colours further on, up to PaletteMaxIndex.
int ReliefHeightColourIndex(int raw, int reference, double factor) {
  const double v = std::nearbyint((raw - reference) * factor) + kReliefRampFirst;
  return static_cast<int>(
      std::clamp<double>(v, kReliefRampFirst, std::max<int>(PaletteMaxIndex, kReliefRampFirst)));
}

// Converts a world box to cell indices held inside the relief, all zero for an empty one. The
// box's highest y becomes top, because rows count downward: of 100 rows with step 1 from origin 0,
// y = 30 is row 70.
void GetReliefWindowForHeader(const ReliefHeader& h, const PathBounds2D& box,
                              ReliefRasterWindow& w) {
  w = {};
  if (h.rows == 0 || h.columns == 0 || !(h.xStep > 0) || !(h.yStep > 0)) return;
  auto column = [&](double x) {
    return std::clamp(Round((x - h.xOrigin) / h.xStep), 0, h.columns - 1);
  };
  auto row = [&](double y) {
    return std::clamp(h.rows - Round((y - h.yOrigin) / h.yStep), 0, h.rows - 1);
  };
  w.left = column(box.min.x);
  w.right = column(box.max.x);
  w.top = row(box.max.y);
  w.bottom = row(box.min.y);
}

void GetReliefWindowForBox(const std::string& name, const PathBounds2D& box,
                           ReliefRasterWindow& window) {
  ReliefHeader h;
  ReadReliefHeader(name, h);
  GetReliefWindowForHeader(h, box, window);
}

void GetWorkReliefWindow(const PathBounds2D& box, ReliefRasterWindow& window) {
  ReliefHeader h;
  ReadWorkReliefHeader(h);
  GetReliefWindowForHeader(h, box, window);
}

// Sets the global view so that the rectangle fits with one scale for both axes, anchored at x0,
// y0. A 100 by 50 rectangle in an 830 by 600 view gives 8.3 and 12; with rounding the scale is 8
// and the view then reaches 103.75 units across.
void SetWorldWindowFitted(int x0, int y0, int x1, int y1, bool rounding) {
  const double w = std::max(static_cast<double>(x1 - x0), 0.0001);
  const double h = std::max(static_cast<double>(y1 - y0), 0.0001);
  const double viewWidth = SidePanelX - 3;
  const double viewHeight = ViewRect.bottom - ViewRect.top;
  double sx = viewWidth / w, sy = viewHeight / h;
  if (rounding) sx = std::nearbyint(sx), sy = std::nearbyint(sy);
  double scale = std::min(sx, sy);
  // Rounding can bring a small scale down to 0, hence at least one pixel per unit.
  if (rounding) scale = std::max(scale, 1.0);
  scale = std::min(scale, 500.0);
  if (!(scale > 0)) scale = 1;
  ScaleX = ScaleY = static_cast<float>(scale);
  WorldMinX = static_cast<float>(x0);
  WorldMinY = static_cast<float>(y0);
  WorldMaxX = static_cast<float>(x0 + viewWidth / scale);
  WorldMaxY = static_cast<float>(y0 + viewHeight / scale);
}

// Pixels per cell at which the whole relief fits the view, or 0 for an empty relief. In a view 601
// wide and 400 high, 200 rows and 100 columns allow 2 and 6, so 2.
double ReliefPreviewScale(int rows, int columns) {
  if (rows <= 0 || columns <= 0) return 0;
  const double height = ViewRect.bottom - ViewRect.top;
  const double width = ViewRect.right - ViewRect.left;
  return std::min(height / rows, (width - 1) / columns);
}

}  // namespace pelo
