/*
 * Smooths, doubles in resolution, despikes and median-filters height grids. Some filters load the
 * whole relief, work on it in memory and save it; the others stream rows, where the spike and ball
 * filters see rows already filtered above them and source rows below. Smoothing and doubling are
 * templates on the cell type, so 16-bit raw heights and float heights share one algorithm.
 * ReliefSmoothFile chains the two stages through an intermediate file and smooths only if doubling
 * succeeded. Stops and some failures are reported in the shared OperationState and ErrorState,
 * which callers read beside the return value.
 */
#include "relief/relief_filters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/error_state.h"
#include "relief/relief_io.h"
#include "relief/relief_parallel.h"
#include "relief/relief_services.h"

namespace pelo {

namespace {

// Weights of the upper half and the centre row of each kernel; the kernels
// are symmetric in both directions.
constexpr std::array<double, 25> kKernel5 = {
    0.007, 0.07,  0.213, 0.07,  0.007,  //
    0.07,  0.487, 0.7,   0.487, 0.07,   //
    0.213, 0.7,   1.0,   0.7,   0.213,  //
    0.07,  0.487, 0.7,   0.487, 0.07,   //
    0.007, 0.07,  0.213, 0.07,  0.007,
};
// The sum of all 25 weights, so a flat area keeps its height. A changed weight needs a new
// divisor, or every smoothed relief is scaled in height.
constexpr double kDivisor5 = 7.188;

// The zero corners make the footprint rounder; SmoothRow skips them.
constexpr std::array<double, 49> kKernel7 = {
    0.0,   0.017, 0.088, 0.123, 0.088, 0.017, 0.0,    //
    0.017, 0.167, 0.282, 0.443, 0.282, 0.167, 0.017,  //
    0.088, 0.282, 0.668, 0.815, 0.668, 0.282, 0.088,  //
    0.123, 0.443, 0.815, 1.0,   0.815, 0.443, 0.123,  //
    0.088, 0.282, 0.668, 0.815, 0.668, 0.282, 0.088,  //
    0.017, 0.167, 0.282, 0.443, 0.282, 0.167, 0.017,  //
    0.0,   0.017, 0.088, 0.123, 0.088, 0.017, 0.0,
};
// The sum of the 49 weights, tied to the table in the same way as kDivisor5.
constexpr double kDivisor7 = 12.96;

// Rows computed between two Esc checks.
constexpr std::size_t kSmoothBand = 256;

// The unnamed second parameter only selects the overload by cell type, so SmoothRow can call one
// name for both formats.
std::int16_t StoreSmoothed(double value, std::int16_t) {
  // A weighted mean stays within its inputs, missing marks included.
  return static_cast<std::int16_t>(std::clamp(std::nearbyint(value), -32768.0, 32767.0));
}
float StoreSmoothed(double value, float) {
  return static_cast<float>(value);
}

// Result row r from the window of source rows r-h .. r+h. The kernel is
// symmetric, so the rows (and then the columns) at equal distance from the
// centre are added first; those sums of raw heights are exact in double
// precision. The sum runs in the same order for every cell, whatever thread
// computes the row.
template <typename Cell>
void SmoothRow(const std::vector<std::vector<Cell>>& source, std::size_t r, int h,
               const double* kernel, double divisor, std::vector<Cell>& out,
               std::vector<double>& pair, std::vector<double>& sums) {
  // Rows r-h to r+h must exist and be as wide as row r. SmoothRows ensures the first by computing
  // only rows at least h away from both ends.
  const std::size_t columns = source[r].size();
  // Starting from a copy leaves the h cells at each side, where the kernel would reach outside the
  // row, at their source heights. A row narrower than the kernel stays a plain copy.
  out = source[r];
  if (columns < static_cast<std::size_t>(2 * h + 1)) return;
  const std::size_t first = h, end = columns - h;
  const int width = 2 * h + 1;
  // The buffers are reused for every row a worker computes, so the sums of the row before must be
  // cleared; pair is overwritten below.
  std::fill(sums.begin(), sums.end(), 0.0);
  for (int dy = 0; dy <= h; ++dy) {
    const Cell* above = source[r - dy].data();
    const Cell* below = source[r + dy].data();
    // The centre row has no partner. Adding it to itself would count it twice.
    if (dy == 0) {
      for (std::size_t j = 0; j < columns; ++j) pair[j] = static_cast<double>(above[j]);
    } else {
      for (std::size_t j = 0; j < columns; ++j)
        pair[j] = static_cast<double>(above[j]) + static_cast<double>(below[j]);
    }
    // Points at the centre weight of kernel row h + dy, so kernelRow[dx] is the weight dx cells to
    // the side. For h = 2 and dy = 1 this is index 17 of kKernel5, weight 0.7, and dx = 1 gives
    // 0.487.
    const double* kernelRow = kernel + (h + dy) * width + h;
    for (int dx = 0; dx <= h; ++dx) {
      const double w = kernelRow[dx];
      if (w == 0.0) continue;
      if (dx == 0) {
        for (std::size_t j = first; j < end; ++j) sums[j] += w * pair[j];
      } else {
        const double* left = pair.data() - dx;
        const double* right = pair.data() + dx;
        // With j between h and columns - h - 1 and dx at most h, both neighbours lie inside the
        // row.
        for (std::size_t j = first; j < end; ++j) sums[j] += w * (left[j] + right[j]);
      }
    }
  }
  for (std::size_t j = first; j < end; ++j) out[j] = StoreSmoothed(sums[j] / divisor, Cell{});
}

// Smooths `source` into a new set of rows; returns them with the lowest and
// highest value.
template <typename Cell>
std::vector<std::vector<Cell>> SmoothRows(const std::vector<std::vector<Cell>>& source, int size,
                                          double& low, double& high) {
  const int h = size == 7 ? 3 : 2;
  const double* kernel = size == 7 ? kKernel7.data() : kKernel5.data();
  const double divisor = size == 7 ? kDivisor7 : kDivisor5;
  const std::size_t rows = source.size();
  std::vector<std::vector<Cell>> result(rows);
  // Each row has its own extremes, so the workers share no variable while they count; they are
  // merged after all bands. The caller's low and high are the starting values.
  std::vector<double> lows(rows, low), highs(rows, high);
  auto account = [&](std::size_t r) {
    for (Cell v : result[r]) {
      lows[r] = std::min<double>(lows[r], v);
      highs[r] = std::max<double>(highs[r], v);
    }
  };
  // The subtraction is unsigned and needs at least h rows. Both callers turn away reliefs with no
  // more rows than the kernel size.
  const std::size_t firstComputed = h, endComputed = rows - h;
  std::size_t done = firstComputed;
  // Rows are computed in bands so that Esc is polled between parallel runs and not inside them.
  // With 600 rows and size 5, the bands are rows 2 to 257, 258 to 513 and 514 to 597.
  while (done < endComputed) {
    const std::size_t bandEnd = std::min(endComputed, done + kSmoothBand);
    ReliefParallelFor(bandEnd - done, [&](std::size_t first, std::size_t end) {
      // Scratch rows belong to one worker's range, which keeps the threads independent and avoids
      // an allocation per row.
      std::vector<double> pair(source[0].size()), sums(source[0].size());
      for (std::size_t k = first; k < end; ++k) {
        const std::size_t r = done + k;
        // Reads only source and writes only result[r], so no row depends on another smoothed row
        // and the order of the workers doesn't matter.
        SmoothRow(source, r, h, kernel, divisor, result[r], pair, sums);
        account(r);
      }
    });
    done = bandEnd;
    // No check follows the last band, so a job that is already complete isn't marked as stopped.
    if (done < endComputed && CheckEscAbort()) {
      OperationState = 1;
      break;
    }
  }
  // Fills the h border rows at the top and bottom and, after a stop, all rows from done on. In the
  // example above, Esc after the first band leaves rows 258 to 599 as in the source. They count
  // toward the range too.
  for (std::size_t r = 0; r < rows; ++r) {
    if (r < firstComputed || r >= done) {
      result[r] = source[r];
      account(r);
    }
  }
  for (std::size_t r = 0; r < rows; ++r) {
    low = std::min(low, lows[r]);
    high = std::max(high, highs[r]);
  }
  return result;
}

// Every routine passes the size through here first, so the kernel choice and the row check in the
// callers agree on 5 or 7.
int SmoothSize(int size) {
  return size == 7 ? 7 : 5;
}

}  // namespace

// Works on 16-bit rasters; a float one is left untouched. The raw range is recounted from the
// result, and the range in height units then follows from it and zStep, since smoothing usually
// lowers peaks.
void ReliefSmoothMemory(ReliefRaster& relief, int size) {
  OperationState = 0;
  size = SmoothSize(size);
  if (relief.isFloat() || !relief.hasRows() || relief.header.rows <= size) return;
  double low = 32767, high = -32767;
  relief.rows = SmoothRows(relief.rows, size, low, high);
  relief.header.rawMin = static_cast<std::int16_t>(low);
  relief.header.rawMax = static_cast<std::int16_t>(high);
  relief.header.zMin = relief.header.rawMin * relief.header.zStep;
  relief.header.zMax = relief.header.rawMax * relief.header.zStep;
}

// The float counterpart: heights are stored directly, so the range goes straight into zMin and
// zMax without raw values or a step.
void ReliefSmoothMemorySingle(ReliefRaster& relief, int size) {
  OperationState = 0;
  size = SmoothSize(size);
  if (!relief.isFloat() || !relief.hasRows() || relief.header.rows <= size) return;
  double low = 10000, high = -10000;
  relief.floatRows = SmoothRows(relief.floatRows, size, low, high);
  relief.header.zMin = static_cast<float>(low);
  relief.header.zMax = static_cast<float>(high);
}

// Returns false if nothing was loaded. A run stopped with Esc is still saved, with its remaining
// rows unsmoothed, and returns true.
bool ReliefSmoothKeepGrid(const std::string& source, const std::string& destination, int size) {
  ReliefRaster relief;
  LoadRelief16(source, relief);
  if (!relief.hasRows() || relief.header.rows == 0) return false;
  ReliefSmoothMemory(relief, size);
  SaveRelief16(relief, destination, false);
  FreeReliefRows(relief);
  return true;
}

bool ReliefSmoothKeepGridSingle(const std::string& source, const std::string& destination,
                                int size) {
  ReliefRaster relief;
  LoadReliefSingle(source, relief);
  if (!relief.hasRows() || relief.header.rows == 0) return false;
  ReliefSmoothMemorySingle(relief, size);
  SaveReliefSingle(relief, destination, false);
  FreeReliefRows(relief);
  return true;
}

namespace {

// The comparison is strict, so the missing mark itself and anything below it count as no height.
bool Present(std::int16_t v) {
  return v > kReliefNoHeight;
}
bool Present(float v) {
  return v > kReliefNoHeightMm;
}
// The argument is ignored; its type picks the mark of the matching format.
std::int16_t Missing(std::int16_t) {
  return kReliefNoHeight;
}
float Missing(float) {
  return kReliefNoHeightMm;
}
// The sum is formed in int, so two large 16-bit heights can't overflow. Means of -3 and 0 give -1,
// not -2.
std::int16_t Mean(std::int16_t a, std::int16_t b) {
  return static_cast<std::int16_t>((static_cast<int>(a) + b) / 2);  // truncates toward zero
}
float Mean(float a, float b) {
  return (a + b) / 2.0f;
}

// Writes 2 * count cells, so out must have that room and must not overlap the source. The first
// cell has no left neighbour and is paired with itself: 10, 20, 30 becomes 10, 10, 15, 20, 25, 30.
// A mean next to a missing height is itself missing, while source cells are copied unchanged.
template <typename Cell>
void DoubleRow(const Cell* d, std::size_t count, Cell* out) {
  if (count == 0) return;
  Cell p = d[0];
  for (std::size_t i = 0; i < count; ++i) {
    out[2 * i] = Present(p) && Present(d[i]) ? Mean(p, d[i]) : Missing(Cell{});
    out[2 * i + 1] = d[i];
    p = d[i];
  }
}

// Prefers the vertical mean and falls back on the two diagonals when a height is missing above or
// below. For p = 10, missing, 30 and q = 20, 40, 50, the middle cell takes the diagonal 30 and 20
// and becomes 25. The first and last cells have no diagonals and stay missing in that case.
template <typename Cell>
void InBetweenRow(Cell* p, const Cell* q, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    Cell m = Missing(Cell{});
    if (Present(p[i]) && Present(q[i])) {
      m = Mean(p[i], q[i]);
    } else if (i > 0 && i + 1 < count) {
      // p[i - 1] already holds the value built to the left.
      if (Present(p[i + 1]) && Present(q[i - 1])) {
        m = Mean(p[i + 1], q[i - 1]);
      } else if (Present(p[i - 1]) && Present(q[i + 1])) {
        m = Mean(p[i - 1], q[i + 1]);
      }
    }
    p[i] = m;
  }
}

// Streams the source, holding one source row and two doubled rows. Each source row yields an
// in-between row and then its own doubled row. Cell must match the row format in the header,
// otherwise nothing is created.
template <typename Cell>
bool DoubleResolutionFile(const std::string& source, const std::string& destination) {
  constexpr bool kFloat = sizeof(Cell) == 4;
  ReliefIoFile in(ReliefIoFile::kQuiet);
  if (!in.openRead(source)) return false;
  ReliefHeader header{};
  if (in.read(&header, sizeof header) != sizeof header) return false;
  SanitizeReliefHeader(header);
  if (header.rowFormat == kReliefFloatRows) {
    if (!kFloat) return false;
  } else if (kFloat) {
    return false;
  }
  if (!ReliefDataFits(header, in.size())) {
    OperationState = kIoBlockReadWrite;
    return false;
  }
  // The doubled counts must fit the header's 16-bit fields: 32767 rows can be doubled, 32768 would
  // need 65536. Checking before the create call leaves the destination untouched on refusal.
  if (2u * header.rows > 65535u || 2u * header.columns > kReliefMaxColumns) {
    OperationState = 4;
    return false;
  }
  // The stored height range is carried over, since means lie between the heights they are made of.
  // Halving both steps against the doubled counts keeps the relief's overall size.
  ReliefHeader out = header;
  out.rows = static_cast<std::uint16_t>(2 * header.rows);
  out.columns = static_cast<std::uint16_t>(2 * header.columns);
  out.xStep = header.xStep / 2.0f;
  out.yStep = header.yStep / 2.0f;
  ReliefIoFile file(ReliefIoFile::kQuiet);
  if (!file.create(destination) || !file.write(&out, sizeof out)) return false;
  const std::size_t columns = header.columns;
  std::vector<Cell> d(columns), p(2 * columns), q(2 * columns);
  const std::size_t rowBytes = columns * sizeof(Cell);
  bool ok = true;
  for (std::size_t r = 0; r < header.rows; ++r) {
    if (in.read(d.data(), rowBytes) != rowBytes) {
      ok = false;
      break;
    }
    DoubleRow(d.data(), columns, q.data());
    // No row precedes the first, so it serves as its own predecessor. Source rows A and B come out
    // as A, A, their mean, B.
    if (r == 0) p = q;
    InBetweenRow(p.data(), q.data(), p.size());
    if (!file.write(p.data(), p.size() * sizeof(Cell)) ||
        !file.write(q.data(), q.size() * sizeof(Cell))) {
      ok = false;
      break;
    }
    // The doubled row just written becomes the previous row. The other buffer holds the finished
    // in-between row and is overwritten by the next DoubleRow.
    std::swap(p, q);
    // Stopping returns false, which keeps ReliefSmoothFile from smoothing an incomplete grid.
    if (CheckEscAbort()) {
      ok = false;
      break;
    }
  }
  file.close();
  in.close();
  return ok;
}

}  // namespace

void ReliefDoubleRow(const std::int16_t* source, std::size_t count, std::int16_t* doubled) {
  DoubleRow(source, count, doubled);
}

void ReliefInBetweenRow(std::int16_t* previous, const std::int16_t* next, std::size_t count) {
  InBetweenRow(previous, next, count);
}

bool ReliefDoubleResolution(const std::string& source, const std::string& destination) {
  return DoubleResolutionFile<std::int16_t>(source, destination);
}

bool ReliefDoubleResolutionSingle(const std::string& source, const std::string& destination) {
  return DoubleResolutionFile<float>(source, destination);
}

// Doubles first and smooths second, so the kernel also evens out the interpolated cells. The
// intermediate file has one fixed name, so two calls must not overlap; it is deleted after success
// and failure alike.
bool ReliefSmoothFile(const std::string& source, const std::string& destination, int size) {
  constexpr const char* kRefined = "SRELAR1.BAK";
  bool ok;
  if (ReliefFileIsSingle(source)) {
    ok = ReliefDoubleResolutionSingle(source, kRefined) &&
         ReliefSmoothKeepGridSingle(kRefined, destination, size);
  } else {
    ok = ReliefDoubleResolution(source, kRefined) &&
         ReliefSmoothKeepGrid(kRefined, destination, size);
  }
  ReliefDeleteIfExists(kRefined);
  return ok;
}

// Takes the larger of the pair's minimum and the pair's maximum capped by c. For 7, 3, 5 that is
// max(3, min(7, 5)) = 5.
int Median3(int a, int b, int c) {
  return std::max(std::min(a, b), std::min(std::max(a, b), c));
}

// A cell counts as a spike only if it differs by more than the threshold from the mean of its
// opposite neighbours in all four directions. A ridge or groove along one of them is therefore
// kept. With neighbours of 10, a centre of 100 and a threshold of 50, the cell becomes 10. The row
// changes in place, so the left neighbour may already be corrected. End cells are not tested.
int ReliefRemoveSpikesInRow(const std::int16_t* upper, std::int16_t* current,
                            const std::int16_t* lower, std::size_t count, int threshold) {
  int changed = 0;
  for (std::size_t i = 1; i + 1 < count; ++i) {
    const double c = current[i];
    const double l = current[i - 1], r = current[i + 1];
    const double u = upper[i], d = lower[i];
    const double ul = upper[i - 1], ur = upper[i + 1], dl = lower[i - 1], dr = lower[i + 1];
    if (std::fabs(c - (l + r) / 2) > threshold && std::fabs(c - (u + d) / 2) > threshold &&
        std::fabs(c - (ul + dr) / 2) > threshold && std::fabs(c - (ur + dl) / 2) > threshold) {
      current[i] = ReliefRoundRaw((l + r + u + d + ul + ur + dl + dr) / 8);
      ++changed;
    }
  }
  return changed;
}

namespace {

// Streams a 16-bit relief through a window of three rows: the first and the
// last row are copied, every row between is filtered by `filter` with the
// already filtered row above it and the source row below it.
template <typename Filter>
bool FilterThroughWindow(const std::string& source, const std::string& destination,
                         std::size_t minimumRows, Filter filter) {
  ReliefIoFile in(ReliefIoFile::kLogged);
  if (!in.openRead(source)) return false;
  ReliefHeader header{};
  if (in.read(&header, sizeof header) != sizeof header) return false;
  if (header.rowFormat == kReliefFloatRows || !ReliefDataFits(header, in.size())) {
    ErrorState = kIoBlockReadWrite;
    return false;
  }
  // The limit is exclusive and must be at least 2, because three rows are read before the loop.
  // The test comes before the create call, so a short relief leaves the destination alone.
  if (header.rows <= minimumRows) return false;
  ValidateReliefHeader(header);
  ReliefIoFile out(ReliefIoFile::kLogged);
  // The header is written before any row is filtered, so its stored range doesn't reflect the new
  // heights. ReliefRecountMinMax recounts the raw range of a finished file.
  if (!out.create(destination) || !out.write(&header, sizeof header)) return false;
  const std::size_t columns = header.columns;
  const std::size_t rowBytes = columns * sizeof(std::int16_t);
  std::vector<std::int16_t> above(columns), current(columns), below(columns);
  bool ok = in.read(above.data(), rowBytes) == rowBytes &&
            in.read(current.data(), rowBytes) == rowBytes &&
            in.read(below.data(), rowBytes) == rowBytes && out.write(above.data(), rowBytes);
  while (ok) {
    filter(header, above.data(), current.data(), below.data(), columns);
    if (!out.write(current.data(), rowBytes)) {
      ok = false;
      break;
    }
    // Two swaps move the window down without copying heights: the filtered row becomes above, the
    // source row below becomes current, and the spare buffer receives the next row.
    std::swap(above, current);
    std::swap(current, below);
    // Running out of rows is the normal end. By then the last source row sits in current and is
    // written unfiltered after the loop.
    if (in.read(below.data(), rowBytes) != rowBytes) break;
  }
  if (ok) ok = out.write(current.data(), rowBytes);
  out.close();
  in.close();
  return ok;
}

}  // namespace

bool ReliefRemoveSpikes(const std::string& source, const std::string& destination,
                        std::int32_t& count, float threshold) {
  count = 0;
  return FilterThroughWindow(source, destination, 4,
                             [&](const ReliefHeader& header, const std::int16_t* up,
                                 std::int16_t* cur, const std::int16_t* down, std::size_t columns) {
                               // Turns the threshold into raw units of this file, so it can be
                               // compared with stored heights: 0.5 at a zStep of 0.01 gives 50.
                               const int t =
                                   static_cast<int>(std::nearbyint(threshold / header.zStep));
                               count += ReliefRemoveSpikesInRow(up, cur, down, columns, t);
                             });
}

// Medians are taken from unfiltered neighbours throughout, unlike in the window filters. Border
// cells use the three cells along their border, and inner cells combine a row and a column median.
// count ends as the number of changed cells.
void ReliefMedianMemory(ReliefRaster& relief, std::int32_t& count, bool) {
  count = 0;
  if (relief.isFloat() || !relief.hasRows() || relief.header.rows < 5 || relief.header.columns == 0)
    return;
  const std::size_t rows = relief.rows.size();
  const std::size_t columns = relief.header.columns;
  auto alongRow = [&](std::vector<std::int16_t>& row) {
    // The copy keeps a changed cell from influencing the median of the next one.
    const std::vector<std::int16_t> source = row;
    for (std::size_t i = 1; i + 1 < columns; ++i) {
      const int m = Median3(source[i - 1], source[i], source[i + 1]);
      if (m != source[i]) {
        row[i] = static_cast<std::int16_t>(m);
        ++count;
      }
    }
  };
  // Must be copied before row 0 is filtered, because row 1 needs its original heights.
  std::vector<std::int16_t> above = relief.rows[0];  // unfiltered row above
  alongRow(relief.rows[0]);
  for (std::size_t r = 1; r + 1 < rows; ++r) {
    const std::vector<std::int16_t> source = relief.rows[r];
    const auto& below = relief.rows[r + 1];
    auto& row = relief.rows[r];
    for (std::size_t i : {std::size_t{0}, columns - 1}) {
      const int m = Median3(above[i], source[i], below[i]);
      if (m != source[i]) {
        row[i] = static_cast<std::int16_t>(m);
        ++count;
      }
      // With a single column both indices name the same cell, which would otherwise be counted
      // twice.
      if (columns == 1) break;
    }
    // A cell changes only if it is a local peak or dip both along the row and down the column, so
    // slopes and straight ridges stay. A 50 between 10 and 12 in its row and 8 and 20 in its
    // column has medians 12 and 20 and becomes 16.
    for (std::size_t i = 1; i + 1 < columns; ++i) {
      const int c = source[i];
      const int d = Median3(source[i - 1], c, source[i + 1]);
      if (c == d) continue;
      const int e = Median3(above[i], c, below[i]);
      if (c == e) continue;
      row[i] = static_cast<std::int16_t>((d + e) / 2);
      ++count;
    }
    above = source;
  }
  // Filtered last, since the row above it still needed its original heights.
  alongRow(relief.rows[rows - 1]);
}

bool ReliefMedianFilter(const std::string& source, const std::string& destination,
                        std::int32_t& count) {
  count = 0;
  ReliefRaster relief;
  LoadRelief16(source, relief);
  if (!relief.hasRows() || relief.header.rows == 0) return false;
  ReliefMedianMemory(relief, count, true);
  SaveRelief16(relief, destination, false);
  FreeReliefRows(relief);
  return true;
}

namespace {

// One ball triple (a, c, b): c is the height filtered between neighbours a
// and b, one step s away on either side.
void BallTriple(std::int16_t a, std::int16_t& c, std::int16_t b, float s, float dz, float q) {
  // A gap in the triple gives no chord to work with, so c stays as it is.
  if (!Present(a) || !Present(c) || !Present(b)) return;
  const float aMm = a * dz;
  const float m = (b * dz + aMm) / 2.0f;
  const float e = m - aMm;
  // q is the squared ball radius and s * s + e * e the squared half chord from a to b. g is then
  // the squared distance from the chord's midpoint to the ball's centre. If it isn't positive, the
  // ball can't span both neighbours with room to spare, and c falls to their mean.
  const float g = q - (s * s + e * e);
  const float mean = m / dz;
  if (!(g > 0.0f)) {
    c = ReliefRoundRaw(mean);
    return;
  }
  // The centre goes on the far side of the chord from c: below it for a peak, above it for a dip.
  const bool up = mean < static_cast<float>(c);
  const float k = std::sqrt(g);
  const float l = up ? -k : k;
  const float n = std::sqrt(s * s + e * e);
  // Offsets the centre at right angles to the chord. The guard avoids dividing by a chord of zero
  // length.
  const float ox = n > 0.0f ? -l * e / n : 0.0f;
  const float oz = n > 0.0f ? l * s / n : 0.0f;
  const float cx = s + ox;
  const float cz = m + oz;
  // Half the ball's height above and below its centre at c's position. Rounding could make the
  // difference slightly negative, hence the lower bound.
  const float w = std::sqrt(std::max(0.0f, q - (s - cx) * (s - cx)));
  // c is only pulled toward the arc through a and b, never past it. With level neighbours at 0, s
  // = 3 and q = 25, the centre lies at -4 and w is 5, so a peak is cut down to 1 and anything
  // lower stays.
  if (up) {
    const std::int16_t top = ReliefRoundRaw((cz + w) / dz);
    if (top < c) c = top;
  } else {
    const std::int16_t bottom = ReliefRoundRaw((cz - w) / dz);
    if (bottom > c) c = bottom;
  }
}

}  // namespace

void ReliefBallFilterRow(const std::int16_t* upper, std::int16_t* current,
                         const std::int16_t* lower, std::size_t count, float step, float zStep,
                         float parameter) {
  // Besides having no inner cell, a shorter row would make count - 2 wrap around or start the
  // backward pass at 0.
  if (count < 3) return;
  // The ball's radius is the square of parameter, so its squared radius is the fourth power: 2
  // means a radius of 4 and q = 16.
  const float q = parameter * parameter * parameter * parameter;
  for (std::size_t i = 1; i + 1 < count; ++i)
    BallTriple(upper[i], current[i], lower[i], step, zStep, q);
  // The passes work in place, so each triple uses heights that were just changed. Running once in
  // each direction keeps that dependence from acting from one side only.
  for (std::size_t i = 1; i + 1 < count; ++i)
    BallTriple(current[i - 1], current[i], current[i + 1], step, zStep, q);
  for (std::size_t i = count - 2; i >= 1; --i)
    BallTriple(current[i + 1], current[i], current[i - 1], step, zStep, q);
}

bool ReliefBallFilter(const std::string& source, const std::string& destination, float parameter) {
  return FilterThroughWindow(source, destination, 2,
                             [&](const ReliefHeader& header, const std::int16_t* up,
                                 std::int16_t* cur, const std::int16_t* down, std::size_t columns) {
                               ReliefBallFilterRow(up, cur, down, columns, header.xStep,
                                                   header.zStep, parameter);
                             });
}

// Recounts the raw range of a 16-bit file and rewrites just its header. Missing marks are counted
// like heights, so a relief with gaps can get a mark as its rawMin; Invert allows for that.
void ReliefRecountMinMax(const std::string& name) {
  if (ReliefFileSizeByName(name) <= kReliefHeaderBytes) return;
  ReliefIoFile file(ReliefIoFile::kLogged);
  if (!file.openReadWrite(name)) return;
  ReliefHeader header{};
  if (file.read(&header, sizeof header) != sizeof header || header.rows == 0 ||
      header.columns == 0 || header.rowFormat == kReliefFloatRows) {
    file.close();
    return;
  }
  ValidateReliefHeader(header);
  std::vector<std::int16_t> row(header.columns);
  const std::size_t rowBytes = row.size() * sizeof(std::int16_t);
  int low = 32767, high = -32768;
  for (std::size_t r = 0; r < header.rows; ++r) {
    if (file.read(row.data(), rowBytes) != rowBytes) break;
    const auto [lo, hi] = std::minmax_element(row.begin(), row.end());
    low = std::min<int>(low, *lo);
    high = std::max<int>(high, *hi);
  }
  header.rawMin = static_cast<std::int16_t>(low);
  header.rawMax = static_cast<std::int16_t>(high);
  WriteReliefHeaderToFile(file, header);
  file.close();
}

}  // namespace pelo
