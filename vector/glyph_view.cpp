/*
 * Draws one character of an engraving font enlarged, with guide lines, a dot grid and direction
 * arrows. GlyphViewRedraw first fits the world window to a fixed box, as the frame, the glyph and
 * the arrow size depend on that scale, then draws the frame and the glyph over it. The glyph comes
 * from the scratch file VekAR3.TMP, whose records go in file order to a GlyphPainter. The painter
 * turns lines, arcs and curves into polylines and carries the pen position from one record to the
 * next.
 */
#include "vector/glyph_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/drawing.h"
#include "platform/file_slots.h"
#include "platform/main_window.h"
#include "platform/message_area_slots.h"
#include "platform/message_texts.h"
#include "platform/path_slot_walk.h"
#include "platform/plane_geometry.h"
#include "platform/progress_bar.h"
#include "platform/stored_settings.h"
#include "platform/world_view.h"
#include "vector/hze_font.h"
#include "vector/view_state.h"

namespace pelo {

namespace {

constexpr float kBoxMinX = -3, kBoxMaxX = 24, kBoxMinY = -5, kBoxMaxY = 15.4f;
constexpr float kGuides[] = {11.25f, 10.15f, 10, 0, -0.15f, -3.25f, -3.4f};

void DrawFrame() {
  SetDrawMode(kRopCopyPen, 11);
  for (float y : kGuides) {
    WorldMoveTo(kBoxMinX, y);
    WorldLineTo(kBoxMaxX, y);
  }
  WorldMoveTo(0, kBoxMinY);
  WorldLineTo(0, kBoxMaxY);
  // One dot per whole unit, 28 by 21 in all; those that fall outside the view rectangle are left
  // out.
  for (int y = -5; y <= 15; ++y)
    for (int x = -3; x <= 24; ++x) {
      std::int16_t sx = 0, sy = 0;
      WorldToScreen(static_cast<float>(x), static_cast<float>(y), sx, sy);
      if (sx >= ViewRect.left && sx <= ViewRect.right && sy >= ViewRect.top &&
          sy <= ViewRect.bottom)
        DrawPixelGrey(sx, sy, 3);
    }
  SetColor(13);
  DrawMarker(1, 0, 0);
  MessageAreaClear();
  TextCellOut(1, 2, GetMessageText(401, 255), kColorWhite, kColorBlack, false);
}

struct Pen {
  float x = 0, y = 0;
};

// Two strokes back from p along the segment from q.
void DrawArrow(Pen q, Pen p, ColorCode color) {
  const float dx = p.x - q.x, dy = p.y - q.y;
  const float len = std::hypot(dx, dy);
  // Without a length there is no direction to divide by; the negated test also catches a NaN.
  if (!(len > 0)) return;
  // Tied to the window height, so arrows keep their share of the view at any zoom. At height 18, s
  // is 0.1, and an arrow pointing right at (5, 0) gets strokes to (4.8, -0.1) and (4.8, 0.1).
  const float s = (WorldMaxY - WorldMinY) / 180;
  const float ux = dx / len, uy = dy / len;
  SetDrawMode(kRopCopyPen, color);
  for (int side : {-1, 1}) {
    WorldMoveTo(p.x, p.y);
    WorldLineTo(p.x - 2 * s * ux - side * s * uy, p.y - 2 * s * uy + side * s * ux);
  }
  WorldMoveTo(p.x, p.y);
}

// A small state machine: curves are spread over several records, so one painter must see the whole
// glyph in order.
class GlyphPainter {
 public:
  explicit GlyphPainter(ColorCode color) : color_(color) {}

  void Record(const PathRecord& r) {
    const Pen q{r.x, r.y};
    switch (r.type) {
      case kPathMove:
        pen_ = q;
        start_ = q;
        afterMove_ = true;
        WorldMoveTo(q.x, q.y);
        break;
      case kPathDraw:
        // A skipped step leaves pen_ where it was, so tiny steps add up: of steps of 0.0015 along
        // x, the second is drawn.
        if (std::fabs(q.x - pen_.x) <= 0.002f && std::fabs(q.y - pen_.y) <= 0.002f) break;
        SetDrawMode(kRopCopyPen, color_);
        StartMarker();
        WorldMoveTo(pen_.x, pen_.y);
        WorldLineTo(q.x, q.y);
        DrawArrow(pen_, q, color_);
        pen_ = q;
        break;
      case kPathArc:
        Arc(r.x, r.y, r.z);
        break;
      case kPathBezier1:
        // Control points are just stored; the curve is drawn when its end record arrives.
        control_[0] = q;
        break;
      case kPathBezier2:
        control_[1] = q;
        break;
      case kPathBezierEnd: {
        PathRecord points[kMaxCurveRecords + 1];
        std::int16_t count = 0;
        CubicBezierToPathRecords(Rec(pen_), Rec(control_[0]), Rec(control_[1]), Rec(q),
                                 CurveSegments, points, count);
        Polyline(points, count, 9);
        break;
      }
      case kPathDrawPoint:
        // The same record type opens and closes a spline. The opening one starts the point list at
        // the pen, and its own point, mirrored through the pen, becomes the neighbour before the
        // start: pen (4, 4) and point (5, 6) give (3, 2).
        if (!splineOpen_) {
          splineOpen_ = true;
          spline_.assign(1, {pen_.x, pen_.y});
          before_ = {2.0 * pen_.x - q.x, 2.0 * pen_.y - q.y};
        } else {
          splineOpen_ = false;
          std::vector<PathRecord> points;
          // The closing record's point serves as the neighbour behind the end and is not drawn to.
          // With fewer than three points the spline is replaced by straight lines, from index 1
          // because index 0 is the pen position.
          if (spline_.size() >= 3)
            EmitAkimaSpline(spline_, before_, {q.x, q.y}, CurveSegments, [&](SplinePoint p) {
              points.push_back(Rec({static_cast<float>(p.x), static_cast<float>(p.y)}));
            });
          else
            for (std::size_t i = 1; i < spline_.size(); ++i)
              points.push_back(
                  Rec({static_cast<float>(spline_[i].x), static_cast<float>(spline_[i].y)}));
          SetDrawMode(kRopCopyPen, 14);
          Polyline(points.data(), static_cast<int>(points.size()), 9, false);
        }
        break;
      case kPathCorner:
        // Adds a point to an open spline; outside one the record has no effect.
        if (splineOpen_) spline_.push_back({q.x, q.y});
        break;
      case 25:
        SplineAddControlPoint(curve_, Rec(q));
        break;
      case 26:
        SplineAddEndPoint(curve_, Rec(pen_), Rec(q));
        Polyline(curve_.out, curve_.outCount, 9);
        break;
      default:
        break;
    }
  }

 private:
  static PathRecord Rec(Pen p) { return PathRecord{kPathDraw, p.x, p.y, 0.0f}; }

  void StartMarker() {
    // The marker waits for the first visible stroke after a move, so a move without draws leaves
    // none and a contour gets one.
    if (!afterMove_) return;
    DrawMarker(11, start_.x, start_.y);
    afterMove_ = false;
  }

  void Polyline(const PathRecord* points, int count, ColorCode arrowColor,
                bool inDrawingColor = true) {
    // An empty list returns before the marker, which stays due for the next stroke.
    if (count <= 0) return;
    if (inDrawingColor) SetDrawMode(kRopCopyPen, color_);
    StartMarker();
    WorldMoveTo(pen_.x, pen_.y);
    Pen from = pen_;
    for (int i = 0; i < count; ++i) {
      // After the loop from holds the last point but one, so the arrow follows the final segment,
      // and pen_ is where the next record goes on.
      from = pen_;
      pen_ = {points[i].x, points[i].y};
      WorldLineTo(pen_.x, pen_.y);
    }
    DrawArrow(from, pen_, arrowColor);
  }

  void Arc(float radius, float start, float sweep) {
    // The pen lies on the circle at angle start, which fixes the centre: pen (5, 0), radius 2 and
    // start 0 give (3, 0), and a sweep of pi ends at (1, 0).
    const float cx = pen_.x - radius * std::cos(start), cy = pen_.y - radius * std::sin(start);
    const float perRadian = std::fabs(radius) * ScaleY / 10;
    // The chord count grows with the scaled arc length, up to 56: radius 2, sweep 3.14 and ScaleY
    // 30 give 6 per radian and 18 chords. Below 3, one middle point is used, so even a tiny arc
    // has two chords.
    const int n = std::min(56, static_cast<int>(std::fabs(sweep) * perRadian));
    std::vector<PathRecord> points;
    if (n < 3) {
      const float a = start + sweep / 2;
      points.push_back(Rec({cx + radius * std::cos(a), cy + radius * std::sin(a)}));
    } else {
      for (int i = 1; i < n; ++i) {
        const float a = start + sweep * i / n;
        points.push_back(Rec({cx + radius * std::cos(a), cy + radius * std::sin(a)}));
      }
    }
    // The end point is computed straight from start + sweep, in both cases, and not by the divided
    // steps.
    const float a = start + sweep;
    points.push_back(Rec({cx + radius * std::cos(a), cy + radius * std::sin(a)}));
    Polyline(points.data(), static_cast<int>(points.size()), 10);
  }

  ColorCode color_;
  Pen pen_, start_;
  // True from the start, with start_ at (0, 0), so a glyph that begins without a move gets its
  // marker at the origin.
  bool afterMove_ = true;
  Pen control_[2];
  SplineContext curve_;
  bool splineOpen_ = false;
  std::vector<SplinePoint> spline_;
  SplinePoint before_;
};

void DrawGlyph(ColorCode color) {
  // Without records the view shows just the frame.
  if (!FileExistsEx("VekAR3.TMP") || DatRecordCount("VekAR3.TMP") < 1) return;
  std::int16_t slot = 0;
  DatOpen("VekAR3.TMP", kDatPathOpen, slot, 0);
  if (slot == 0) return;
  DatBuffers(kDatPathOpen, true);
  // Created outside the block loop so that a contour or curve running over a block border goes on
  // unbroken.
  GlyphPainter painter(color);
  WorldMoveTo(0, 0);
  std::vector<PathRecord> block;
  ForEachSlotBlock(slot, [&](const PathRecord* records, std::int32_t got) {
    block.assign(records, records + got);
    for (const PathRecord& r : block) painter.Record(r);
    return true;
  });
  DatBuffers(kDatPathOpen, false);
  DatClose(slot);
}

}  // namespace

void GlyphViewStateInit() {
  GlyphView = GlyphViewState{};
}

void GlyphViewRedraw() {
  // Fitting the window and the frame change the pen colour; the glyph keeps
  // the drawing colour.
  const ColorCode drawing = CurrentColor;
  // The shared WorkArea is overwritten here and not put back; the drawing colour is restored at
  // the end.
  WorkArea.min.x = kBoxMinX;
  WorkArea.min.y = kBoxMinY;
  WorkArea.max.x = kBoxMaxX;
  WorkArea.max.y = kBoxMaxY;
  SetWorldWindow(WorkArea);
  DrawFrame();
  DrawGlyph(drawing);
  SetColor(drawing);
}

}  // namespace pelo
