#pragma once
// A one-line 8-bit picture record as the painters and previews draw it:
// width, height 1, the pixels padded to whole words.
#include <cstdint>
#include <vector>

#include "platform/drawing.h"

namespace pelo {

class PictureLine {
 public:
  explicit PictureLine(int width)
      : width_(width), bytes_(4 + static_cast<std::size_t>((width + 3) / 4 * 4), 0) {
    bytes_[0] = static_cast<std::uint8_t>(width & 0xFF);
    bytes_[1] = static_cast<std::uint8_t>(width >> 8);
    bytes_[2] = 1;
  }
  std::uint8_t* pixels() { return bytes_.data() + 4; }
  void draw(int x, int y) const { DrawPicture8(x, y, bytes_.data()); }
  int width() const { return width_; }

 private:
  int width_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace pelo
