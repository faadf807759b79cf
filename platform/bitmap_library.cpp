#include "platform/bitmap_library.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "platform/ascii_text.h"
#include "platform/bitmap_library_state.h"
#include "platform/drawing.h"
#include "platform/main_window.h"
#include "platform/os_services.h"

namespace pelo {

namespace {

constexpr char kMagic[8] = {'P', 'E', 'L', 'O', 'R', 'E', 'S', '1'};
constexpr std::uint32_t kMaxPictures = 4096;
constexpr std::uint32_t kMaxSide = 2048;

std::string Key(std::string_view name) {
  return UpperCaseAscii(name);
}

using Library = std::map<std::string, HostBitmap>;

std::uint32_t ReadU32(const std::vector<char>& b, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

bool Parse(const std::vector<char>& bytes, Library& out) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), kMagic, 8) != 0) return false;
  const std::uint32_t count = ReadU32(bytes, 8);
  if (count > kMaxPictures || 12 + std::size_t{count} * sizeof(BitmapLibraryEntry) > bytes.size())
    return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    BitmapLibraryEntry e;
    std::memcpy(&e, bytes.data() + 12 + std::size_t{i} * sizeof e, sizeof e);
    const std::uint16_t w = e.width, h = e.height;
    const std::uint32_t offset = e.offset;
    const std::size_t pixels = std::size_t{w} * h;
    if (w > kMaxSide || h > kMaxSide || offset > bytes.size() || pixels * 4 > bytes.size() - offset)
      return false;
    HostBitmap bm;
    bm.width = w;
    bm.height = h;
    bm.pixels.resize(pixels);
    if (pixels) std::memcpy(bm.pixels.data(), bytes.data() + offset, pixels * 4);
    for (std::uint32_t& p : bm.pixels) p &= 0x00FFFFFF;
    out[Key(e.name.view())] = std::move(bm);
  }
  return true;
}

std::uint32_t Combine(std::uint32_t rop, std::uint32_t src, std::uint32_t dst) {
  switch (rop) {
    case kSrcPaint:
      return src | dst;
    case kSrcAnd:
      return src & dst;
    case kSrcInvert:
      return src ^ dst;
    case kNotSrcCopy:
      return ~src & 0x00FFFFFF;
    default:
      return src;
  }
}

}  // namespace

bool LoadBitmapLibraryFile(const std::string& path) {
  FreeBitmapLibrary();
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Library lib;
  if (!Parse(bytes, lib)) return false;
  LoadedBitmaps = std::move(lib);
  BitmapLibraryHandle = 1;
  return true;
}

void LoadBitmapLibrary() {
  std::string exe;
  GetProgramPath(exe, -1);
  const std::size_t slash = exe.rfind('/');
  if (slash != std::string::npos &&
      LoadBitmapLibraryFile(exe.substr(0, slash + 1) + kBitmapLibraryName))
    return;
  LoadBitmapLibraryFile(kBitmapLibraryName);
}

void FreeBitmapLibrary() {
  LoadedBitmaps.clear();
  BitmapLibraryHandle = 0;
}

void RegisterOwnBitmap(std::string_view name, const HostBitmap& bitmap) {
  OwnBitmaps[Key(name)] = bitmap;
}

HostBitmap* LoadBitmapByName(std::string_view name) {
  const bool own = !name.empty() && name[0] == '_';
  const Library& lib = own ? OwnBitmaps : LoadedBitmaps;
  auto it = lib.find(Key(own ? name.substr(1) : name));
  if (it == lib.end()) return nullptr;
  return new HostBitmap(it->second);
}

void LoadBitmapByName(std::string_view name, HostBitmap*& bitmap) {
  bitmap = LoadBitmapByName(name);
}

void BlitBitmapFree(HostBitmap*& bitmap, int x, int y, std::uint32_t rop, int height, int width) {
  if (!bitmap) return;
  if (DrawDC && width > 0 && height > 0) {
    const int w = std::min(width, bitmap->width), h = std::min(height, bitmap->height);
    HostBitmap out = DrawDC->CopyToBitmap(x, y, w, h);
    for (int r = 0; r < h; ++r) {
      for (int c = 0; c < w; ++c) {
        std::uint32_t& d = out.pixels[static_cast<std::size_t>(r) * w + c];
        d = Combine(rop, bitmap->pixels[static_cast<std::size_t>(r) * bitmap->width + c], d);
      }
    }
    DrawDC->DrawBitmap(x, y, out);
  }
  delete bitmap;
  bitmap = nullptr;
}

void DrawResourceBitmap(int x, int y, int width, int height, std::string_view name,
                        std::uint32_t rop) {
  HostBitmap* bm = LoadBitmapByName(name);
  BlitBitmapFree(bm, x, y, rop, height, width);
}

void DrawBitmapRecolored(int x, int y, int width, int height, std::string_view name,
                         std::uint32_t keyColor, std::uint32_t newColor) {
  HostBitmap* bm = LoadBitmapByName(name);
  if (!bm) return;
  if (width > 0 && height > 0 && static_cast<long>(width) * height <= 5160) {
    // The copy in the given size: parts outside the picture are black.
    HostBitmap sized;
    sized.width = width;
    sized.height = height;
    sized.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    for (int r = 0; r < std::min(height, bm->height); ++r)
      for (int c = 0; c < std::min(width, bm->width); ++c)
        sized.pixels[static_cast<std::size_t>(r) * width + c] =
            bm->pixels[static_cast<std::size_t>(r) * bm->width + c];
    for (std::uint32_t& p : sized.pixels)
      if (p == (keyColor & 0x00FFFFFF)) p = newColor & 0x00FFFFFF;
    *bm = std::move(sized);
  }
  BlitBitmapFree(bm, x, y, kSrcCopy, height, width);
}

}  // namespace pelo
