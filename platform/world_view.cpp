/*
 * Maps world coordinates to pixels of ViewRect and draws lines, markers, labels and grid dots
 * through that mapping. SetWorldWindow fixes scale and window, and the other functions read them
 * from shared globals, so it has to run before they draw. Lines work as a pen: the last world
 * position is kept in PendingX and PendingY, and MovePending tells that the screen pen is not
 * there yet. WorldLineTo clips and makes the owed move, while WorldLinesTo sends runs of inside
 * points in one call and leaves the rest to it.
 */
#include "platform/world_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/drawing.h"
#include "platform/path_drawing.h"
#include "platform/stored_settings.h"
#include "platform/view_background.h"
#include "platform/view_cursor.h"
#include "platform/view_lines.h"
#include "platform/view_tracking.h"

namespace pelo {

namespace {

// Lies within the 16-bit range, so clamped coordinates survive the narrowing in WorldToScreen.
constexpr std::int32_t kScreenLimit = 32000;

// Rounds to nearest, ties to even (the rounding mode in force).
std::int32_t Round(double v) {
  return static_cast<std::int32_t>(std::nearbyint(v));
}

std::int32_t Clamp(double v) {
  // The negated test also catches NaN, which becomes 0. Values out of range return before Round,
  // whose cast to an integer is undefined for numbers that do not fit.
  if (!(v > -kScreenLimit)) return std::isnan(v) ? 0 : -kScreenLimit;
  if (v > kScreenLimit) return kScreenLimit;
  return std::clamp(Round(v), -kScreenLimit, kScreenLimit);
}

double ScreenX(double x) {
  return ViewRect.left + std::nearbyint((x - WorldMinX) * static_cast<double>(ScaleX));
}
// World y grows upward and screen y downward, so WorldMinY falls on ViewRect.bottom.
double ScreenY(double y) {
  return ViewRect.bottom - std::nearbyint((y - WorldMinY) * static_cast<double>(ScaleY));
}

// One bit for each side: 1 left, 2 right, 4 below, 8 above; a corner region sets two, and a point
// exactly on an edge counts as inside. Two ends sharing a bit lie beyond the same edge.
int OutCode(double x, double y) {
  int code = 0;
  if (x < WorldMinX)
    code = 1;
  else if (x > WorldMaxX)
    code = 2;
  if (y < WorldMinY)
    code |= 4;
  else if (y > WorldMaxY)
    code |= 8;
  return code;
}

bool InsideView(int sx, int sy) {
  return sx >= ViewRect.left && sx <= ViewRect.right && sy >= ViewRect.top && sy <= ViewRect.bottom;
}

void Line(int x1, int y1, int x2, int y2) {
  ScreenMoveTo(x1, y1);
  ScreenLineTo(x2, y2);
}

// A row of pixels from x1 to x2 inclusive in the current pen.
void Span(int y, int x1, int x2) {
  // The end is one past x2 because a line leaves out its end pixel.
  Line(x1, y, x2 + 1, y);
}

// Points are offsets from the centre. Nothing closes the figure here, so the tables repeat their
// first point at the end.
void Polygon(int sx, int sy, const int (*points)[2], int count) {
  ScreenMoveTo(sx + points[0][0], sy + points[0][1]);
  for (int i = 1; i < count; ++i) ScreenLineTo(sx + points[i][0], sy + points[i][1]);
}

void Octagon(int sx, int sy) {
  static constexpr int kPoints[][2] = {{3, 0},  {3, -1}, {1, -3}, {-1, -3}, {-3, -1},
                                       {-3, 1}, {-1, 3}, {1, 3},  {3, 1},   {3, 0}};
  Polygon(sx, sy, kPoints, 10);
}

void Cross7(int sx, int sy) {
  Line(sx - 3, sy, sx + 3, sy);
  Line(sx, sy - 3, sx, sy + 3);
  Octagon(sx, sy);
}

void SquareOutline(int sx, int sy, int h) {
  DrawRectOutline(sx - h, sy - h, sx + h, sy + h);
}

}  // namespace

// Scales the box by its tighter direction and puts its lower left corner half a margin in from the
// view's. For a 400 by 200 view and a 100 by 40 box, w is 100 * 200 / 400 = 50 and h is 40, so the
// scale is (200 - 8) / 50 = 3.84 and the box becomes 384 pixels wide.
void SetWorldWindow(const PathBounds2D& box) {
  const int viewW = ViewRect.right - ViewRect.left;
  const int viewH = ViewRect.bottom - ViewRect.top;
  // A tiny view gets a fixed window; further down a zero width would divide by zero, and a height
  // of 8 or less would give no positive scale.
  if (viewW < 10 || viewH < 10) {
    ScaleX = ScaleY = 1;
    WorldMinX = WorldMinY = 0;
    WorldMaxX = WorldMaxY = 1;
  } else {
    const double w = (static_cast<double>(box.max.x) - box.min.x) * viewH / viewW;
    const double h = static_cast<double>(box.max.y) - box.min.y;
    const double m = std::max(w, h);
    // A box without extent has no scale of its own. LastFitRect is left alone here, so it still
    // holds the last box that was really fitted.
    if (m <= 0.001) {
      ScaleX = ScaleY = 1;
      WorldMinX = WorldMinY = 0;
      WorldMaxX = 40;
      WorldMaxY = 30;
    } else {
      ScaleY = static_cast<float>((viewH - ViewMargin) / m);
      ScaleX = ScaleY / PixelAspect;
      WorldMinX = static_cast<float>(box.min.x - (ViewMargin / 2) / static_cast<double>(ScaleX));
      WorldMinY = static_cast<float>(box.min.y - (ViewMargin / 2) / static_cast<double>(ScaleY));
      // The far edges come from the view size, not from the box, so the window covers the whole of
      // ViewRect.
      WorldMaxX = static_cast<float>(viewW / static_cast<double>(ScaleX) + WorldMinX);
      WorldMaxY = static_cast<float>(viewH / static_cast<double>(ScaleY) + WorldMinY);
      LastFitRect = box;
    }
  }
  // A pen position from the old mapping means nothing in the new one, so the next line has to
  // begin with a move.
  PendingX = PendingY = 0;
  MovePending = 1;
  // Depends on the new ScaleX, hence after the fit, and is limited before the cast to 16 bits.
  CursorRadiusPx = static_cast<std::int16_t>(std::clamp<double>(
      std::nearbyint(CursorRadiusWorld * static_cast<double>(ScaleX)), -32768, 32767));
  BuildCursorCircle();
  ClearView();
}

void WorldToScreen32(float x, float y, std::int32_t& sx, std::int32_t& sy) {
  sx = Clamp(ScreenX(x));
  sy = Clamp(ScreenY(y));
}

void WorldToScreen(float x, float y, std::int16_t& sx, std::int16_t& sy) {
  std::int32_t a, b;
  WorldToScreen32(x, y, a, b);
  sx = static_cast<std::int16_t>(a);
  sy = static_cast<std::int16_t>(b);
}

void ScreenToWorld(int sx, int sy, float& x, float& y) {
  x = static_cast<float>((sx - ViewRect.left) / static_cast<double>(ScaleX) + WorldMinX);
  y = static_cast<float>((ViewRect.bottom - sy) / static_cast<double>(ScaleY) + WorldMinY);
}

// Draws nothing and leaves the screen pen where it is; the move is made when a visible line
// follows. LastWorldOp is 11 after a move and 10 after a line, which WorldLineToOrPoint relies on.
void WorldMoveTo(float x, float y) {
  PendingX = x;
  PendingY = y;
  MovePending = 1;
  LastWorldOp = 11;
}

void WorldLineTo(float x, float y) {
  // The pen takes the unclipped end point before any early return, so the next line starts from
  // the true position even if this one is not drawn.
  double x0 = PendingX, y0 = PendingY, x1 = x, y1 = y;
  PendingX = x;
  PendingY = y;
  LastWorldOp = 10;
  // Points of a damaged file that are no numbers draw nothing.
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) {
    MovePending = 1;
    return;
  }
  int c0 = OutCode(x0, y0), c1 = OutCode(x1, y1);
  // The visible part starts at the window edge, where the screen pen is not.
  if (c0 != 0) MovePending = 1;
  // Without a view (a batch export) there is nothing to clip for.
  if (!DrawDC) return;
  // Each round brings one outside end onto an edge and takes its code again. In a window of 0 to
  // 10 both ways, a line from (-5, 2) to (5, 12) has its start moved to (0, 7), then its end to
  // (3, 10). The divisors cannot be zero: an end beyond an edge that the other end is not beyond
  // differs from it in that coordinate.
  while (c0 != 0 || c1 != 0) {
    if (c0 & c1) return;
    const bool first = c0 != 0;
    const int c = first ? c0 : c1;
    double nx, ny;
    if (c & 3) {
      nx = (c & 1) ? WorldMinX : WorldMaxX;
      ny = y0 + (y1 - y0) * (nx - x0) / (x1 - x0);
    } else {
      ny = (c & 4) ? WorldMinY : WorldMaxY;
      nx = x0 + (x1 - x0) * (ny - y0) / (y1 - y0);
    }
    if (first) {
      x0 = nx, y0 = ny, c0 = OutCode(x0, y0);
    } else {
      x1 = nx, y1 = ny, c1 = OutCode(x1, y1);
    }
  }
  if (!DrawDC) return;
  if (MovePending) {
    ScreenMoveTo(static_cast<int>(ScreenX(x0)), static_cast<int>(ScreenY(y0)));
    MovePending = 0;
  }
  ViewLineTo(static_cast<int>(ScreenX(x1)), static_cast<int>(ScreenY(y1)));
}

void WorldLinesTo(const WorldXY* points, std::size_t count) {
  std::vector<ScreenPoint> run;
  auto inside = [](double x, double y) {
    return std::isfinite(x) && std::isfinite(y) && OutCode(x, y) == 0;
  };
  for (std::size_t i = 0; i < count;) {
    // A run needs a drawn start inside the window; anything else takes the
    // clipping of WorldLineTo.
    if (!DrawDC || MovePending || !inside(PendingX, PendingY) ||
        !inside(points[i].x, points[i].y)) {
      WorldLineTo(points[i].x, points[i].y);
      ++i;
      continue;
    }
    // The first point has already passed the test, so a run holds at least one and i advances. The
    // pen follows along, so a point outside that ends the run is clipped from the right start.
    run.clear();
    for (; i < count && inside(points[i].x, points[i].y); ++i) {
      run.push_back(
          {static_cast<int>(ScreenX(points[i].x)), static_cast<int>(ScreenY(points[i].y))});
      PendingX = points[i].x;
      PendingY = points[i].y;
    }
    LastWorldOp = 10;
    ViewLinesTo(run.data(), static_cast<int>(run.size()));
  }
}

// A line of no length straight after a move stands for a single point and gets a marker, if
// PointMarkMode allows.
void WorldLineToOrPoint(float x, float y) {
  if (LastWorldOp == 11 && x == PendingX && y == PendingY) {
    if (PointMarkMode != 0)
      DrawMarker(DashedPolylineCount > 0 && DashedPolylineMode ? 10 : 7, x, y);
    WorldMoveTo(x, y);
    // WorldMoveTo has just set 11; with 10 the same point sent again is not marked twice.
    // MovePending stays set, since the marker has moved the screen pen.
    LastWorldOp = 10;
    return;
  }
  WorldLineTo(x, y);
}

void DrawRecordMarker(const PathRecord& r) {
  // Points on the window's border are left out, and so are NaN coordinates, which fail the
  // comparisons.
  if (!(r.x > WorldMinX && r.x < WorldMaxX && r.y > WorldMinY && r.y < WorldMaxY)) return;
  std::int32_t sx, sy;
  WorldToScreen32(r.x, r.y, sx, sy);
  if (r.type == kPathMove || r.type == kPathRapid3D) {
    SetColor(2);
    SquareOutline(sx, sy, 3);
  } else {
    SetColor(4);
    static constexpr int kTriangle[][2] = {{0, -3}, {3, 2}, {-3, 2}, {0, -3}};
    Polygon(sx, sy, kTriangle, 4);
  }
}

void DrawSquareMarker(int size, float x, float y) {
  std::int32_t sx, sy;
  WorldToScreen32(x, y, sx, sy);
  if (sx < -32766) return;
  SquareOutline(sx, sy, size);
  // The second outline lies just inside the first and makes the frame two pixels thick.
  if (size > 0) SquareOutline(sx, sy, size - 1);
}

void DrawMarker(int kind, float x, float y) {
  std::int32_t sx, sy;
  WorldToScreen32(x, y, sx, sy);
  DrawMarkerAtScreen(kind, sx, sy);
}

void DrawMarkerAtScreen(int kind, int sx, int sy) {
  // The centre alone is tested, not how far the figure reaches.
  if (!DrawDC || !InsideView(sx, sy)) return;
  switch (kind) {
    case 0:
      SquareOutline(sx, sy, 2);
      break;
    case 1:
      SquareOutline(sx, sy, 2);
      SquareOutline(sx, sy, 3);
      break;
    case 2:
      Line(sx - 2, sy, sx + 3, sy);
      Line(sx, sy - 2, sx, sy + 3);
      break;
    case 3:
      Line(sx - 10, sy, sx + 10, sy);
      Line(sx, sy - 10, sx, sy + 10);
      // Fills a triangle in the lower right quadrant of the cross: 6 pixels wide in the first row
      // below the centre, 1 in the sixth.
      if (std::abs(sx) < kScreenLimit - 10 && std::abs(sy) < kScreenLimit - 10)
        for (int k = 1; k <= 6; ++k) Span(sy + k, sx + 1, sx + 7 - k);
      break;
    case 4: {
      static constexpr int kTriangle[][2] = {{0, -3}, {3, 2}, {-3, 2}, {0, -3}};
      Polygon(sx, sy, kTriangle, 4);
      break;
    }
    case 5:
      DrawPixelGrey(sx, sy, 9);
      break;
    case 6:
      Line(sx - 3, sy - 3, sx + 4, sy + 4);
      Line(sx - 3, sy + 3, sx + 4, sy - 4);
      break;
    case 7:
      Cross7(sx, sy);
      break;
    case 8:
      Line(sx - 3, sy, sx + 4, sy);
      Line(sx, sy - 3, sx, sy + 4);
      Line(sx - 3, sy - 3, sx + 4, sy + 4);
      Line(sx - 3, sy + 3, sx + 4, sy - 4);
      break;
    case 9:
      for (int dy = -3; dy <= 3; ++dy) Span(sy + dy, sx - 3, sx + 3);
      break;
    case 10: {
      Cross7(sx, sy);
      static constexpr int kOuter[][2] = {{5, 0},  {5, -2}, {2, -5}, {-2, -5}, {-5, -2},
                                          {-5, 2}, {-2, 5}, {2, 5},  {5, 2},   {5, 0}};
      Polygon(sx, sy, kOuter, 10);
      break;
    }
    case 11:
      DrawPixelGrey(sx, sy, static_cast<std::uint8_t>(CurrentColor));
      break;
    case 12:
      for (int dy = -4; dy <= 4; ++dy) Span(sy + dy, sx - 4, sx + 4);
      break;
    case 13:
      SquareOutline(sx, sy, 3);
      break;
    case 14:
      SquareOutline(sx, sy, 1);
      break;
    case 15:
      // A filled diamond: rows 3 away from the centre are 3 pixels wide, rows 2 away 5, rows 1
      // away 7, like the middle row drawn last.
      for (int k = 1; k <= 3; ++k) {
        Span(sy + 4 - k, sx - k, sx + k);
        Span(sy - 4 + k, sx - k, sx + k);
      }
      Span(sy, sx - 3, sx + 3);
      break;
    default:
      break;
  }
}

void DrawOriginMarker(int sx, int sy, ColorCode color) {
  SetDrawMode(kRopCopyPen, color);
  DrawMarkerAtScreen(3, sx, sy);
}

void DrawWorldLabel(const std::string& text, ColorCode color, float x, float y) {
  std::int32_t sx, sy;
  WorldToScreen32(x, y, sx, sy);
  if (sx < -32766) return;
  int ty = sy - 2;
  if (sx >= ViewRect.right || ty >= ViewRect.bottom) return;
  const int w = TextWidthUI(text);
  // The text stands 4 pixels right of the point, or ends 4 pixels left of it when it would cross
  // the right edge.
  const int tx = sx + w > ViewRect.right ? sx - w - 4 : sx + 4;
  // Below the point, or above it near the bottom edge. With the bottom at 300 and sy at 295, ty is
  // 293; 303 is too low, so the text goes to 281.
  ty = ty + 10 > ViewRect.bottom ? ty - 12 : ty + 4;
  if (tx + w <= ViewRect.left || ty + 9 <= ViewRect.top) return;
  SetFillStyle(1, kColorWhite);
  DrawBox(tx - 1, ty - 1, tx + w, ty + 9);
  SetColor(color);
  TextOutSmall(tx, ty, text);
}

void DrawWorldRect(const PathBounds2D& box) {
  WorldMoveTo(box.min.x, box.min.y);
  WorldLineTo(box.max.x, box.min.y);
  WorldLineTo(box.max.x, box.max.y);
  WorldLineTo(box.min.x, box.max.y);
  WorldLineTo(box.min.x, box.min.y);
}

void DrawGridDots() {
  const double stepX = GridStepX, stepY = GridStepY;
  // Dots 4 pixels apart or closer are not drawn: a step of 1 at scale 4 hides the grid. The
  // negated form hides it for NaN steps as well.
  if (!(stepX > 0.00011 && stepY > 0.00011 && stepX * ScaleX > 4 && stepY * ScaleY > 4)) {
    GridShown = 0;
    return;
  }
  GridShown = 1;
  // Column positions are worked out once and used again for each row of dots.
  int columns[900];
  int n = 0;
  // The step counts bound both loops, whatever the window holds.
  constexpr int kMaxSteps = 100000;
  int steps = 0;
  // Starts at the grid multiple nearest the window's left edge, which may lie just outside and is
  // then skipped. Snapping x to a multiple at each step keeps rounding errors from adding up.
  for (double x = std::nearbyint(WorldMinX / stepX) * stepX; n < 900 && steps < kMaxSteps;
       x = std::nearbyint((x + stepX) / stepX) * stepX, ++steps) {
    const double px = ViewRect.left + std::nearbyint((x - WorldMinX) * ScaleX);
    if (px >= ViewRect.right) break;
    if (px > ViewRect.left) columns[n++] = static_cast<int>(px);
  }
  steps = 0;
  for (double y = std::nearbyint(WorldMinY / stepY) * stepY; steps < kMaxSteps;
       y = std::nearbyint((y + stepY) / stepY) * stepY, ++steps) {
    const double py = ViewRect.bottom - std::nearbyint((y - WorldMinY) * ScaleY);
    if (py <= ViewRect.top) break;
    if (py <= ViewRect.bottom)
      for (int i = 0; i < n; ++i) DrawPixelGrey(columns[i], static_cast<int>(py), 8);
  }
}

}  // namespace pelo
