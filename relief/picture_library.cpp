/*
 * Reads BMP, GIF and JPEG files whole into memory and decodes them to one byte per pixel, top row
 * first, then draws them scaled into an area or rewrites a GIF as an 8-bit BMP. The loaders share
 * IndexPicture, whose indexed flag tells the painter whether the values are palette indices or
 * greys. A separate path copies a named picture out of a library file through its entry table,
 * without decoding it. Other code reaches the three public functions through the PictureServices
 * hooks, which are set by InstallPictureServices.
 */
#include "relief/picture_library.h"

#include <cstdio>  // before jpeglib.h, which uses FILE

#include <gif_lib.h>
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <vector>

#include "dialogs/picture_drawing.h"
#include "platform/file_io.h"
#include "platform/main_window.h"

namespace pelo {

namespace {

// An entry is a length byte, up to 39 name characters and, from byte 40, a 4-byte start offset.
constexpr int kEntryBytes = 44;
constexpr std::int64_t kLibraryHeaderBytes = 11;
// Pictures beyond this many pixels a side are not decoded.
constexpr int kMaxSide = 8192;

std::uint32_t U32(const std::uint8_t* p) {
  // The top byte is widened first, because 128 or more shifted left by 24 does not fit a signed
  // int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::string UpperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// A decoded picture: palette indices with their colours, or greys.
struct IndexPicture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> values;  // row 0 is the top row
  bool indexed = false;
  std::uint8_t palette[256][3] = {};  // red, green, blue
};

// Takes blue first. Blue 10, green 20, red 30 give 1.1 + 11.8 + 9.0 = 21.9, cut to 21.
std::uint8_t GreyOf(std::uint8_t b, std::uint8_t g, std::uint8_t r) {
  return static_cast<std::uint8_t>(0.11 * b + 0.59 * g + 0.30 * r);
}

// Succeeds only when the whole file was read; an empty file, one above 1 GiB or a short read gives
// false.
bool ReadWholeFile(const std::string& name, std::vector<std::uint8_t>& bytes) {
  FileRec f;
  SysAssign(f, name);
  // FileMode is global, so it holds 0 just for this open and goes back to 2 before any return.
  FileMode = 0;
  SysReset(f, 1);
  FileMode = 2;
  if (!f.isOpen()) {
    IOResult();
    return false;
  }
  const std::int64_t size = SysFileSize(f);
  if (size <= 0 || size > (std::int64_t{1} << 30)) {
    SysClose(f);
    return false;
  }
  bytes.resize(static_cast<std::size_t>(size));
  std::int64_t got = 0;
  SysBlockRead(f, bytes.data(), size, got);
  SysClose(f);
  IOResult();
  return got == size;
}

// Takes uncompressed pictures of 1, 8, 24 or 32 bits. Only 8-bit ones stay indexed; 1-bit pixels
// become grey 0 or 255 whatever their colour table says.
bool LoadBmp(const std::string& name, IndexPicture& pic) {
  std::vector<std::uint8_t> b;
  // 54 bytes are the 14-byte file header and the 40-byte info header, so the fixed fields below
  // can be read without further checks. 19778 is "BM" read low byte first.
  if (!ReadWholeFile(name, b) || b.size() < 54 || U16(b.data()) != 19778) return false;
  const std::uint8_t* info = b.data() + 14;
  const std::uint32_t infoSize = U32(info);
  const auto width = static_cast<std::int32_t>(U32(info + 4));
  const auto rawHeight = static_cast<std::int32_t>(U32(info + 8));
  const int bits = U16(info + 14);
  if (infoSize < 40 || U32(info + 16) != 0 || width <= 0 || width > kMaxSide || rawHeight == 0 ||
      rawHeight < -kMaxSide || rawHeight > kMaxSide)
    return false;
  const int height = std::abs(rawHeight);
  // File rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, which makes a stride of 16
  // bytes.
  const std::int64_t stride = (static_cast<std::int64_t>(width) * bits + 31) / 32 * 4;
  const std::int64_t offset = U32(b.data() + 10);
  if (bits != 1 && bits != 8 && bits != 24 && bits != 32) return false;
  // Computed in 64 bits, this keeps each row read by the loop below inside the buffer.
  if (offset < 54 || offset + stride * height > static_cast<std::int64_t>(b.size())) return false;
  pic.width = width;
  pic.height = height;
  pic.values.assign(static_cast<std::size_t>(width) * height, 0);
  if (bits == 8) {
    const std::int64_t table = 14 + infoSize;
    std::uint32_t used = U32(info + 32);
    // A count of 0 stands for the full table of 256 colours. Larger counts are cut to the size of
    // the palette array.
    if (used == 0 || used > 256) used = 256;
    if (table + 4 * static_cast<std::int64_t>(used) > offset) return false;
    for (std::uint32_t i = 0; i < used; ++i) {
      const std::uint8_t* q = b.data() + table + 4 * i;
      // The file stores blue, green, red; the palette holds red, green, blue.
      pic.palette[i][0] = q[2];
      pic.palette[i][1] = q[1];
      pic.palette[i][2] = q[0];
    }
    pic.indexed = true;
  }
  for (int row = 0; row < height; ++row) {
    // A positive height means the bottom row comes first in the file: with 100 rows, picture row 0
    // is file row 99. A negative height is stored top row first.
    const int fileRow = rawHeight > 0 ? height - 1 - row : row;
    const std::uint8_t* src = b.data() + offset + stride * fileRow;
    std::uint8_t* out = pic.values.data() + static_cast<std::size_t>(row) * width;
    for (int x = 0; x < width; ++x) {
      switch (bits) {
        case 1:
          // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
          out[x] = (src[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
          break;
        case 8:
          out[x] = src[x];
          break;
        case 24:
          out[x] = GreyOf(src[3 * x], src[3 * x + 1], src[3 * x + 2]);
          break;
        default:
          out[x] = GreyOf(src[4 * x], src[4 * x + 1], src[4 * x + 2]);
          break;
      }
    }
  }
  return true;
}

// Keeps the first image of the file at its own size, not at the size of the logical screen.
bool LoadGif(const std::string& name, IndexPicture& pic) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(name, bytes)) return false;
  struct Source {
    const std::vector<std::uint8_t>* bytes;
    std::size_t pos;
  } source{&bytes, 0};
  const auto read = [](GifFileType* gif, GifByteType* out, int count) -> int {
    auto* s = static_cast<Source*>(gif->UserData);
    // Hands out no more than what is left, so giflib sees a short count at the end of the data.
    const std::size_t n =
        std::min(static_cast<std::size_t>(std::max(count, 0)), s->bytes->size() - s->pos);
    std::copy_n(s->bytes->data() + s->pos, n, out);
    s->pos += n;
    return static_cast<int>(n);
  };
  int error = 0;
  GifFileType* gif = DGifOpen(&source, read, &error);
  if (!gif) return false;
  bool ok = false;
  // The screen size is tested before DGifSlurp decodes the images.
  if (gif->SWidth > 0 && gif->SWidth <= kMaxSide && gif->SHeight > 0 && gif->SHeight <= kMaxSide &&
      DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
    const SavedImage& image = gif->SavedImages[0];
    // An image's own colour map takes precedence over the map of the whole file.
    const ColorMapObject* map =
        image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    const int w = image.ImageDesc.Width, h = image.ImageDesc.Height;
    if (map && w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && image.RasterBits) {
      pic.width = w;
      pic.height = h;
      // The values are copied because DGifCloseFile frees the raster.
      pic.values.assign(image.RasterBits, image.RasterBits + static_cast<std::size_t>(w) * h);
      pic.indexed = true;
      for (int i = 0; i < map->ColorCount && i < 256; ++i) {
        pic.palette[i][0] = map->Colors[i].Red;
        pic.palette[i][1] = map->Colors[i].Green;
        pic.palette[i][2] = map->Colors[i].Blue;
      }
      ok = true;
    }
  }
  DGifCloseFile(gif, &error);
  return ok;
}

// base has to stay the first member: error_exit turns the jpeg_error_mgr pointer back into a
// JpegError.
struct JpegError {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

bool LoadJpeg(const std::string& name, IndexPicture& pic) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(name, bytes)) return false;
  jpeg_decompress_struct cinfo{};
  JpegError err{};
  cinfo.err = jpeg_std_error(&err.base);
  // libjpeg expects error_exit not to return, so it jumps to the setjmp below, which frees the
  // decoder and reports failure.
  err.base.error_exit = [](j_common_ptr c) {
    std::longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1);
  };
  err.base.output_message = [](j_common_ptr) {};
  // Declared ahead of setjmp, so that a jump out of the decoding loop does not skip its
  // destructor.
  std::vector<std::uint8_t> row;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  // Has to be set after the header is read, which picks a default, and before decompression
  // starts.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  const int w = static_cast<int>(cinfo.output_width), h = static_cast<int>(cinfo.output_height);
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || cinfo.output_components != 3) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  pic.width = w;
  pic.height = h;
  pic.values.assign(static_cast<std::size_t>(w) * h, 0);
  row.resize(static_cast<std::size_t>(w) * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    // Taken before the read, since jpeg_read_scanlines moves output_scanline on.
    const int y = static_cast<int>(cinfo.output_scanline);
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&cinfo, rows, 1);
    for (int x = 0; x < w; ++x)
      pic.values[static_cast<std::size_t>(y) * w + x] =
          GreyOf(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

// Low byte first: 1078 in 4 bytes gives 54, 4, 0, 0.
void PutLE(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

// Looks the name up in the entry table and copies the bytes between its start offset and that of
// the following entry. The target is created even when the name is not found; the result tells
// only whether it was found.
bool ExtractLibraryPicture(const std::string& library, const std::string& pictureName,
                           const std::string& target) {
  FileRec lib;
  FileAssign(lib, library);
  FileReset(lib, 1, 0);
  if (!lib.isOpen()) return false;
  std::uint8_t header[kLibraryHeaderBytes];
  std::int32_t got = 0;
  FileBlockReadL(lib, header, kLibraryHeaderBytes, got);
  // A short header gives -1, which keeps the search loop from running at all.
  const std::int64_t count = got == kLibraryHeaderBytes ? U32(header + 3) : -1;
  // Only the wanted name is put in capitals; stored names are compared as they stand.
  const std::string wanted = UpperAscii(pictureName);
  bool found = false;
  std::uint8_t entry[kEntryBytes];
  for (std::int64_t i = 0; i <= count; ++i) {
    FileBlockReadL(lib, entry, kEntryBytes, got);
    if (got < kEntryBytes) break;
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
    const std::int64_t start = U32(entry + 40);
    std::uint8_t next[kEntryBytes];
    FileBlockReadL(lib, next, kEntryBytes, got);
    // The entry after the match supplies the end. Without a whole one the length is 0 and nothing
    // is copied.
    const std::int64_t end = got == kEntryBytes ? U32(next + 40) : start;
    // Offsets count from the end of count entries: with 10 entries and a start of 1000, the data
    // begins at 11 + 440 + 1000 = 1451.
    SysSeek(lib, kLibraryHeaderBytes + kEntryBytes * count + start);
    std::int64_t left = end - start;
    std::vector<std::uint8_t> chunk(65535);
    while (left > 0) {
      const auto want = static_cast<std::int32_t>(std::min<std::int64_t>(left, 65535));
      FileBlockReadL(lib, chunk.data(), want, got);
      std::int32_t written = 0;
      if (got > 0) FileBlockWriteL(out, chunk.data(), got, written);
      left -= got;
      // A read below the full chunk is either the last piece or a failed one; both end the copy.
      if (got < 65535) break;
    }
  }
  if (out.isOpen()) FileClose(out);
  FileClose(lib);
  return found;
}

// Writes nothing when the GIF cannot be decoded.
void GifFileToBmpFile(const std::string& gifName, const std::string& bmpName) {
  IndexPicture pic;
  if (!LoadGif(gifName, pic)) return;
  const std::uint32_t stride = (static_cast<std::uint32_t>(pic.width) + 3) / 4 * 4;
  const std::uint32_t data = stride * static_cast<std::uint32_t>(pic.height);
  std::vector<std::uint8_t> b;
  // 1078 bytes come before the pixels: 14 and 40 for the headers and 256 colours of 4 bytes.
  // Colours the GIF does not define stay black.
  b.reserve(1078 + data);
  b.push_back('B');
  b.push_back('M');
  PutLE(b, 1078 + data, 4);
  PutLE(b, 0, 4);
  PutLE(b, 1078, 4);
  PutLE(b, 40, 4);
  PutLE(b, static_cast<std::uint32_t>(pic.width), 4);
  PutLE(b, static_cast<std::uint32_t>(pic.height), 4);
  PutLE(b, 1, 2);
  PutLE(b, 8, 2);
  PutLE(b, 0, 4);
  PutLE(b, data, 4);
  PutLE(b, 2835, 4);
  PutLE(b, 2835, 4);
  PutLE(b, 256, 4);
  PutLE(b, 0, 4);
  for (const auto& c : pic.palette) {
    b.push_back(c[2]);
    b.push_back(c[1]);
    b.push_back(c[0]);
    b.push_back(0);
  }
  // The positive height in the header calls for the bottom row first. Each row is filled up with
  // zeros to the stride: 5 pixels take 8 bytes.
  for (int row = pic.height - 1; row >= 0; --row) {
    const std::uint8_t* src = pic.values.data() + static_cast<std::size_t>(row) * pic.width;
    b.insert(b.end(), src, src + pic.width);
    b.insert(b.end(), stride - static_cast<std::uint32_t>(pic.width), 0);
  }
  FileRec out;
  FileAssign(out, bmpName);
  FileRewrite(out, 1);
  if (!out.isOpen()) return;
  std::int32_t written = 0;
  FileBlockWriteL(out, b.data(), static_cast<std::int32_t>(b.size()), written);
  FileClose(out);
}

// Chooses the loader by extension in any case of letters; other extensions draw nothing. The
// picture keeps its proportions.
void DrawPictureFileScaled(const std::string& fileName, const ClickArea& area, int margin) {
  const std::size_t dot = fileName.rfind('.');
  const std::string ext = dot == std::string::npos ? "" : UpperAscii(fileName.substr(dot));
  IndexPicture pic;
  bool loaded = false;
  if (ext == ".BMP")
    loaded = LoadBmp(fileName, pic);
  else if (ext == ".GIF")
    loaded = LoadGif(fileName, pic);
  else if (ext == ".JPG" || ext == ".JPEG")
    loaded = LoadJpeg(fileName, pic);
  if (!loaded || pic.width < 1 || pic.height < 1) return;
  const float f = std::min(static_cast<float>(area.x2 - area.x1 - 2 * margin) / pic.width,
                           static_cast<float>(area.y2 - area.y1 - 2 * margin) / pic.height);
  // Margins that use up the area give zero or a negative factor, which ends here before c / f is
  // computed.
  if (!(f > 0)) return;
  const int n = static_cast<int>(pic.width * f);
  // Source column for each of the n + 1 drawn pixels. A width of 200 at factor 0.5 gives n = 100;
  // pixel 3 takes column 6, and pixel 100 would take 200 and is held at 199.
  std::vector<int> columns(static_cast<std::size_t>(n) + 1);
  for (int c = 0; c <= n; ++c)
    columns[c] = std::min(static_cast<int>(std::nearbyint(c / f)), pic.width - 1);
  SetViewPort(area.x1 + margin, area.y1 + margin, area.x2 - margin, area.y2 - margin);
  std::vector<std::uint8_t> record(4 + 4 * (static_cast<std::size_t>(n) + 1));
  // The record starts with the width as two bytes, low first, then height 1; 4 bytes per pixel
  // follow, blue first.
  record[0] = static_cast<std::uint8_t>((n + 1) & 0xFF);
  record[1] = static_cast<std::uint8_t>((n + 1) >> 8);
  record[2] = 1;
  int next = 1;
  for (int i = 0; i < pic.height && ViewState == 0; ++i) {
    const int t = static_cast<int>(std::nearbyint(i * f));
    if (t < next) continue;
    const std::uint8_t* src = pic.values.data() + static_cast<std::size_t>(i) * pic.width;
    for (int c = 0; c <= n; ++c) {
      const std::uint8_t v = src[columns[c]];
      std::uint8_t* px = record.data() + 4 + 4 * c;
      if (pic.indexed) {
        px[0] = pic.palette[v][2];
        px[1] = pic.palette[v][1];
        px[2] = pic.palette[v][0];
      } else {
        px[0] = px[1] = px[2] = v;
      }
    }
    int row = next;
    do {
      DrawPicture32(0, row, record.data());
      ++row;
    } while (row < t);
    next = row;
  }
  ViewportFull();
}

void InstallPictureServices() {
  PictureServices.extractLibraryPicture = ExtractLibraryPicture;
  PictureServices.gifFileToBmpFile = GifFileToBmpFile;
  PictureServices.drawPictureFileScaled = DrawPictureFileScaled;
}

}  // namespace pelo
