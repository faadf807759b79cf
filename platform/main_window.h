#pragma once
// The one main window, its drawing context and the state that the whole
// program reads about the screen: what the view shows, the screen layout,
// the hook slots of the paint handling.
#include <cstdint>
#include <string>

#include "host/device_context.h"
#include "host/window.h"

namespace pelo {

using ColorCode = std::int16_t;

// A screen rectangle of the layout; shown says whether it is on screen (for
// ViewRect: whether the rulers are shown).
struct ScreenRect {
  std::uint8_t shown = 0;
  std::int16_t left = 0, top = 0, right = 0, bottom = 0;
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

extern HostWindow* MainWindow;
// Where every primitive draws: the main window's context, swapped for the
// paint context during a paint and for printer or bitmap contexts by the
// Parts that render elsewhere (they put it back).
extern DeviceContext* DrawDC;
extern std::uint8_t GraphicsState;
// 0 nothing, 1 a redraw was requested, 2 the whole screen was just repainted.
extern std::uint8_t ViewState;
// What the main view shows; at 254 and above nothing is repainted.
extern std::uint8_t DisplayType;
extern std::int16_t ScreenMaxX, ScreenMaxY;
extern std::uint8_t ScreenBitsPerPixel;

extern ScreenRect ViewRect, LegendRect, TopRulerRect, LeftRulerRect, MenuBarRect, SidePanelRect,
    SidePanelLowerRect;
extern std::int16_t WorkTop, SidePanelX, MessageAreaRight;
// 1 while the icon panel is drawn in full; 0 leaves its area plain.
inline std::uint8_t IconPanelShown = 1;
// The side-menu block loaded last from the menu text file.
inline std::uint16_t SideMenuBlock = 0;

extern std::uint8_t PaletteMaxIndex;  // start-up sets it before the window is made
extern LogPaletteRecord* LogPalette;
extern GreyPictureHeaderRecord GreyPictureHeader;
extern BitmapInfoHeader PixelPictureHeader;

// Hook slots that start-up fills.
extern void (*RepaintHook)();
extern void (*PrePaintHook)(std::int16_t updateHeight);
extern void (*ZoomRedrawHook)();
extern void (*HelpHook)();
// Counts the paint messages whose repaint rebuilt the screen (the hook left
// ViewState at 2), so that what is drawn over the screen can tell it was
// drawn over even when ViewState was 2 already.
extern std::uint32_t ScreenRebuilds;

// The update rectangle of the paint message being handled (right and
// bottom exclusive).
struct PaintRect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};
extern PaintRect PaintUpdateRect;

// The window style bit that asks for a maximised window.
constexpr std::uint32_t kStyleMaximize = 0x01000000;

void CreateMainWindow(std::uint32_t extraStyle, int showMode);
void OpenDrawingContext();
void CloseDrawingContext();
// Closes the drawing context and frees the main window with whatever its
// queue still holds; MainWindow is null afterwards.
void DiscardMainWindow();
[[noreturn]] void ExitProgram();
void GetClientMax(std::int16_t& maxX, std::int16_t& maxY);
void SetWindowTitle(const std::string& s);
void SetSystemArrowCursor();
bool RectInPaintArea(int x1, int y1, int x2, int y2);
// The paint message: runs the repaint hook on the paint context.
void HandlePaintMessage();

// The main window's own context (not swapped), null while it is not open.
DeviceContext* MainDrawContext();

}  // namespace pelo
