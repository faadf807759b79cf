/*
 * Mirrors, inverts, rotates, rescales, resamples and pads height grids. Most operations change a
 * raster in memory, and the file versions load, apply and save it; scaling and padding work
 * directly on files. Header and cells must change together, so operations that alter the grid's
 * shape also adjust its counts, steps or origin. Row work is spread over threads with each output
 * row written by one worker. Cells marked as having no height are left out of height arithmetic.
 */
#include "relief/relief_geometry_ops.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/error_state.h"
#include "relief/relief_io.h"
#include "relief/relief_parallel.h"
#include "relief/relief_services.h"

namespace pelo {

namespace {

// Applies fn to every row of the raster, rows spread over the cores.
template <typename Fn16, typename FnF>
void ForEachRow(ReliefRaster& raster, Fn16 fn16, FnF fnF) {
  // Only the callable for the active format runs, but both must compile, which is why callers pass
  // an empty lambda for the other one. Calls for different rows may run at the same time, so a
  // callable must not write shared state.
  if (raster.isFloat()) {
    ReliefParallelFor(raster.floatRows.size(), [&](std::size_t first, std::size_t end) {
      for (std::size_t r = first; r < end; ++r) fnF(raster.floatRows[r]);
    });
  } else {
    ReliefParallelFor(raster.rows.size(), [&](std::size_t first, std::size_t end) {
      for (std::size_t r = first; r < end; ++r) fn16(raster.rows[r]);
    });
  }
}

// lo + hi - v for every height; cells without height stay without. A header
// whose range was counted over missing cells gets its low end from the cells
// that hold a height, so that the relief keeps its real range upside down.
void Invert(ReliefRaster& raster, bool mirror) {
  if (!raster.hasRows()) return;
  if (raster.isFloat()) {
    // Low and high trade places under this sum, so the header's range stays valid: with 1 and 5, a
    // height of 2 becomes 4 and 1 becomes 5.
    const float sum = raster.header.zMin + raster.header.zMax;
    ForEachRow(
        raster, [](auto&) {},
        [&](std::vector<float>& row) {
          for (float& v : row) {
            if (v > kReliefNoHeightMm) v = sum - v;
          }
          if (mirror) std::reverse(row.begin(), row.end());
        });
    return;
  }
  // A local copy; the header itself is not corrected here, and the file version recounts the range
  // afterwards.
  int lo = raster.header.rawMin;
  const int hi = raster.header.rawMax;
  if (lo <= kReliefNoHeight) {
    lo = 32767;
    for (const auto& row : raster.rows) {
      for (std::int16_t v : row) {
        if (v > kReliefNoHeight) lo = std::min<int>(lo, v);
      }
    }
    // Nothing was found if lo is still at its starting value while hi is lower. A relief whose
    // heights are all 32767 also ends there, and the second condition tells the two apart.
    if (lo == 32767 && hi < 32767) lo = hi;
  }
  // Two raw heights can add up to more than 16 bits hold, so the sum stays wide and
  // ReliefSaturateRaw converts the final value.
  const double sum = static_cast<double>(lo) + hi;
  ForEachRow(
      raster,
      [&](std::vector<std::int16_t>& row) {
        for (std::int16_t& v : row) {
          if (v > kReliefNoHeight) v = ReliefSaturateRaw(sum - v);
        }
        if (mirror) std::reverse(row.begin(), row.end());
      },
      [](auto&) {});
}

// Turns the grid a quarter turn, with flag choosing the direction. For rows 1 2 3 and 4 5 6, false
// gives 4 1, 5 2, 6 3 and true gives 3 6, 2 5, 1 4. One after the other restores the source.
template <typename Cell>
std::vector<std::vector<Cell>> RotatedRows(const std::vector<std::vector<Cell>>& source,
                                           std::size_t rows, std::size_t columns, bool flag) {
  // The result has `columns` rows of `rows` cells.
  std::vector<std::vector<Cell>> result(columns, std::vector<Cell>(rows));
  // Works on 32 result rows at a time, so each source row is read in short contiguous runs. The
  // tile count rounds up: 70 columns make three tiles, the last covering 64 to 69.
  constexpr std::size_t kTile = 32;
  const std::size_t tiles = (columns + kTile - 1) / kTile;
  // A tile owns whole result rows, so no two workers write to the same row.
  ReliefParallelFor(tiles, [&](std::size_t firstTile, std::size_t endTile) {
    for (std::size_t t = firstTile; t < endTile; ++t) {
      const std::size_t i0 = t * kTile;
      const std::size_t i1 = std::min(columns, i0 + kTile);
      for (std::size_t j = 0; j < rows; ++j) {
        const auto& src = flag ? source[j] : source[rows - 1 - j];
        for (std::size_t i = i0; i < i1; ++i) {
          result[i][j] = flag ? src[columns - 1 - i] : src[i];
        }
      }
    }
  });
  return result;
}

}  // namespace

void ReliefMirrorX(ReliefRaster& raster) {
  if (!raster.hasRows()) return;
  ForEachRow(
      raster, [](auto& row) { std::reverse(row.begin(), row.end()); },
      [](auto& row) { std::reverse(row.begin(), row.end()); });
}

// Swaps whole rows without touching their cells. Both containers are reversed without asking for
// the format, as reversing an empty one does nothing.
void ReliefMirrorY(ReliefRaster& raster) {
  if (!raster.hasRows()) return;
  std::reverse(raster.rows.begin(), raster.rows.end());
  std::reverse(raster.floatRows.begin(), raster.floatRows.end());
}

void ReliefInvertZ(ReliefRaster& raster) {
  Invert(raster, false);
}
void ReliefInvertMirrorX(ReliefRaster& raster) {
  Invert(raster, true);
}

// An unknown mode is not an error: the relief is saved with its cells unchanged. The function
// returns false only if no rows were loaded.
bool ReliefMirrorOrInvertFile(const std::string& source, const std::string& destination,
                              std::uint8_t mode) {
  ReliefRaster raster;
  LoadReliefRaster(source, raster);
  if (!raster.hasRows() || raster.header.rows == 0) return false;
  switch (mode) {
    case kReliefMirrorX:
      ReliefMirrorX(raster);
      break;
    case kReliefMirrorY:
      ReliefMirrorY(raster);
      break;
    case kReliefInvertZ:
      ReliefInvertZ(raster);
      break;
    case kReliefInvertMirrorX:
      ReliefInvertMirrorX(raster);
      break;
    default:
      break;
  }
  // Has to run after the change and before saving, so the stored range describes the new heights,
  // even where the loaded header's range was counted over gaps.
  ReliefRasterRecountRange(raster);
  SaveReliefRaster(raster, destination, false);
  FreeReliefRows(raster);
  return true;
}

// The cells are turned first, because RotatedRows needs the old counts; then the header's counts
// and steps trade places.
void ReliefRotate(ReliefRaster& raster, bool flag) {
  if (!raster.hasRows()) return;
  const std::size_t rows = raster.header.rows;
  const std::size_t columns = raster.header.columns;
  if (raster.isFloat()) {
    raster.floatRows = RotatedRows(raster.floatRows, rows, columns, flag);
  } else {
    raster.rows = RotatedRows(raster.rows, rows, columns, flag);
  }
  // Packed fields: swapped through copies, never through references.
  const std::uint16_t rows16 = raster.header.rows;
  const float xStep = raster.header.xStep;
  raster.header.rows = raster.header.columns;
  raster.header.columns = rows16;
  raster.header.xStep = raster.header.yStep;
  raster.header.yStep = xStep;
}

// Rotation only moves heights, so the range needs no recount here.
bool ReliefRotateFile(const std::string& source, const std::string& destination, bool flag) {
  ReliefRaster raster;
  LoadReliefRaster(source, raster);
  if (!raster.hasRows() || raster.header.rows == 0) return false;
  ReliefRotate(raster, flag);
  SaveReliefRaster(raster, destination, false);
  FreeReliefRows(raster);
  return true;
}

// Mode 'M' takes the values as target sizes, any other mode as percentages. For 16-bit reliefs a
// new zStep rescales all heights at once and the file isn't touched; float reliefs need every
// stored height multiplied in the file. factor returns the height ratio.
void ReliefScaleSteps(ReliefHeader& header, const std::string& name, char mode, float& factor,
                      float zValue, float yValue, float xValue) {
  const bool toSize = mode == 'M';
  if (toSize) {
    // A single column or row has no width to scale to; its step stays.
    if (header.columns > 1) header.xStep = xValue / static_cast<float>(header.columns - 1);
    if (header.rows > 1) header.yStep = yValue / static_cast<float>(header.rows - 1);
  } else {
    header.xStep = header.xStep * xValue / 100.0f;
    header.yStep = header.yStep * yValue / 100.0f;
  }
  if (header.rowFormat != kReliefFloatRows) {
    // factor holds the old step until the ratio is formed. A raw range of 2000 scaled to 10 gives
    // a zStep of 0.005, and from an old step of 0.01 the factor is 0.5.
    factor = header.zStep;
    if (toSize) {
      const int d = header.rawMax - header.rawMin;
      // A flat relief has a range of 0, which must not become a divisor.
      header.zStep = d < 2 ? zValue : zValue / static_cast<float>(d);
    } else {
      header.zStep = header.zStep * zValue / 100.0f;
    }
    factor = header.zStep / factor;
    return;
  }
  const float extent = header.zMax - header.zMin;
  factor = 1.0f;
  // A flat float relief has no extent to scale, so the factor stays 1 in either mode.
  if (extent > 0.0f) factor = toSize ? zValue / extent : zValue / 100.0f;
  // A factor this close to 1 isn't worth rewriting the file; the negated form also stops here if
  // the factor isn't a number.
  if (!(std::fabs(factor - 1.0f) > 0.0002f)) return;
  header.zMin *= factor;
  header.zMax *= factor;
  ReliefIoFile file(ReliefIoFile::kQuiet);
  if (!file.openReadWrite(name)) return;
  ReliefHeader stored{};
  if (file.read(&stored, sizeof stored) != sizeof stored || stored.rowFormat != kReliefFloatRows ||
      !ReliefDataFits(stored, file.size())) {
    file.close();
    return;
  }
  std::vector<float> row(stored.columns);
  const std::size_t rowBytes = row.size() * sizeof(float);
  for (std::size_t r = 0; r < stored.rows; ++r) {
    // Each row is read, scaled and written back in place. Reading moves the file position past the
    // row, so a second seek is needed before the write.
    const std::uint64_t at = kReliefHeaderBytes + r * rowBytes;
    if (!file.seek(at) || file.read(row.data(), rowBytes) != rowBytes) break;
    for (float& v : row) {
      // Scaling the missing mark would turn it into a different value that might pass for a
      // height.
      if (v > kReliefNoHeightMm) v *= factor;
    }
    if (!file.seek(at) || !file.write(row.data(), rowBytes)) break;
  }
  // The file's header gets the new height range from here; the new x and y steps are set only in
  // the caller's header.
  stored.zMin *= factor;
  stored.zMax *= factor;
  WriteReliefHeaderToFile(file, stored);
  file.close();
}

// Maps each output column to the nearest source column, capped at the last one. factor must be
// greater than zero. Six source columns at 0.5 with three outputs give 0, 2, 4 and, in the two
// extra entries, 5 and 5.
std::vector<std::uint16_t> ReliefResampleColumnTable(std::size_t sourceColumns,
                                                     std::size_t outputColumns, float factor) {
  std::vector<std::uint16_t> table(outputColumns + 2);
  const double last = sourceColumns > 0 ? sourceColumns - 1 : 0;
  for (std::size_t k = 0; k < table.size(); ++k) {
    const double column = std::nearbyint(static_cast<double>(k) / factor);
    table[k] = static_cast<std::uint16_t>(std::min(column, last));
  }
  return table;
}

namespace {

template <typename Cell>
void ResampleRows(const std::vector<std::vector<Cell>>& source,
                  std::vector<std::vector<Cell>>& result, const std::vector<std::uint16_t>& table,
                  float factor) {
  const std::size_t outRows = result.size();
  std::vector<std::size_t> picked;
  picked.reserve(outRows);
  // Picks source rows in rising order, one whenever the scaled index reaches the number already
  // picked. Six rows at 0.5 and three outputs pick rows 0, 2 and 3. The picking runs before the
  // parallel part because each choice depends on the ones before it.
  for (std::size_t s = 0; s < source.size() && picked.size() < outRows; ++s) {
    if (std::nearbyint(static_cast<double>(s) * factor) >= static_cast<double>(picked.size()))
      picked.push_back(s);
  }
  ReliefParallelFor(picked.size(), [&](std::size_t first, std::size_t end) {
    for (std::size_t n = first; n < end; ++n) {
      const auto& v = source[picked[n]];
      auto& out = result[n];
      std::size_t p = 0;
      for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t t = table[i];
        // Takes the highest source cell since the previous output's column, so narrow peaks
        // survive thinning. With the table 0, 2, 4, output 1 is the larger of cells 1 and 2. When
        // enlarging, the column repeats, p is already past it, and the cell is copied.
        if (p < t) {
          out[i] = *std::max_element(v.begin() + static_cast<std::ptrdiff_t>(p),
                                     v.begin() + static_cast<std::ptrdiff_t>(t) + 1);
        } else {
          out[i] = v[t];
        }
        p = t + 1;
      }
    }
  });
}

}  // namespace

void ReliefResample(ReliefRaster& raster, float factor) {
  if (!raster.hasRows() || !(factor > 0.0f) || raster.header.rows == 0 ||
      raster.header.columns == 0)
    return;
  const ReliefHeader& old = raster.header;
  // Rounded and limited in double, before the values are narrowed to 16 bits. A result that is too
  // large leaves the raster as it was.
  const double outRows = std::max(1.0, std::nearbyint(old.rows * static_cast<double>(factor)));
  const double outColumns =
      std::max(1.0, std::nearbyint(old.columns * static_cast<double>(factor)));
  if (outRows > 65535.0 || outColumns > kReliefMaxColumns) return;
  ReliefRaster result;
  result.header = old;
  result.header.rows = static_cast<std::uint16_t>(outRows);
  result.header.columns = static_cast<std::uint16_t>(outColumns);
  // Steps come from the rounded counts and not from factor, so the total size is kept: 101 columns
  // of step 1 at 0.5 become 50 columns of step 2.02.
  result.header.xStep = static_cast<float>(old.columns * old.xStep / outColumns);
  result.header.yStep = static_cast<float>(old.rows * old.yStep / outRows);
  // The result is built apart from the raster, so a failed allocation changes nothing.
  if (!AllocReliefRows(result)) return;
  FillRelief(result, 0.0f);
  const auto table = ReliefResampleColumnTable(old.columns, result.header.columns, factor);
  if (raster.isFloat()) {
    ResampleRows(raster.floatRows, result.floatRows, table, factor);
  } else {
    ResampleRows(raster.rows, result.rows, table, factor);
  }
  raster.header = result.header;
  raster.rows = std::move(result.rows);
  raster.floatRows = std::move(result.floatRows);
}

void ReliefAddBorder(char mode, const std::string& source, const std::string& destination,
                     float width, float height) {
  if (ReliefHeightsWithZOrigin()) {
    ReliefHeader header{};
    ReadReliefHeader(source, header);
    height -= header.zOrigin;
  }
  // ReliefPadBorder takes height before width, the reverse of this function's order. Both are
  // floats, so a mix-up would compile.
  ReliefPadBorder(source, destination, mode, height, width);
}

void ReliefPadBorder(const std::string& source, const std::string& destination, char mode,
                     float height, float width) {
  OperationState = 0;
  ReliefIoFile in(ReliefIoFile::kQuiet);
  if (!in.openRead(source)) return;
  ReliefHeader header{};
  ReadReliefHeaderFromFile(in, header);
  if (header.rowFormat == kReliefFloatRows || !ReliefDataFits(header, in.size())) {
    // Nothing readable: no destination rather than one made of border only.
    OperationState = kIoBlockReadWrite;
    return;
  }
  // The border is at least one cell wide on each side. Counting in double lets the limit check
  // below reject huge widths before the conversion to integers.
  const double bxd = std::max(1.0, std::nearbyint(static_cast<double>(width) / header.xStep));
  const double byd = std::max(1.0, std::nearbyint(static_cast<double>(width) / header.yStep));
  if (!(header.columns + 2.0 * bxd <= kReliefMaxColumns) || !(header.rows + 2.0 * byd <= 65535.0)) {
    OperationState = 4;
    return;
  }
  const std::size_t bx = static_cast<std::size_t>(bxd);
  const std::size_t by = static_cast<std::size_t>(byd);
  // Copies again, because std::min takes references and the header fields are packed.
  const std::int16_t rawMin = header.rawMin, rawMax = header.rawMax;
  const std::int16_t lo = std::min(rawMin, rawMax);
  const std::int16_t hi = std::max(rawMin, rawMax);
  // Clamping the border height to the stored range keeps that range valid for the result without a
  // recount. clamp needs ordered bounds, hence lo and hi.
  const std::int16_t fill = std::clamp(ReliefRoundRaw(height / header.zStep), lo, hi);
  ReliefHeader out = header;
  out.rows = static_cast<std::uint16_t>(header.rows + 2 * by);
  out.columns = static_cast<std::uint16_t>(header.columns + 2 * bx);
  // The origin moves out by the border, so the old cells keep their positions. A width of 3 at a
  // step of 0.5 adds 6 cells per side and shifts xOrigin by -3.
  out.xOrigin = header.xOrigin - static_cast<float>(bx) * header.xStep;
  out.yOrigin = header.yOrigin - static_cast<float>(by) * header.yStep;
  ReliefIoFile file(ReliefIoFile::kQuiet);
  if (!file.create(destination) || !file.write(&out, sizeof out)) return;
  // 'J' extends the outermost heights into the border; any other mode fills it with the given
  // height.
  const bool repeat = mode == 'J';
  const std::size_t columns = header.columns;
  std::vector<std::int16_t> padded(out.columns, fill);
  const std::size_t paddedBytes = padded.size() * sizeof(std::int16_t);
  auto writeRow = [&](const std::vector<std::int16_t>& row, std::size_t times) {
    for (std::size_t t = 0; t < times; ++t) {
      if (!file.write(row.data(), paddedBytes)) return false;
    }
    return true;
  };
  if (!repeat && !writeRow(padded, by)) return;
  for (std::size_t r = 0; r < header.rows; ++r) {
    if (in.read(padded.data() + bx, columns * 2) != columns * 2) {
      OperationState = kIoBlockReadWrite;
      break;
    }
    // The edge heights are taken after each read and spread outward, since in repeat mode they
    // differ from row to row.
    const std::int16_t left = repeat ? padded[bx] : fill;
    const std::int16_t right = repeat ? padded[bx + columns - 1] : fill;
    std::fill(padded.begin(), padded.begin() + static_cast<std::ptrdiff_t>(bx), left);
    std::fill(padded.end() - static_cast<std::ptrdiff_t>(bx), padded.end(), right);
    std::size_t times = 1;
    // In repeat mode the first and last rows also supply the border above and below, corners
    // included. A relief with a single row meets both conditions and is written 1 + 2 * by times.
    if (repeat && r == 0) times += by;
    if (repeat && r + 1 == header.rows) times += by;
    if (!writeRow(padded, times)) return;
  }
  if (!repeat) {
    // The buffer still holds the last relief row, so it is reset before the lower border is
    // written.
    std::fill(padded.begin(), padded.end(), fill);
    writeRow(padded, by);
  }
  file.close();
  in.close();
}

}  // namespace pelo
