#pragma once
// What the program remembers about its one main window and the screen:
// the window and its drawing context, the screen layout, the palette and
// picture headers, the paint being handled and the hook slots of the
// paint handling that start-up fills.
#include <cstdint>

#include "host/device_context.h"
#include "host/window.h"

namespace pelo {

// A screen rectangle of the layout; shown says whether it is on screen (for
// ViewRect: whether the rulers are shown).
struct ScreenRect {
  std::uint8_t shown = 0;
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

#pragma pack(push, 1)
struct BitmapInfoHeader {
  std::uint32_t size;
  std::int32_t width;
  std::int32_t height;
  std::uint16_t planes;
  std::uint16_t bitCount;
  std::uint32_t compression;
  std::uint32_t sizeImage;
  std::int32_t xPelsPerMeter;
  std::int32_t yPelsPerMeter;
  std::uint32_t clrUsed;
  std::uint32_t clrImportant;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

struct RgbQuad {
  std::uint8_t blue, green, red, reserved;
};

struct GreyPictureHeaderRecord {
  BitmapInfoHeader header;
  RgbQuad colors[256];
};
static_assert(sizeof(GreyPictureHeaderRecord) == 1064);

struct PaletteEntry {
  std::uint8_t red, green, blue, flags;
};
constexpr std::uint8_t kPaletteReserved = 0x01;

struct LogPaletteRecord {
  std::uint16_t version;
  std::uint16_t numEntries;
  PaletteEntry entries[256];
};
#pragma pack(pop)

// GraphicsState values.
constexpr std::uint8_t kGraphicsNotOpen = 0, kGraphicsClosed = 1, kGraphicsOpen = 2;

inline HostWindow* MainWindow = nullptr;
// Where every primitive draws: the main window's context, swapped for the
// paint context during a paint and for printer or bitmap contexts by the
// printing and bitmap export, which put it back.
inline DeviceContext* DrawDC = nullptr;
inline std::uint8_t GraphicsState = kGraphicsNotOpen;
// 0 nothing, 1 a redraw was requested, 2 the whole screen was just repainted.
inline std::uint8_t ViewState = 0;
// What the main view shows; at 254 and above nothing is repainted.
inline std::uint8_t DisplayType = 0;
inline std::int32_t ScreenMaxX = 0, ScreenMaxY = 0;
inline std::uint8_t ScreenBitsPerPixel = 0;
inline ScreenRect ViewRect, LegendRect, TopRulerRect, LeftRulerRect, MenuBarRect, SidePanelRect,
    SidePanelLowerRect;
inline std::int16_t WorkTop = 0, SidePanelX = 0, MessageAreaRight = 0;
// 1 while the icon panel is drawn in full; 0 leaves its area plain.
inline std::uint8_t IconPanelShown = 1;
// The side-menu block loaded last from the menu text file.
inline std::uint16_t SideMenuBlock = 0;
inline std::uint8_t PaletteMaxIndex = 245;  // start-up sets it before the window is made
inline LogPaletteRecord* LogPalette = nullptr;
// The colour table of the 8-bit pictures: 256 greys.
inline GreyPictureHeaderRecord MakeGreyPictureHeader() {
  GreyPictureHeaderRecord h{};
  h.header = {40, 200, 1, 1, 8, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 256; ++i) {
    const auto g = static_cast<std::uint8_t>(i);
    h.colors[i] = {g, g, g, 0};
  }
  return h;
}
inline GreyPictureHeaderRecord GreyPictureHeader = MakeGreyPictureHeader();
inline BitmapInfoHeader PixelPictureHeader = {40, 1, 1, 1, 32, 0, 0, 0, 0, 0, 0};
// Hook slots that start-up fills.
inline void (*RepaintHook)() = nullptr;
inline void (*PrePaintHook)(std::int16_t updateHeight) = nullptr;
inline void (*ZoomRedrawHook)() = nullptr;
inline void (*HelpHook)() = nullptr;
// Counts the paint messages whose repaint rebuilt the screen (the hook left
// ViewState at 2), so that what is drawn over the screen can tell it was
// drawn over even when ViewState was 2 already.
inline std::uint32_t ScreenRebuilds = 0;

// The update rectangle of the paint message being handled (right and
// bottom exclusive).
struct PaintRect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

inline PaintRect PaintUpdateRect;

}  // namespace pelo
