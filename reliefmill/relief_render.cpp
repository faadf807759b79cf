/*
 * Turns the heights in RELAR0.BAK into a shaded relief saved as RELAR0.TMR. RenderReliefImage runs
 * the steps in order: it reprojects a tilted or turned view, or else loads the relief, thinned if
 * large, then smooths it on request, shades and saves it. ReprojectRelief builds a new height grid
 * by painting source quads in row order, on several threads when the grid is tall enough. Steps
 * report through the global ErrorState and OperationState, so the state is checked between them
 * and an error ends the run before the save. RefreshReliefRender repeats the rendering with fixed
 * settings.
 */
#include "reliefmill/relief_render.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/file_slots.h"
#include "platform/progress_bar.h"
#include "platform/relief_display_record.h"
#include "platform/settings_image.h"
#include "relief/relief_display.h"
#include "relief/relief_filters.h"
#include "relief/relief_grid.h"
#include "relief/relief_reduce.h"
#include "relief/relief_work_files.h"
#include "reliefmill/triangle_fill.h"
#include "vector/drawing_view.h"

namespace pelo {

namespace {

// Rendering reads the backup and writes the work file, so a further rendering starts from heights
// and not from a shaded result.
constexpr const char* kWork = "RELAR0.TMR";
constexpr const char* kBackup = "RELAR0.BAK";
constexpr const char* kThinned = "RELAR1.BAK";
constexpr double kDegree = std::numbers::pi / 180.0;

// The view of the reprojection: a source cell (column, row, raw height) to
// new-grid column and row coordinates.
struct ViewMapping {
  double xs, ys, zs, cx, cy, rows;
  double cosTurn, sinTurn, cosTilt, sinTilt;
  double minX, maxY, fx, fy;

  double turnedX(double c, double r) const {
    const double dx = c * xs - cx, dy = (rows - r) * ys - cy;
    return dx * cosTurn - dy * sinTurn;
  }
  double screenY(double c, double r, double z) const {
    const double dx = c * xs - cx, dy = (rows - r) * ys - cy;
    return (dx * sinTurn + dy * cosTurn) * cosTilt + z * zs * sinTilt;
  }
  double column(double c, double r) const { return (turnedX(c, r) - minX) * fx; }
  // Output rows count down from maxY, so a higher point gets a smaller row number.
  double row(double c, double r, double z) const { return (maxY - screenY(c, r, z)) * fy; }
};

// Raw heights, with cells without height taken at the raw minimum.
inline int CellHeight(std::int16_t raw, int rawMin) {
  return raw == kReliefNoHeight ? rawMin : raw;
}

// Rasterises the quads between source rows r - 1 and r into the output rows
// [rowLow, rowHigh), in the order one pass over the row would paint them.
void RasteriseRowPair(const ReliefRaster& source, const ViewMapping& m, int r, double valueScale,
                      ReliefRaster& result, int rowLow, int rowHigh) {
  const int columns = source.header.columns;
  const int rawMin = source.header.rawMin;
  const std::int16_t* cur = source.rows[r].data();
  const std::int16_t* prev = source.rows[r - 1].data();
  const long outColumns = result.header.columns;
  auto write = [&](long column, int row, double value) {
    result.rows[row][column] = static_cast<std::int16_t>(value);
  };
  auto vertex = [&](int c, int row, const std::int16_t* cells) {
    const int z = CellHeight(cells[c], rawMin);
    // The value is the height above the raw minimum scaled to the output range, so cells without
    // height come out as 0.
    return FillVertex{m.column(c, row), m.row(c, row, z), (z - rawMin) * valueScale};
  };
  FillVertex lastThis = vertex(0, r, cur), lastPrev = vertex(0, r - 1, prev);
  for (int c = 1; c < columns; ++c) {
    // A cell inside a run of equal heights in both rows is no boundary.
    if (c + 1 < columns && cur[c] == cur[c - 1] && cur[c] == cur[c + 1] && prev[c] == prev[c - 1] &&
        prev[c] == prev[c + 1])
      continue;
    const FillVertex thisRow = vertex(c, r, cur), prevRow = vertex(c, r - 1, prev);
    FillTriangle(lastThis, lastPrev, thisRow, 0.45, rowLow, rowHigh, 0, outColumns, write);
    FillTriangle(thisRow, prevRow, lastPrev, 0.45, rowLow, rowHigh, 0, outColumns, write);
    lastThis = thisRow;
    lastPrev = prevRow;
  }
}

}  // namespace

// Starts from one or two cells per source step and raises coarse grids to at least 500 cells a
// side, times the mode. For 100 mm at a step of 0.5 in mode 1, 2 cells per mm would give 200
// cells, so fx becomes 5. The caps come last and override that minimum.
void ReprojectCellsPerMm(double width, double height, double xStep, double yStep,
                         int resolutionMode, double& fx, double& fy) {
  const int mode = std::clamp(resolutionMode, 1, 2);
  width = std::max(width, 1e-6), height = std::max(height, 1e-6);
  fx = mode / xStep, fy = mode / yStep;
  if (width * fx < 500) fx = 500.0 / width * mode;
  if (height * fy < 500) fy = 500.0 / height * mode;
  // The column count is a 16-bit field, and the grid must fit in memory.
  const double cap = kReprojectMaxSide - 1;
  if (width * fx + 1 > cap) fx = (cap - 1) / width;
  if (height * fy > cap) fy = cap / height;
  const double cells = (width * fx + 1) * std::max(height * fy, 1.0);
  if (cells > static_cast<double>(kReprojectMaxCells)) {
    // Both sides shrink by the same factor, hence the square root: four times too many cells
    // roughly halves each side. The 0.999 leaves room for rounding.
    const double shrink = std::sqrt(static_cast<double>(kReprojectMaxCells) / cells) * 0.999;
    fx *= shrink;
    fy *= shrink;
  }
}

// The angles shift the light sideways while z stays at the full distance: 30 degrees at distance
// 5000 gives x = -2500 and z = 5000.
RenderLight LightFromAngles(float wxDegrees, float wyDegrees, float distance) {
  RenderLight light{};
  light.kind = 12;
  light.x = static_cast<float>(-std::sin(wxDegrees * kDegree) * distance);
  light.y = static_cast<float>(-std::sin(wyDegrees * kDegree) * distance);
  light.z = distance;
  return light;
}

void LightPanelStep(int keypadKey, float& wx, float& wy) {
  // Keys 7 8 9 / 4 5 6 / 1 2 3: left raises WX, up lowers WY.
  static constexpr int kDx[10] = {0, 10, 0, -10, 10, 0, -10, 10, 0, -10};
  static constexpr int kDy[10] = {0, 10, 10, 10, 0, 0, 0, -10, -10, -10};
  if (keypadKey < 1 || keypadKey > 9 || keypadKey == 5) return;
  // The sum is rounded to a whole degree before clamping: 12.4 stepped up by 10 gives 22.
  wx = std::clamp(std::nearbyint(wx + kDx[keypadKey]), -90.0f, 90.0f);
  wy = std::clamp(std::nearbyint(wy + kDy[keypadKey]), -90.0f, 90.0f);
}

// The factor goes into the zStep of the reprojected grid, not into its cells, so strong contrast
// cannot overflow the 16-bit heights.
float RenderHeightFactor(int contrastMode) {
  switch (contrastMode) {
    case 1:
      return 0.5f;
    case 3:
      return 2.0f;
    case 4:
      return 4.0f;
    default:
      return 1.0f;
  }
}

// Takes the larger side in cells: 2100 is halved to about 1050, 2800 falls to about 933 and 4000
// to about 1000.
float RenderThinningFactor(int size) {
  if (size < 1500) return 1.0f;
  if (size <= 2100) return 0.5f;
  if (size <= 2800) return 1.0f / 3.0f;
  return 0.25f;
}

// The result is assigned only on success, so a refused source, lack of memory or Esc leaves it as
// it was. The latter two also set ErrorState; a refused source does not.
bool ReprojectRelief(const ReliefRaster& source, float tilt, float turn, int resolutionMode,
                     float heightFactor, ReliefRaster& result, int bands) {
  const ReliefHeader& h = source.header;
  if (!source.hasRows() || source.isFloat() || h.rows < 1 || h.columns < 1) return false;
  ViewMapping m{};
  m.xs = h.xStep, m.ys = h.yStep, m.zs = h.zStep, m.rows = h.rows;
  m.cx = h.xStep * std::max(0, h.columns - 1) / 2.0;
  m.cy = h.yStep * std::max(0, h.rows - 1) / 2.0;
  m.cosTurn = std::cos(turn), m.sinTurn = std::sin(turn);
  m.cosTilt = std::cos(tilt), m.sinTilt = std::sin(tilt);

  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  const double cornerC[2] = {0.0, static_cast<double>(h.columns - 1)};
  const double cornerR[2] = {0.0, static_cast<double>(h.rows - 1)};
  const double cornerZ[2] = {static_cast<double>(h.rawMin), static_cast<double>(h.rawMax)};
  // The mapping is linear, so the eight corners of the height box bound the whole view.
  for (double c : cornerC)
    for (double r : cornerR)
      for (double z : cornerZ) {
        const double x = m.turnedX(c, r), y = m.screenY(c, r, z);
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
  // The margin leaves a border of background around the relief and room for rounding at its edge.
  minX -= 2 * h.xStep, maxX += 2 * h.xStep;
  minY -= h.yStep, maxY += h.yStep;
  const double width = maxX - minX, height = maxY - minY;
  double fx, fy;
  ReprojectCellsPerMm(width, height, h.xStep, h.yStep, resolutionMode, fx, fy);
  m.minX = minX, m.maxY = maxY, m.fx = fx, m.fy = fy;
  const long columns = std::lround(width * fx) + 1;
  const long rows = std::max(1L, std::lround(height * fy));

  ReliefRaster grid;
  grid.header = h;
  grid.header.rows = static_cast<std::uint16_t>(rows);
  grid.header.columns = static_cast<std::uint16_t>(columns);
  grid.header.rawMin = 0;
  grid.header.rawMax = 32000;
  grid.header.xStep = static_cast<float>(1.0 / fx);
  grid.header.yStep = static_cast<float>(1.0 / fy);
  // The source's raw span is spread over 0 to 32000, so the step shrinks to match: 8000 raw units
  // of 0.01 mm are 80 mm, giving 0.0025, or 0.005 with a height factor of 2.
  grid.header.zStep = static_cast<float>(
      std::fabs((h.rawMax - h.rawMin) * static_cast<double>(h.zStep) / 32000.0 * heightFactor));
  grid.header.xOrigin = grid.header.yOrigin = grid.header.zOrigin = 0;
  grid.header.zMin = 0;
  grid.header.zMax = 32000 * grid.header.zStep;
  grid.header.name.set("ProjAnsicht");
  try {
    // Cells that no triangle covers keep 0, the same value as the lowest height.
    grid.rows.assign(rows, std::vector<std::int16_t>(columns, 0));
  } catch (const std::bad_alloc&) {
    ErrorState = kIoBlockReadWrite;
    return false;
  }
  // A flat relief has a span of 0; the floor of 1 avoids the division by zero, and all its values
  // become 0.
  const double valueScale = 32000.0 / std::max(1, h.rawMax - h.rawMin);

  // Bounds of the output rows a source row can reach, for the bands to skip
  // the rows that cannot touch them.
  const double xSpanLow = std::min(0.0, (h.columns - 1) * m.xs) - m.cx;
  const double xSpanHigh = std::max(0.0, (h.columns - 1) * m.xs) - m.cx;
  const double zLow = std::min(h.rawMin * m.zs * m.sinTilt, h.rawMax * m.zs * m.sinTilt);
  const double zHigh = std::max(h.rawMin * m.zs * m.sinTilt, h.rawMax * m.zs * m.sinTilt);
  // A source row projects to a straight band, so its two ends with the lowest and highest heights
  // bound it. Two rows are added on each side for rounding.
  auto rowReach = [&](int r, double& low, double& high) {
    const double dy = (m.rows - r) * m.ys - m.cy;
    const double a = (xSpanLow * m.sinTurn + dy * m.cosTurn) * m.cosTilt;
    const double b = (xSpanHigh * m.sinTurn + dy * m.cosTurn) * m.cosTilt;
    low = (maxY - (std::max(a, b) + zHigh)) * fy - 2;
    high = (maxY - (std::min(a, b) + zLow)) * fy + 2;
  };

  // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
  // band.
  int bandCount = bands > 0 ? bands : static_cast<int>(std::thread::hardware_concurrency());
  bandCount = std::clamp(bandCount, 1, 16);
  if (rows < 64) bandCount = 1;
  // Rounded up so that the bands cover every row: 100 rows in 8 bands give 13 each, and the last
  // band holds the remaining 9.
  const int bandRows = static_cast<int>((rows + bandCount - 1) / bandCount);
  std::atomic<bool> stop{false};
  // Holds the source row band 0 has reached, which stands in for the progress of all bands.
  std::atomic<int> slowest{0};
  auto runBand = [&](int band, int firstPair, int lastPair) {
    const int low = band * bandRows, high = std::min<int>(static_cast<int>(rows), low + bandRows);
    for (int r = firstPair; r < lastPair && !stop.load(std::memory_order_relaxed); ++r) {
      double a0, a1, b0, b1;
      rowReach(r, a0, a1);
      rowReach(r - 1, b0, b1);
      // Both rows of the pair count, since a quad stretches between them.
      if (std::max(a1, b1) >= low && std::min(a0, b0) < high)
        RasteriseRowPair(source, m, r, valueScale, grid, low, high);
      if (band == 0) slowest.store(r, std::memory_order_relaxed);
    }
  };

  ProgressStart(h.rows);
  if (bandCount == 1) {
    constexpr int kBlockRows = 64;
    // Pairs start at 1 because each joins row r to r - 1. Working in blocks lets progress and Esc
    // be handled between them.
    for (int block = 1; block < h.rows; block += kBlockRows) {
      const int end = std::min<int>(h.rows, block + kBlockRows);
      runBand(0, block, end);
      ProgressUpdate(end);
      if (CheckEscAbort()) {
        ErrorState = 1;
        return false;
      }
    }
  } else {
    // Each band walks every source row in order and paints only its own
    // output rows, so every output row sees the triangles in source order.
    // This thread keeps progress and Esc meanwhile.
    std::atomic<int> running{bandCount};
    // No lock is needed for the cells: the source is only read, and each band writes its own rows
    // of the grid.
    std::vector<std::thread> threads;
    // The band number is captured by value because the loop changes it while threads start. The
    // other captures are references to locals, so all threads must be joined before this block is
    // left.
    for (int band = 0; band < bandCount; ++band)
      threads.emplace_back([&, band] {
        runBand(band, 1, h.rows);
        running.fetch_sub(1);
      });
    bool stopped = false;
    while (running.load() > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ProgressUpdate(slowest.load(std::memory_order_relaxed));
      if (!stopped && CheckEscAbort()) {
        stopped = true;
        // The bands see the flag before their next row pair; the loop still waits until each has
        // counted itself out.
        stop.store(true);
      }
    }
    for (auto& t : threads) t.join();
    // The second check catches an Esc that came after the last poll.
    if (stopped || CheckEscAbort()) {
      ErrorState = 1;
      return false;
    }
  }
  result = std::move(grid);
  return true;
}

void RenderReliefImage(int contrastMode, int resolutionMode, int drawingMode, float tilt,
                       float turn, const RenderLight& light, int displayType) {
  ErrorState = 0;
  const float heightFactor = RenderHeightFactor(contrastMode);
  ReliefGrid grid;
  if (tilt != 0 || turn != 0) {
    ReliefGridLoad(kBackup, grid);
    if (ErrorState != 0 || !grid.hasRows()) return;
    ReliefRaster projected;
    const bool done = ReprojectRelief(grid, tilt, turn, resolutionMode, heightFactor, projected);
    // The source heights are released before the later steps, so only the projected grid stays in
    // memory.
    ReliefGridFree(grid);
    if (!done) return;
    // Only the raster part of the grid is replaced; its other members stay as they are.
    static_cast<ReliefRaster&>(grid) = std::move(projected);
  } else {
    ReliefHeader header{};
    ReadReliefHeader(kBackup, header);
    const float factor =
        resolutionMode == 1 ? RenderThinningFactor(std::max(header.rows, header.columns)) : 1.0f;
    // If the thinned file cannot be made, the relief is loaded at full size instead.
    if (factor < 1.0f && ReliefReduceFile16(kBackup, kThinned, factor)) {
      ReliefGridLoad(kThinned, grid);
    } else {
      ReliefGridLoad(kBackup, grid);
    }
    if (ErrorState != 0 || !grid.hasRows()) return;
  }
  if (drawingMode == 1 || drawingMode == 2) {
    OperationState = 0;
    ReliefSmoothMemory(grid, drawingMode == 1 ? 7 : 5);
    // A stop reported by the smoothing through OperationState is turned into ErrorState 1, the
    // value an Esc during reprojection sets too.
    if (OperationState == 1) {
      OperationState = 0;
      ErrorState = 1;
    }
    if (ErrorState != 0) return;
  }
  if (!ReliefLightShading(grid, light.x, light.y, light.z) || ErrorState != 0) return;
  ReliefGridSave(grid, kWork, false);
  ReliefGridFree(grid);
  // A negative displayType leaves the view as it is.
  if (displayType >= 0) ZoomToDisplayExtents("", displayType);
  DeleteFileIfExists("RELAR2.TMR");
  DeleteFileIfExists("RELAR2.BAK");
}

// Changes the stored display style for the duration of the rendering and puts it back afterwards,
// also when the rendering ended early on an error.
void RefreshReliefRender() {
  auto display = ParGetRecord<ReliefDisplaySettings>(kParReliefDisplaySection);
  const std::uint8_t style = display.displayStyle;
  display.displayStyle = 1;
  ParPutRecord(kParReliefDisplaySection, display);
  // Must come before the rendering, which takes its heights from RELAR0.BAK.
  BackupRelar0File();
  RenderLight light{};
  light.x = -5000, light.y = 5000, light.z = 9999;
  // These arguments take the shortest path: zero angles skip the reprojection, resolution 2 the
  // thinning, drawing mode 3 the smoothing and -1 the zoom.
  RenderReliefImage(4, 2, 3, 0, 0, light, -1);
  // The record is read again so that only the style is restored and other fields changed during
  // the rendering survive.
  display = ParGetRecord<ReliefDisplaySettings>(kParReliefDisplaySection);
  display.displayStyle = style;
  ParPutRecord(kParReliefDisplaySection, display);
}

}  // namespace pelo
