/*
 * Turns decoded pictures into rows of 16-bit values, either grey levels or, for 8-bit pictures,
 * palette indexes. A load clears the caller's outputs, decodes the file into a temporary bitmap,
 * checks its format, then allocates the rows and fills them pixel by pixel. A failed or refused
 * picture therefore leaves null rows and a size of 0. The rows belong to the caller, who releases
 * them through FreeGreyRows with the same height.
 */
#include "relief/picture_grey.h"

#include "platform/error_state.h"

namespace pelo {

// One allocation for the row pointers and one for each row; the trailing parentheses set the cells
// to 0.
void AllocGreyRows(int width, int height, GreyRows& rows) {
  rows = new std::int16_t*[static_cast<std::size_t>(height)];
  for (int y = 0; y < height; ++y) rows[y] = new std::int16_t[static_cast<std::size_t>(width)]();
}

// height must be the one used for allocating, since it counts the rows to delete. Null rows are
// accepted, and the pointer is cleared so that a second call does nothing.
void FreeGreyRows(int, int height, GreyRows& rows) {
  if (!rows) return;
  for (int y = 0; y < height; ++y) delete[] rows[y];
  delete[] rows;
  rows = nullptr;
}

// The fraction is cut off, not rounded: pure green 255 gives 150.45 and so 150. The arguments come
// blue first, in the order of the bitmap's bytes.
std::uint8_t Grey8(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
  double sum = 0.11 * blue;
  sum += 0.59 * green;
  sum += 0.30 * red;
  return static_cast<std::uint8_t>(sum);
}

// The weights of Grey8 times 100, without its loss of fractions: pure green gives 15045. White
// gives 25500, which still fits the 16-bit cells.
std::int32_t Grey100(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
  return 30 * red + 59 * green + 11 * blue;
}

namespace {

std::uint16_t Word(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Mode 0 gives 0 to 255, any other mode 0 to 25500.
std::int16_t ColourGrey(int mode, int blue, int green, int red) {
  const auto b = static_cast<std::uint8_t>(blue), g = static_cast<std::uint8_t>(green),
             r = static_cast<std::uint8_t>(red);
  return static_cast<std::int16_t>(mode == 0 ? Grey8(b, g, r) : Grey100(b, g, r));
}

// Only forgets the rows and does not free them, so a caller reusing its variables has to call
// FreeGreyRows first.
void Reset(std::int32_t& width, std::int32_t& height, GreyRows& rows) {
  rows = nullptr;
  width = 0;
  height = 0;
}

// Called once the format has been accepted, so that refusals return without an allocation.
void Take(const PictureBitmap& bitmap, std::int32_t& width, std::int32_t& height, GreyRows& rows) {
  width = bitmap.width;
  height = bitmap.height;
  AllocGreyRows(width, height, rows);
}

}  // namespace

void BitmapToGrey(const PictureBitmap& bitmap, int mode, std::int32_t& width, std::int32_t& height,
                  GreyRows& rows) {
  Reset(width, height, rows);
  if (bitmap.width < 1 || bitmap.height < 1) return;
  // Palette colours are turned to grey once per entry rather than once per pixel. They use Grey8
  // in every mode, so 4- and 8-bit pictures stay within 0 to 255 even when mode asks for the finer
  // scale.
  std::int16_t paletteGrey[256];
  for (int i = 0; i < 256; ++i)
    paletteGrey[i] = Grey8(bitmap.palette[i][0], bitmap.palette[i][1], bitmap.palette[i][2]);
  switch (bitmap.format) {
    case PixelFormat::kDevice:
    case PixelFormat::k32Bit:
      // These formats are reported through ErrorState, while kCustom below returns an empty result
      // without setting it.
      ErrorState = kErrPictureFormat;
      return;
    case PixelFormat::kCustom:
      return;
    default:
      break;
  }
  Take(bitmap, width, height, rows);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* line = bitmap.ScanLine(y);
    std::int16_t* out = rows[y];
    for (int x = 0; x < width; ++x) {
      switch (bitmap.format) {
        case PixelFormat::k1Bit:
          // The bit alone decides between 0 and 255; the two palette colours are not consulted.
          out[x] = (line[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
          break;
        case PixelFormat::k4Bit:
          out[x] = paletteGrey[x % 2 == 0 ? line[x / 2] >> 4 : line[x / 2] & 15];
          break;
        case PixelFormat::k8Bit:
          out[x] = paletteGrey[line[x]];
          break;
        case PixelFormat::k15Bit: {
          const int w = Word(line + 2 * x);
          // Components are scaled as in PixelRgb. The word 0x7C00 is red 31 * 8 = 248, which gives
          // 74 in mode 0 and 7440 otherwise.
          out[x] = ColourGrey(mode, (w & 31) * 8, ((w >> 5) & 31) * 8, ((w >> 10) & 31) * 8);
          break;
        }
        case PixelFormat::k16Bit: {
          const int w = Word(line + 2 * x);
          out[x] = ColourGrey(mode, (w & 31) * 8, ((w >> 5) & 63) * 4, ((w >> 11) & 31) * 8);
          break;
        }
        default:  // 24 bits
          out[x] = ColourGrey(mode, line[3 * x], line[3 * x + 1], line[3 * x + 2]);
          break;
      }
    }
  }
}

// Only 8-bit pictures give true indexes; 1-bit ones give 0 or 255, and 24- and 32-bit ones give
// Grey8 values. The remaining formats return empty without setting ErrorState here.
void BitmapToIndexRows(const PictureBitmap& bitmap, std::int32_t& width, std::int32_t& height,
                       PictureColourTable& palette, GreyRows& rows) {
  Reset(width, height, rows);
  if (bitmap.width < 1 || bitmap.height < 1) return;
  switch (bitmap.format) {
    case PixelFormat::k1Bit:
    case PixelFormat::k8Bit:
    case PixelFormat::k24Bit:
    case PixelFormat::k32Bit:
    case PixelFormat::kDevice:
      break;
    default:
      return;
  }
  // For other formats the caller's table keeps its former contents, so it describes the rows only
  // after an 8-bit picture.
  if (bitmap.format == PixelFormat::k8Bit) palette = bitmap.palette;
  Take(bitmap, width, height, rows);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* line = bitmap.ScanLine(y);
    std::int16_t* out = rows[y];
    for (int x = 0; x < width; ++x) {
      switch (bitmap.format) {
        case PixelFormat::k1Bit:
          out[x] = (line[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
          break;
        case PixelFormat::k8Bit:
          out[x] = line[x];
          break;
        case PixelFormat::k24Bit:
          out[x] = Grey8(line[3 * x], line[3 * x + 1], line[3 * x + 2]);
          break;
        default:
          // Four bytes a pixel, of which the last is ignored.
          out[x] = Grey8(line[4 * x], line[4 * x + 1], line[4 * x + 2]);
          break;
      }
    }
  }
}

namespace {
using Loader = bool (*)(const std::string&, PictureBitmap&);
void LoadAsGrey(Loader load, const std::string& fileName, int mode, std::int32_t& width,
                std::int32_t& height, GreyRows& rows) {
  // Cleared before loading, because BitmapToGrey does not run when the load fails.
  Reset(width, height, rows);
  PictureBitmap bitmap;
  if (load(fileName, bitmap)) BitmapToGrey(bitmap, mode, width, height, rows);
}
// The counterpart of LoadAsGrey for index rows; on a failed load palette is left untouched.
void LoadAsIndexRows(Loader load, const std::string& fileName, std::int32_t& width,
                     std::int32_t& height, PictureColourTable& palette, GreyRows& rows) {
  Reset(width, height, rows);
  PictureBitmap bitmap;
  if (load(fileName, bitmap)) BitmapToIndexRows(bitmap, width, height, palette, rows);
}
}  // namespace

void LoadBmpAsGrey(const std::string& fileName, int mode, std::int32_t& width, std::int32_t& height,
                   GreyRows& rows) {
  LoadAsGrey(LoadBmpBitmap, fileName, mode, width, height, rows);
}
void LoadJpegAsGrey(const std::string& fileName, int mode, std::int32_t& width,
                    std::int32_t& height, GreyRows& rows) {
  LoadAsGrey(LoadJpegBitmap, fileName, mode, width, height, rows);
}
void LoadGifAsGrey(const std::string& fileName, int mode, std::int32_t& width, std::int32_t& height,
                   GreyRows& rows) {
  LoadAsGrey(LoadGifBitmap, fileName, mode, width, height, rows);
}
void LoadBmpAsIndexRows(const std::string& fileName, std::int32_t& width, std::int32_t& height,
                        PictureColourTable& palette, GreyRows& rows) {
  LoadAsIndexRows(LoadBmpBitmap, fileName, width, height, palette, rows);
}
void LoadGifAsIndexRows(const std::string& fileName, std::int32_t& width, std::int32_t& height,
                        PictureColourTable& palette, GreyRows& rows) {
  LoadAsIndexRows(LoadGifBitmap, fileName, width, height, palette, rows);
}

}  // namespace pelo
