/*
 * Keeps a relief in memory as a header plus rows of either 16-bit raw values or float heights, and
 * loads, saves, converts and edits it. The header's row format decides which of the two row
 * vectors is in use, and most functions branch on it. A raw value becomes a height as raw * zStep
 * + zOrigin, with a separate marker for missing cells in each format. Loading goes through a local
 * raster that replaces the caller's only once header and memory are accepted; the quiet file
 * wrappers and LoadRows report in OperationState.
 */
#include "relief/relief_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "platform/error_state.h"
#include "relief/relief_io.h"
#include "relief/relief_parallel.h"

namespace pelo {

// Compares the storage with the header, row by row, so that the accessors may index by header
// sizes. A header changed without reallocating fails here. A relief of 0 rows passes, which is why
// FillRelief tests for that separately.
bool ReliefRaster::hasRows() const {
  if (isFloat()) {
    return floatRows.size() == header.rows &&
           std::all_of(floatRows.begin(), floatRows.end(),
                       [this](const auto& row) { return row.size() == header.columns; });
  }
  return rows.size() == header.rows &&
         std::all_of(rows.begin(), rows.end(),
                     [this](const auto& row) { return row.size() == header.columns; });
}

// The header must be set first, since it gives format and size. Both vectors are emptied so that
// only the active format holds cells, and new cells start as missing. When memory runs out both
// stay empty and the result is false.
bool AllocReliefRows(ReliefRaster& raster) {
  raster.rows.clear();
  raster.floatRows.clear();
  try {
    if (raster.isFloat()) {
      raster.floatRows.assign(raster.header.rows,
                              std::vector<float>(raster.header.columns, kReliefNoHeightMm));
    } else {
      raster.rows.assign(raster.header.rows,
                         std::vector<std::int16_t>(raster.header.columns, kReliefNoHeight));
    }
  } catch (const std::bad_alloc&) {
    raster.rows.clear();
    raster.floatRows.clear();
    return false;
  }
  return true;
}

// For 16-bit rows value is a raw value, rounded but not converted through step and origin; for
// float rows it is a height. The range in the header is not updated.
void FillRelief(ReliefRaster& raster, float value) {
  if (!raster.hasRows() || raster.header.rows == 0) return;
  if (raster.isFloat()) {
    std::fill(raster.floatRows[0].begin(), raster.floatRows[0].end(), value);
    for (std::size_t r = 1; r < raster.floatRows.size(); ++r)
      raster.floatRows[r] = raster.floatRows[0];
    return;
  }
  std::fill(raster.rows[0].begin(), raster.rows[0].end(), ReliefRoundRaw(value));
  for (std::size_t r = 1; r < raster.rows.size(); ++r) raster.rows[r] = raster.rows[0];
}

void FreeReliefRows(ReliefRaster& raster) {
  raster.rows.clear();
  // clear alone keeps the capacity; this asks the vector to give the row table back too.
  raster.rows.shrink_to_fit();
  raster.floatRows.clear();
  raster.floatRows.shrink_to_fit();
}

void FreeReliefRows2(ReliefRaster& raster) {
  FreeReliefRows(raster);
}

namespace {

// Reads a relief of the wanted row format; the header must describe what the
// file holds.
template <typename Cell>
void LoadRows(const std::string& name, ReliefRaster& raster, bool floatRows,
              std::vector<std::vector<Cell>>& (*rowsOf)(ReliefRaster&)) {
  if (!ReliefFileExists(name)) {
    OperationState = 1102;
    return;
  }
  ReliefIoFile file(ReliefIoFile::kQuiet);
  if (!file.openRead(name)) return;
  const std::uint64_t size = file.size();
  if (size <= kReliefHeaderBytes) return;
  // Failures before the final move leave the caller's raster as it was.
  ReliefRaster loaded;
  // The order matters: the format and the fit to the file size are checked before allocating, so a
  // header that claims more than the file holds does not lead to a large allocation.
  if (file.read(&loaded.header, sizeof loaded.header) != sizeof loaded.header ||
      (loaded.header.rowFormat == kReliefFloatRows) != floatRows ||
      !ReliefDataFits(loaded.header, size) || !AllocReliefRows(loaded)) {
    OperationState = kIoBlockReadWrite;
    return;
  }
  const std::size_t rowBytes = std::size_t{loaded.header.columns} * sizeof(Cell);
  for (auto& row : rowsOf(loaded)) {
    if (file.read(row.data(), rowBytes) != rowBytes) {
      // The cells not read stay without height.
      OperationState = kIoBlockReadWrite;
      break;
    }
  }
  file.close();
  // A relief cut short by a failed row read is handed over too, so callers have to look at
  // OperationState and not only at the rows.
  raster = std::move(loaded);
}

std::vector<std::vector<std::int16_t>>& Rows16(ReliefRaster& raster) {
  return raster.rows;
}
std::vector<std::vector<float>>& RowsF(ReliefRaster& raster) {
  return raster.floatRows;
}

template <typename Rows>
void SaveRows(const ReliefHeader& header, const Rows& rows, const std::string& name,
              bool bottomUp) {
  ReliefIoFile file(ReliefIoFile::kQuiet);
  if (!file.create(name)) return;
  if (!file.write(&header, sizeof header)) return;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // With 3 rows, bottomUp writes rows 2, 1, 0. The header goes out unchanged, so the file does
    // not record the reversal.
    const auto& row = rows[bottomUp ? rows.size() - 1 - i : i];
    if (!file.write(row.data(), row.size() * sizeof(row[0]))) break;
  }
  file.close();
}

}  // namespace

void LoadRelief16(const std::string& name, ReliefRaster& raster) {
  LoadRows<std::int16_t>(name, raster, false, Rows16);
}

void LoadReliefSingle(const std::string& name, ReliefRaster& raster) {
  LoadRows<float>(name, raster, true, RowsF);
}

void LoadReliefSingleSanitized(const std::string& name, ReliefRaster& raster) {
  LoadReliefSingle(name, raster);
  if (raster.hasRows()) SanitizeReliefHeader(raster.header);
}

void LoadReliefRaster(const std::string& name, ReliefRaster& raster) {
  ReliefHeader header{};
  ReadReliefFileHeader(name, header);
  // Only picks the loader; LoadRows reads the header again and checks the format itself.
  if (header.rowFormat == kReliefFloatRows) {
    LoadReliefSingle(name, raster);
  } else {
    LoadRelief16(name, raster);
  }
}

void SaveRelief16(const ReliefRaster& raster, const std::string& name, bool bottomUp) {
  if (raster.isFloat()) return;
  SaveRows(raster.header, raster.rows, name, bottomUp);
}

void SaveReliefSingle(const ReliefRaster& raster, const std::string& name, bool bottomUp) {
  if (!raster.isFloat()) return;
  SaveRows(raster.header, raster.floatRows, name, bottomUp);
}

void SaveReliefRaster(const ReliefRaster& raster, const std::string& name, bool bottomUp) {
  if (raster.isFloat()) {
    SaveReliefSingle(raster, name, bottomUp);
  } else {
    SaveRelief16(raster, name, bottomUp);
  }
}

void LoadReliefSingleAs16(const std::string& name, ReliefRaster& raster) {
  ReliefRaster single;
  LoadReliefSingle(name, single);
  if (!single.hasRows()) return;
  ReliefRaster converted;
  converted.header = single.header;
  converted.header.rowFormat = 0;
  converted.header.kind = 2;
  // The range starts inverted so that the first cell with a height sets both ends. Without such a
  // cell it stays inverted.
  converted.header.rawMin = 32767;
  converted.header.rawMax = -32767;
  if (!AllocReliefRows(converted)) return;
  for (std::size_t r = 0; r < converted.rows.size(); ++r) {
    ConvertRowToRaw(converted.header, single.floatRows[r].data(), converted.rows[r].data(),
                    converted.header.columns);
  }
  // For 16-bit rows these two hold raw times step without zOrigin, the same form
  // ReliefRasterRecountRange writes.
  converted.header.zMin = converted.header.rawMin * converted.header.zStep;
  converted.header.zMax = converted.header.rawMax * converted.header.zStep;
  raster = std::move(converted);
}

void SaveRelief16AsSingle(ReliefRaster& raster, const std::string& name) {
  if (raster.isFloat() || !raster.hasRows()) return;
  ReliefRaster single;
  // The conversion collects the range in this copied header, so the caller's raster stays
  // unchanged.
  single.header = raster.header;
  single.header.rowFormat = kReliefFloatRows;
  single.header.kind = kReliefFloatRows;
  single.header.zMin = 10000.0f;
  single.header.zMax = -10000.0f;
  if (!AllocReliefRows(single)) return;
  for (std::size_t r = 0; r < single.floatRows.size(); ++r) {
    ConvertRowToHeights(single.header, raster.rows[r].data(), single.floatRows[r].data(),
                        single.header.columns);
  }
  SaveReliefSingle(single, name, false);
}

void ConvertRowToRaw(ReliefHeader& header, const float* heights, std::int16_t* raw,
                     std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const float v = heights[i];
    // Heights at or below the marker count as missing and do not touch the range.
    if (v <= kReliefNoHeightMm) {
      raw[i] = kReliefNoHeight;
      continue;
    }
    // zStep must not be 0. Height 4 with origin -1 and step 0.5 gives raw 10, and
    // ConvertRowToHeights turns 10 back into 4.
    raw[i] = ReliefRoundRaw((v - header.zOrigin) / header.zStep);
    // Two separate tests, since the first cell after an inverted start has to set both ends. The
    // range only widens; when an old extreme is overwritten, it takes ReliefRasterRecountRange to
    // narrow it.
    if (raw[i] < header.rawMin) header.rawMin = raw[i];
    if (raw[i] > header.rawMax) header.rawMax = raw[i];
  }
}

void ConvertRowToHeights(ReliefHeader& header, const std::int16_t* raw, float* heights,
                         std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (raw[i] == kReliefNoHeight) {
      heights[i] = kReliefNoHeightMm;
      continue;
    }
    const float h = header.zOrigin + header.zStep * static_cast<float>(raw[i]);
    heights[i] = h;
    if (h < header.zMin) header.zMin = h;
    if (h > header.zMax) header.zMax = h;
  }
}

// heights needs room for header.columns values and is left untouched when the row does not exist.
// Reading a 16-bit row can widen zMin and zMax in the header, so the raster is not const.
void ReliefRasterGetRow(ReliefRaster& raster, std::size_t row, float* heights) {
  if (!raster.hasRows() || row >= raster.header.rows) return;
  if (raster.isFloat()) {
    std::copy(raster.floatRows[row].begin(), raster.floatRows[row].end(), heights);
  } else {
    ConvertRowToHeights(raster.header, raster.rows[row].data(), heights, raster.header.columns);
  }
}

// A 16-bit row widens the raw range as it is stored; a float row leaves the header's range alone,
// so recount after a series of float edits.
void ReliefRasterSetRow(ReliefRaster& raster, std::size_t row, const float* heights) {
  if (!raster.hasRows() || row >= raster.header.rows) return;
  if (raster.isFloat()) {
    std::copy(heights, heights + raster.header.columns, raster.floatRows[row].begin());
  } else {
    ConvertRowToRaw(raster.header, heights, raster.rows[row].data(), raster.header.columns);
  }
}

// Computed from rawMin for 16-bit rows, because the stored zMin lacks the origin there.
float ReliefRasterZMin(const ReliefRaster& raster) {
  if (raster.isFloat()) return raster.header.zMin;
  return raster.header.rawMin * raster.header.zStep + raster.header.zOrigin;
}

float ReliefRasterZMax(const ReliefRaster& raster) {
  if (raster.isFloat()) return raster.header.zMax;
  return raster.header.rawMax * raster.header.zStep + raster.header.zOrigin;
}

float ReliefRasterHeightAt(const ReliefRaster& raster, std::size_t column, std::size_t row) {
  // The index tests come first because they are cheap, while hasRows walks the rows.
  if (row >= raster.header.rows || column >= raster.header.columns || !raster.hasRows())
    return kReliefNoHeightMm;
  if (raster.isFloat()) return raster.floatRows[row][column];
  return raster.rows[row][column] * raster.header.zStep + raster.header.zOrigin;
}

// Leaves the header's range as it is; after a series of edits ReliefRasterRecountRange brings it
// up to date.
void ReliefRasterSetHeight(ReliefRaster& raster, std::size_t column, std::size_t row,
                           float height) {
  if (row >= raster.header.rows || column >= raster.header.columns || !raster.hasRows()) return;
  if (raster.isFloat()) {
    raster.floatRows[row][column] = height;
  } else {
    raster.rows[row][column] =
        ReliefRoundRaw((height - raster.header.zOrigin) / raster.header.zStep);
  }
}

void ReliefRasterRecountRange(ReliefRaster& raster) {
  if (!raster.hasRows()) return;
  if (raster.isFloat()) {
    float lo = 10000.0f, hi = -10000.0f;
    for (const auto& row : raster.floatRows) {
      for (float v : row) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
    }
    raster.header.zMin = lo;
    raster.header.zMax = hi;
    return;
  }
  // Each row has its own slot for its lowest and highest value, so the bands write to different
  // elements and need no lock.
  std::vector<std::int16_t> lows(raster.rows.size(), 32767), highs(raster.rows.size(), -32768);
  ReliefParallelFor(raster.rows.size(), [&](std::size_t first, std::size_t end) {
    for (std::size_t r = first; r < end; ++r) {
      const auto [lo, hi] = std::minmax_element(raster.rows[r].begin(), raster.rows[r].end());
      // A row without columns has no minimum; its slots keep the start values, which cannot affect
      // the merge.
      if (lo != raster.rows[r].end()) {
        lows[r] = *lo;
        highs[r] = *hi;
      }
    }
  });
  std::int16_t lo = 32767, hi = -32768;
  // Merged on the calling thread, after ReliefParallelFor has returned with all bands done.
  for (std::size_t r = 0; r < lows.size(); ++r) {
    lo = std::min(lo, lows[r]);
    hi = std::max(hi, highs[r]);
  }
  raster.header.rawMin = lo;
  raster.header.rawMax = hi;
  raster.header.zMin = lo * raster.header.zStep;
  raster.header.zMax = hi * raster.header.zStep;
}

std::uint16_t GetOperationState() {
  return OperationState;
}

}  // namespace pelo
