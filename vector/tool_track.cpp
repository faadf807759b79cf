/*
 * Draws the path of a tool as the band it cuts, with round joints, from a list of path records.
 * The entry functions load the list, choose the tool and set the viewport and raster operation;
 * the painter then walks the records in order, keeping position, width, depth and colour from one
 * to the next. Each segment is clipped in world units, converted to pixels and drawn as a polygon
 * with discs at its ends, or as a plain line when it has no width.
 */
#include "vector/tool_track.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/pen_colors.h"
#include "platform/plane_geometry.h"
#include "platform/settings_image.h"
#include "platform/tool_header.h"
#include "platform/world_view.h"

namespace pelo {

namespace {

int RoundEven(double v) {
  return static_cast<int>(std::nearbyint(v));
}

// The drawing state of one track.
class TrackPainter {
 public:
  TrackPainter(int flags, ColorCode colour, const ToolRecord& tool)
      : tool_(tool), flags_(flags), colour_(colour) {
    // The clip window is the view widened by 100 pixels on each side, expressed in world units, so
    // cut ends fall outside the visible area.
    const float m = 100.0f / ScaleX;
    minX_ = WorldMinX - m;
    minY_ = WorldMinY - m;
    maxX_ = WorldMaxX + m;
    maxY_ = WorldMaxY + m;
    viewHeight_ = ViewRect.bottom - ViewRect.top;
  }

  void Draw(const PathList& list) {
    const int width = flags_ & kTrackWidthMask;
    SetColor((flags_ & kTrackPenOutline) ? ColorCode(12) : Abs(colour_));
    SetLineStyle(0, 255, 1);
    SetFillStyle(1, Abs(colour_));
    WorldMoveTo(0, 0);
    W_ = HalfWidth(tool_.PlungeDepth);
    D_ = 0;
    s_ = 0;
    e_ = W_;
    for (std::int32_t i = 0; i < list.count; ++i) {
      const PathRecord& r0 = list.records[i];
      std::uint8_t type = r0.type;
      // With width mode 1, a 3D record at least as deep as D_ counts as a plain draw at full
      // width, provided the track already has a width above 1 pixel. Other 3D records in this mode
      // only move.
      if (type == kPathDraw3D && r0.z >= D_ && width == 1 && e_ > 1) type = kPathDraw;
      switch (type) {
        case kPathDraw:
          s_ = e_ = W_;
          Segment(r0.x, r0.y);
          break;
        case kPathMove:
          // A zero end width makes a 3D segment after the move widen from a point.
          e_ = 0;
          WorldMoveTo(r0.x, r0.y);
          break;
        case kPathDraw3D:
          if (width != 0 || (r0.z < 0 && e_ <= 1)) {
            WorldMoveTo(r0.x, r0.y);
          } else {
            // The segment tapers from the width the last one ended with to the tool's width at
            // this record's depth. The depth goes into a copy, so tool_ keeps the depth of the
            // plain draws.
            s_ = e_;
            ToolRecord t = tool_;
            t.PlungeDepth = std::max(+r0.z, 0.0f);
            e_ = static_cast<int>(std::trunc(ToolWidthAtDepth(t) * ScaleX));
            SetColor(colour_);
            ForgetDisc();
            Segment(r0.x, r0.y);
          }
          break;
        case kPathPen:
          // Pen numbers outside 0 to 50 leave the colours as they are.
          if (r0.x >= 0 && r0.x <= 50) {
            const ColorCode pen = PenColorIndex(RoundEven(r0.x));
            SetColor(pen);
            // Only a positive colour_ follows the pens of the path; a negative one is fixed and is
            // drawn with its absolute value.
            if (colour_ > 0) colour_ = pen;
            if (!(flags_ & kTrackPenOutline)) SetColor(Abs(colour_));
            SetFillStyle(1, Abs(colour_));
            ForgetDisc();
          }
          break;
        default:
          if (IsToolHeaderRecord(r0.type) && !(flags_ & kTrackIgnoreToolData)) ToolData(r0);
          break;
      }
      // After each 128 records the full viewport is restored for the abort check, then the view is
      // selected again before drawing goes on.
      if (i % 128 == 127) {
        ViewportFull();
        const bool stop = CheckEscAbort();
        ViewportView();
        if (stop) break;
      }
    }
  }

 private:
  static ColorCode Abs(ColorCode c) { return static_cast<ColorCode>(c < 0 ? -c : c); }

  // With any width bit set the result comes from the tip radius alone and depth is ignored.
  // Otherwise the depth, raised to at least 0, is stored in tool_ and the width there is scaled to
  // whole pixels.
  int HalfWidth(float depth) {
    if (flags_ & kTrackWidthMask) return static_cast<int>(std::trunc(tool_.TipRadius * ScaleX));
    tool_.PlungeDepth = depth < 0 ? 0.0f : depth;
    return static_cast<int>(std::trunc(ToolWidthAtDepth(tool_) * ScaleX));
  }

  // A record of the tool's header: the common reading; the colour record
  // sets the pen, the depth record the track's width at its depth.
  void ToolData(const PathRecord& r) {
    // Must come first, since the width worked out below reads the updated tool_.
    HeaderRecordToTool(r, tool_);
    if (r.type == kPathTool151) {
      if (colour_ > 0) colour_ = RecordColorIndex(r);
      if (!(flags_ & kTrackPenOutline)) SetColor(Abs(colour_));
      SetFillStyle(1, Abs(colour_));
      ForgetDisc();
    } else if (r.type == kPathTool156) {
      // The small allowance lets a 3D record at nominally the same depth pass the comparison in
      // Draw: a depth of 0.5 gives 0.499.
      D_ = std::max(r.y - 0.001f, 0.0f);
      W_ = HalfWidth(r.y);
    }
  }

  void Pixel(double x, double y, int& px, int& py) const {
    px = RoundEven((x - WorldMinX) * ScaleX);
    // World y grows upwards and pixel y downwards, hence the subtraction from the view height.
    py = viewHeight_ - RoundEven((y - WorldMinY) * ScaleY);
  }

  // One bit per edge passed: 1 left, 2 right, 4 below, 8 above. Two ends sharing a bit lie beyond
  // the same edge, so nothing between them can be inside.
  int Code(double x, double y) const {
    int c = 0;
    if (x < minX_) c |= 1;
    if (x > maxX_) c |= 2;
    if (y < minY_) c |= 4;
    if (y > maxY_) c |= 8;
    return c;
  }

  void Segment(float x, float y) {
    double x0 = PendingX, y0 = PendingY, x1 = x, y1 = y;
    // The unclipped end is stored before clipping, so the next segment starts from the true
    // position even when this one is rejected.
    PendingX = x;
    PendingY = y;
    int s = s_, e = e_;
    int c0 = Code(x0, y0), c1 = Code(x1, y1);
    // A start outside the window means cx_ and cy_ do not hold its pixel, so it must be computed
    // anew after clipping.
    if (c0 != 0) MovePending = 1;
    while (c0 != 0 || c1 != 0) {
      if (c0 & c1) return;
      const bool moveStart = c0 != 0;
      const int c = moveStart ? c0 : c1;
      double t, nx, ny;
      const double dx = x1 - x0, dy = y1 - y0;
      if (c & 1) {
        // The division cannot be by zero: the ends share no bit here, so the other end is not
        // beyond this edge and dx differs from 0. The same holds for dy below.
        t = (minX_ - x0) / dx;
        nx = minX_;
        ny = y0 + t * dy;
      } else if (c & 2) {
        t = (maxX_ - x0) / dx;
        nx = maxX_;
        ny = y0 + t * dy;
      } else if (c & 4) {
        t = (minY_ - y0) / dy;
        ny = minY_;
        nx = x0 + t * dx;
      } else {
        t = (maxY_ - y0) / dy;
        ny = maxY_;
        nx = x0 + t * dx;
      }
      // The width is cut in proportion to the length: from 2 to 10 with t = 0.25 gives 4.
      const int w = s + RoundEven(t * (e - s));
      if (moveStart) {
        x0 = nx;
        y0 = ny;
        s = w;
        c0 = Code(x0, y0);
      } else {
        x1 = nx;
        y1 = ny;
        e = w;
        c1 = Code(x1, y1);
      }
    }
    if (MovePending) {
      Pixel(x0, y0, cx_, cy_);
      MovePending = 0;
      Disc(s);
    }
    int px, py;
    Pixel(x1, y1, px, py);
    Band(px, py, s, e);
  }

  void Disc(int r) {
    // With the copy operation a disc drawn again on the same spot, in the
    // same colours and with nothing drawn since, changes nothing; records
    // closer than a pixel would draw it many times.
    if (copyRop_ && r == lastDiscR_ && cx_ == lastDiscX_ && cy_ == lastDiscY_) return;
    ScreenPoint pts[24];
    const int n = DiscPointsInto(cx_, cy_, r, pts);
    if (n == 0) return;
    DrawPolygon(n, pts);
    lastDiscR_ = r;
    lastDiscX_ = cx_;
    lastDiscY_ = cy_;
  }
  // Needed after a colour change or other drawing, which may have altered the pixels of the last
  // disc; radius -1 matches no disc that was drawn.
  void ForgetDisc() { lastDiscR_ = -1; }

  void Band(int px, int py, int s, int e) {
    if (s > 0 || e > 0) {
      const double dx = px - cx_, dy = py - cy_;
      const double len = std::sqrt(dx * dx + dy * dy);
      if (len > 0) {
        const double ux = dx / len, uy = dy / len;
        const int cx = cx_, cy = cy_;
        // The corners lie at right angles to the direction, s pixels off the start and e off the
        // end, and the first is repeated to close the outline. From (0,0) to (10,0) with s = 2 and
        // e = 4 they are (0,2), (10,4), (10,-4), (0,-2).
        const ScreenPoint poly[5] = {{cx - int(std::trunc(s * uy)), cy + int(std::trunc(s * ux))},
                                     {px - int(std::trunc(e * uy)), py + int(std::trunc(e * ux))},
                                     {px + int(std::trunc(e * uy)), py - int(std::trunc(e * ux))},
                                     {cx + int(std::trunc(s * uy)), cy - int(std::trunc(s * ux))},
                                     {cx - int(std::trunc(s * uy)), cy + int(std::trunc(s * ux))}};
        DrawPolygon(5, poly);
        ForgetDisc();
        const int n = std::abs(s - e);
        // Discs of growing or shrinking radius fill out a taper, if the segment spans at least n
        // pixels in x or y. From 2 to 8, n is 6 and the radii are 3, 5 and 7, placed at 1/6, 3/6
        // and 5/6 of the way.
        if (n > 1 && (std::abs(px - cx) >= n || std::abs(py - cy) >= n)) {
          for (int i = 1; i < n; i += 2) {
            cx_ = cx + RoundEven(double(i) * (px - cx) / n);
            cy_ = cy + RoundEven(double(i) * (py - cy) / n);
            Disc(e > s ? s + i : s - i);
          }
        }
        cx_ = cx;
        cy_ = cy;
      }
    } else {
      // A line without length starts one pixel to the left, so that it still has an extent to
      // draw.
      const int startX = (cx_ == px && cy_ == py) ? cx_ - 1 : cx_;
      DrawLine(startX, cy_, px, py);
      ForgetDisc();
    }
    cx_ = px;
    cy_ = py;
    Disc(e);
  }

  ToolRecord tool_;
  int flags_;
  ColorCode colour_;
  int W_ = 0, s_ = 0, e_ = 0;
  float D_ = 0;
  int cx_ = 0, cy_ = 0;
  int lastDiscR_ = -1, lastDiscX_ = 0, lastDiscY_ = 0;
  bool copyRop_ = false;

 public:
  // To be called before Draw; while this is false, repeated discs are not skipped, as under other
  // raster operations a second drawing can change the picture.
  void SetCopyRop(bool copy) { copyRop_ = copy; }

 private:
  float minX_, minY_, maxX_, maxY_;
  int viewHeight_;
};

}  // namespace

namespace {

// Cosine and sine of the multiples of 15 degrees, the finest disc step.
struct DiscTable {
  double c[24], s[24];
  DiscTable() {
    for (int i = 0; i < 24; ++i) {
      const double a = i * 15 * std::numbers::pi / 180.0;
      c[i] = std::cos(a);
      s[i] = std::sin(a);
    }
  }
};
const DiscTable kDisc;

}  // namespace

// Writes at most 24 points, the room out must have, and returns 0 for a radius below 1. Larger
// radii are limited to 1000.
int DiscPointsInto(int cx, int cy, int r, ScreenPoint* out) {
  if (r < 1) return 0;
  r = std::min(r, 1000);
  // Small discs get fewer corners: radius 1 gives step 6 and 4 points, radius 2 gives 8, radius 3
  // gives 12, and from 4 on all 24 are used.
  const int step = 10 * r >= 60 ? 1 : (60 / (10 * r));  // in 15-degree units
  int n = 0;
  for (int i = 0; i < 24; i += step)
    out[n++] = {cx + int(std::trunc(r * kDisc.c[i])), cy + int(std::trunc(r * kDisc.s[i]))};
  return n;
}

std::vector<ScreenPoint> DiscPoints(int cx, int cy, int r) {
  ScreenPoint pts[24];
  const int n = DiscPointsInto(cx, cy, r, pts);
  return std::vector<ScreenPoint>(pts, pts + n);
}

ToolRecord DefaultTrackTool() {
  ToolRecord t;
  // Zeroes the fields not set below as well.
  std::memset(&t, 0, sizeof t);
  t.PlungeDepth = 0.0f;
  t.FlyHeight = 0.5f;
  t.TipRadius = 0.1f;
  t.FlankAngle = 0.0f;
  t.BallRadius = 0.0f;
  t.ShankRadius = 2.0f;
  return t;
}

void DrawToolTrackList(const PathList& list, int trackFlags, int rasterOp, const ToolRecord& tool,
                       ColorCode colour) {
  // A single record gives no track, so the viewport and raster operation are left alone.
  if (list.count < 2) return;
  ViewportView();
  SetRop(rasterOp);
  TrackPainter painter(trackFlags, colour, tool);
  painter.SetCopyRop(rasterOp == kRopCopyPen);
  painter.Draw(list);
  ViewportFull();
}

void DrawPathFileToolTrack(const std::string& name, int trackFlags, ColorCode colour,
                           const ToolRecord& tool) {
  PathList list;
  LoadPathList(name, list);
  DrawToolTrackList(list, trackFlags, kRopCopyPen, tool, colour);
  // The list belongs to this function and is released once drawn.
  FreePathList(list);
}

void DrawToolTrackFile(const std::string& name, int trackFlags, ColorCode colour) {
  if (name.empty() || !FileExistsEx(name)) return;
  ErrorState = 0;
  ToolRecord tool = DefaultTrackTool();
  if (trackFlags & kTrackLayerTool) {
    // A layer number beyond the tool table keeps the default tool.
    if (CurrentLayer < kToolCount)
      tool = ParGetRecord<ToolTable>(kParToolTableSection).tools[CurrentLayer];
  }
  DrawPathFileToolTrack(name, trackFlags, colour, tool);
}

}  // namespace pelo
