/*
 * Paints the view's background in layers, each covering part of the one before. ClearView removes
 * the cursor, fills the view and adds rulers and legend; DrawWorkAreaFrame then puts the sheet,
 * its outline, margins, centre lines and the frame file on top. Rulers and grid both take their
 * spacing from RulerStep and start from the same multiple of it, so grid lines meet the long
 * ticks. The functions read the shared view state (ViewRect, the World limits, ScaleX, ScaleY) and
 * restore the line style or text alignment they change.
 */
#include "platform/view_background.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/drawing.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/path_drawing.h"
#include "platform/pen_colors.h"
#include "platform/session_state.h"
#include "platform/stored_settings.h"
#include "platform/view_cursor.h"
#include "platform/world_view.h"

namespace pelo {

namespace {

constexpr ColorRef kRulerRGB = MakeRgb(180, 200, 230);
constexpr ColorRef kLegendRGB = MakeRgb(220, 220, 255);
constexpr ColorRef kLegendEdgeRGB = MakeRgb(107, 61, 4);
constexpr const char* kFrameFileName = "RAHMEN.TMP";
// Ticks are summed step by step; a tick this close to 0 is the tick 0.
constexpr double kZeroTolerance = 1e-9;

int Round(double v) {
  return static_cast<int>(std::nearbyint(v));
}

bool IsZeroTick(double tick, double step) {
  return std::fabs(tick) < step * kZeroTolerance;
}

void SmallText(int x, int y, const std::string& s) {
  TextOutSmallSized(x, y, s, 6, 12);
}

void TopRuler(double step, int decimals) {
  const int left = ViewRect.left, top = ViewRect.top, right = ViewRect.right;
  FillBoxRGB(left - 14, top - 14, right, top, kRulerRGB);
  SetColor(kColorWhite);
  DrawLine(left - 14, top - 14, right, top - 14);
  SetColor(kColorBlack);
  DrawLine(left - 14, top, right, top);
  // A window far beyond the world's range gives no ticks rather than an
  // endless loop.
  for (double tick = std::trunc(WorldMinX / step) * step, n = 0; tick <= WorldMaxX && n < 10000;
       tick += step, ++n) {
    const int px = left + Round((tick - WorldMinX) * ScaleX);
    // The first tick can lie left of the view and is then skipped, but its half-step mark may
    // still show: with WorldMinX 25 and step 20 the loop starts at 20 and the mark at 30 is drawn.
    if (px > left) {
      if (IsZeroTick(tick, step)) SetColor(1);
      DrawLine(px, top, px, top - 8);
      const std::string label = RulerLabel(tick, decimals);
      // A label is left out rather than cut when it does not fit, counting 8 pixels a character:
      // "100" needs 28 pixels right of its tick.
      if (px + static_cast<int>(label.size()) * 8 + 4 <= right) SmallText(px + 4, top - 10, label);
      // Ends the colour 1 of the zero tick, which has to last through its label but not reach the
      // next mark.
      SetColor(kColorBlack);
    }
    const double minor = tick + step / 2;
    const int mx = left + Round((minor - WorldMinX) * ScaleX);
    if (minor <= WorldMaxX && mx > left) DrawLine(mx, top, mx, top - 4);
  }
}

void LeftRuler(double step, int decimals) {
  const int left = ViewRect.left, top = ViewRect.top, bottom = ViewRect.bottom;
  // Starting one row lower than the top ruler keeps that ruler's white edge at top - 14, so this
  // strip has to be drawn second.
  FillBoxRGB(left - 14, top - 13, left, bottom, kRulerRGB);
  SetColor(kColorWhite);
  DrawLine(left - 14, top - 13, left - 14, bottom);
  SetColor(kColorBlack);
  DrawLine(left, top - 13, left, bottom);
  for (double tick = std::trunc(WorldMinY / step) * step, n = 0; tick <= WorldMaxY && n < 10000;
       tick += step, ++n) {
    // Screen y grows downward and world y upward, hence the subtraction from bottom.
    const int py = bottom - Round((tick - WorldMinY) * ScaleY);
    if (py < bottom) {
      if (IsZeroTick(tick, step)) SetColor(1);
      DrawLine(left, py, left - 8, py);
      const std::string label = RulerLabel(tick, decimals);
      if (top < py - static_cast<int>(label.size()) * 8 - 2) {
        // Written upward one character at a time, the last one lowest.
        int y = py - 10;
        for (std::size_t i = label.size(); i-- > 0;) {
          SmallText(left - 10, y, std::string(1, label[i]));
          y -= label[i] == '.' ? 4 : 9;
        }
      }
      SetColor(kColorBlack);
    }
    const double minor = tick + step / 2;
    const int my = bottom - Round((minor - WorldMinY) * ScaleY);
    if (minor <= WorldMaxY && my < bottom) DrawLine(left, my, left - 4, my);
  }
}

void PenLegend() {
  SetTextJustify(1, 2);
  int y = LegendRect.top;
  // Rows are 20 pixels high, and the list stops at the first row that would reach the bottom of
  // the view, even if pens remain.
  for (int i = 0; i <= PenMaxIndex && y + 20 < ViewRect.bottom; ++i, y += 20) {
    const bool visible = LayerVisible[i] != 0;
    SetFillStyle(1, visible ? PenColorIndex(i) : 15);
    DrawBox(0, y, 20, y + 20);
    SetColor(15);
    DrawRectOutline(0, y, 20, y + 20);
    SetPenRGB(kLegendEdgeRGB);
    DrawLine(1, y + 19, 19, y + 19);
    // Continues from the end of the line just drawn, so the two form the lower and right edge of
    // the box.
    ScreenLineTo(19, y + 1);
    SetColor(visible ? PenTextColor(i) : 7);
    TextOutSmall(10, y + 6, std::to_string(i).substr(0, 2));
  }
  SetTextJustify(0, 2);
}

double Margin(float setting, double size) {
  // A positive setting is a percentage of the size, a negative one a length in world units: for
  // size 200, 5 gives 10 and -5 gives 5.
  return setting > 0 ? setting / 100.0 * size : -static_cast<double>(setting);
}

void ShareMargins(double& a, double& b, double size) {
  // Margins that together exceed the size shrink in proportion and leave one unit between them: 80
  // and 40 on 100 become 66 and 33. The sum is taken first because a is overwritten before b is
  // computed.
  if (a + b > size) {
    const double sum = a + b;
    a = a / sum * (size - 1);
    b = b / sum * (size - 1);
  }
}

// The user's frame drawing, drawn solid and then dashed contour by contour.
void DrawFrameFile() {
  if (!(ViewOptions & 64) || !(WorkMode == 0 || WorkMode == 3)) return;
  if (!FileExistsEx(kFrameFileName)) return;
  FileRec file;
  FileAssign(file, kFrameFileName);
  FileReset(file, sizeof(PathRecord), 0);
  if (!file.isOpen()) return;
  std::vector<PathRecord> block(kDatBlockRecords);
  PathRecord origin{kPathMove, 0, 0, 0};
  StartDashedPolyline(origin, true);
  DashedPolylineCount = 0;
  bool seenMove = false;
  WorldMoveTo(0, 0);
  std::uint16_t got = 0;
  do {
    FileBlockRead(file, block.data(), kDatBlockRecords, got);
    for (int i = 0; i < got; ++i) {
      const PathRecord& r = block[static_cast<std::size_t>(i)];
      if (r.type == kPathDraw || r.type == kPathDraw3D) {
        WorldLineToOrPoint(r.x, r.y);
        // Draws before the first move appear solid only, starting from the world origin. A contour
        // that has reached the point limit also goes on solid without being collected for the
        // dashes.
        if (seenMove && DashedPolylineCount <= 4999) AppendDashedPolyline(r);
      } else if (r.type == kPathMove || r.type == kPathRapid3D) {
        // The collected contour has to be flushed before the next one starts in the same shared
        // buffer.
        FlushDashedPolyline();
        WorldMoveTo(r.x, r.y);
        StartDashedPolyline(r, true);
        seenMove = true;
      }
    }
  } while (got == kDatBlockRecords);
  FileClose(file);
  // The last contour has no move after it to flush it.
  FlushDashedPolyline();
}

}  // namespace

// Scales b, the world length of 96 pixels, by tens and then by 5 or 2 into a, so that b / a is a
// 1-2-5 step. Scale 2 gives b = 48, a = 4.8 and then 2.4, step 20; scale 200 gives b = 0.48, a =
// 0.96, step 0.5 with one decimal. The scale must be above 0 because it is a divisor.
void RulerStep(double scale, double& step, int& decimals) {
  double b = 96 / scale;
  if (b > 10000) b = 120 / scale;
  double a = b;
  if (b > 1) {
    while (a / 10 > 1) a /= 10;
    if (a / 5 > 1)
      a /= 5;
    else if (a / 2 > 1)
      a /= 2;
    decimals = 0;
  } else {
    decimals = 1;
    // A scale so large that b is 0 would never reach 1.
    while (a * 10 < 1 && decimals < 40) a *= 10, ++decimals;
    if (a * 5 < 1)
      a *= 5;
    else if (a * 2 < 1)
      a *= 2;
  }
  step = b / a;
}

std::string RulerLabel(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%10.*f", std::clamp(decimals, 0, 20), std::fabs(value));
  std::string s = text;
  // Without decimals the zeros belong to the number, and stripping them would turn "100" into "1".
  if (decimals > 0) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

void ClearView() {
  // The cursor is an XOR figure that is erased by drawing it again, so it has to go before the
  // fill; drawn again afterwards, it would appear instead of vanish.
  HideCursor();
  FillBoxRGB(ViewRect.left, ViewRect.top, ViewRect.right, ViewRect.bottom, ViewFillRGB);
  SetColor(8);
  DrawLine(ViewRect.right, ViewRect.top, ViewRect.right, ViewRect.bottom);
  if (ViewRect.shown && ViewRect.left > 0 && ScaleX > 0 && ScaleY > 0) {
    double step;
    int decimals;
    RulerStep(ScaleX, step, decimals);
    TopRuler(step, decimals);
    RulerStep(ScaleY, step, decimals);
    LeftRuler(step, decimals);
  }
  if (LegendRect.shown) {
    FillBoxRGB(LegendRect.left, LegendRect.top, LegendRect.right, LegendRect.bottom, kLegendRGB);
    PenLegend();
  }
}

void DrawWorkArea() {
  std::int16_t l, t, r, b;
  WorldToScreen(WorkArea.min.x, WorkArea.max.y, l, t);
  WorldToScreen(WorkArea.max.x, WorkArea.min.y, r, b);
  if (l >= ViewRect.right || r <= ViewRect.left || b <= ViewRect.top || t >= ViewRect.bottom)
    return;
  // Clipping to one pixel inside the view keeps the sheet off the ruler edges and the line along
  // the right side.
  if (l <= ViewRect.left) l = static_cast<std::int16_t>(ViewRect.left + 1);
  if (t <= ViewRect.top) t = static_cast<std::int16_t>(ViewRect.top + 1);
  if (r >= ViewRect.right) r = static_cast<std::int16_t>(ViewRect.right - 1);
  if (b >= ViewRect.bottom) b = static_cast<std::int16_t>(ViewRect.bottom - 1);
  SetFillStyle(1, WorkAreaColor == 257 ? kColorWhite : WorkAreaColor);
  DrawBox(l, t, r, b);
  if (!GridLinesShown || !(ScaleX > 0) || !(ScaleY > 0)) return;
  SetColor(7);
  SetLineStyle(4, 0x3333, 1);
  double step;
  int decimals;
  RulerStep(ScaleX, step, decimals);
  for (double x = std::trunc(WorldMinX / step) * step, n = 0; x <= WorkArea.max.x && n < 10000;
       x += step, ++n) {
    const int px = ViewRect.left + Round((x - WorldMinX) * ScaleX);
    // The strict comparison keeps grid lines off the border of the clipped sheet.
    if (l < px && px < r) DrawLine(px, t, px, b);
  }
  RulerStep(ScaleY, step, decimals);
  for (double y = std::trunc(WorldMinY / step) * step, n = 0; y <= WorkArea.max.y && n < 10000;
       y += step, ++n) {
    const int py = ViewRect.bottom - Round((y - WorldMinY) * ScaleY);
    if (t < py && py < b) DrawLine(l, py, r, py);
  }
  // Back to solid lines, or the outline drawn next by DrawWorkAreaFrame would take the grid's
  // pattern.
  SetLineStyle(0, 0, 1);
}

void DrawWorkAreaFrame(bool withDetails) {
  if (withDetails) DrawWorkArea();
  SetDrawMode(kRopCopyPen, 4);
  DrawWorldRect(WorkArea);
  if (withDetails) {
    float ml, mb, mr, mt;
    FrameMargins(ml, mb, mr, mt);
    // A value above 7 counts as 7 and turns on all three parts; masking with 7 would turn 8 into
    // none.
    const int flags = std::min<int>(FrameSettings.flags, 7);
    const float x1 = WorkArea.min.x, y1 = WorkArea.min.y, x2 = WorkArea.max.x, y2 = WorkArea.max.y;
    if (flags & 1) {
      SetLineStyle(4, 0x7070, 1);
      DrawWorldRect(PathBounds2D{{0, x1 + ml, y1 + mb}, {0, x2 - mr, y2 - mt}});
    }
    if (flags & 2) {
      SetLineStyle(4, 0xF18F, 1);
      const float cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
      WorldMoveTo(x1, cy);
      WorldLineTo(x2, cy);
      WorldMoveTo(cx, y1);
      WorldLineTo(cx, y2);
    }
    // Reset here, outside the flag tests, so that the marker and the frame file start with solid
    // lines whichever parts were drawn.
    SetLineStyle(0, 0, 1);
    if (flags & 4) {
      SetColor(14);
      DrawMarker(3, 0, 0);
    }
  }
  DrawFrameFile();
}

void FrameMargins(float& left, float& bottom, float& right, float& top) {
  const FrameSettingsRecord f = FrameSettings;
  if (f.left == 0 && f.bottom == 0 && f.right == 0 && f.top == 0) {
    left = bottom = right = top = 0;
    return;
  }
  // Left and right margins are percentages of the width, bottom and top of the height, and each
  // pair is limited against its own side.
  const double w = static_cast<double>(WorkArea.max.x) - WorkArea.min.x;
  const double h = static_cast<double>(WorkArea.max.y) - WorkArea.min.y;
  double l = Margin(f.left, w), r = Margin(f.right, w);
  double b = Margin(f.bottom, h), t = Margin(f.top, h);
  ShareMargins(l, r, w);
  ShareMargins(b, t, h);
  left = static_cast<float>(l);
  right = static_cast<float>(r);
  bottom = static_cast<float>(b);
  top = static_cast<float>(t);
}

}  // namespace pelo
