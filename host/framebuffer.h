#pragma once
// A 32-bit software framebuffer (pixels 0x00RRGGBB, rows top-down). The window
// shows one; printer and bitmap contexts may draw into others.
#include <cstdint>
#include <vector>

namespace pelo {

struct HostRect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  bool Empty() const { return right <= left || bottom <= top; }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

HostRect IntersectRect(const HostRect& a, const HostRect& b);
HostRect UnionRect(const HostRect& a, const HostRect& b);

class Framebuffer {
 public:
  Framebuffer() = default;
  Framebuffer(int width, int height, std::uint32_t fill = 0);

  int Width() const { return width_; }
  int Height() const { return height_; }
  HostRect Bounds() const { return {0, 0, width_, height_}; }

  std::uint32_t Pixel(int x, int y) const { return Contains(x, y) ? pixels_[Index(x, y)] : 0; }
  void SetPixel(int x, int y, std::uint32_t p) {
    if (Contains(x, y)) pixels_[Index(x, y)] = p, ++generation_;
  }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  std::uint32_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const std::uint32_t* Row(int y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * width_;
  }
  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }

  // Keeps the pixels that stay inside; new pixels get fill.
  void Resize(int width, int height, std::uint32_t fill);
  void Fill(std::uint32_t p);

  // Counts writes, so that a backend can tell whether it must show the
  // framebuffer again. Writers through Row() call Touch().
  std::uint64_t Generation() const { return generation_; }
  void Touch() { ++generation_; }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;
  std::uint64_t generation_ = 0;
};

// A rectangle of pixels saved from a framebuffer (a compatible bitmap).
struct HostBitmap {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  bool operator==(const HostBitmap&) const = default;
};

}  // namespace pelo
