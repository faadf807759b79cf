/*
 * Paints the dialog parts straight onto the screen, from frames, gradients and icons up to scroll
 * bars and whole panels. The larger parts are stacked from the smaller ones, background first,
 * then frame, then caption and buttons, and a later layer relies on covering the earlier. The
 * click areas belong to the caller: drawing a button writes its rectangle there or reads it from
 * there, and PollPanelClick afterwards compares the mouse with the same areas. Pen, text colour
 * and justification are shared drawing state, which most helpers here change without restoring.
 */
#include "dialogs/buttons.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/bitmap_library.h"
#include "platform/input.h"
#include "platform/pen_colors.h"
#include "platform/progress_bar.h"
#include "platform/session_state.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"

namespace pelo {

namespace {

// The pixel at (x2, y2) stays undrawn, as with Path; callers that need it pass an end one further.
void Line(ColorRef rgb, int x1, int y1, int x2, int y2) {
  SetPenRGB(rgb);
  ScreenMoveTo(x1, y1);
  ScreenLineTo(x2, y2);
}

// A polyline of lines without their last pixel.
void Path(ColorRef rgb, std::initializer_list<ScreenPoint> points) {
  SetPenRGB(rgb);
  // The list needs at least one point, since the first is read without a test.
  auto p = points.begin();
  ScreenMoveTo(p->x, p->y);
  for (++p; p != points.end(); ++p) ScreenLineTo(p->x, p->y);
}

int Round(double v) {
  // lrint follows the current rounding mode, by default to the nearest with ties to even, so 2.5
  // becomes 2.
  return static_cast<int>(std::lrint(v));
}

ColorRef Rounded(double r, double g, double b) {
  return MakeRgb(Round(r), Round(g), Round(b));
}

// One vertical line per column from y1 to y2 inclusive.
template <typename ColourAt>
void Columns(int xa, int xb, int y1, int y2, ColourAt colourAt) {
  // Either end may be the larger. The drawing runs left to right regardless, and a gradient's
  // direction comes from the ends its colour function passes to Fraction.
  const int from = std::min(xa, xb), to = std::max(xa, xb);
  for (int x = from; x <= to; ++x) Line(colourAt(x), x, y1, x, y2 + 1);
}

// The share of the way from xFrom to xTo, in either direction: from 100 to 0, x = 75 gives 0.25. A
// span of one column gives 0 instead of dividing by zero.
double Fraction(int x, int xFrom, int xTo) {
  const int span = std::abs(xTo - xFrom);
  return span == 0 ? 0.0 : std::abs(x - xFrom) / static_cast<double>(span);
}

void FillByCode(int x1, int y1, int x2, int y2, ColorCode code) {
  // kColorFace is a marker for the button grey and is caught before the lookup of colour codes.
  FillBoxRGB(x1, y1, x2, y2, code == kColorFace ? kButtonGreyRGB : ColorCodeToRGB(code));
}

bool AreaEmpty(const ClickArea& a) {
  // x2 and y2 lie one past the drawn pixels, so equal edges already mean nothing to draw.
  return a.x2 <= a.x1 || a.y2 <= a.y1;
}

struct BuiltInIcon {
  // Points to a string literal, so nothing has to be freed.
  const char* name;
  // Asks for the small MarkF2 bitmap beside the icon.
  bool marker;
};

// The icon of a caption code 1..16, or a null name.
BuiltInIcon BuiltInIconOf(std::uint8_t code) {
  // The mode is read anew at each drawing: the two zoom icons carry the marker except in mode 5,
  // and GrafikNorm carries it only in mode 1. A button already on screen keeps its old look until
  // it is drawn again.
  const std::uint16_t mode = WorkMode;
  switch (code) {
    case 1:
      return {"MarkAbLi", false};
    case 2:
      return {"MarkAb", false};
    case 3:
      return {"MarkAbRe", false};
    case 4:
      return {"MarkLinks", false};
    case 6:
      return {"MarkRechts", false};
    case 7:
      return {"MarkSuch", true};
    case 8:
      return {"MarkHoch", false};
    case 9:
      return {"MarkHochR", false};
    case 10:
      return {"MarkStPkt", false};
    case 11:
      return {"GrafikZoomP", mode != 5};
    case 12:
      return {"GrafikZoomM", mode != 5};
    case 13:
      return {"GrafikNorm", mode == 1};
    case 14:
      return {"GrafikNeu", false};
    case 15:
      return {"FRSpur", true};
    case 16:
      return {"MarkSuch", false};
    // Ordinary letters end here, and so does code 5; DrawIconButton then treats the caption as
    // text.
    default:
      return {nullptr, false};
  }
}

void DrawIcon16(int x, int y, const std::string& name) {
  DrawResourceBitmap(x, y, 16, 16, name, kSrcCopy);
}

void Framed(int x1, int y1, int x2, int y2, bool sunken) {
  if (sunken)
    DrawSunkenFrame(x1, y1, x2, y2);
  else
    DrawRaisedFrame(x1, y1, x2, y2);
}

// The scroll bar's glyphs, pointing down: one row of 16 pixels a line, a
// set bit drawn black (bit 15 the leftmost pixel before mirroring).
constexpr std::uint16_t kArrowDown[16] = {0x0000, 0x03C0, 0x03C0, 0x03C0, 0x03C0, 0x03C0,
                                          0x03C0, 0x03C0, 0x03C0, 0x3FFC, 0x1FF8, 0x0FF0,
                                          0x07E0, 0x03C0, 0x0180, 0x0000};
constexpr std::uint16_t kChevronDown[16] = {0x0000, 0x0000, 0x0000, 0x7FFE, 0x4002, 0x2004,
                                            0x17E8, 0x0810, 0x0420, 0x0240, 0x0180, 0x0000,
                                            0x0000, 0x0000, 0x0000, 0x0000};

// Reading the rows from the bottom turns a downward glyph into the upward one, so one table serves
// both buttons. Clear pixels are painted too, in light grey, so the full 16 by 16 square is
// overwritten.
void DrawGlyph(int x, int y, const std::uint16_t (&rows)[16], bool up) {
  for (int r = 0; r < 16; ++r) {
    const std::uint16_t bits = rows[up ? 15 - r : r];
    for (int c = 0; c < 16; ++c) {
      // Mirrored left to right: pixel c shows bit c counted from the right.
      const bool set = (bits >> c) & 1;
      DrawPixelRGB(x + c, y + r, set ? 0x000000 : 0xC0C0C0);
    }
  }
}

// Replaces whatever the area held by this rectangle. The glyph does not scale: it starts one pixel
// inside the corner and reaches x1 + 16 and y1 + 16, which the button has to have room for.
void ScrollButton(ClickArea& area, int x1, int y1, int x2, int y2, const std::uint16_t (&glyph)[16],
                  bool up) {
  area = {1, static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
          static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2)};
  FillBoxRGB(x1, y1, x2, y2, kButtonGreyRGB);
  SetPenRGB(ColorCodeToRGB(kColorBlack));
  DrawRectOutline(x1, y1, x2, y2);
  DrawGlyph(x1 + 1, y1 + 1, glyph, up);
}

// The border itself does not count. Neighbouring 22-pixel buttons share an edge, such as x2 - 26
// between OK and Cancel, and a click exactly there hits neither.
bool StrictlyInside(int x, int y, int x1, int y1, int x2, int y2) {
  return x > x1 && x < x2 && y > y1 && y < y2;
}

}  // namespace

// Dark edges at the top and left with a light one at the right and bottom make the surface look
// pressed in. The outline stops one pixel short so that row y2 and column x2 are left for the
// light edge.
void DrawSunkenFrame(int x1, int y1, int x2, int y2) {
  SetPenRGB(kFrameShadowRGB);
  DrawRectOutline(x1, y1, x2 - 1, y2 - 1);
  Path(MakeRgb(0, 0, 0), {{x1 + 1, y2 - 2}, {x1 + 1, y1 + 1}, {x2 - 1, y1 + 1}});
  Path(kFrameLightRGB, {{x1, y2}, {x2, y2}, {x2, y1}});
}

// The reverse lighting of the sunken frame. The white line runs one pixel inside, so the outermost
// top row and left column keep the background, which the caller has to fill beforehand.
void DrawRaisedFrame(int x1, int y1, int x2, int y2) {
  Path(MakeRgb(0, 0, 0), {{x1, y2}, {x2, y2}, {x2, y1}});
  Path(kFrameShadowRGB, {{x1 + 1, y2 - 1}, {x2 - 1, y2 - 1}, {x2 - 1, y1 + 1}});
  Path(MakeRgb(255, 255, 255), {{x2 - 2, y1 + 1}, {x1 + 1, y1 + 1}, {x1 + 1, y2 - 2}});
}

void DrawEtchedFrame(int x1, int y1, int x2, int y2) {
  // A dark rectangle and a light one shifted by a pixel read as a groove; the light one is drawn
  // second and wins where they cross.
  Path(kFrameShadowRGB, {{x2, y1}, {x1, y1}, {x1, y2 - 1}, {x2 - 1, y2 - 1}, {x2 - 1, y1 + 2}});
  Path(kFrameLightRGB, {{x1, y2}, {x2, y2}, {x2, y1 + 1}, {x1 + 1, y1 + 1}, {x1 + 1, y2 - 2}});
}

void DrawTooltipBox(int x1, int y1, int x2, int y2) {
  // The fill leaves out two pixels on each side, one for the outline and one for the start of the
  // sunken frame.
  FillBoxRGB(x1 + 2, y1 + 2, x2 - 2, y2 - 2, MakeRgb(255, 255, 180));
  SetPenColor(7);
  DrawRectOutline(x1, y1, x2, y2);
  DrawSunkenFrame(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
}

void DrawEtchedBox(int x1, int y1, int x2, int y2) {
  DrawEtchedBoxColor(x1, y1, x2, y2, kButtonGreyRGB);
}

void DrawEtchedBoxColor(int x1, int y1, int x2, int y2, ColorRef rgb) {
  FillBoxRGB(x1, y1, x2, y2, rgb);
  DrawEtchedFrame(x1, y1, x2, y2);
}

void DrawSeparatorH(int x1, int y, int x2) {
  Line(MakeRgb(0, 0, 0), x1, y, x2, y);
  Line(MakeRgb(255, 255, 255), x1 + 1, y + 1, x2 + 1, y + 1);
}

void DrawSeparatorV(int x, int y1, int y2) {
  Line(MakeRgb(0, 0, 0), x, y1, x, y2);
  // Here the white line lies before the black one, so the separator takes up columns x - 1 and x.
  Line(MakeRgb(255, 255, 255), x - 1, y1 + 1, x - 1, y2 + 1);
}

void DrawInputFieldBox(int x1, int y1, int x2, int y2, int margin) {
  FillBoxRGB(x1, y1, x2, y2, MakeRgb(255, 255, 255));
  DrawSunkenFrame(x1, y1, x2, y2);
  // The groove lies outside the given box by margin pixels, so the caller must keep that ring
  // free; it is not filled here.
  if (margin != 0) DrawEtchedFrame(x1 - margin, y1 - margin, x2 + margin, y2 + margin);
}

void DrawTextCellField(int col, int row, int width) {
  // Text cells are 8 by 16 pixels. Column 10, row 5 and width 4 give x from 78 to 114 and y from
  // 82 to 97.
  DrawInputFieldBox(8 * col - 2, 16 * row + 2, 8 * (col + width) + 2, 16 * row + 17, 0);
}

void DrawCaptionGradient(int x1, int y1, int x2, int y2) {
  Columns(x1, x2, y1, y2, [&](int x) {
    // The factor 0.65 stops the fade before white: the colour runs from (10, 36, 106) to (169,
    // 178, 203).
    const double t = 0.65 * Fraction(x, x1, x2);
    return Rounded(10 + 245 * t, 36 + 219 * t, 106 + 149 * t);
  });
}

void DrawCaptionGradientRed(int x1, int y1, int x2, int y2) {
  Columns(x1, x2, y1, y2, [&](int x) {
    const double t = 0.65 * Fraction(x, x1, x2);
    return Rounded(255, 36 + 219 * t, 10 + 245 * t);
  });
}

void DrawGradientBlueToWhite(int xFrom, int y1, int xTo, int y2) {
  Columns(xFrom, xTo, y1, y2, [&](int x) {
    // Without a damping factor the last column is pure white. Callers swap xFrom and xTo to get
    // the mirrored gradient.
    const double t = Fraction(x, xFrom, xTo);
    return Rounded(60 + 195 * t, 110 + 145 * t, 255);
  });
}

// k scales the starting colour and extent says how far it moves towards white. With k = 1.2 and
// extent 0.3 it runs from (84, 156, 255) to (135, 186, 255).
void DrawGradientIntensity(int xFrom, int y1, int xTo, int y2, double extent, double k) {
  // At k = 1.2 blue would reach 306, hence the cap. Red and green have none, so k must stay below
  // about 1.96, where green passes 255.
  const double r = 70 * k, g = 130 * k, b = std::min(255 * k, 255.0);
  Columns(xFrom, xTo, y1, y2, [&](int x) {
    const double t = extent * Fraction(x, xFrom, xTo);
    return Rounded(r + t * (255 - r), g + t * (255 - g), b + t * (255 - b));
  });
}

void DrawCaptionBar(int x1, int y1, int x2, int y2, int style, const std::string& caption) {
  ColorCode textColour = kColorWhite;
  switch (style) {
    case 1:
      DrawCaptionGradient(x1 + 4, y1 + 4, x2 - 4, y2);
      break;
    case 2:
      FillBoxRGB(x1 + 4, y1 + 4, x2 - 4, y2, kButtonGreyRGB);
      textColour = 1;
      break;
    case 3:
      DrawCaptionGradientRed(x1 + 4, y1 + 4, x2 - 4, y2);
      break;
    case 4:
      FillBoxRGB(x1 + 4, y1 + 4, x2 - 4, y2, kButtonGreyRGB);
      textColour = 7;
      break;
    // Other styles paint no bar and put white text on whatever is there.
    default:
      break;
  }
  SetColor(textColour);
  // For the usual bar, with y2 = y1 + 25, the text is placed at y1 + 10.
  TextOutTahomaBold(x1 + 8, (y1 + y2) / 2 - 2, caption);
}

void DrawCaptionBarBlue(int x1, int y1, int x2, int y2, const std::string& caption) {
  DrawCaptionBar(x1, y1, x2, y2, 1, caption);
}

void DrawCaptionBarRed(int x1, int y1, int x2, int y2, const std::string& caption) {
  DrawCaptionBar(x1, y1, x2, y2, 3, caption);
}

// Fills the box, frames it and adds a caption bar if there is a caption. Styles 3, 8, 10 and 12
// are the gradients of 2, 7, 9 and 11 with the ends swapped. An unknown style leaves the
// background as it was but still draws the frame and caption.
void DrawButtonStyled(int x1, int y1, int x2, int y2, const std::string& caption, int style) {
  switch (style) {
    case 0:
      FillBoxRGB(x1, y1, x2, y2, MakeRgb(210, 210, 255));
      break;
    case 1:
      FillBoxRGB(x1, y1, x2, y2, kButtonGreyRGB);
      break;
    case 2:
      DrawGradientBlueToWhite(x1, y1, x2, y2);
      break;
    case 3:
      DrawGradientBlueToWhite(x2, y1, x1, y2);
      break;
    case 4:
    case 5:
      FillBoxRGB(x1, y1, x2, y2, MakeRgb(220, 220, 220));
      break;
    case 6:
      FillBoxRGB(x1, y1, x2, y2, MakeRgb(255, 255, 255));
      break;
    case 7:
      DrawGradientIntensity(x1, y1, x2, y2, 0.85, 1.0);
      break;
    case 8:
      DrawGradientIntensity(x2, y1, x1, y2, 0.85, 1.0);
      break;
    case 9:
      DrawGradientIntensity(x1, y1, x2, y2, 0.3, 1.2);
      break;
    case 10:
      DrawGradientIntensity(x2, y1, x1, y2, 0.3, 1.2);
      break;
    case 11:
      DrawGradientIntensity(x1, y1, x2, y2, 0.8, 0.8);
      break;
    case 12:
      DrawGradientIntensity(x2, y1, x1, y2, 0.8, 0.8);
      break;
    default:
      break;
  }
  DrawRaisedFrame(x1, y1, x2, y2);
  if (caption.empty()) return;
  // A leading bar sign chooses the grey caption bar and is cut off: "|Tools" shows Tools. The bar
  // is 25 pixels high whatever the height of the box.
  if (caption[0] == '|')
    DrawCaptionBar(x1, y1, x2, y1 + 25, 2, caption.substr(1));
  else
    DrawCaptionBar(x1, y1, x2, y1 + 25, 1, caption);
}

void DrawButton(int x1, int y1, int x2, int y2, const std::string& caption) {
  DrawButtonStyled(x1, y1, x2, y2, caption, 1);
}

void DrawButtonGradient(int x1, int y1, int x2, int y2, const std::string& caption) {
  DrawButtonStyled(x1, y1, x2, y2, caption, 2);
}

// The caption has two uses: if its first byte is one of the icon codes, that icon is centred and
// both the rest of the caption and iconName are ignored. Otherwise the caption is drawn as text,
// with the named icon at the left if there is one.
void DrawIconButton(const std::string& caption, const std::string& iconName, ClickArea& area,
                    ColorCode background, ColorCode textColour, bool sunken) {
  // An area that was never placed draws nothing, so callers need not test for it.
  if (AreaEmpty(area)) return;
  const int x1 = area.x1, y1 = area.y1, x2 = area.x2, y2 = area.y2;
  FillByCode(x1, y1, x2 - 1, y2 - 1, background);
  Framed(x1, y1, x2 - 1, y2 - 1, sunken);
  const int centre = (x1 + x2 - 1) / 2, middle = (y1 + y2 - 1) / 2;
  if (!caption.empty()) {
    const BuiltInIcon icon = BuiltInIconOf(static_cast<std::uint8_t>(caption[0]));
    if (icon.name) {
      DrawIcon16(centre - 8, middle - 8, icon.name);
      // Drawn after the icon because it covers columns centre - 11 to centre - 7, two of which
      // belong to the icon.
      if (icon.marker) DrawButtonMarker(centre - 14);
      return;
    }
  }
  int textX = centre;
  if (!iconName.empty()) {
    DrawIcon16(x1 + 6, middle - 8, iconName);
    // The icon fills x1 + 6 to x1 + 21, so the text centre moves right to stay clear of it.
    textX += 12;
  }
  SetColor(textColour);
  SetTextJustify(1, 2);
  TextOutTahomaBold(textX, middle - 4, caption);
  // Justification is shared by all text output, so it is put back to 0, 2, whatever it was before
  // the call.
  SetTextJustify(0, 2);
}

void IconButton(const std::string& caption, ClickArea& area, ColorCode background,
                ColorCode textColour, bool sunken) {
  DrawIconButton(caption, "", area, background, textColour, sunken);
}

void DrawIconOnlyButton(const std::string& iconName, ClickArea& area, ColorCode background,
                        bool sunken) {
  if (AreaEmpty(area)) return;
  const int x1 = area.x1, y1 = area.y1, x2 = area.x2, y2 = area.y2;
  FillByCode(x1, y1, x2 - 1, y2 - 1, background);
  Framed(x1, y1, x2 - 1, y2 - 1, sunken);
  DrawIcon16((x1 + x2 - 1) / 2 - 8, (y1 + y2 - 1) / 2 - 8, iconName);
}

void DrawColourIconButton(const std::string& iconName, ClickArea& area, ColorRef rgb, bool sunken) {
  if (AreaEmpty(area)) return;
  const int x1 = area.x1, y1 = area.y1, x2 = area.x2, y2 = area.y2;
  FillBoxRGB(x1, y1, x2 - 1, y2 - 1, rgb);
  Framed(x1, y1, x2 - 1, y2 - 1, sunken);
  // The same rgb goes into the fill and into the recolouring, paired with the icon's light grey,
  // so that the icon shows no square of its own.
  DrawBitmapRecolored((x1 + x2) / 2 - 8, (y1 + y2) / 2 - 8, 16, 16, iconName, 0xC0C0C0, rgb);
}

void DrawButtonMarker(int x) {
  // The height is fixed at 43, so the marker suits buttons in one particular row of the screen.
  DrawResourceBitmap(x + 3, 43, 5, 5, "MarkF2", kSrcCopy);
}

void DrawBitmapButton22(ClickArea& area, int x, int y, const std::string& bitmapName) {
  // A disabled button is neither drawn nor moved; its area keeps the old rectangle.
  if (area.enabled == 0) return;
  area.x1 = static_cast<std::int16_t>(x);
  area.y1 = static_cast<std::int16_t>(y);
  area.x2 = static_cast<std::int16_t>(x + 22);
  area.y2 = static_cast<std::int16_t>(y + 22);
  IconButton("", area, kColorFace, kColorBlack, false);
  // (22 - 16) / 2 = 3 centres the icon. It has to follow IconButton, whose fill would cover it.
  DrawIcon16(x + 3, y + 3, bitmapName);
}

void DrawCancelButton(int x, int y, ClickArea& area) {
  // Switches the area on, whatever the caller had set; buttons that may be disabled go through
  // DrawBitmapButton22 directly.
  area.enabled = 1;
  DrawBitmapButton22(area, x, y, "Abbruch");
}

void DrawOkButton(int x, int y, ClickArea& area) {
  area.enabled = 1;
  DrawBitmapButton22(area, x, y, "OK");
}

// Works in text cells, from the left screen edge: row 2, rightCol 40 and rows 10 give a panel from
// (0, 32) to (320, 191). The panel's fields must be complete before PanelOpen receives it.
void PanelOpenWithOkCancel(Panel& panel, int row, int rightCol, int rows, const std::string& title,
                           ClickArea& cancelArea, ClickArea& okArea) {
  panel.x1 = 0;
  panel.y1 = static_cast<std::int16_t>(16 * row);
  panel.x2 = static_cast<std::int16_t>(8 * rightCol);
  panel.y2 = static_cast<std::int16_t>(panel.y1 + 16 * rows - 1);
  panel.rows = static_cast<std::uint16_t>(rows);
  PanelOpen(panel);
  DrawButtonStyled(panel.x1, panel.y1, panel.x2, panel.y2, title, 1);
  DrawCancelButton(panel.x2 - 26, panel.y1 + 4, cancelArea);
  DrawOkButton(panel.x2 - 48, panel.y1 + 4, okArea);
}

// Takes okArea before cancelArea, the opposite of PanelOpenWithOkCancel and DrawDialogFrame. Both
// have the same type, so the compiler does not notice a mix-up.
void DrawPanelWithOkCancel(int x1, int y1, int x2, int y2, const std::string& title,
                           ClickArea& okArea, ClickArea& cancelArea) {
  DrawButtonStyled(x1, y1, x2, y2, title, 1);
  DrawCancelButton(x2 - 26, y1 + 4, cancelArea);
  DrawOkButton(x2 - 48, y1 + 4, okArea);
}

// Cuts bytes from the end until the title fits. The 60 pixels held back cover the 8 before the
// text and the 48 for the two buttons. At least one character of a title is left, even when the
// panel is too narrow for it.
std::string FitDialogTitle(const std::string& title, int panelWidth) {
  std::string t = title;
  while (t.size() > 1 && TextWidthUI(t) > panelWidth - 60) t.pop_back();
  return t;
}

void DrawDialogFrame(Panel& panel, const std::string& title, bool whiteField, ClickArea& cancelArea,
                     ClickArea& okArea) {
  const int x1 = panel.x1, y1 = panel.y1, x2 = panel.x2, y2 = panel.y2;
  // The title is shortened first because the buttons are painted over the right end of the same
  // bar.
  DrawButtonStyled(x1, y1, x2, y2, FitDialogTitle(title, x2 - x1), 3);
  if (whiteField)
    DrawInputFieldBox(x1 + 4, y1 + 27, x2 - 4, y2 - 4, 0);
  else
    DrawSunkenFrame(x1 + 4, y1 + 27, x2 - 4, y2 - 4);
  DrawCancelButton(x2 - 26, y1 + 4, cancelArea);
  DrawOkButton(x2 - 48, y1 + 4, okArea);
}

// The buttons sit 22 pixels apart, counted from the right edge. The caller sets enabled in each
// area beforehand; a disabled button leaves its gap, and the others do not move up.
void DrawPanelWithFileButtons(int x1, int y1, int x2, int y2, const std::string& title, int style,
                              ClickArea& helpArea, ClickArea& openArea, ClickArea& saveAsArea,
                              ClickArea& okArea, ClickArea& cancelArea) {
  DrawButtonStyled(x1, y1, x2, y2, title, style);
  DrawBitmapButton22(cancelArea, x2 - 26, y1 + 4, "Abbruch");
  DrawBitmapButton22(okArea, x2 - 48, y1 + 4, "OK");
  DrawBitmapButton22(saveAsArea, x2 - 70, y1 + 4, "SpeichUnter");
  DrawBitmapButton22(openArea, x2 - 92, y1 + 4, "OEFFNEN");
  DrawBitmapButton22(helpArea, x2 - 114, y1 + 4, "KHilfe");
}

// Looks at the mouse once and returns. line and code change only on a hit, so the caller must give
// them values beforehand to tell a click from none.
void PollPanelClick(int x1, int y1, int x2, int y2, int firstLine, int lastLine,
                    const ClickArea& okArea, const ClickArea& cancelArea, int& line,
                    std::uint8_t& code) {
  std::int16_t x, y;
  ReadMouse(x, y);
  if (GetMouseButtons() != 2) return;
  // The buttons are tested before the panel, since they lie inside it and would otherwise count as
  // a line.
  if (StrictlyInside(x, y, okArea.x1, okArea.y1, okArea.x2, okArea.y2)) {
    code = 8;
  } else if (StrictlyInside(x, y, cancelArea.x1, cancelArea.y1, cancelArea.x2, cancelArea.y2)) {
    code = 3;
  } else if (StrictlyInside(x, y, x1, y1, x2, y2)) {
    // Lines are 16 pixels high: with y1 = 100 and firstLine = 5, a click at y = 150 gives 5 + 3 =
    // 8. Clicks below the list fall on lastLine.
    line = std::min(firstLine + (y - y1) / 16, lastLine);
  }
}

// Places two buttons at each end and leaves the track between them empty. With y1 = 100, y2 = 400
// and size 17 they start at 100, 117, 366 and 383. The bar needs a height of at least four times
// size, or the pairs overlap.
void DrawScrollBar(int xRight, int y1, int y2, int size, ClickArea& lineUpArea,
                   ClickArea& pageUpArea, ClickArea& pageDownArea, ClickArea& lineDownArea) {
  const int x1 = xRight - size;
  SetPenRGB(ColorCodeToRGB(kColorBlack));
  DrawRectOutline(x1, y1, xRight, y2);
  ScrollButton(lineUpArea, x1, y1, xRight, y1 + size, kArrowDown, true);
  ScrollButton(pageUpArea, x1, y1 + size, xRight, y1 + 2 * size, kChevronDown, true);
  ScrollButton(pageDownArea, x1, y2 - 2 * size, xRight, y2 - size, kChevronDown, false);
  ScrollButton(lineDownArea, x1, y2 - size, xRight, y2, kArrowDown, false);
}

}  // namespace pelo

namespace pelo {

// Returns the panel by value, and the caller keeps it for as long as the panel is open. The cursor
// is hidden before anything is drawn and is not shown again here.
Panel OpenCentredPanel(int width, int height, const std::string& title) {
  Panel panel;
  // A panel wider than the screen starts at 0 and runs off the right side. With ScreenMaxX = 1023,
  // a width of 400 gives x from 311 to 711.
  panel.x1 = static_cast<std::int16_t>(std::max(0, (ScreenMaxX - width) / 2));
  panel.x2 = static_cast<std::int16_t>(panel.x1 + width);
  panel.y1 = static_cast<std::int16_t>(std::max(0, (ScreenMaxY - height) / 2));
  panel.y2 = static_cast<std::int16_t>(panel.y1 + height);
  // Rounded down and two rows added, so the count covers the full height: 100 pixels give 8 rows.
  panel.rows = static_cast<std::int16_t>(height / 16 + 2);
  HideCursor();
  PanelOpen(panel);
  DrawButton(panel.x1, panel.y1, panel.x2, panel.y2, title);
  return panel;
}

}  // namespace pelo
