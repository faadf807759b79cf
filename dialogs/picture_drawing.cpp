/*
 * Reads 8-bit uncompressed bitmap files row by row and paints them on the screen, and draws
 * library pictures by first extracting them to a temporary file. DrawNamedPicture picks the route
 * by the end of the name; the library routes reach the extractor, the GIF converter and the scaler
 * through the PictureServices slots and test each slot before calling it. The row buffers are one
 * shared object and the temporary names are fixed, so two drawings must not overlap.
 */
#include "dialogs/picture_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "dialogs/buttons.h"
#include "platform/ascii_text.h"
#include "platform/bitmap_library.h"
#include "platform/disk_helpers.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/pen_colors.h"
#include "platform/progress_bar.h"
#include "platform/session_state.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"

namespace pelo {

namespace {

// A 14-byte file header, a 40-byte info header and a full palette of 256 colours with 4 bytes
// each: 14 + 40 + 1024 = 1078. DrawBmp8 refuses a file too short to supply all of it.
constexpr int kHeaderBytes = 1078;
// The width test in DrawBmp8 is strict, so the widest accepted row has 8191 pixels and fits the
// index buffer.
constexpr int kMaxPictureWidth = 8192;
// The drawn row: colours of at most this many pixels.
constexpr int kMaxDrawnRow = 3200;

// Low byte first: 36 04 00 00 in hex gives 1078. The top byte is made unsigned before the shift
// because 128 or more would not fit a signed int there.
std::uint32_t U32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// The row buffers of the reader, kept for the whole run so that drawing a
// picture allocates nothing.
struct RowBuffers {
  std::uint8_t indices[kMaxPictureWidth];
  // A picture record one row high: width, height 1, 32-bit pixels.
  std::uint8_t drawn[4 + 4 * kMaxDrawnRow];
};
RowBuffers PictureRows;

// Turns palette indices into one picture record and draws it. The record holds at most
// kMaxDrawnRow pixels and count is not checked here, so the caller must cap it. With fade 2 the
// offset is 127, which turns a channel value of 0 into 127 and 200 into 227.
void DrawRun(int x, int y, const std::uint8_t* indices, int count, const std::uint8_t* table,
             bool faded, double fade, double offset) {
  std::uint8_t* rec = PictureRows.drawn;
  rec[0] = static_cast<std::uint8_t>(count & 0xFF);
  rec[1] = static_cast<std::uint8_t>(count >> 8);
  rec[2] = 1;
  rec[3] = 0;
  for (int i = 0; i < count; ++i) {
    const std::uint8_t* q = table + 4 * indices[i];
    std::uint8_t* out = rec + 4 + 4 * i;
    for (int c = 0; c < 3; ++c) {
      // The clamp comes before the cast because a double outside the byte range has no defined
      // conversion. A fade of 0.5 gives the offset -257, so dark values would fall below 0.
      out[c] = faded ? static_cast<std::uint8_t>(
                           std::clamp(std::nearbyint(q[c] / fade + offset), 0.0, 255.0))
                     : q[c];
    }
    out[3] = 0;
  }
  DrawPicture32(x, y, rec);
}

}  // namespace

// Draws nothing when the file is missing or fails the header checks. Only the value 256 of
// transparentIndex switches transparency on, and the fade is applied in that transparent path;
// opaque rows take the palette colours as they are.
void DrawBmp8(const std::string& fileName, int transparentIndex, int x, double fade, int y,
              int maxWidth, int maxRows) {
  if (!FileExistsPlain(fileName)) return;
  FileRec f;
  FileAssign(f, fileName);
  FileReset(f, 1, 0);
  if (!f.isOpen()) return;
  std::uint8_t header[kHeaderBytes];
  std::int32_t got = 0;
  FileBlockReadL(f, header, kHeaderBytes, got);
  const std::int64_t fileSize = SysFileSize(f);
  const std::uint8_t* info = header + 14;
  const std::int64_t offset = U32(header + 10);
  const auto width = static_cast<std::int32_t>(U32(info + 4));
  const auto height = static_cast<std::int32_t>(U32(info + 8));
  // 19778 is the letters BM read low byte first, 66 + 77 * 256. Height must be positive because
  // the rows are then stored bottom up, which the seeks below rely on.
  const bool accepted = got == kHeaderBytes && U16(header) == 19778 && U16(info + 12) == 1 &&
                        U16(info + 14) == 8 && U32(info + 16) == 0 && width > 0 &&
                        width < kMaxPictureWidth && height > 0;
  // Stored rows are padded to a multiple of 4 bytes: a width of 97 gives a stride of 100.
  const std::int64_t stride = (static_cast<std::int64_t>(width) + 3) / 4 * 4;
  // The header's offset and size must describe pixels inside the file.
  const std::int64_t end = offset + stride * height;
  if (!accepted || offset < 54 || end > fileSize) {
    FileClose(f);
    return;
  }
  maxWidth = std::min(maxWidth, static_cast<int>(width));
  maxRows = std::min(maxRows, static_cast<int>(height));
  const std::uint8_t* table = header + 54;
  bool transparent = false;
  std::uint8_t transparentColour = 0;
  if (transparentIndex == 256) {
    // The last stored row is the top row of the picture, so its first byte is the index of the top
    // left pixel.
    SysSeek(f, end - stride);
    FileBlockReadL(f, &transparentColour, 1, got);
    transparent = got == 1;
  }
  const bool faded = fade != 1.0;
  const double fadeOffset = faded ? 255.0 - 256.0 / fade : 0.0;
  const int drawnWidth = std::min(maxWidth, kMaxDrawnRow);
  for (int r = 0; r < maxRows && maxWidth > 0; ++r) {
    // Counts rows back from the end of the pixels. With offset 1078, stride 100 and height 60, end
    // is 7078; row 0 lies at 6978 and row 59 at 1078.
    const std::int64_t place = end - (r + 1) * stride;
    if (place < offset) break;
    SysSeek(f, place);
    FileBlockReadL(f, PictureRows.indices, maxWidth, got);
    if (got < maxWidth) break;
    const std::uint8_t* row = PictureRows.indices;
    if (!transparent) {
      DrawRun(x, y + r, row, drawnWidth, table, false, 1.0, 0.0);
      continue;
    }
    // Splits the row into runs of visible pixels, so the screen shows through between them. With T
    // as the transparent index, the row T T 5 6 T 7 draws two pixels from column 2 and one from
    // column 5.
    int start = 0;
    while (start < drawnWidth) {
      while (start < drawnWidth && row[start] == transparentColour) ++start;
      int stop = start;
      while (stop < drawnWidth && row[stop] != transparentColour) ++stop;
      if (stop > start)
        DrawRun(x + start, y + r, row + start, stop - start, table, faded, fade, fadeOffset);
      start = stop;
    }
  }
  FileClose(f);
}

void EraseFileIfPresent(const std::string& name) {
  if (!FileExistsPlain(name)) return;
  FileRec f;
  FileAssign(f, name);
  FileErase(f);
}

namespace {

std::string ExtensionOf(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string LastFour(const std::string& s) {
  return s.size() >= 4 ? s.substr(s.size() - 4) : s;
}

}  // namespace

void DrawLibraryPicture(const std::string& library, const std::string& pictureName, int x, int y,
                        int maxWidth, int maxRows, double fade) {
  // The extension is carried over because the GIF test below looks at the temporary name.
  const std::string temporary = "_BildDat" + ExtensionOf(pictureName);
  if (!PictureServices.extractLibraryPicture) return;
  if (!PictureServices.extractLibraryPicture(library, pictureName, temporary) ||
      !FileExistsPlain(temporary)) {
    // A failed extraction may leave an empty file behind; a later drawing
    // must never find it.
    EraseFileIfPresent(temporary);
    return;
  }
  std::string toDraw = temporary;
  if (UpperCaseAscii(LastFour(temporary)) == ".GIF") {
    toDraw = "_BildDat.BMP";
    if (PictureServices.gifFileToBmpFile) PictureServices.gifFileToBmpFile(temporary, toDraw);
    EraseFileIfPresent(temporary);
  }
  DrawBmp8(toDraw, 256, x, fade, y, maxWidth, maxRows);
  EraseFileIfPresent(toDraw);
}

// Places the picture in the bottom right corner of the box, or draws nothing if the box is too
// small. For the 97 x 60 logo with inset 0 the box must be wider than 127 and higher than 122, and
// the picture starts at x2 - 112, y2 - 75.
void DrawLibraryPictureInBox(int x1, int y1, int x2, int y2, const std::string& pictureName,
                             double fade, int pictureWidth, int pictureHeight, int inset) {
  int right, bottom;
  bool fits;
  if (inset < 0) {
    right = bottom = 5;
    fits = x2 - x1 > pictureWidth + 10 && y2 - y1 > pictureHeight + 10;
  } else {
    right = inset + 15;
    bottom = 15;
    fits = x2 - x1 > pictureWidth + 2 * (inset + 15) && y2 - y1 > pictureHeight + 62;
  }
  if (!fits) return;
  DrawLibraryPicture(kProgramPictureLibrary, pictureName, x2 - pictureWidth - right,
                     y2 - pictureHeight - bottom, pictureWidth, pictureHeight, fade);
}

void DrawMakerLogo(int x1, int y1, int x2, int y2, double fade) {
  DrawLibraryPictureInBox(x1, y1, x2, y2, "_TARVEXG.GIF", fade, 97, 60, 0);
}

void DrawLibraryPictureScaled(const std::string& library, const std::string& pictureName, int x,
                              int y, int width, int height) {
  const std::string temporary = "_BildDat" + ExtensionOf(pictureName);
  const bool extracted = PictureServices.extractLibraryPicture &&
                         PictureServices.extractLibraryPicture(library, pictureName, temporary);
  if (extracted && FileExistsEx(temporary) && PictureServices.drawPictureFileScaled) {
    const ClickArea area{1, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                         static_cast<std::int16_t>(x + width),
                         static_cast<std::int16_t>(y + height)};
    PictureServices.drawPictureFileScaled(temporary, area, 0);
  }
  // Runs on every path, so a failed extraction leaves no partial file for the next call.
  DeleteFileIfExists(temporary);
}

void DrawNamedPicture(const std::string& name, int x, int y, int width, int height,
                      int transparentIndex) {
  // The comparison respects case: a name ending in .bmp is looked up as a resource bitmap, one
  // ending in .BMP in the form picture library.
  const std::string suffix = LastFour(name);
  if (suffix == ".hpx")
    DrawBmp8(name, transparentIndex, x, 1, y, width, height);
  else if (suffix == ".BMP" || suffix == ".GIF" || suffix == ".JPG")
    DrawLibraryPictureScaled(kFormPictureLibrary, name, x, y, width, height);
  else
    DrawResourceBitmap(x, y, width, height, name, kSrcCopy);
}

}  // namespace pelo
