/*
 * Thins out a relief grid by replacing each block of cells with its highest height, and supplies
 * small helpers for tool sizes, grid allowances and the settings. ReduceReliefToGrid derives the
 * two factors from the source header and the wanted pitch, then either runs Reduce for the file's
 * cell type or copies the file. Reduce reports through OperationState and does nothing while an
 * earlier failure is still held there. ReadReducedReliefHeader afterwards gives callers the grid
 * steps that really resulted, which AddAllowance needs.
 */
#include "reliefmill/relief_mill_reduction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/message_boxes.h"
#include "platform/quiet_files.h"
#include "platform/settings_image.h"
#include "relief/relief_io.h"
#include "relief/relief_services.h"
#include "relief/relief_work_files.h"

namespace pelo {

namespace {

constexpr std::uint16_t kStateShort = 1011;
constexpr std::uint16_t kStateNoMemory = 1080;

// One reduction over cells of type T: the 16-bit and the float twin differ
// only in the missing mark and in which header fields take the range.
template <typename T>
struct Cells;

template <>
struct Cells<std::int16_t> {
  static constexpr std::int16_t kMissing = kReliefNoHeight;
  // Both -32767 and -32768 count as missing, so neither can become the minimum of the range.
  static bool present(std::int16_t v) { return v >= -32766; }
};

template <>
struct Cells<float> {
  static constexpr float kMissing = kReliefNoHeightMm;
  static bool present(float v) { return v > kReliefNoHeightMm; }
};

template <typename T>
void Reduce(const std::string& source, const std::string& destination, std::int32_t rx,
            std::int32_t ry) {
  if (OperationState != 0) return;
  // A caller may pass 0 for the axis that needs no reduction; the clamp turns it into 1, which
  // keeps the divisions below valid. The upper limit bounds the number of row buffers.
  rx = std::clamp<std::int32_t>(rx, 1, 50);
  ry = std::clamp<std::int32_t>(ry, 1, 50);
  ReliefIoFile in(ReliefIoFile::kQuiet), out(ReliefIoFile::kQuiet);
  if (!in.openRead(source) || !out.create(destination)) {
    // A code already set while opening is more exact and is kept.
    if (OperationState == 0) OperationState = 1001;
    return;
  }
  ReliefHeader header;
  // The cell size must match T, otherwise the rows would be read at the wrong length.
  if (in.read(&header, sizeof header) < sizeof header || !ReliefDataFits(header, in.size()) ||
      ReliefCellBytes(header) != sizeof(T)) {
    OperationState = kStateShort;
    return;
  }
  const std::uint8_t rowFormat = header.rowFormat;
  SanitizeReliefHeader(header);
  // The repair mark of the range must not turn float rows into 16-bit ones.
  if constexpr (sizeof(T) == 4) header.rowFormat = rowFormat;
  const int cols = header.columns, rows = header.rows;
  ReliefHeader result = header;
  // Rounded up so that a partial block at the edge keeps its own cell: 1000 columns with rx = 3
  // give 334, the last one covering a single source column.
  result.columns = static_cast<std::uint16_t>((cols + rx - 1) / rx);
  result.rows = static_cast<std::uint16_t>((rows + ry - 1) / ry);
  result.xStep = header.xStep * static_cast<float>(rx);
  result.yStep = header.yStep * static_cast<float>(ry);
  result.name.set(ReducedReliefName(rx, ry));
  if (!out.write(&result, sizeof result)) {
    OperationState = kStateShort;
    return;
  }

  // Wider than the source row, so that the last block can be read in full; the cells past the
  // source hold the missing mark and lose against real heights.
  const std::size_t width = static_cast<std::size_t>(result.columns + 1) * rx;
  std::vector<std::vector<T>> buffers;
  try {
    buffers.assign(ry, std::vector<T>(std::max<std::size_t>(width, cols), Cells<T>::kMissing));
  } catch (const std::bad_alloc&) {
    OperationState = kStateNoMemory;
    return;
  }
  std::vector<T> line(result.columns);
  // The start values are inverted so that the first height present replaces them. If there is
  // none, the 16-bit minimum stays at 32767, above the maximum.
  std::int16_t rawMin = 32767, rawMax = -32767;
  float zMin = 9999.999f, zMax = -9999.999f;
  int sourceRow = 0;
  for (int r = 0; r < result.rows; ++r) {
    for (int b = 0; b < ry; ++b, ++sourceRow) {
      std::vector<T>& buf = buffers[b];
      // The buffers are reused for every block row, and rows past the end of the source must count
      // as missing rather than repeat older heights.
      std::fill(buf.begin(), buf.end(), Cells<T>::kMissing);
      if (sourceRow < rows) {
        std::size_t got = in.read(buf.data(), static_cast<std::size_t>(cols) * sizeof(T));
        // A row cut short keeps missing heights for the cells not read.
        std::fill(buf.begin() + static_cast<std::ptrdiff_t>(got / sizeof(T)), buf.begin() + cols,
                  Cells<T>::kMissing);
      }
    }
    // The block maximum is taken in two passes: first down the ry rows into buffers[0], then
    // across rx cells of that row. A missing mark lies below real heights, so a block is missing
    // only when all its cells are.
    for (std::size_t j = 0; j < buffers[0].size(); ++j)
      for (int b = 1; b < ry; ++b) buffers[0][j] = std::max(buffers[0][j], buffers[b][j]);
    for (int j = 0; j < result.columns; ++j) {
      const T* block = buffers[0].data() + static_cast<std::size_t>(j) * rx;
      T v = *std::max_element(block, block + rx);
      line[j] = v;
      if constexpr (sizeof(T) == 2) {
        if (Cells<T>::present(v)) rawMin = std::min<std::int16_t>(rawMin, v);
        // No test for presence is needed here, since a missing mark cannot exceed a real height.
        rawMax = std::max<std::int16_t>(rawMax, v);
      } else {
        if (Cells<T>::present(v)) zMin = std::min(zMin, v);
        zMax = std::max(zMax, v);
      }
    }
    if (!out.write(line.data(), line.size() * sizeof(T))) {
      OperationState = kStateShort;
      break;
    }
    if (CheckEscAbort()) break;
  }
  if constexpr (sizeof(T) == 2) {
    result.rawMin = rawMin;
    result.rawMax = rawMax;
  } else {
    result.zMin = zMin;
    result.zMax = zMax;
  }
  // The range is known only after the rows have passed, so the header written at the start is
  // replaced now. After a break it describes the rows handled up to then.
  if (out.seek(0)) out.write(&result, sizeof result);
}

}  // namespace

std::string ReducedReliefName(std::int32_t rx, std::int32_t ry) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "reduziert mit rx=%2d ry=%2d", static_cast<int>(rx),
                static_cast<int>(ry));
  return buf;
}

void ReduceRelief16(const std::string& source, const std::string& destination, std::int32_t rx,
                    std::int32_t ry) {
  Reduce<std::int16_t>(source, destination, rx, ry);
}

void ReduceReliefSingle(const std::string& source, const std::string& destination, std::int32_t rx,
                        std::int32_t ry) {
  Reduce<float>(source, destination, rx, ry);
}

void ReliefMillReductionFactors(const ReliefHeader& h, float pitch, std::int32_t& rx,
                                std::int32_t& ry) {
  // A pitch of 0.5 over a step of 0.125 asks for 4, but an axis of 1000 cells allows only 1000 /
  // 600 rounded, which is 2. Up to 300 cells the limit rounds to 0 and the axis is not reduced.
  auto factor = [pitch](float step, int count) {
    double f = std::trunc(static_cast<double>(pitch) / step);
    if (!(f >= 0)) f = 0;  // a step of 0 or not a number
    f = std::min<double>(f, count);
    // Keep about 600 cells at least.
    f = std::min(f, std::nearbyint(count / 600.0));
    return static_cast<std::int32_t>(f);
  };
  rx = factor(h.xStep, h.columns);
  ry = factor(h.yStep, h.rows);
}

void ReduceReliefToGrid(const std::string& source, const std::string& destination, float pitch) {
  if (pitch > 0) {
    ReliefHeader header;
    ReadReliefFileHeader(source, header);
    std::int32_t rx = 0, ry = 0;
    ReliefMillReductionFactors(header, pitch, rx, ry);
    // One axis above 1 is enough; Reduce raises the other factor to 1 if it is 0.
    if (rx > 1 || ry > 1) {
      if (ReliefFileIsSingle(source))
        ReduceReliefSingle(source, destination, rx, ry);
      else
        ReduceRelief16(source, destination, rx, ry);
      return;
    }
  }
  // The copy gives later steps a destination file to work on even when the grid stays as it is.
  CopyOrAppendFile(source, destination, false);
}

void ReduceWorkRelief(float pitch) {
  ReduceReliefToGrid(GetReliefWorkFileName(), kReducedWorkReliefName, pitch);
}

void ReadReducedReliefHeader(ReliefHeader& header) {
  // If the file cannot be opened, the validation below gets zeros instead of leftover memory.
  std::memset(&header, 0, sizeof header);
  std::int16_t slot = 0;
  DatOpen(kReducedWorkReliefName, kDatReliefHrlOpen, slot, 0);
  if (slot != 0) {
    std::uint16_t got = 0;
    FileBlockRead(DatSlotFile(slot), &header, sizeof header / 2, got);
    DatClose(slot);
  }
  ValidateReliefHeader(header);
}

float PercentOfSum(float p, float a, float b) {
  return (a + b) * p / 100.0f;
}

float PercentOfSumB(float p, float a, float b) {
  return PercentOfSum(p, a, b);
}

void AddAllowance(float& r1, float& r2, std::uint8_t mode, float g1, float g2) {
  // The larger step covers both grid directions. Steps of 0.1 and 0.2 add 0.2 to both radii, or
  // 0.4 when mode is below 2.
  float g = std::max(g1, g2);
  if (mode < 2) g *= 2;
  r1 += g;
  r2 += g;
}

void SetReliefParamValue(float depth) {
  constexpr int kSection = 5;
  constexpr std::uint16_t kSize = 2859;
  std::vector<std::uint8_t> bytes(kSize);
  // The whole section is read, changed in two places and written back, so its other settings
  // survive. The depth goes in with memcpy because offset 13 is not aligned for a float.
  ParGet(kSection, bytes.data(), kSize);
  bytes[2721] = 1;
  std::memcpy(bytes.data() + 13, &depth, sizeof depth);
  ParPut(kSection, bytes.data(), kSize);
}

void ShowReliefModeNotice(std::uint8_t result) {
  // Any other result, 0 included, shows nothing.
  if (result == 1)
    ShowErrorNo(28);
  else if (result == 2 || result == 3)
    ShowErrorNo(58);
}

}  // namespace pelo
