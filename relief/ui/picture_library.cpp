/*
 * Provides three picture services to the dialogs: copying one picture out of a library file,
 * converting a GIF to a BMP, and drawing a picture scaled into a box. InstallPictureServices puts
 * them into the shared slots through which they are called. A library is searched by name in its
 * entry table, and the offsets of the entry and its successor bound the bytes to copy. Drawing
 * loads the picture as rows, maps target columns to source columns once, and sends one record per
 * screen row.
 */
#include "relief/ui/picture_library.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "dialogs/picture_drawing.h"
#include "platform/ascii_text.h"
#include "platform/file_io.h"
#include "platform/main_window.h"
#include "relief/picture_bitmap.h"
#include "relief/picture_grey.h"

namespace pelo {

namespace {

// A length byte, up to 39 characters of name and, from byte 40, the four-byte offset of the
// picture.
constexpr int kEntryBytes = 44;
constexpr std::int64_t kLibraryHeaderBytes = 11;

std::uint32_t U32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

// The name is compared in upper case with the stored one, which is taken as it stands. The result
// says whether the name was found; the target is created or emptied in either case.
bool ExtractLibraryPicture(const std::string& library, const std::string& pictureName,
                           const std::string& target) {
  FileRec lib;
  FileAssign(lib, library);
  FileReset(lib, 1, 0);
  if (!lib.isOpen()) return false;
  const std::int64_t fileSize = SysFileSize(lib);
  std::uint8_t header[kLibraryHeaderBytes];
  std::int32_t got = 0;
  FileBlockReadL(lib, header, kLibraryHeaderBytes, got);
  // A count larger than the file could hold entries for is not believed: the
  // search then simply ends at the end of the file.
  std::int64_t count = got == kLibraryHeaderBytes ? U32(header + 3) : -1;
  count = std::min(count, fileSize / kEntryBytes);
  const std::string wanted = UpperCaseAscii(pictureName);
  bool found = false;
  std::uint8_t entry[kEntryBytes];
  for (std::int64_t i = 0; i <= count; ++i) {
    FileBlockReadL(lib, entry, kEntryBytes, got);
    if (got < kEntryBytes) break;
    // The cap keeps a wrong length byte from running into the offset at byte 40.
    const int length = std::min<int>(entry[0], 39);
    if (std::string(reinterpret_cast<const char*>(entry + 1), static_cast<std::size_t>(length)) ==
        wanted) {
      found = true;
      break;
    }
  }
  FileRec out;
  FileAssign(out, target);
  FileRewrite(out, 1);
  if (found && out.isOpen()) {
    // Offsets count from this base, not from the start of the file: with a count of 3 it is 11 +
    // 132 = 143.
    const std::int64_t base = kLibraryHeaderBytes + kEntryBytes * count;
    const std::int64_t start = U32(entry + 40);
    std::uint8_t next[kEntryBytes];
    // The file still stands right behind the matching entry, so this reads its successor, whose
    // offset is the end of the picture. No other read may come between. Without a full entry the
    // end equals the start and nothing is copied.
    FileBlockReadL(lib, next, kEntryBytes, got);
    std::int64_t end = got == kEntryBytes ? U32(next + 40) : start;
    // Only ascending offsets inside the file are copied.
    end = std::min(end, fileSize - base);
    if (start >= 0 && end > start && base + start < fileSize) {
      SysSeek(lib, base + start);
      std::int64_t left = end - start;
      std::vector<std::uint8_t> chunk(65535);
      while (left > 0) {
        const auto want = static_cast<std::int32_t>(std::min<std::int64_t>(left, 65535));
        FileBlockReadL(lib, chunk.data(), want, got);
        std::int32_t written = 0;
        if (got > 0) FileBlockWriteL(out, chunk.data(), got, written);
        left -= got;
        // A short read is the last piece or the end of the file. 100000 bytes go as 65535 and
        // 34465; stopping here also prevents an endless loop when nothing more arrives.
        if (got < 65535) break;
      }
    }
  }
  if (out.isOpen()) FileClose(out);
  FileClose(lib);
  return found;
}

void GifFileToBmpFile(const std::string& gifName, const std::string& bmpName) {
  PictureBitmap bitmap;
  std::vector<std::uint8_t> bytes;
  // The BMP is written only after loading and encoding succeeded, so a failure does not touch an
  // existing file.
  if (LoadGifBitmap(gifName, bitmap) && EncodeBmp(bitmap, bytes)) WritePictureFile(bmpName, bytes);
}

void DrawPictureFileScaled(const std::string& fileName, const ClickArea& area, int margin) {
  const std::size_t dot = fileName.rfind('.');
  const std::string ext = dot == std::string::npos ? "" : UpperCaseAscii(fileName.substr(dot));
  std::int32_t width = 0, height = 0;
  GreyRows rows = nullptr;
  PictureColourTable palette{};
  bool indexed = false;
  if (ext == ".BMP" || ext == ".GIF") {
    PictureBitmap bitmap;
    if (ext == ".BMP" ? LoadBmpBitmap(fileName, bitmap) : LoadGifBitmap(fileName, bitmap)) {
      // Only 8-bit pictures have their values looked up in the colour table; the others are drawn
      // as greys.
      indexed = bitmap.format == PixelFormat::k8Bit;
      BitmapToIndexRows(bitmap, width, height, palette, rows);
    }
  } else if (ext == ".JPG" || ext == ".JPEG") {
    LoadJpegAsGrey(fileName, 0, width, height, rows);
  }
  if (width < 1 || height < 1 || !rows) {
    FreeGreyRows(width, height, rows);
    return;
  }
  // The smaller ratio fits both sides and keeps the proportions: 400 x 200 in a box of 100 x 100
  // gives 0.25.
  const float f = std::min(static_cast<float>(area.x2 - area.x1 - 2 * margin) / width,
                           static_cast<float>(area.y2 - area.y1 - 2 * margin) / height);
  // Written as a negation so that NaN is caught too, besides a box no larger than its margins.
  if (!(f > 0)) {
    FreeGreyRows(width, height, rows);
    return;
  }
  const auto columnMap = PictureColumnMap(width, f);
  const int n = static_cast<int>(columnMap.size()) - 1;
  SetViewPort(area.x1 + margin, area.y1 + margin, area.x2 - margin, area.y2 - margin);
  std::vector<std::uint8_t> record(4 + 4 * (static_cast<std::size_t>(n) + 1));
  // The pixel count is stored low byte first: 300 becomes 44 and 1. Four bytes per pixel follow
  // the four of the head.
  record[0] = static_cast<std::uint8_t>((n + 1) & 0xFF);
  record[1] = static_cast<std::uint8_t>((n + 1) >> 8);
  record[2] = 1;
  int next = 1;
  for (int i = 0; i < height && ViewState == 0; ++i) {
    const int t = static_cast<int>(std::nearbyint(i * f));
    // When shrinking, source rows that land on a row already drawn are skipped. At 0.25, rows 0 to
    // 2 round to 0, and row 3 is the first one drawn.
    if (t < next) continue;
    const std::int16_t* src = rows[i];
    for (int c = 0; c <= n; ++c) {
      const auto v = static_cast<std::uint8_t>(std::clamp<int>(src[columnMap[c]], 0, 255));
      std::uint8_t* px = record.data() + 4 + 4 * c;
      if (indexed) {
        px[0] = palette[v][0];
        px[1] = palette[v][1];
        px[2] = palette[v][2];
      } else {
        px[0] = px[1] = px[2] = v;
      }
    }
    int row = next;
    // When enlarging, the row is repeated up to its target: at a factor of 3, source row 1 fills
    // rows 1 and 2, and row 2 fills 3 to 5. The body runs at least once, which covers t equal to
    // next.
    do {
      DrawPicture32(0, row, record.data());
      ++row;
    } while (row < t);
    next = row;
  }
  // Reached after an early stop by ViewState as well, so later drawing is not confined to the box.
  ViewportFull();
  FreeGreyRows(width, height, rows);
}

// Gives the source column for each target column, ends included. Width 400 at 0.25 makes 101
// entries; the last would be column 400 and is held at 399. Unusable sizes give an empty map,
// which the caller rules out beforehand.
std::vector<int> PictureColumnMap(int width, float scale) {
  std::vector<int> columns;
  if (width < 1 || !(scale > 0)) return columns;
  const int n = static_cast<int>(width * scale);
  columns.resize(static_cast<std::size_t>(n) + 1);
  for (int c = 0; c <= n; ++c)
    columns[c] = std::min(static_cast<int>(std::nearbyint(c / scale)), width - 1);
  return columns;
}

// Only stores the routines; no file is opened until one of them is called.
void InstallPictureServices() {
  PictureServices.extractLibraryPicture = ExtractLibraryPicture;
  PictureServices.gifFileToBmpFile = GifFileToBmpFile;
  PictureServices.drawPictureFileScaled = DrawPictureFileScaled;
}

}  // namespace pelo
