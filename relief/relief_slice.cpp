#include "relief/relief_slice.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/cancel.h"
#include "platform/disk_helpers.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "relief/relief_header.h"
#include "vector/scan_raster.h"

namespace pelo {

namespace {

constexpr std::uint8_t kPixelMask[8] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};

// The raw threshold of the level, rounded half to even, held to the raw
// range (the clamp to the maximum wins over the one above the minimum).
std::int32_t SliceThreshold(const ReliefHeader& h, bool levelFromZero, float level) {
  float raw = levelFromZero ? (-h.zOrigin - level) / h.zStep
                            : static_cast<float>(h.rawMax) - std::nearbyint(level / h.zStep);
  if (levelFromZero) raw = std::nearbyint(raw);
  double t = std::isfinite(raw) ? raw : (raw > 0 ? 1e9 : -1e9);
  if (t > 1e9) t = 1e9;
  if (t < -1e9) t = -1e9;
  auto threshold = static_cast<std::int32_t>(t);
  if (h.rawMin + 1 >= threshold) threshold = h.rawMin + 2;
  if (h.rawMax < threshold) threshold = h.rawMax;
  return threshold;
}

}  // namespace

std::int16_t ReliefSliceToBitmap(const std::string& reliefName, const std::string& bitmapName,
                                 bool levelFromZero, float level) {
  FileRec relief;
  FileAssign(relief, reliefName);
  FileReset(relief, 2, 0);
  ReliefHeader header{};
  std::int32_t got = 0;
  FileBlockReadL(relief, &header, 64, got);
  if (got < 64) {
    FileClose(relief);
    return -1;
  }
  ValidateReliefHeader(header);
  const std::int32_t threshold = SliceThreshold(header, levelFromZero, level);
  const std::int32_t cols = header.columns, rows = header.rows;
  const std::int32_t bytesPerRow = (cols + 2 + 7) / 8;
  ScanWidth = 8 * bytesPerRow;
  ScanHeight = rows + 2;

  FileRec bitmap;
  FileAssign(bitmap, bitmapName);
  FileRewrite(bitmap, static_cast<std::uint32_t>(bytesPerRow));
  // Sized by the width, so every relief the 16-bit header can describe fits.
  std::vector<std::int16_t> heights(static_cast<std::size_t>(ScanWidth), 0);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(bytesPerRow), 0);
  std::int32_t written = 0;
  FileBlockWriteL(bitmap, row.data(), 1, written);
  for (std::int32_t i = 0; i < rows; ++i) {
    FileBlockReadL(relief, heights.data(), cols, got);
    if (got == cols) {
      for (std::int32_t s = cols; s < ScanWidth; ++s) heights[s] = header.rawMin;
      std::memset(row.data(), 0, row.size());
      // Pixel s + 1 takes cell s; the last index would fall outside the row.
      for (std::int32_t s = 0; s + 1 < ScanWidth; ++s)
        if (heights[s] >= threshold) row[(s + 1) / 8] |= kPixelMask[(s + 1) % 8];
      FileBlockWriteL(bitmap, row.data(), 1, written);
    }
    if (i + 1 < rows && CheckEscAbort()) break;
  }
  std::memset(row.data(), 0, row.size());
  FileBlockWriteL(bitmap, row.data(), 1, written);
  FileClose(bitmap);
  FileClose(relief);
  return 1;
}

void ScanBitmapGrow() {
  const std::int32_t bytesPerRow = ScanWidth / 8;
  // Without a raster there is nothing to grow, and none is made up.
  if (bytesPerRow <= 0 || !FileExistsPlain(kScanFileName)) return;
  FileRec in, out;
  FileAssign(in, kScanFileName);
  FileReset(in, 1, 0);
  FileAssign(out, "Scan1.TMP");
  FileRewrite(out, 1);
  const std::size_t n = static_cast<std::size_t>(bytesPerRow);
  std::vector<std::uint8_t> above(n, 0), centre(n, 0), below(n, 0), result(n, 0);
  std::int32_t got = 0, written = 0;
  FileBlockReadL(in, above.data(), bytesPerRow, got);
  FileBlockReadL(in, centre.data(), bytesPerRow, got);
  FileBlockReadL(in, below.data(), bytesPerRow, got);
  std::vector<std::uint8_t> empty(n, 0);
  FileBlockWriteL(out, empty.data(), bytesPerRow, written);
  const std::int32_t pixels = 8 * bytesPerRow;
  while (got == bytesPerRow) {
    std::memset(result.data(), 0, n);
    // A set bit of the OR of the three rows marks a column with a filled
    // pixel; an output pixel is set when its column or a neighbour's is.
    auto column = [&](std::int32_t x) {
      const std::size_t b = static_cast<std::size_t>(x / 8);
      return ((above[b] | centre[b] | below[b]) & kPixelMask[x % 8]) != 0;
    };
    for (std::size_t b = 0; b < n; ++b) {
      const std::uint8_t any = above[b] | centre[b] | below[b];
      const bool left = b > 0 && column(static_cast<std::int32_t>(8 * b) - 1);
      const bool right = b + 1 < n && column(static_cast<std::int32_t>(8 * b) + 8);
      if (any == 0 && !left && !right) continue;
      std::uint8_t grown = static_cast<std::uint8_t>(any | (any << 1) | (any >> 1));
      if (left) grown |= 0x80;
      if (right) grown |= 0x01;
      result[b] = grown;
    }
    result[0] &= 0x7F;
    result[(pixels - 1) / 8] &= static_cast<std::uint8_t>(~kPixelMask[(pixels - 1) % 8]);
    FileBlockWriteL(out, result.data(), bytesPerRow, written);
    std::swap(above, centre);
    std::swap(centre, below);
    FileBlockReadL(in, below.data(), bytesPerRow, got);
  }
  FileBlockWriteL(out, empty.data(), bytesPerRow, written);
  FileClose(out);
  FileClose(in);
  DeleteFileIfExists(kScanFileName);
  RenameFileEx("Scan1.TMP", kScanFileName);
}

}  // namespace pelo
