/*
 * Draws lines, shapes, text and pictures through one shared context, DrawDC, and draws nothing
 * while it is unset. Pen, brush and font settings live in shared specs such as PenSpec, BrushSpec
 * and StdFont; setters change a spec and then select it into the context. SetFillStyle and
 * SetFillRGB also set the line and text colour and the copy raster mode, so a different mode has
 * to be set after them. Text is cut to 255 bytes, and OEM text is converted to ANSI before output.
 * Saved screen areas are heap bitmaps held by the caller until RestoreScreenArea frees them.
 */
#include "platform/drawing.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/oem_text.h"

namespace pelo {

namespace {

// Stricter than the plain DrawDC test used by many functions here, because a context can be set
// while graphics are not open.
bool Open() {
  return GraphicsState == kGraphicsOpen && DrawDC;
}

// Without a context only the selection is skipped; PenSpec keeps its values for the next call that
// finds one.
void MakePen() {
  if (DrawDC) DrawDC->SelectPen(PenSpec);
}

void MakeBrush() {
  if (DrawDC) DrawDC->SelectBrush(BrushSpec);
}

// The cut comes first, on OEM bytes, and the conversion works on the copy, so the caller's string
// is unchanged.
std::string Shown(const std::string& s) {
  std::string out = s.size() > 255 ? s.substr(0, 255) : s;
  PStrOemToAnsi(out);
  return out;
}

// Text is drawn 3 pixels above the given point, transparent, in the font
// given; the standard font is selected again afterwards.
void Output(int x, int y, const std::string& ansi, const FontSpec* font) {
  if (!DrawDC) return;
  if (font) DrawDC->SelectFont(*font);
  DrawDC->SetBkMode(kBkTransparent);
  DrawDC->TextOut(x, y - 3, ansi);
  if (font) DrawDC->SelectFont(StdFont);
}

int Width(const std::string& ansi, const FontSpec* font) {
  if (!DrawDC || ansi.empty()) return 0;
  if (!font) return DrawDC->TextWidth(ansi);
  // Measuring puts back whatever font was selected, unlike Output, which ends on StdFont.
  const FontSpec saved = DrawDC->Font();
  DrawDC->SelectFont(*font);
  const int w = DrawDC->TextWidth(ansi);
  DrawDC->SelectFont(saved);
  return w;
}

}  // namespace

ColorRef ColorCodeToRGB(ColorCode code) {
  // Codes up to 255 are palette indexes. Above that, the listed codes have fixed colours and the
  // others are system colours counted from 256, so 271 asks for number 15.
  if (code >= 0 && code <= 255) return PaletteIndexColor(code);
  switch (code) {
    case 260:
      return MakeRgb(208, 208, 208);
    case 261:
      return MakeRgb(255, 255, 255);
    case 272:
      return MakeRgb(127, 127, 127);
    case 274:
      return MakeRgb(0, 0, 0);
    case 509:
      return MakeRgb(220, 220, 220);
    case 510:
      return MakeRgb(192, 192, 200);
    case 511:
      return MakeRgb(235, 235, 235);
    case 512:
      return MakeRgb(24, 160, 238);
    default:
      return HostSysColor(code - 256);
  }
}

void SetColor(ColorCode code) {
  if (!Open()) return;
  // The code itself is remembered because SetLineStyle and DrawBox turn it into a colour again
  // later.
  CurrentColor = code;
  PenSpec.color = ColorCodeToRGB(code);
  MakePen();
  DrawDC->SetTextColor(PenSpec.color);
}

ColorCode GetColor() {
  return CurrentColor;
}

void SetPenColor(ColorCode code) {
  SetPenRGB(ColorCodeToRGB(code));
}

// Text colour and CurrentColor stay as they are, so the next SetLineStyle replaces this pen colour
// with that of CurrentColor.
void SetPenRGB(ColorRef rgb) {
  PenSpec.color = rgb;
  MakePen();
}

// CurrentColor keeps its old code, so GetColor does not reflect a colour set here.
void SetColorRGB(ColorRef rgb) {
  if (!Open()) return;
  PenSpec.color = rgb;
  MakePen();
  DrawDC->SetTextColor(rgb);
}

void SetRop(int op) {
  if (DrawDC) DrawDC->SetRop2(op);
}

void SetCopyPen() {
  SetRop(kRopCopyPen);
}

void SetDrawMode(int op, ColorCode code) {
  // In XOR mode code 12 is swapped for XorColor, which GetColor then returns as well; other codes
  // pass unchanged.
  SetColor(op == kRopXorPen && code == 12 ? XorColor : code);
  SetRop(op);
}

void SetFillStyle(int style, ColorCode code) {
  SetColor(code);
  // Ends an XOR mode set earlier, so the fill replaces what lies beneath it.
  SetCopyPen();
  BrushSpec.color = ColorCodeToRGB(code);
  // Styles 3 and 8 are hatched; other numbers, 0 included, give a solid brush.
  if (style == 3) {
    BrushSpec.style = BrushStyle::Hatched;
    BrushSpec.hatch = kHatchBDiagonal;
  } else if (style == 8) {
    BrushSpec.style = BrushStyle::Hatched;
    BrushSpec.hatch = kHatchDiagCross;
  } else {
    BrushSpec.style = BrushStyle::Solid;
  }
  MakeBrush();
}

void SetFillRGB(ColorRef rgb) {
  SetColorRGB(rgb);
  SetCopyPen();
  BrushSpec = {BrushStyle::Solid, rgb, BrushSpec.hatch};
  MakeBrush();
}

void SetLineStyle(int style, std::uint16_t pattern, int width) {
  switch (style) {
    case 0:
      PenSpec.style = PenStyle::Solid;
      break;
    case 1:
      PenSpec.style = PenStyle::Dot;
      break;
    case 2:
      PenSpec.style = PenStyle::DashDot;
      break;  // the old centre line
    case 3:
      PenSpec.style = PenStyle::Dash;
      break;
    case 4:
      // The bit pattern matters for style 4 alone. Listed patterns map to ready-made pen styles,
      // so 0x3333 becomes dots; others keep their own 16 bits.
      switch (pattern) {
        case 0x3333:
        case 0x7777:
          PenSpec.style = PenStyle::Dot;
          break;
        case 0x7070:
          PenSpec.style = PenStyle::Dash;
          break;
        case 0xF18F:
          PenSpec.style = PenStyle::DashDot;
          break;
        case 0xFFFF:
          PenSpec.style = PenStyle::Solid;
          break;
        default:  // drawn bit for bit
          PenSpec.style = PenStyle::User;
          PenSpec.pattern = pattern;
          break;
      }
      break;
    default:
      PenSpec.style = PenStyle::Solid;
      break;
  }
  PenSpec.width = width;
  // Overrides a colour set through SetPenRGB or SetColorRGB, so those have to be called after this
  // function.
  PenSpec.color = ColorCodeToRGB(CurrentColor);
  MakePen();
}

void SetTextJustify(int horizontal, int vertical) {
  if (!DrawDC) return;
  // Values outside the known ones fall back to left and top: (2, 0) gives right and bottom, (5, 5)
  // left and top.
  const int h = horizontal == 1 ? kAlignCenter : horizontal == 2 ? kAlignRight : kAlignLeft;
  const int v = vertical == 0 ? kAlignBottom : vertical == 1 ? kAlignBaseline : kAlignTop;
  DrawDC->SetTextAlign(h | v);
}

void SetTextDirection(int, int angle) {
  // The angle stays in StdFont, so it survives the reselection at the end of Output; the other
  // fonts are not turned.
  StdFont.escapement = angle;
  if (DrawDC) DrawDC->SelectFont(StdFont);
}

void SetViewPort(int x1, int y1, int x2, int y2) {
  // The test compares differences: with ScreenMaxX at 639, 0 to 639 fits and 0 to 640 does not. An
  // oversized viewport is recorded with -1 as left and top, while clip and origin still use the
  // given values.
  const bool tooBig = x2 - x1 > ScreenMaxX || y2 - y1 > ScreenMaxY;
  Viewport = {static_cast<std::int16_t>(tooBig ? -1 : x1),
              static_cast<std::int16_t>(tooBig ? -1 : y1), static_cast<std::int16_t>(x2),
              static_cast<std::int16_t>(y2)};
  if (!DrawDC) return;
  // Corners may come in either order. Adding 1 takes in the last column and row: 10 to 19 becomes
  // 10 and 20.
  DrawDC->SetClip(
      HostRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1});
  DrawDC->SetOrigin(x1, y1);
}

void ViewportFull() {
  SetViewPort(0, 0, ScreenMaxX, ScreenMaxY);
}

void ViewportView() {
  SetViewPort(ViewRect.left, ViewRect.top, ViewRect.right, ViewRect.bottom);
}

void ScreenMoveTo(int x, int y) {
  if (DrawDC) DrawDC->MoveTo(x, y);
}

void ScreenLineTo(int x, int y) {
  if (DrawDC) DrawDC->LineTo(x, y);
}

void DrawLine(int x1, int y1, int x2, int y2) {
  ScreenMoveTo(x1, y1);
  ScreenLineTo(x2, y2);
}

void DrawRectOutline(int x1, int y1, int x2, int y2) {
  if (!DrawDC) return;
  // The position is restored so that a following ScreenLineTo continues from where the caller left
  // it.
  const HostPoint keep = DrawDC->CurrentPosition();
  DrawDC->MoveTo(x1, y1);
  DrawDC->LineTo(x2, y1);
  DrawDC->LineTo(x2, y2);
  DrawDC->LineTo(x1, y2);
  DrawDC->LineTo(x1, y1);
  DrawDC->MoveTo(keep.x, keep.y);
}

void DrawBox(int x1, int y1, int x2, int y2) {
  if (!DrawDC) return;
  // A box shrunk to one point is set as a pixel, in the colour of CurrentColor rather than of the
  // pen.
  if (x1 == x2 && y1 == y2) {
    DrawDC->SetPixel(x1, y1, ColorCodeToRGB(CurrentColor));
    return;
  }
  DrawDC->Rectangle(x1, y1, x2, y2);
}

// The pen takes the fill colour so the edge matches the inside. Pen, brush and copy mode stay
// changed afterwards, so callers must set their own again.
void FillBoxRGB(int x1, int y1, int x2, int y2, ColorRef rgb) {
  if (!DrawDC) return;
  PenSpec.color = rgb;
  MakePen();
  BrushSpec = {BrushStyle::Solid, rgb, BrushSpec.hatch};
  MakeBrush();
  SetCopyPen();
  DrawDC->Rectangle(x1, y1, x2, y2);
}

void DrawEllipseOutline(int x1, int y1, int x2, int y2) {
  if (!DrawDC) return;
  // Read from the context rather than from BrushSpec, so exactly the brush that was selected comes
  // back.
  const HostBrush saved = DrawDC->Brush();
  DrawDC->SelectBrush({BrushStyle::Hollow, saved.color, saved.hatch});
  DrawDC->Ellipse(x1, y1, x2, y2);
  DrawDC->SelectBrush(saved);
}

namespace {
// A null pointer or a count below 1 gives an empty list.
std::vector<HostPoint> Points(int count, const ScreenPoint* points) {
  std::vector<HostPoint> out;
  if (!points || count <= 0) return out;
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) out.push_back({points[i].x, points[i].y});
  return out;
}
}  // namespace

void DrawPolygon(int count, const ScreenPoint* points) {
  if (!DrawDC || !points || count <= 0) return;
  // The small polygons of markers and tool tracks need no allocation.
  HostPoint local[32];
  // This limit must equal the size of local: 32 points fit on the stack, 33 go through Points.
  if (count > 32) {
    DrawDC->Polygon(Points(count, points));
    return;
  }
  for (int i = 0; i < count; ++i) local[i] = {points[i].x, points[i].y};
  DrawDC->Polygon(std::span<const HostPoint>(local, static_cast<std::size_t>(count)));
}

void DrawPolyline(int count, const ScreenPoint* points) {
  if (DrawDC) DrawDC->Polyline(Points(count, points));
}

void DrawPixelRGB(int x, int y, std::uint32_t value) {
  if (DrawDC) DrawDC->SetPixel(x, y, PixelToColorRef(value));
}

void DrawPixelGrey(int x, int y, std::uint8_t level) {
  if (DrawDC) DrawDC->SetPixel(x, y, MakeRgb(level, level, level));
}

namespace {
void DrawPicture(int x, int y, const std::uint8_t* picture, int bits) {
  if (!Open() || !picture) return;
  // The picture starts with width and height, two bytes each, low byte first: 64 and 1 give 64 +
  // 256 = 320. Pixels follow at offset 4. No length is passed, so the buffer must hold the whole
  // picture.
  const int w = picture[0] | (picture[1] << 8);
  const int h = picture[2] | (picture[3] << 8);
  ColorRef table[256];
  for (int i = 0; i < 256; ++i) {
    const RgbQuad& q = GreyPictureHeader.colors[i];
    table[i] = MakeRgb(q.red, q.green, q.blue);
  }
  DrawDC->DrawDib(x, y, w, h, bits, picture + 4, table);
}
}  // namespace

void DrawPicture8(int x, int y, const std::uint8_t* picture) {
  DrawPicture(x, y, picture, 8);
}

void DrawPicture32(int x, int y, const std::uint8_t* picture) {
  DrawPicture(x, y, picture, 32);
}

void PaletteSetRGB(const std::uint8_t* rgb, int first, int count) {
  if (!rgb || !LogPalette) return;
  for (int i = 0; i < count; ++i) {
    const int entry = first + i;
    // Entries beyond the palette are dropped, as are picture colours beyond
    // the table.
    if (entry < 0 || entry > PaletteMaxIndex) continue;
    // The triple is chosen by i, so skipped entries still use up theirs: with first at -2 the
    // third triple goes to entry 0.
    const std::uint8_t r = rgb[3 * i], g = rgb[3 * i + 1], b = rgb[3 * i + 2];
    LogPalette->entries[entry] = {r, g, b, kPaletteReserved};
    // Picture colours sit 10 places higher than palette entries: entry 0 fills colour 10, entry
    // 245 fills colour 255, and later ones have no place. They are stored blue first.
    if (entry + 10 < 256) GreyPictureHeader.colors[entry + 10] = {b, g, r, 0};
  }
  if (DrawDC) {
    std::vector<ColorRef> entries;
    // The context gets the whole palette, not just the changed range.
    for (int i = 0; i < LogPalette->numEntries && i < 256; ++i) {
      const PaletteEntry& e = LogPalette->entries[i];
      entries.push_back(MakeRgb(e.red, e.green, e.blue));
    }
    DrawDC->SelectPalette(std::move(entries));
  }
}

int PaletteGetEntries(const std::vector<ColorRef>& palette, int first, int count,
                      PaletteEntry* entries) {
  int n = 0;
  for (int i = 0; i < count && entries; ++i) {
    const int idx = first + i;
    // Copying ends at the first index outside the palette: 16 colours, first 14 and count 5 write
    // and return 2. A negative first gives 0.
    if (idx < 0 || idx >= static_cast<int>(palette.size())) break;
    const ColorRef c = palette[static_cast<std::size_t>(idx)];
    entries[i] = {static_cast<std::uint8_t>(RedOf(c)), static_cast<std::uint8_t>(GreenOf(c)),
                  static_cast<std::uint8_t>(BlueOf(c)), kPaletteReserved};
    ++n;
  }
  return n;
}

int PaletteGetProgramEntries(int first, int count, PaletteEntry* entries) {
  if (!LogPalette || !entries) return 0;
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const int idx = first + i;
    if (idx < 0 || idx >= LogPalette->numEntries) break;
    // Flags are copied as stored, whereas PaletteGetEntries sets kPaletteReserved itself.
    entries[i] = LogPalette->entries[idx];
    ++n;
  }
  return n;
}

int PaletteIndexAt(int x, int y) {
  if (!DrawDC) return 0;
  // Works back from the pixel's colour, so it cannot tell which of two equally coloured entries
  // was drawn.
  return DrawDC->NearestPaletteIndex(DrawDC->GetPixel(x, y));
}

void SaveScreenArea(int x1, int y1, int x2, int y2, ScreenBitmap& bitmap) {
  if (!DrawDC) return;
  // The caller owns the new bitmap. The old pointer is overwritten without being freed, so a
  // bitmap still held must be released first. Both edges are included: 10 to 19 copies 10 columns.
  bitmap =
      new HostBitmap(DrawDC->CopyToBitmap(x1, y1, std::abs(x2 + 1 - x1), std::abs(y2 + 1 - y1)));
}

void PutScreenArea(int x, int y, ScreenBitmap& bitmap) {
  // The bitmap is kept and can be drawn again, unlike in RestoreScreenArea.
  if (Open() && bitmap) DrawDC->DrawBitmap(x, y, *bitmap);
}

void RestoreScreenArea(int x, int y, ScreenBitmap& bitmap) {
  if (!bitmap) return;
  // The copy is freed also when it cannot be drawn: SaveScreenArea made it
  // whenever a drawing context was set, open graphics or not.
  if (Open()) DrawDC->DrawBitmap(x, y, *bitmap);
  delete bitmap;
  // Cleared so that a second call returns early instead of freeing twice.
  bitmap = nullptr;
}

void TextOutStd(int x, int y, const std::string& s) {
  Output(x, y, Shown(s), nullptr);
}

void TextOutAnsi(int x, int y, const std::string& s) {
  // The text is ANSI already, and converting it again would garble non-ASCII characters.
  Output(x, y, s.size() > 255 ? s.substr(0, 255) : s, nullptr);
}

void TextOutChar(int x, int y, char c) {
  Output(x, y, Shown(std::string(1, c)), nullptr);
}

void TextOutSmall(int x, int y, const std::string& s) {
  Output(x, y, Shown(s), &UiFont);
}

void TextOutSmallSized(int x, int y, const std::string& s, int width, int height) {
  // The shared UiFont is changed for this one output, then set to 6 by 14 whatever its size was
  // before.
  UiFont.width = width;
  UiFont.height = height;
  Output(x, y, Shown(s), &UiFont);
  UiFont.width = 6;
  UiFont.height = 14;
}

void TextOutTahoma(int x, int y, const std::string& s) {
  Output(x, y, Shown(s), &TahomaFont);
}

void TextOutTahomaBold(int x, int y, const std::string& s) {
  Output(x, y, Shown(s), &TahomaBoldFont);
}

void TextOutUI(int x, int y, const std::string& s) {
  Output(x, y, Shown(s), &UiFont);
}

void TextOutHighlighted(int x, int y, const std::string& s) {
  if (!DrawDC) return;
  // Output cannot serve here because it forces a transparent background. Transparent mode and
  // StdFont are put back afterwards, but the background colour stays.
  DrawDC->SelectFont(TahomaFont);
  DrawDC->SetBkColor(MakeRgb(220, 220, 255));
  DrawDC->SetBkMode(kBkOpaque);
  DrawDC->TextOut(x, y - 3, Shown(s));
  DrawDC->SetBkMode(kBkTransparent);
  DrawDC->SelectFont(StdFont);
}

int TextWidthStd(const std::string& s) {
  // Measures the same cut and converted text that TextOutStd draws, in the currently selected
  // font.
  return Width(Shown(s), nullptr);
}
int TextWidthUI(const std::string& s) {
  return Width(Shown(s), &UiFont);
}

int TextWidthSmallSized(const std::string& s, int width, int height) {
  // A copy is resized, so UiFont needs no resetting as it does in TextOutSmallSized.
  FontSpec sized = UiFont;
  sized.width = width;
  sized.height = height;
  return Width(Shown(s), &sized);
}

int TextWidthTahoma(const std::string& s) {
  return Width(Shown(s), &TahomaFont);
}

}  // namespace pelo
