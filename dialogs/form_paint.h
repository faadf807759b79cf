#pragma once
// Drawing helpers of the form toolkit. Everything draws straight on a
// device context in screen pixels; a PaintScope keeps the context's state
// and clips it to a rectangle for the time of one control's paint.
#include <cstdint>
#include <optional>
#include <string>

#include "dialogs/form_controls.h"
#include "host/device_context.h"

namespace pelo::formpaint {

class PaintScope {
 public:
  // Clips to clip (intersected with any clip already set) until destroyed.
  PaintScope(DeviceContext& dc, const FormRect& clip);
  ~PaintScope();
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;

 private:
  DeviceContext& dc_;
  std::optional<HostRect> clip_;
  HostPen pen_;
  HostBrush brush_;
  FontSpec font_;
  ColorRef textColor_, bkColor_;
  int bkMode_, align_, rop_;
  HostPoint origin_;
};

constexpr ColorRef kShadowRGB = MakeRgb(128, 128, 128);
constexpr ColorRef kDarkShadowRGB = MakeRgb(64, 64, 64);
constexpr ColorRef kLightRGB = MakeRgb(255, 255, 255);
constexpr ColorRef kGreyTextRGB = MakeRgb(128, 128, 128);
constexpr ColorRef kSelectionRGB = MakeRgb(0, 0, 128);
constexpr ColorRef kCaptionRGB = MakeRgb(24, 160, 238);

void Fill(DeviceContext& dc, const FormRect& r, ColorRef rgb);
void HLine(DeviceContext& dc, int x1, int x2, int y, ColorRef rgb);
void VLine(DeviceContext& dc, int x, int y1, int y2, ColorRef rgb);
void Outline(DeviceContext& dc, const FormRect& r, ColorRef rgb);
// Two-coloured edge: top and left in one colour, bottom and right in the other.
void Edge(DeviceContext& dc, const FormRect& r, ColorRef topLeft, ColorRef bottomRight);
void Raised(DeviceContext& dc, const FormRect& r);
void Sunken(DeviceContext& dc, const FormRect& r);
void FocusRect(DeviceContext& dc, const FormRect& r);
FormRect Inset(const FormRect& r, int by);

FontSpec FontFor(const std::string& face, int pixels, bool bold = false);
// Text in the DOS code page at (x, y), the top of its cell.
void Text(DeviceContext& dc, int x, int y, const std::string& oem, const FontSpec& font,
          ColorRef rgb);
int TextWidth(DeviceContext& dc, const std::string& oem, const FontSpec& font);
int TextHeight(DeviceContext& dc, const FontSpec& font);

// A small filled triangle pointing up (0), down (1), left (2) or right (3).
void Arrow(DeviceContext& dc, const FormRect& r, int direction, ColorRef rgb);

// A scroll bar: two arrow buttons and a track with a thumb.
struct ScrollBar {
  FormRect rect;
  bool vertical = true;
  int position = 0, maximum = 0, page = 1;  // position 0..maximum

  enum class Part { None, LineUp, PageUp, Thumb, PageDown, LineDown };
  FormRect LineUpRect() const;
  FormRect LineDownRect() const;
  FormRect ThumbRect() const;
  Part HitTest(int x, int y) const;
  void Paint(DeviceContext& dc) const;
  // The new position after a click on part.
  int Step(Part part) const;
  // The position when the thumb, taken at startPosition, has been dragged
  // by pixels along the bar.
  int DragTo(int startPosition, int pixels) const;
};

constexpr int kScrollBarSize = 16;

}  // namespace pelo::formpaint
