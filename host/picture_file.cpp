/*
 * Builds a complete 24-bit BMP in memory, headers first and then the pixels, and writes it with
 * one call. The Put helpers store numbers low byte first, whatever the machine's byte order.
 */
#include "host/picture_file.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace pelo {

namespace {
void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
}  // namespace

bool WriteFramebufferBmp(const Framebuffer& fb, const std::string& path) {
  const std::uint32_t w = static_cast<std::uint32_t>(fb.Width());
  const std::uint32_t h = static_cast<std::uint32_t>(fb.Height());
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and gets 16.
  const std::uint32_t stride = (w * 3 + 3) & ~3u;
  std::vector<std::uint8_t> b;
  b.reserve(54 + static_cast<std::size_t>(stride) * h);
  b.push_back('B');
  b.push_back('M');
  Put32(b, 54 + stride * h);
  Put32(b, 0);
  Put32(b, 54);
  Put32(b, 40);
  Put32(b, w);
  Put32(b, h);
  Put16(b, 1);
  Put16(b, 24);
  Put32(b, 0);
  Put32(b, stride * h);
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, 0);
  Put32(b, 0);
  // A positive height in the header means that rows run bottom to top, so the last framebuffer row
  // goes first.
  for (std::uint32_t y = h; y-- > 0;) {
    const std::uint32_t* row = fb.Row(static_cast<int>(y));
    for (std::uint32_t x = 0; x < w; ++x) {
      b.push_back(row[x] & 0xFF);
      b.push_back((row[x] >> 8) & 0xFF);
      b.push_back((row[x] >> 16) & 0xFF);
    }
    for (std::uint32_t p = w * 3; p < stride; ++p) b.push_back(0);
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  // The file is closed even after a short write, and the result of closing counts because buffered
  // data may fail only then.
  return std::fclose(f) == 0 && ok;
}

}  // namespace pelo
