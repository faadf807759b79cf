/*
 * Turns the bytes of BMP, GIF and JPEG files into a PictureBitmap and back. A load reads the whole
 * file into memory, then hands the bytes to one decoder, which checks the claimed size, lets
 * AllocPictureBitmap set up format, stride and zeroed rows, and fills these top row first. Saving
 * runs the other way: an encoder builds the file in a byte vector and WritePictureFile stores it.
 * GIF and JPEG go through callbacks that connect the C libraries to those byte buffers, and
 * libjpeg errors come back by longjmp. Colours stay in blue, green, red order in the bitmap and
 * are swapped where a library wants red first.
 */
#include "relief/picture_bitmap.h"

#include <cstdio>  // before jpeglib.h, which uses FILE

#include <gif_lib.h>
#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "platform/file_io.h"

namespace pelo {

namespace {

// The top byte is widened before the shift because p[3] << 24 as an int would run into the sign
// bit for values of 128 and more.
std::uint32_t U32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
// Lowest byte first, the order U16 and U32 read: 0xF800 in 4 bytes becomes 00 F8 00 00.
void PutLE(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Returns false so that a decoder can record the reason and leave in one statement.
bool Fail(PictureError& error, const char* reason) {
  error = {PictureErrorKind::kDamaged, reason};
  return false;
}

// A file of a kind or variant the decoder does not read.
bool Unsupported(PictureError& error, const char* reason) {
  error = {PictureErrorKind::kUnsupported, reason};
  return false;
}

// The arguments are 64 bits wide because the product at the side limits, about 4.29 billion, does
// not fit 32 signed bits. 8192 by 8192 is exactly the pixel limit and still passes; negative sizes
// from a header fail the first two tests.
bool SizeAllowed(std::int64_t width, std::int64_t height) {
  return width >= 1 && height >= 1 && width <= kPictureMaxWidth && height <= kPictureMaxHeight &&
         width * height <= kPictureMaxPixels;
}

// The information header starts at this offset, and the offsets of the masks and the colour table
// are counted from it.
constexpr int kBmpFileHeader = 14;
constexpr std::uint32_t kBiRgb = 0, kBiBitfields = 3;

// Red, green and blue of pixel x of a scan line, for the encoders.
void PixelRgb(const PictureBitmap& b, const std::uint8_t* line, int x, std::uint8_t rgb[3]) {
  // Palette entries are stored blue first, so indexes 2, 1, 0 give red, green, blue.
  auto fromPalette = [&](int i) {
    rgb[0] = b.palette[i][2];
    rgb[1] = b.palette[i][1];
    rgb[2] = b.palette[i][0];
  };
  switch (b.format) {
    case PixelFormat::k1Bit:
      // The leftmost pixel is the top bit of its byte: x = 10 reads byte 1 shifted right by 5.
      fromPalette((line[x / 8] >> (7 - x % 8)) & 1);
      return;
    case PixelFormat::k4Bit:
      // Two pixels share a byte, the left one in the high half: x = 5 is the low half of byte 2.
      fromPalette(x % 2 == 0 ? line[x / 2] >> 4 : line[x / 2] & 15);
      return;
    case PixelFormat::k8Bit:
      fromPalette(line[x]);
      return;
    case PixelFormat::k15Bit: {
      const int w = U16(line + 2 * x);
      // Five bits are scaled by 8 without filling the low bits, so full intensity is 248, not 255.
      rgb[0] = static_cast<std::uint8_t>(((w >> 10) & 31) * 8);
      rgb[1] = static_cast<std::uint8_t>(((w >> 5) & 31) * 8);
      rgb[2] = static_cast<std::uint8_t>((w & 31) * 8);
      return;
    }
    case PixelFormat::k16Bit: {
      const int w = U16(line + 2 * x);
      rgb[0] = static_cast<std::uint8_t>(((w >> 11) & 31) * 8);
      // Green has six bits here and is scaled by 4, which makes its largest value 252.
      rgb[1] = static_cast<std::uint8_t>(((w >> 5) & 63) * 4);
      rgb[2] = static_cast<std::uint8_t>((w & 31) * 8);
      return;
    }
    case PixelFormat::k24Bit:
      rgb[0] = line[3 * x + 2];
      rgb[1] = line[3 * x + 1];
      rgb[2] = line[3 * x];
      return;
    case PixelFormat::kDevice:
    case PixelFormat::k32Bit:
      rgb[0] = line[4 * x + 2];
      rgb[1] = line[4 * x + 1];
      rgb[2] = line[4 * x];
      return;
    case PixelFormat::kCustom:
      // No layout is known for this format, so the pixel is black; the encoders refuse it earlier
      // because its bit count is 0.
      rgb[0] = rgb[1] = rgb[2] = 0;
      return;
  }
}

}  // namespace

// x and y are not checked; they must lie inside a bitmap that has pixels.
void PictureRgbAt(const PictureBitmap& bitmap, int x, int y, std::uint8_t rgb[3]) {
  PixelRgb(bitmap, bitmap.ScanLine(y), x, rgb);
}

// 0 marks a format without a pixel layout, and AllocPictureBitmap and the encoders test for it.
// 15-bit pixels fill a 16-bit word, hence the shared result.
int BitsPerPixel(PixelFormat format) {
  switch (format) {
    case PixelFormat::k1Bit:
      return 1;
    case PixelFormat::k4Bit:
      return 4;
    case PixelFormat::k8Bit:
      return 8;
    case PixelFormat::k15Bit:
    case PixelFormat::k16Bit:
      return 16;
    case PixelFormat::k24Bit:
      return 24;
    case PixelFormat::kDevice:
    case PixelFormat::k32Bit:
      return 32;
    case PixelFormat::kCustom:
      return 0;
  }
  return 0;
}

bool AllocPictureBitmap(PictureBitmap& bitmap, PixelFormat format, int width, int height) {
  // The reset comes first, so a refused size leaves an empty bitmap. It also clears the palette,
  // which is why the decoders fill in their colours only after this call.
  bitmap = PictureBitmap{};
  if (!SizeAllowed(width, height) || BitsPerPixel(format) == 0) return false;
  bitmap.format = format;
  bitmap.width = width;
  bitmap.height = height;
  // Rounds the row's bits up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) /
  // 32 = 4 words, 16 bytes.
  bitmap.stride = (static_cast<std::size_t>(width) * BitsPerPixel(format) + 31) / 32 * 4;
  bitmap.pixels.assign(bitmap.stride * height, 0);
  return true;
}

bool DecodeBmp(const std::uint8_t* data, std::size_t size, PictureBitmap& bitmap,
               PictureError& error) {
  bitmap = PictureBitmap{};
  // From here on the 54 bytes of both headers are known to be present, so the fixed offsets below
  // can be read and size - kBmpFileHeader cannot wrap.
  if (size < kBmpFileHeader + 40) return Fail(error, "shorter than a BMP header");
  // 19778 is 0x4D42, the letters B and M read as a little-endian word.
  if (U16(data) != 19778) return Fail(error, "no BM signature");
  const std::uint8_t* info = data + kBmpFileHeader;
  const std::uint32_t infoSize = U32(info);
  if (infoSize < 40 || infoSize > size - kBmpFileHeader)
    return Unsupported(error, "unsupported information header");
  const auto width = static_cast<std::int32_t>(U32(info + 4));
  const auto rawHeight = static_cast<std::int32_t>(U32(info + 8));
  const int bits = U16(info + 14);
  const std::uint32_t compression = U32(info + 16);
  std::uint32_t used = U32(info + 32);
  // A negative height marks rows stored from the top down. It is widened before the sign change
  // because the smallest 32-bit value has no positive counterpart in 32 bits.
  const std::int64_t height = rawHeight < 0 ? -static_cast<std::int64_t>(rawHeight) : rawHeight;
  if (!SizeAllowed(width, height)) return Fail(error, "picture size out of range");

  PixelFormat format;
  std::int64_t tableStart = kBmpFileHeader + infoSize;
  switch (bits) {
    case 1:
      format = PixelFormat::k1Bit;
      break;
    case 4:
      format = PixelFormat::k4Bit;
      break;
    case 8:
      format = PixelFormat::k8Bit;
      break;
    case 16:
      // Without masks a 16-bit BMP has five bits per colour; the bit fields below can change this
      // to 5-6-5.
      format = PixelFormat::k15Bit;
      break;
    case 24:
      format = PixelFormat::k24Bit;
      break;
    case 32:
      format = PixelFormat::k32Bit;
      break;
    default:
      return Unsupported(error, "unsupported bit depth");
  }
  if (compression == kBiBitfields && (bits == 16 || bits == 32)) {
    // With a 40-byte header the three masks follow it; larger headers hold them.
    const std::int64_t maskAt = kBmpFileHeader + 40;
    if (maskAt + 12 > static_cast<std::int64_t>(size)) return Fail(error, "bit fields cut off");
    // Masks behind a 40-byte header push the table start from 54 to 66; in a larger header they
    // are already counted in infoSize.
    if (infoSize == 40) tableStart += 12;
    const std::uint32_t r = U32(data + maskAt), g = U32(data + maskAt + 4),
                        b = U32(data + maskAt + 8);
    // Only the mask sets that match a PixelFormat are taken, since PixelRgb has fixed shifts. For
    // 32 bits that is the blue, green, red byte order the format already assumes.
    if (bits == 16 && r == 0xF800 && g == 0x07E0 && b == 0x001F)
      format = PixelFormat::k16Bit;
    else if (bits == 16 && r == 0x7C00 && g == 0x03E0 && b == 0x001F)
      format = PixelFormat::k15Bit;
    else if (!(bits == 32 && r == 0xFF0000 && g == 0xFF00 && b == 0xFF))
      return Unsupported(error, "unsupported bit fields");
  } else if (compression != kBiRgb) {
    return Unsupported(error, "unsupported BMP compression");
  }

  const std::int64_t offset = U32(data + 10);
  std::int64_t paletteEnd = tableStart;
  if (bits <= 8) {
    const std::uint32_t full = 1u << bits;
    // A count of 0 stands for the full table: a 4-bit picture then has 16 entries of 4 bytes, and
    // with a 40-byte header its table ends at 54 + 64 = 118.
    if (used == 0) used = full;
    // This bound also keeps the copy loop below within the 256 palette entries.
    if (used > full) return Fail(error, "colour table too large");
    paletteEnd = tableStart + 4 * static_cast<std::int64_t>(used);
  }
  if (paletteEnd > static_cast<std::int64_t>(size) || offset < paletteEnd)
    return Fail(error, "pixel offset overlaps the headers");
  // The same rounding as in AllocPictureBitmap, so a row in the file and a row in the bitmap have
  // equal length and can be copied whole. The two formulas must stay alike.
  const std::int64_t stride = (static_cast<std::int64_t>(width) * bits + 31) / 32 * 4;
  if (offset > static_cast<std::int64_t>(size) ||
      stride * height > static_cast<std::int64_t>(size) - offset)
    return Fail(error, "pixel rows cut off");

  if (!AllocPictureBitmap(bitmap, format, width, static_cast<int>(height)))
    return Fail(error, "picture size out of range");
  if (bits <= 8)
    for (std::uint32_t i = 0; i < used; ++i) {
      // The fourth byte of the entry is not taken over; it is stored as 0.
      const std::uint8_t* q = data + tableStart + 4 * i;
      bitmap.palette[i] = {q[0], q[1], q[2], 0};
    }
  for (int row = 0; row < bitmap.height; ++row) {
    // Bottom-up files hold the last row first: with 3 rows, row 0 comes from file row 2. Height 0
    // was refused above, so anything not positive is top-down.
    const int fileRow = rawHeight > 0 ? bitmap.height - 1 - row : row;
    std::memcpy(bitmap.ScanLine(row), data + offset + stride * fileRow, bitmap.stride);
  }
  return true;
}

namespace {

// A read position over bytes it does not own. pos stays at or below size, which the subtraction in
// ReadGifBytes relies on.
struct ByteSource {
  const std::uint8_t* data;
  std::size_t size, pos;
};

// Hands over what is left when fewer than count bytes remain; giflib takes the short count as a
// read error, so a cut file ends in a failed call.
int ReadGifBytes(GifFileType* gif, GifByteType* out, int count) {
  auto* s = static_cast<ByteSource*>(gif->UserData);
  const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), s->size - s->pos);
  std::memcpy(out, s->data + s->pos, n);
  s->pos += n;
  return static_cast<int>(n);
}

// Walks the records up to the first image and returns after it, so later images are not decoded.
// The failures before AllocPictureBitmap leave the bitmap empty as DecodeGif set it; the one after
// it clears the bitmap itself.
bool DecodeGifImage(GifFileType* gif, PictureBitmap& bitmap, PictureError& error) {
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) != GIF_OK) return Fail(error, "broken GIF record");
    if (type == TERMINATE_RECORD_TYPE) return Fail(error, "GIF without an image");
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* ext = nullptr;
      if (DGifGetExtension(gif, &code, &ext) != GIF_OK) return Fail(error, "broken GIF extension");
      // giflib needs an extension's data blocks read to the end, shown by a null pointer, before
      // the next record can be fetched. Their contents are dropped, transparency included.
      while (ext)
        if (DGifGetExtensionNext(gif, &ext) != GIF_OK) return Fail(error, "broken GIF extension");
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) return Fail(error, "broken GIF record");
    if (DGifGetImageDesc(gif) != GIF_OK) return Fail(error, "broken GIF image descriptor");
    // This is the size of the image itself, which can be smaller than the GIF's logical screen.
    const int w = gif->Image.Width, h = gif->Image.Height;
    // A colour table of the image's own takes precedence over the one shared by the file.
    const ColorMapObject* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
    if (!map) return Fail(error, "GIF without a colour table");
    if (!AllocPictureBitmap(bitmap, PixelFormat::k8Bit, w, h))
      return Fail(error, "picture size out of range");
    for (int i = 0; i < map->ColorCount && i < 256; ++i)
      bitmap.palette[i] = {map->Colors[i].Blue, map->Colors[i].Green, map->Colors[i].Red, 0};
    // Interlaced rows arrive in four passes, while giflib delivers them in file order. For 8 rows
    // the passes fill row 0, then 4, then 2 and 6, then 1, 3, 5 and 7.
    static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    const int passes = gif->Image.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass)
      for (int y = passes == 1 ? 0 : kStart[pass]; y < h; y += passes == 1 ? 1 : kStep[pass])
        if (DGifGetLine(gif, bitmap.ScanLine(y), w) != GIF_OK) {
          bitmap = PictureBitmap{};
          return Fail(error, "GIF image data cut off");
        }
    return true;
  }
}

}  // namespace

bool DecodeGif(const std::uint8_t* data, std::size_t size, PictureBitmap& bitmap,
               PictureError& error) {
  bitmap = PictureBitmap{};
  // giflib keeps a pointer to this local, so the GIF must be closed before the function returns.
  ByteSource source{data, size, 0};
  int code = 0;
  GifFileType* gif = DGifOpen(&source, ReadGifBytes, &code);
  if (!gif) return Fail(error, "no GIF header");
  const bool ok = DecodeGifImage(gif, bitmap, error);
  DGifCloseFile(gif, &code);
  return ok;
}

namespace {

// base has to remain the first member: libjpeg holds only a pointer to it, and JpegErrorExit casts
// that pointer back to the whole struct to find jump.
struct JpegError {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

// libjpeg expects error_exit not to return. The jump runs no destructors, so objects that own
// memory must not be created between the setjmp and the libjpeg calls that may end here.
void JpegErrorExit(j_common_ptr c) {
  std::longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1);
}
void JpegQuiet(j_common_ptr) {}
// libjpeg only warns when the data end before the last row and fills the
// rest with grey; here that is a broken file.
void JpegWarningsOfCutData(j_common_ptr c, int level) {
  // Warnings have a negative level and trace messages do not. Other warnings are passed over, and
  // decoding goes on.
  if (level < 0 && c->err->msg_code == JWRN_JPEG_EOF) JpegErrorExit(c);
}

// The least a Huffman coded scan spends on a block of 8 by 8 pixels is one
// bit, so no honest file holds more than 512 pixels a byte; twice that, and
// a small allowance, leaves room for any real picture. A header that claims
// more would only make the decoder allocate for rows that are not there.
bool PixelsFitBytes(std::uint64_t width, std::uint64_t height, std::size_t size) {
  // A file of 1000 bytes may claim 1,089,536 pixels: 1000 by 1000 passes, 1100 by 1000 is refused.
  return width * height <= std::uint64_t{size} * 1024 + 65536;
}

// The libjpeg calls between setjmp and the end; a failure inside returns
// through the jump with the bitmap left to the caller to clear.
bool RunJpegDecode(jpeg_decompress_struct& cinfo, JpegError& err, const std::uint8_t* data,
                   std::size_t size, PictureBitmap& bitmap, PictureError& error) {
  // setjmp returns 0 when first called and 1 when JpegErrorExit jumps back, so this branch
  // receives the libjpeg errors of all calls below it.
  if (setjmp(err.jump)) return Fail(error, "broken JPEG data");
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  // Both size checks must come before jpeg_start_decompress, which allocates working memory
  // according to the header.
  if (!SizeAllowed(cinfo.image_width, cinfo.image_height))
    return Fail(error, "picture size out of range");
  if (!PixelsFitBytes(cinfo.image_width, cinfo.image_height, size))
    return Fail(error, "picture size beyond its data");
  const bool grey = cinfo.jpeg_color_space == JCS_GRAYSCALE;
  // The output colour space is read by jpeg_start_decompress, so it has to be chosen before that
  // call.
  cinfo.out_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_start_decompress(&cinfo);
  if (cinfo.output_components != (grey ? 1 : 3))
    return Unsupported(error, "unsupported JPEG colours");
  if (!AllocPictureBitmap(bitmap, grey ? PixelFormat::k8Bit : PixelFormat::k24Bit,
                          static_cast<int>(cinfo.output_width),
                          static_cast<int>(cinfo.output_height)))
    return Fail(error, "picture size out of range");
  if (grey)
    for (int i = 0; i < 256; ++i) {
      // Each index stands for its own grey, so the samples can be used as palette indexes
      // unchanged.
      const auto v = static_cast<std::uint8_t>(i);
      bitmap.palette[i] = {v, v, v, 0};
    }
  while (cinfo.output_scanline < cinfo.output_height) {
    // The row must be fetched before the read, because jpeg_read_scanlines advances
    // output_scanline.
    std::uint8_t* line = bitmap.ScanLine(static_cast<int>(cinfo.output_scanline));
    JSAMPROW rows[1] = {line};
    if (jpeg_read_scanlines(&cinfo, rows, 1) != 1) return Fail(error, "broken JPEG data");
    if (!grey)  // RGB to the blue, green, red order of 24-bit scan lines
      for (int x = 0; x < bitmap.width; ++x) std::swap(line[3 * x], line[3 * x + 2]);
  }
  // Reads on to the end marker, so data that stop after the last row but before that marker still
  // raise the warning and fail.
  jpeg_finish_decompress(&cinfo);
  return true;
}

}  // namespace

bool DecodeJpeg(const std::uint8_t* data, std::size_t size, PictureBitmap& bitmap,
                PictureError& error) {
  bitmap = PictureBitmap{};
  if (size < 4) return Fail(error, "no JPEG header");
  jpeg_decompress_struct cinfo{};
  JpegError err{};
  // jpeg_std_error fills in the default handlers, so the replacements below have to follow it.
  cinfo.err = jpeg_std_error(&err.base);
  err.base.error_exit = JpegErrorExit;
  err.base.output_message = JpegQuiet;
  err.base.emit_message = JpegWarningsOfCutData;
  jpeg_create_decompress(&cinfo);
  // Progressive files keep their coefficients in memory; bound what a header
  // can make libjpeg allocate.
  cinfo.mem->max_memory_to_use = 512L << 20;
  const bool ok = RunJpegDecode(cinfo, err, data, size, bitmap, error);
  // RunJpegDecode returns here on success, on refusal and after a jump, so the decoder's memory is
  // released in this one place.
  jpeg_destroy_decompress(&cinfo);
  // A failure part way down leaves rows already decoded, which are dropped here.
  if (!ok) bitmap = PictureBitmap{};
  return ok;
}

bool ReadPictureFile(const std::string& name, std::vector<std::uint8_t>& bytes) {
  // Quiet: a picture that cannot be read is simply not drawn or imported,
  // and the callers report that themselves.
  bytes.clear();
  FileRec f;
  SysAssign(f, name);
  // FileMode is shared by other file opens, so it is saved, set to 0 for this one open and put
  // back before the early return can be taken.
  const auto mode = FileMode;
  FileMode = 0;
  SysReset(f, 1);
  FileMode = mode;
  if (!f.isOpen()) {
    // The status is fetched and dropped; the caller learns of the failure from the false result.
    IOResult();
    return false;
  }
  const std::int64_t size = SysFileSize(f);
  bool ok = false;
  // The size is tested before the buffer is resized, so an oversized file costs no memory. An
  // empty file also ends as false.
  if (size > 0 && size <= kPictureMaxFileBytes) {
    bytes.resize(static_cast<std::size_t>(size));
    std::int64_t got = 0;
    SysBlockRead(f, bytes.data(), size, got);
    // A read shorter than the size fails, and the partly filled buffer is cleared below.
    ok = got == size;
  }
  SysClose(f);
  IOResult();
  if (!ok) bytes.clear();
  return ok;
}

namespace {
using Decoder = bool (*)(const std::uint8_t*, std::size_t, PictureBitmap&, PictureError&);
// The common path of the three loaders, which differ only in the decoder. The format follows from
// the loader called, not from the contents: a GIF given to LoadBmpBitmap fails on its signature.
// The decoder's reason is not passed on.
bool LoadWith(Decoder decode, const std::string& name, PictureBitmap& bitmap) {
  bitmap = PictureBitmap{};
  std::vector<std::uint8_t> bytes;
  PictureError error;
  if (!ReadPictureFile(name, bytes)) return false;
  if (decode(bytes.data(), bytes.size(), bitmap, error)) return true;
  // A format the decoders do not read is told apart from a damaged file.
  if (error.kind == PictureErrorKind::kUnsupported) ErrorState = kErrPictureFormat;
  return false;
}
}  // namespace

bool LoadBmpBitmap(const std::string& name, PictureBitmap& bitmap) {
  return LoadWith(DecodeBmp, name, bitmap);
}
bool LoadGifBitmap(const std::string& name, PictureBitmap& bitmap) {
  return LoadWith(DecodeGif, name, bitmap);
}
bool LoadJpegBitmap(const std::string& name, PictureBitmap& bitmap) {
  return LoadWith(DecodeJpeg, name, bitmap);
}

bool EncodeBmp(const PictureBitmap& b, std::vector<std::uint8_t>& out) {
  out.clear();
  const int bits = BitsPerPixel(b.format);
  if (bits == 0 || b.width < 1 || b.height < 1) return false;
  // The full table is written whatever the picture uses: 2, 16 or 256 entries, and none above 8
  // bits.
  const std::uint32_t colours = bits <= 8 ? 1u << bits : 0;
  const bool masks = b.format == PixelFormat::k16Bit;
  // An 8-bit picture has its pixels at 14 + 40 + 1024 = 1078, a 16-bit one with masks at 66. This
  // sum must agree with what is written below, since readers find the rows through it.
  const std::uint64_t offset = kBmpFileHeader + 40 + (masks ? 12 : 0) + 4 * colours;
  const std::uint64_t data = static_cast<std::uint64_t>(b.stride) * b.height;
  // The file size field has 32 bits.
  if (offset + data > 0xFFFFFFFFu) return false;
  out.reserve(offset + data);
  out.push_back('B');
  out.push_back('M');
  PutLE(out, static_cast<std::uint32_t>(offset + data), 4);
  PutLE(out, 0, 4);
  PutLE(out, static_cast<std::uint32_t>(offset), 4);
  PutLE(out, 40, 4);
  PutLE(out, static_cast<std::uint32_t>(b.width), 4);
  // The positive height declares rows from the bottom up, which the last loop has to follow.
  PutLE(out, static_cast<std::uint32_t>(b.height), 4);
  PutLE(out, 1, 2);
  PutLE(out, static_cast<std::uint32_t>(bits), 2);
  // 5-5-5 pixels are what a 16-bit BMP means by default, so only 5-6-5 needs masks. DecodeBmp
  // reads both back in their own format.
  PutLE(out, masks ? kBiBitfields : kBiRgb, 4);
  PutLE(out, static_cast<std::uint32_t>(data), 4);
  PutLE(out, 2835, 4);  // 72 dots per inch
  PutLE(out, 2835, 4);
  PutLE(out, colours, 4);
  PutLE(out, 0, 4);
  if (masks) {
    PutLE(out, 0xF800, 4);
    PutLE(out, 0x07E0, 4);
    PutLE(out, 0x001F, 4);
  }
  for (std::uint32_t i = 0; i < colours; ++i) {
    const auto& c = b.palette[i];
    out.insert(out.end(), {c[0], c[1], c[2], 0});
  }
  // Rows go out with their padding, which is what the data size of stride times height counts.
  for (int row = b.height - 1; row >= 0; --row)
    out.insert(out.end(), b.ScanLine(row), b.ScanLine(row) + b.stride);
  return true;
}

bool EncodeJpeg(const PictureBitmap& b, int quality, std::vector<std::uint8_t>& out) {
  out.clear();
  if (BitsPerPixel(b.format) == 0 || b.width < 1 || b.height < 1) return false;
  jpeg_compress_struct cinfo{};
  JpegError err{};
  cinfo.err = jpeg_std_error(&err.base);
  err.base.error_exit = JpegErrorExit;
  err.base.output_message = JpegQuiet;
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  // One row in red, green, blue order, as JCS_RGB expects, so scan lines of different formats all
  // pass through PixelRgb.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(b.width) * 3);
  jpeg_create_compress(&cinfo);
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return false;
  }
  jpeg_mem_dest(&cinfo, &buffer, &length);
  cinfo.image_width = static_cast<JDIMENSION>(b.width);
  cinfo.image_height = static_cast<JDIMENSION>(b.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so this follows the input description, and it precedes
  // the quality call, whose tables it would otherwise overwrite.
  jpeg_set_defaults(&cinfo);
  // A quality of 0 becomes 1 and 150 becomes 100.
  jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) PixelRgb(b, b.ScanLine(y), x, row.data() + 3 * x);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // buffer and length are final only after jpeg_finish_compress. libjpeg allocated the memory, so
  // it is copied into out and then released with free.
  out.assign(buffer, buffer + length);
  std::free(buffer);
  return true;
}

namespace {
// giflib compares the returned count with the one it asked for; anything else would count as a
// write error.
int WriteGifBytes(GifFileType* gif, const GifByteType* data, int count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + count);
  return count;
}
}  // namespace

namespace {

// The palette of the distinct colours and each pixel's index into it;
// false when there are more than 256.
bool ExactGifColours(const std::vector<GifByteType>& red, const std::vector<GifByteType>& green,
                     const std::vector<GifByteType>& blue, std::vector<GifByteType>& indices,
                     GifColorType (&colours)[256]) {
  // Maps a colour packed as 0xRRGGBB to its index, numbered in order of first appearance: red,
  // blue, red gives 0, 1, 0.
  std::unordered_map<std::uint32_t, GifByteType> seen;
  for (std::size_t i = 0; i < red.size(); ++i) {
    const std::uint32_t key =
        (std::uint32_t{red[i]} << 16) | (std::uint32_t{green[i]} << 8) | blue[i];
    auto it = seen.find(key);
    if (it == seen.end()) {
      // Tested before a new colour is added, so the largest index is 255 and fits a byte. On
      // false, indices and colours are partly filled, and the quantiser overwrites them.
      if (seen.size() == 256) return false;
      const auto index = static_cast<GifByteType>(seen.size());
      colours[index] = {red[i], green[i], blue[i]};
      it = seen.emplace(key, index).first;
    }
    indices[i] = it->second;
  }
  return true;
}

}  // namespace

bool EncodeGif(const PictureBitmap& b, std::vector<std::uint8_t>& out) {
  out.clear();
  if (BitsPerPixel(b.format) == 0 || b.width < 1 || b.height < 1) return false;
  const std::size_t count = static_cast<std::size_t>(b.width) * b.height;
  std::vector<GifByteType> indices(count);
  GifColorType colours[256] = {};
  int colourCount = 256;
  if (b.format == PixelFormat::k8Bit) {
    // Row by row, because scan lines may carry padding while the index array has none.
    for (int y = 0; y < b.height; ++y)
      std::memcpy(indices.data() + static_cast<std::size_t>(y) * b.width, b.ScanLine(y),
                  static_cast<std::size_t>(b.width));
    for (int i = 0; i < 256; ++i) colours[i] = {b.palette[i][2], b.palette[i][1], b.palette[i][0]};
  } else {
    // Separate planes, because GifQuantizeBuffer takes its input that way.
    std::vector<GifByteType> red(count), green(count), blue(count);
    std::uint8_t rgb[3];
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x) {
        PixelRgb(b, b.ScanLine(y), x, rgb);
        const std::size_t i = static_cast<std::size_t>(y) * b.width + x;
        red[i] = rgb[0];
        green[i] = rgb[1];
        blue[i] = rgb[2];
      }
    // A picture of at most 256 colours (a drawing) keeps them exactly; only
    // one of more is quantised, which also coarsens every colour.
    if (!ExactGifColours(red, green, blue, indices, colours) &&
        GifQuantizeBuffer(static_cast<unsigned>(b.width), static_cast<unsigned>(b.height),
                          &colourCount, red.data(), green.data(), blue.data(), indices.data(),
                          colours) != GIF_OK)
      return false;
  }
  int code = 0;
  GifFileType* gif = EGifOpen(&out, WriteGifBytes, &code);
  if (!gif) return false;
  // The table keeps 256 entries even for fewer colours, as giflib wants a power of two; unused
  // entries stay black.
  ColorMapObject* map = GifMakeMapObject(256, colours);
  bool ok = map && EGifPutScreenDesc(gif, b.width, b.height, 8, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, b.width, b.height, false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < b.height; ++y)
    ok =
        EGifPutLine(gif, indices.data() + static_cast<std::size_t>(y) * b.width, b.width) == GIF_OK;
  // Closing writes the end of the GIF and releases gif, so it runs after failures too, and its own
  // failure makes the output invalid.
  if (EGifCloseFile(gif, &code) != GIF_OK) ok = false;
  if (map) GifFreeMapObject(map);
  if (!ok) out.clear();
  return ok;
}

bool WritePictureFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  FileRec f;
  FileAssign(f, name);
  // A failed write drops the new file and keeps one that was there.
  FileRewriteReplacing(f, 1);
  if (!f.isOpen()) return false;
  std::int32_t written = 0;
  FileBlockWriteL(f, bytes.data(), static_cast<std::int32_t>(bytes.size()), written);
  // A short write is a failure and must abandon the file rather than close it as complete.
  if (written != static_cast<std::int32_t>(bytes.size())) {
    SysAbandon(f);
    return false;
  }
  // The close has the last word: all bytes accepted is not yet success.
  return FileCloseSucceeded(f);
}

}  // namespace pelo
