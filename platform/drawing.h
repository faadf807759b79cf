#pragma once
// The drawing primitives on DrawDC: colour codes, pens, brushes and modes,
// lines, boxes, polygons, ellipses, pixels, pictures, the logical palette,
// saved screen areas, the clip viewport and text in the four fonts.
// Coordinates are client pixels, unchecked.
#include <cstdint>
#include <string>

#include "host/color.h"
#include "host/device_context.h"
#include "host/font.h"
#include "platform/drawing_state.h"
#include "platform/main_window.h"

namespace pelo {

// The fixed interface colour codes.
constexpr ColorCode kColorFace = 260, kColorWhite = 261, kColorGrey = 272, kColorBlack = 274;

struct ScreenPoint {
  std::int32_t x, y;
};

// A saved screen area; null when none is held.
using ScreenBitmap = HostBitmap*;

ColorRef ColorCodeToRGB(ColorCode code);
void SetColor(ColorCode code);
ColorCode GetColor();
void SetPenColor(ColorCode code);
void SetPenRGB(ColorRef rgb);
void SetColorRGB(ColorRef rgb);
// Raster operations as the Win32 R2_ codes (7 XOR, 13 copy).
void SetRop(int op);
void SetCopyPen();
void SetDrawMode(int op, ColorCode code);
void SetFillStyle(int style, ColorCode code);
void SetFillRGB(ColorRef rgb);
void SetLineStyle(int style, std::uint16_t pattern, int width);
void SetTextJustify(int horizontal, int vertical);
void SetTextDirection(int font, int angle);
void SetViewPort(int x1, int y1, int x2, int y2);
void ViewportFull();
void ViewportView();

void ScreenMoveTo(int x, int y);
void ScreenLineTo(int x, int y);
void DrawLine(int x1, int y1, int x2, int y2);
void DrawRectOutline(int x1, int y1, int x2, int y2);
void DrawBox(int x1, int y1, int x2, int y2);
void FillBoxRGB(int x1, int y1, int x2, int y2, ColorRef rgb);
void DrawEllipseOutline(int x1, int y1, int x2, int y2);
void DrawPolygon(int count, const ScreenPoint* points);
void DrawPolyline(int count, const ScreenPoint* points);
// value is 0x00RRGGBB.
void DrawPixelRGB(int x, int y, std::uint32_t value);
void DrawPixelGrey(int x, int y, std::uint8_t level);

// A picture record: width (u16), height (u16), then the pixel rows
// bottom-up, each padded to four bytes: 8 bits per pixel through the colour
// table of GreyPictureHeader, or 32 bits (blue, green, red, unused).
void DrawPicture8(int x, int y, const std::uint8_t* picture);
void DrawPicture32(int x, int y, const std::uint8_t* picture);

void PaletteSetRGB(const std::uint8_t* rgb, int first, int count);
int PaletteGetEntries(const std::vector<ColorRef>& palette, int first, int count,
                      PaletteEntry* entries);
int PaletteGetProgramEntries(int first, int count, PaletteEntry* entries);
int PaletteIndexAt(int x, int y);

void SaveScreenArea(int x1, int y1, int x2, int y2, ScreenBitmap& bitmap);
void PutScreenArea(int x, int y, ScreenBitmap& bitmap);
void RestoreScreenArea(int x, int y, ScreenBitmap& bitmap);

void TextOutStd(int x, int y, const std::string& s);
void TextOutAnsi(int x, int y, const std::string& s);
void TextOutChar(int x, int y, char c);
void TextOutSmall(int x, int y, const std::string& s);
void TextOutSmallSized(int x, int y, const std::string& s, int width, int height);
void TextOutTahoma(int x, int y, const std::string& s);
void TextOutTahomaBold(int x, int y, const std::string& s);
// In the interface font TextWidthUI measures.
void TextOutUI(int x, int y, const std::string& s);
void TextOutHighlighted(int x, int y, const std::string& s);
int TextWidthStd(const std::string& s);
int TextWidthUI(const std::string& s);
int TextWidthSmallSized(const std::string& s, int width, int height);
int TextWidthTahoma(const std::string& s);

// Puts the program's pen, brush, font, palette and colours into a context
// that takes DrawDC's place (the paint context).
void PrepareDrawContext(DeviceContext& dc);

}  // namespace pelo
