/*
 * Arithmetic on half-open pixel rectangles, and the framebuffer operations that work on the whole
 * pixel array. Sizes are clamped to zero or more before the array is allocated. A fill, or a
 * resize that changes the size, advances the generation count once, however many pixels it writes.
 */
#include "host/framebuffer.h"

#include <algorithm>

namespace pelo {

HostRect IntersectRect(const HostRect& a, const HostRect& b) {
  HostRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
             std::min(a.bottom, b.bottom)};
  if (r.Empty()) return {};
  return r;
}

HostRect UnionRect(const HostRect& a, const HostRect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

Framebuffer::Framebuffer(int width, int height, std::uint32_t fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

void Framebuffer::Resize(int width, int height, std::uint32_t fill) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  std::vector<std::uint32_t> next(static_cast<std::size_t>(width) * height, fill);
  const int w = std::min(width, width_), h = std::min(height, height_);
  // Rows are copied one by one because the row length changes with the width: going from 4x3 to
  // 6x2 copies two rows of 4 pixels and leaves 2 filled pixels at the end of each.
  for (int y = 0; y < h; ++y) {
    std::copy_n(Row(y), w, next.data() + static_cast<std::size_t>(y) * width);
  }
  pixels_ = std::move(next);
  width_ = width;
  height_ = height;
  ++generation_;
}

void Framebuffer::Fill(std::uint32_t p) {
  std::fill(pixels_.begin(), pixels_.end(), p);
  ++generation_;
}

}  // namespace pelo
