/*
 * Paints the edges, texts and scroll bars that the form's controls are made of. Lines and edges
 * all come down to Fill, while Text and the measuring functions work from the same font
 * description. A FormRect includes its last column and row. Fill and Text leave their pen, brush
 * or font selected; PaintScope is what puts the device's state back. A ScrollBar only computes:
 * its owner builds one from its own position, asks for the part hit, and stores what Step or
 * DragTo returns.
 */
#include "dialogs/form_paint.h"

#include <algorithm>

#include "platform/oem_text.h"

namespace pelo::formpaint {

// The old state is read in the initializers, before the body changes any of it.
PaintScope::PaintScope(DeviceContext& dc, const FormRect& clip)
    : dc_(dc),
      clip_(dc.Clip()),
      pen_(dc.Pen()),
      brush_(dc.Brush()),
      font_(dc.Font()),
      textColor_(dc.TextColor()),
      bkColor_(dc.BkColor()),
      bkMode_(dc.BkMode()),
      align_(dc.TextAlign()),
      rop_(dc.Rop2()),
      origin_(dc.Origin()) {
  // The clip's right and bottom edges are exclusive, hence the 1 added to each.
  HostRect r{clip.x1, clip.y1, clip.x2 + 1, clip.y2 + 1};
  // Cutting with the clip already set means that a nested scope can only narrow the area.
  if (clip_) r = IntersectRect(r, *clip_);
  if (r.Empty()) r = {0, 0, 0, 0};
  dc.SetClip(r);
  dc.SetOrigin(0, 0);
  dc.SetRop2(kRopCopyPen);
  dc.SetBkMode(kBkTransparent);
  dc.SetTextAlign(kAlignLeft | kAlignTop);
}

PaintScope::~PaintScope() {
  dc_.SetClip(clip_);
  dc_.SelectPen(pen_);
  dc_.SelectBrush(brush_);
  dc_.SelectFont(font_);
  dc_.SetTextColor(textColor_);
  dc_.SetBkColor(bkColor_);
  dc_.SetBkMode(bkMode_);
  dc_.SetTextAlign(align_);
  dc_.SetRop2(rop_);
  dc_.SetOrigin(origin_.x, origin_.y);
}

void Fill(DeviceContext& dc, const FormRect& r, ColorRef rgb) {
  // A rectangle that ends before it starts draws nothing. One with equal ends passes, which the
  // lines of one pixel rely on.
  if (r.x2 < r.x1 || r.y2 < r.y1) return;
  // Pen and brush share the colour, so the border does not show.
  dc.SelectPen({PenStyle::Solid, 1, rgb, 0xFFFF});
  dc.SelectBrush({BrushStyle::Solid, rgb, kHatchBDiagonal});
  dc.Rectangle(r.x1, r.y1, r.x2, r.y2);
}

void HLine(DeviceContext& dc, int x1, int x2, int y, ColorRef rgb) {
  Fill(dc, {std::min(x1, x2), y, std::max(x1, x2), y}, rgb);
}

void VLine(DeviceContext& dc, int x, int y1, int y2, ColorRef rgb) {
  Fill(dc, {x, std::min(y1, y2), x, std::max(y1, y2)}, rgb);
}

void Outline(DeviceContext& dc, const FormRect& r, ColorRef rgb) {
  Edge(dc, r, rgb, rgb);
}

void Edge(DeviceContext& dc, const FormRect& r, ColorRef topLeft, ColorRef bottomRight) {
  HLine(dc, r.x1, r.x2, r.y1, topLeft);
  VLine(dc, r.x1, r.y1, r.y2, topLeft);
  // Drawn after the top and left sides, so the top right and bottom left corners take this colour.
  HLine(dc, r.x1, r.x2, r.y2, bottomRight);
  VLine(dc, r.x2, r.y1, r.y2, bottomRight);
}

void Raised(DeviceContext& dc, const FormRect& r) {
  Edge(dc, r, kLightRGB, kDarkShadowRGB);
  // A second ring inside the first makes the edge two pixels wide, which is why the controls inset
  // their contents by 2.
  Edge(dc, Inset(r, 1), kFormFaceRGB, kShadowRGB);
}

void Sunken(DeviceContext& dc, const FormRect& r) {
  Edge(dc, r, kShadowRGB, kLightRGB);
  Edge(dc, Inset(r, 1), kDarkShadowRGB, kFormFaceRGB);
}

void FocusRect(DeviceContext& dc, const FormRect& r) {
  // Every second pixel is set, which gives a dotted frame.
  for (int x = r.x1; x <= r.x2; x += 2) {
    dc.SetPixel(x, r.y1, kFormBlackRGB);
    dc.SetPixel(x, r.y2, kFormBlackRGB);
  }
  for (int y = r.y1; y <= r.y2; y += 2) {
    dc.SetPixel(r.x1, y, kFormBlackRGB);
    dc.SetPixel(r.x2, y, kFormBlackRGB);
  }
}

FormRect Inset(const FormRect& r, int by) {
  return {r.x1 + by, r.y1 + by, r.x2 - by, r.y2 - by};
}

FontSpec FontFor(const std::string& face, int pixels, bool bold) {
  FontSpec f;
  // The old dialog face has no stand-in of its own; Tahoma is its successor.
  f.face = (face.empty() || face == "MS Sans Serif") ? "Tahoma" : face;
  f.height = pixels > 0 ? pixels : 13;
  f.weight = bold ? 700 : 400;
  return f;
}

void Text(DeviceContext& dc, int x, int y, const std::string& oem, const FontSpec& font,
          ColorRef rgb) {
  if (oem.empty()) return;
  dc.SelectFont(font);
  dc.SetTextColor(rgb);
  dc.SetBkMode(kBkTransparent);
  dc.SetTextAlign(kAlignLeft | kAlignTop);
  dc.TextOut(x, y, FormDisplayText(oem));
}

// The device's font is put back, so measuring does not disturb drawing. The text goes through the
// same conversion as in Text, so the width fits what is drawn there.
int TextWidth(DeviceContext& dc, const std::string& oem, const FontSpec& font) {
  if (oem.empty()) return 0;
  const FontSpec saved = dc.Font();
  dc.SelectFont(font);
  const int w = dc.TextWidth(FormDisplayText(oem));
  dc.SelectFont(saved);
  return w;
}

int TextHeight(DeviceContext& dc, const FontSpec& font) {
  const FontSpec saved = dc.Font();
  dc.SelectFont(font);
  const int h = dc.TextMetrics().height;
  dc.SelectFont(saved);
  // If the device reports no height, the requested one is used.
  return h > 0 ? h : font.height;
}

// Draws a triangle of four lines, 1, 3, 5 and 7 pixels long. Direction 0 points up, 1 down, 2 left
// and any other value right.
void Arrow(DeviceContext& dc, const FormRect& r, int direction, ColorRef rgb) {
  const int cx = r.CentreX(), cy = r.CentreY();
  for (int i = 0; i < 4; ++i) {
    switch (direction) {
      case 0:
        HLine(dc, cx - i, cx + i, cy - 2 + i, rgb);
        break;
      case 1:
        HLine(dc, cx - i, cx + i, cy + 1 - i, rgb);
        break;
      case 2:
        VLine(dc, cx - 2 + i, cy - i, cy + i, rgb);
        break;
      default:
        VLine(dc, cx + 1 - i, cy - i, cy + i, rgb);
        break;
    }
  }
}

FormRect ScrollBar::LineUpRect() const {
  if (vertical) return {rect.x1, rect.y1, rect.x2, rect.y1 + kScrollBarSize - 1};
  return {rect.x1, rect.y1, rect.x1 + kScrollBarSize - 1, rect.y2};
}

FormRect ScrollBar::LineDownRect() const {
  if (vertical) return {rect.x1, rect.y2 - kScrollBarSize + 1, rect.x2, rect.y2};
  return {rect.x2 - kScrollBarSize + 1, rect.y1, rect.x2, rect.y2};
}

FormRect ScrollBar::ThumbRect() const {
  const int track = (vertical ? rect.Height() : rect.Width()) - 2 * kScrollBarSize;
  // With too short a track or nothing to scroll there is no thumb; x2 below x1 marks this for
  // HitTest and Paint.
  if (track <= 8 || maximum <= 0) return {0, 0, -1, -1};
  const int total = maximum + page;
  // The thumb takes the page's share of the whole, but at least 8 pixels. For a track of 100, page
  // 10 and maximum 30 it is 100 * 10 / 40 = 25 long; position 15 then starts it at 75 * 15 / 30 =
  // 37.
  const int size = std::max(8, track * page / std::max(total, 1));
  const int start = (track - size) * std::clamp(position, 0, maximum) / maximum;
  if (vertical) {
    const int y = rect.y1 + kScrollBarSize + start;
    return {rect.x1, y, rect.x2, y + size - 1};
  }
  const int x = rect.x1 + kScrollBarSize + start;
  return {x, rect.y1, x + size - 1, rect.y2};
}

ScrollBar::Part ScrollBar::HitTest(int x, int y) const {
  if (!rect.Contains(x, y)) return Part::None;
  if (LineUpRect().Contains(x, y)) return Part::LineUp;
  if (LineDownRect().Contains(x, y)) return Part::LineDown;
  const FormRect t = ThumbRect();
  if (t.Contains(x, y)) return Part::Thumb;
  // Without a thumb there is no before or after, so the track does not react.
  if (t.x2 < t.x1) return Part::None;
  const bool before = vertical ? y < t.y1 : x < t.x1;
  return before ? Part::PageUp : Part::PageDown;
}

// Returns the new position and leaves the bar unchanged. Thumb and None keep the position, apart
// from the clamp.
int ScrollBar::Step(Part part) const {
  int p = position;
  switch (part) {
    case Part::LineUp:
      --p;
      break;
    case Part::LineDown:
      ++p;
      break;
    case Part::PageUp:
      p -= std::max(1, page);
      break;
    case Part::PageDown:
      p += std::max(1, page);
      break;
    default:
      break;
  }
  // The maximum can be negative when everything fits, and the upper bound must not fall below 0.
  return std::clamp(p, 0, std::max(0, maximum));
}

int ScrollBar::DragTo(int startPosition, int pixels) const {
  const FormRect t = ThumbRect();
  const int track = (vertical ? rect.Height() : rect.Width()) - 2 * kScrollBarSize;
  // The pixels the thumb can travel stand for the whole range, the reverse of ThumbRect: with 75
  // free and maximum 30, a pull of 25 pixels moves 10 positions.
  const int free = track - (vertical ? t.Height() : t.Width());
  // This also keeps the division below from a divisor of zero.
  if (maximum <= 0 || free <= 0) return std::clamp(startPosition, 0, std::max(0, maximum));
  return std::clamp(startPosition + pixels * maximum / free, 0, maximum);
}

void ScrollBar::Paint(DeviceContext& dc) const {
  Fill(dc, rect, MakeRgb(232, 232, 232));
  const FormRect up = LineUpRect(), down = LineDownRect();
  // Grey arrows show that there is nothing to scroll.
  const ColorRef arrow = maximum > 0 ? kFormBlackRGB : kGreyTextRGB;
  for (const FormRect& b : {up, down}) {
    Fill(dc, b, kFormFaceRGB);
    Raised(dc, b);
  }
  Arrow(dc, up, vertical ? 0 : 2, arrow);
  Arrow(dc, down, vertical ? 1 : 3, arrow);
  const FormRect t = ThumbRect();
  if (t.x2 >= t.x1) {
    Fill(dc, t, kFormFaceRGB);
    Raised(dc, t);
  }
}

}  // namespace pelo::formpaint
