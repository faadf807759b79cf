#pragma once
// Colour values of the device context, in the layout of a Win32 COLORREF:
// 0x00BBGGRR for an explicit colour, 0x01000000 | index for an entry of the
// palette selected into the context.
#include <cstdint>

namespace pelo {

using ColorRef = std::uint32_t;

constexpr ColorRef MakeRgb(int r, int g, int b) {
  return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr ColorRef PaletteIndexColor(int index) {
  return 0x01000000u | static_cast<ColorRef>(index & 0xFF);
}
constexpr bool IsPaletteIndexColor(ColorRef c) {
  return (c >> 24) == 0x01;
}
constexpr int RedOf(ColorRef c) {
  return c & 0xFF;
}
constexpr int GreenOf(ColorRef c) {
  return (c >> 8) & 0xFF;
}
constexpr int BlueOf(ColorRef c) {
  return (c >> 16) & 0xFF;
}

// Framebuffer pixels are 0x00RRGGBB.
constexpr std::uint32_t ColorRefToPixel(ColorRef c) {
  return (static_cast<std::uint32_t>(RedOf(c)) << 16) |
         (static_cast<std::uint32_t>(GreenOf(c)) << 8) | static_cast<std::uint32_t>(BlueOf(c));
}
constexpr ColorRef PixelToColorRef(std::uint32_t p) {
  return MakeRgb((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// The interface colour of the given number (Win32 GetSysColor, classic
// scheme); numbers outside the table give black.
ColorRef HostSysColor(int index);

}  // namespace pelo
