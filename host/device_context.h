#pragma once
// A GDI-like device context over a framebuffer: pen, brush, raster operation,
// clip rectangle, origin, text colour, alignment and background, a selected
// palette, pictures and bit blits. Coordinates are logical: a point (x, y)
// lands on the device pixel (x + origin x, y + origin y). Shapes take
// inclusive corners.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "host/color.h"
#include "host/font.h"
#include "host/framebuffer.h"

namespace pelo {

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Null, User };

struct HostPen {
  PenStyle style = PenStyle::Solid;
  int width = 1;
  ColorRef color = MakeRgb(0, 0, 0);
  std::uint16_t pattern = 0xFFFF;  // PenStyle::User: one bit per pixel, the high bit first
};

enum class BrushStyle { Solid, Hollow, Hatched };

// Hatch patterns, numbered as in Win32.
enum HatchStyle {
  kHatchHorizontal = 0,
  kHatchVertical = 1,
  kHatchFDiagonal = 2,  // top left to bottom right
  kHatchBDiagonal = 3,  // bottom left to top right
  kHatchCross = 4,
  kHatchDiagCross = 5,
};

struct HostBrush {
  BrushStyle style = BrushStyle::Solid;
  ColorRef color = MakeRgb(255, 255, 255);
  int hatch = kHatchBDiagonal;
};

// Raster operations of pen and brush, numbered as the Win32 R2_ codes.
enum Rop2 {
  kRopBlack = 1,
  kRopNot = 6,
  kRopXorPen = 7,
  kRopNop = 11,
  kRopCopyPen = 13,
  kRopWhite = 16
};

enum BkMode { kBkTransparent = 1, kBkOpaque = 2 };

// Text alignment flags, as the Win32 TA_ values.
enum TextAlign {
  kAlignLeft = 0,
  kAlignRight = 2,
  kAlignCenter = 6,
  kAlignTop = 0,
  kAlignBottom = 8,
  kAlignBaseline = 24,
};

struct HostPoint {
  int x = 0, y = 0;
};

class DeviceContext {
 public:
  explicit DeviceContext(Framebuffer* target, HostRect systemClip = {0, 0, 1 << 30, 1 << 30});

  Framebuffer* Target() const { return target_; }

  void SelectPen(const HostPen& pen) { pen_ = pen; }
  const HostPen& Pen() const { return pen_; }
  void SelectBrush(const HostBrush& brush) { brush_ = brush; }
  const HostBrush& Brush() const { return brush_; }
  void SelectFont(const FontSpec& spec);
  const FontSpec& Font() const { return fontSpec_; }
  void SelectPalette(std::vector<ColorRef> entries) { palette_ = std::move(entries); }
  const std::vector<ColorRef>& Palette() const { return palette_; }

  void SetRop2(int rop) { rop_ = (rop >= 1 && rop <= 16) ? rop : kRopCopyPen; }
  int Rop2() const { return rop_; }
  void SetTextColor(ColorRef c) { textColor_ = c; }
  ColorRef TextColor() const { return textColor_; }
  void SetBkColor(ColorRef c) { bkColor_ = c; }
  ColorRef BkColor() const { return bkColor_; }
  void SetBkMode(int mode) { bkMode_ = mode; }
  int BkMode() const { return bkMode_; }
  void SetTextAlign(int flags) { textAlign_ = flags; }
  int TextAlign() const { return textAlign_; }

  // Clip rectangle in device pixels; nullopt removes it.
  void SetClip(std::optional<HostRect> deviceRect) { clip_ = deviceRect; }
  std::optional<HostRect> Clip() const { return clip_; }
  // The device position of the logical point (0, 0).
  void SetOrigin(int x, int y) { originX_ = x, originY_ = y; }
  HostPoint Origin() const { return {originX_, originY_}; }

  void MoveTo(int x, int y);
  // Line from the current position to (x, y) without its last pixel.
  void LineTo(int x, int y);
  HostPoint CurrentPosition() const { return {curX_, curY_}; }
  void Polyline(const std::vector<HostPoint>& points);
  void Polygon(std::span<const HostPoint> points);
  void Rectangle(int x1, int y1, int x2, int y2);
  void Ellipse(int x1, int y1, int x2, int y2);
  void SetPixel(int x, int y, ColorRef c);
  ColorRef GetPixel(int x, int y) const;

  void TextOut(int x, int y, std::string_view ansi);
  int TextWidth(std::string_view ansi) const;
  FontMetrics TextMetrics() const;

  // A device-independent picture at (x, y): rows bottom-up, each padded to
  // four bytes; 8 bits per pixel through colorTable (256 entries) or 32 bits
  // per pixel as blue, green, red, unused.
  void DrawDib(int x, int y, int width, int height, int bitsPerPixel, const std::uint8_t* bits,
               const ColorRef* colorTable);

  // Bit blits in copy mode between the context and a saved bitmap.
  HostBitmap CopyToBitmap(int x, int y, int width, int height) const;
  void DrawBitmap(int x, int y, const HostBitmap& bitmap);

  // The device colour of a colour value under the selected palette.
  std::uint32_t Resolve(ColorRef c) const;
  // The index of the palette entry nearest to c.
  int NearestPaletteIndex(ColorRef c) const;

 private:
  HostRect EffectiveClip() const;
  void Plot(int dx, int dy, std::uint32_t pen);  // device coordinates, with raster operation
  // Plot within a clip already found, for the pixels of one line.
  void PlotIn(const HostRect& clip, int dx, int dy, std::uint32_t pen);
  void PutPixel(int dx, int dy,
                std::uint32_t pen);  // the same, for a point known to be inside the clip
  bool BrushPixel(int dx, int dy, std::uint32_t& out) const;
  // The pixels [left, right) of row y, known to be inside the clip, in the
  // raster operation.
  void FillRow(int y, int left, int right, std::uint32_t pen);
  template <class Fn>
  void RasterLine(int x0, int y0, int x1, int y1, Fn&& emit);
  bool StyleBit();
  // Whether the pen draws every step of a line (no dash pattern).
  bool DrawsEveryStep() const;

  Framebuffer* target_;
  HostRect systemClip_;
  // A polygon's crossings by row (row r from polygonRowStarts_[r]), kept
  // between calls.
  std::vector<double> polygonCrossings_;
  std::vector<int> polygonRowStarts_, polygonRowFill_;
  std::optional<HostRect> clip_;
  int originX_ = 0, originY_ = 0;
  HostPen pen_;
  HostBrush brush_;
  FontSpec fontSpec_;
  std::shared_ptr<const HostFont> font_;
  std::vector<ColorRef> palette_;
  int rop_ = kRopCopyPen;
  ColorRef textColor_ = MakeRgb(0, 0, 0);
  ColorRef bkColor_ = MakeRgb(255, 255, 255);
  int bkMode_ = kBkOpaque;
  int textAlign_ = kAlignLeft | kAlignTop;
  int curX_ = 0, curY_ = 0;
  int styleStep_ = 0;
};

}  // namespace pelo
