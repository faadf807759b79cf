// Contour preparation: repeated points dropped, vertices moved off exact
// coincidences, outer corners rounded into small arcs, segments shifted by
// the reach and re-joined.

#include <cmath>
#include <numbers>

#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/progress_bar.h"
#include "toolpath/contour_simplify.h"
#include "toolpath/offset_engine.h"
#include "platform/cancel.h"

namespace pelo {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kOneDegree = 0.01745329;
constexpr int kMaxCornerSegments = 32765;

struct Point {
  double x, y;
};

// The vertex moved to the intersection of its two edges, each shifted by a
// tiny amount away from the offset side.
Point MicroOffsetVertex(const Point& prev, const Point& cur, const Point& next, double k) {
  // A negative k turns the left normal into a right one, and an edge without length is not
  // shifted.
  auto leftNormal = [k](const Point& a, const Point& b, double& nx, double& ny) {
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double l = std::sqrt(ex * ex + ey * ey);
    nx = l > 0 ? -ey / l * k : 0;
    ny = l > 0 ? ex / l * k : 0;
  };
  double n1x, n1y, n2x, n2y;
  leftNormal(prev, cur, n1x, n1y);
  leftNormal(cur, next, n2x, n2y);
  const Point a0{prev.x + n1x, prev.y + n1y}, a1{cur.x + n1x, cur.y + n1y};
  const Point b0{cur.x + n2x, cur.y + n2y}, b1{next.x + n2x, next.y + n2y};
  // The midpoint of the two shifted copies of the vertex stands in wherever the intersection is
  // unusable.
  const Point mid{(a1.x + b0.x) / 2, (a1.y + b0.y) / 2};
  const double dax = a1.x - a0.x, day = a1.y - a0.y, dbx = b1.x - b0.x, dby = b1.y - b0.y;
  const double det = dax * dby - day * dbx;
  if (det == 0) return mid;
  const double ex = b0.x - a0.x, ey = b0.y - a0.y;
  const double ta = (ex * dby - ey * dbx) / det;
  const double tb = (ex * day - ey * dax) / det;
  const Point hit{a0.x + ta * dax, a0.y + ta * day};
  // An intersection within both shifted edges is accepted, and so is one just past the corner. A
  // right-angled corner misses by 0.0002 and still passes, while a very acute one would throw the
  // vertex far out and takes the midpoint.
  const bool inside = ta > 0 && ta <= 1 && tb > 0 && tb <= 1;
  if (!inside && std::hypot(hit.x - a1.x, hit.y - a1.y) >= 0.00022) return mid;
  return hit;
}

// The squared sum of the two unit directions is 2 + 2 cos(turn), so the limit corresponds to a
// turn of about 40 degrees. Going straight gives 4 and a right angle gives 2. A repeated point has
// no direction and is not sharp.
bool IsSharp(const Point& prev, const Point& cur, const Point& next) {
  const float ux = float(cur.x - prev.x), uy = float(cur.y - prev.y);
  const float vx = float(next.x - cur.x), vy = float(next.y - cur.y);
  const float lu = std::sqrt(ux * ux + uy * uy), lv = std::sqrt(vx * vx + vy * vy);
  if (lu == 0 || lv == 0) return false;
  const double sx = ux / lu + vx / lv, sy = uy / lu + vy / lv;
  return sx * sx + sy * sy < 3.532;
}

// Ends segment i at the start of the next one, wrapping at the last, so both start points must
// already be in place.
void SetSegmentTo(ContourBuffer& c, int i) {
  const int n = static_cast<int>(c.size());
  const OffsetSegment& next = c[(i + 1) % n];
  c[i].dx = next.x - c[i].x;
  c[i].dy = next.y - c[i].y;
  OffsetSegmentUpdate(c[i]);
}

// Classifies every vertex and turns outer corners of at least u into arcs.
void CornerPass(ContourBuffer& c, std::uint8_t side, double u, double innerLimit) {
  // All angles have to be known first, because each turn is measured against the preceding
  // segment, which for vertex 0 is the last one.
  for (int i = 0; i < static_cast<int>(c.size()); ++i) SetSegmentTo(c, i);
  for (int b = 0; b < static_cast<int>(c.size());) {
    const int n = static_cast<int>(c.size());
    const int before = b == 0 ? n - 1 : b - 1;
    const double m = OffsetTurn(c[b].angle, c[before].angle);
    const double am = std::fabs(m);
    // A turn towards the offset side is an inner corner, which is only marked. A straight vertex
    // ends with corner 0 whichever branch it takes.
    if ((m > 0) == (side == 1)) {
      c[b].corner = am < kOneDegree ? 0 : (am > innerLimit ? 1 : 2);
      ++b;
      continue;
    }
    c[b].corner = 0;
    if (!(am >= u)) {
      ++b;
      continue;
    }
    // Both edges are moved 0.001 away from the offset side. They meet at the centre of an arc of
    // radius 0.001 that touches the original edges.
    OffsetSegment p = c[before], s = c[b];
    double nx, ny;
    OffsetNormal(p, 1 - side, 0.001, nx, ny);
    p.x += nx;
    p.y += ny;
    OffsetNormal(s, 1 - side, 0.001, nx, ny);
    s.x += nx;
    s.y += ny;
    double cx, cy;
    OffsetLineIntersection(p, s, cx, cy);
    const double vx = c[b].x, vy = c[b].y;
    const double dist = std::hypot(cx - vx, cy - vy);
    // In acute corners the centre would lie far from the vertex, so its distance is capped. A
    // right angle, at about 0.0014, is not affected.
    if (dist > 0.0017) {
      cx = vx + (cx - vx) * 0.0017 / dist;
      cy = vy + (cy - vy) * 0.0017 / dist;
    }
    // One step more than the whole quotient keeps each step below u: a turn of 90 degrees with u =
    // 20 gives k = 5 steps of 18 degrees, so six points replace the vertex.
    const int k = static_cast<int>(am / u) + 1;
    if (n + k > kMaxCornerSegments) {
      // The contour is left partly expanded here; PrepareContour discards it and starts over with
      // coarser settings.
      ErrorState = kOffsetTooManyPoints;
      return;
    }
    // The arc starts in the direction of the previous edge's normal on the offset side and turns
    // by m to that of the next edge.
    const double phi0 = c[before].angle + (side == 1 ? kPi / 2 : -kPi / 2);
    c.insert(c.begin() + b + 1, k, OffsetSegment{});
    for (int j = 0; j <= k; ++j) {
      const double phi = phi0 + j * m / k;
      c[b + j] = OffsetSegment{};
      c[b + j].x = cx + 0.001 * std::cos(phi);
      c[b + j].y = cy + 0.001 * std::sin(phi);
    }
    const int count = static_cast<int>(c.size());
    const int first = b == 0 ? count - 1 : b - 1;
    // The preceding segment now ends at the first arc point, so its direction is renewed along
    // with the new ones.
    SetSegmentTo(c, first);
    for (int j = b; j <= b + k; ++j) SetSegmentTo(c, j);
    // Steps over the arc, whose own points must not be rounded again.
    b += k + 1;
  }
}

// Bounded intersection of the shifted previous segment p with the current c.
bool BoundedIntersection(const OffsetSegment& p, const OffsetSegment& c, double& x, double& y) {
  const double det = p.dx * c.dy - p.dy * c.dx;
  if (det == 0) return false;
  const double ex = c.x - p.x, ey = c.y - p.y;
  const double t = (c.dy * ex - c.dx * ey) / det;
  const double s = (p.dy * ex - p.dx * ey) / det;
  // The joint may lengthen either segment, but it must leave the previous one more than a tenth of
  // its length and may cut less than nine tenths off the current one. Otherwise a segment could
  // vanish or reverse.
  if (!(t > 0.1 && s < 0.9)) return false;
  x = p.x + t * p.dx;
  y = p.y + t * p.dy;
  return true;
}

// Moves the start while the end stays fixed, so dx and dy must be corrected before x and y are
// overwritten.
void StartAt(OffsetSegment& s, double x, double y) {
  s.dx += s.x - x;
  s.dy += s.y - y;
  s.x = x;
  s.y = y;
  OffsetSegmentUpdate(s);
}

void EndAt(OffsetSegment& s, double x, double y) {
  s.dx = x - s.x;
  s.dy = y - s.y;
  OffsetSegmentUpdate(s);
}

void Widen(OffsetEngine& e, double x, double y) {
  if (x < e.minX) e.minX = x;
  if (y < e.minY) e.minY = y;
  if (x > e.maxX) e.maxX = x;
  if (y > e.maxY) e.maxY = y;
}

void ShiftAndRejoin(OffsetEngine& e, ContourBuffer& c) {
  const int n = static_cast<int>(c.size());
  for (OffsetSegment& s : c) {
    // The box takes in the outline before the shift and again after the joining, because the grid
    // has to cover both sides of every strip.
    Widen(e, s.x, s.y);
    double nx, ny;
    OffsetNormal(s, e.side, e.reach, nx, ny);
    s.x += nx;
    s.y += ny;
  }
  double x, y;
  if (c[0].corner == 0 && BoundedIntersection(c[n - 1], c[0], x, y)) StartAt(c[0], x, y);
  for (int b = 1; b < n; ++b) {
    // Where the corner is not 0 or no bounded intersection exists, both shifted ends stay as they
    // are and the joint remains open.
    if (c[b].corner == 0 && BoundedIntersection(c[b - 1], c[b], x, y)) {
      StartAt(c[b], x, y);
      EndAt(c[b - 1], x, y);
    }
  }
  // Left until after the loop, which may still move the start of the last segment.
  if (c[0].corner == 0) EndAt(c[n - 1], c[0].x, c[0].y);
  for (const OffsetSegment& s : c) Widen(e, s.x, s.y);
}

void PrepareContour(OffsetEngine& e, std::vector<Point>& p, float roundingAngle, float innerLimit) {
  const int n = static_cast<int>(p.size()) - 1;  // p[n] repeats p[0]
  const double k = e.side == 0 ? 0.0002 : -0.0002;
  // The vertices are replaced in place, so each later one is computed from a predecessor that has
  // already moved. The closing point is handled last and may differ slightly from p[0]; it is
  // dropped further down.
  p[0] = MicroOffsetVertex(p[n - 1], p[0], p[1], k);
  for (int i = 1; i < n; ++i) p[i] = MicroOffsetVertex(p[i - 1], p[i], p[i + 1], k);
  p[n] = MicroOffsetVertex(p[n - 1], p[n], p[1], k);

  constexpr double kJitter = 0.00042424168043942;
  double q = kJitter;
  if (IsSharp(p[n - 1], p[0], p[1])) {
    // First and closing point move together, so the contour does not open.
    p[0].x += q, p[0].y += q, p[n].x += q, p[n].y += q;
    q += kJitter;
  }
  if (n >= 2) {
    for (int i = 1; i < n; ++i) {
      if (!IsSharp(p[i - 1], p[i], p[i + 1])) continue;
      p[i].x += q;
      p[i].y += q;
      q += kJitter;
      // Successive sharp vertices get different shifts: about 0.00042, 0.00085 and 0.00127, after
      // which the wrap gives 0.00014.
      if (q >= 0.00155555) q -= 0.00155555;
    }
  }
  // From here on the contour is closed by wrapping the index, not by a repeated point.
  p.pop_back();

  ContourBuffer vertices(p.size(), OffsetSegment{});
  for (std::size_t i = 0; i < p.size(); ++i) vertices[i].x = p[i].x, vertices[i].y = p[i].y;

  double tolerance = 0.0005;
  double u = roundingAngle;
  ContourBuffer c;
  for (;;) {
    // Each try starts from the state at entry and from unexpanded vertices, since a failed corner
    // pass spoils both.
    ErrorState = e.savedErrorState;
    c = vertices;
    CornerPass(c, e.side, u, innerLimit);
    if (ErrorState != kOffsetTooManyPoints) break;
    // The tolerance runs 0.0005, 0.00167, 0.00555 and then grows by half each time. The rounding
    // angle rises by 5 degrees per try until it has reached about 40, so fewer arc points are
    // made.
    tolerance *= tolerance < 0.0045 ? 3.333 : 1.5;
    if (u < 0.6981317007977318) u += 0.08726646259971647;
    std::vector<PathRecord> list;
    list.reserve(vertices.size() + 1);
    for (std::size_t i = 0; i < vertices.size() && i <= kMaxCornerSegments; ++i)
      list.push_back(PathRecord{i == 0 ? kPathMove : kPathDraw, float(vertices[i].x),
                                float(vertices[i].y), 0});
    // The reduction gets a closed list with its first point repeated; that point is left out again
    // when the vertices are copied back.
    list.push_back(list.front());
    list.back().type = kPathDraw;
    ReduceContourPoints(list, static_cast<float>(tolerance), 1.0f);
    if (list.size() < 3) {
      // Nothing is left of the contour at this tolerance.
      ErrorState = e.savedErrorState;
      // The contour is dropped without an entry in any table, and the remaining contours are still
      // prepared.
      return;
    }
    vertices.assign(list.size() - 1, OffsetSegment{});
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
      vertices[i].x = list[i].x, vertices[i].y = list[i].y;
  }
  if (ErrorState > 0) return;

  e.first.push_back(e.segmentTotal);
  // The unshifted contour is stored before ShiftAndRejoin alters c; both tables must keep the same
  // contour and segment numbering.
  e.prepared.push_back(c);
  for (std::size_t i = 0; i < c.size(); ++i)
    e.out.vertices.push_back(CellPointRecord{
        static_cast<std::uint8_t>(i == 0 ? kPathMove : kPathDraw), c[i].x, c[i].y, 0});

  ShiftAndRejoin(e, c);
  e.shifted.push_back(std::move(c));
  if (e.shifted.size() > 19999) ErrorState = kOffsetTooManyContours;
  if (ErrorState > 0) return;
  e.segmentTotal += static_cast<std::int32_t>(e.prepared.back().size());
  ProgressStep(e.segmentTotal);
  SetDrawMode(kRopCopyPen, 12);
  CheckEscAbort();
}

}  // namespace

void PrepareOffsetContours(OffsetEngine& e, const std::vector<PathRecord>& records,
                           float roundingAngle, float innerCornerLimit) {
  // Kept so that a retry can clear its own error and still restore a quiet negative state set by
  // the caller.
  e.savedErrorState = static_cast<std::int16_t>(ErrorState);
  // Only a starting size, which BuildOffsetGrid enlarges when the grid would get too many columns
  // or rows.
  e.grid.cell = 1.1f * e.reach;
  e.first.clear();
  e.prepared.clear();
  e.shifted.clear();
  e.segmentTotal = 0;
  e.grid.overflowOpen = false;
  e.out.vertices.clear();
  if (records.size() < 4) {
    ErrorState = kOffsetNoData;
    return;
  }
  // A rounding angle of zero or less would cut every corner into endless arcs.
  if (!(roundingAngle > 0.001f)) roundingAngle = 0.001f;

  ProgressStart(static_cast<std::int32_t>(records.size()));
  std::vector<Point> contour;
  contour.reserve(1024);
  // Called at each move record and once after the last record, because no move follows the final
  // contour. Contours of one or two points are ignored.
  auto prepare = [&]() {
    if (contour.size() > 2 && ErrorState <= 0)
      PrepareContour(e, contour, roundingAngle, innerCornerLimit);
  };
  for (const PathRecord& r : records) {
    if (ErrorState > 0) break;
    // Other record types, such as the step markers, carry no outline point.
    if (r.type != kPathDraw && r.type != kPathMove) continue;
    if (!std::isfinite(r.x) || !std::isfinite(r.y)) {
      ErrorState = kOffsetBadContour;
      break;
    }
    if (r.type == kPathMove) {
      prepare();
      contour.clear();
      contour.push_back(Point{r.x, r.y});
      continue;
    }
    if (contour.empty()) {
      contour.push_back(Point{r.x, r.y});
      continue;
    }
    Point& last = contour.back();
    const double ax = std::fabs(r.x - last.x), ay = std::fabs(r.y - last.y);
    if (ax <= 0.003 && ay <= 0.003) continue;
    // A nearly vertical or horizontal segment is tilted by moving its start 0.001: from (5, 0) to
    // (5, 10) the start becomes (5.001, 0).
    if (ax < 0.0005)
      last.x += 0.001;
    else if (ay < 0.0005)
      last.y += 0.001;
    contour.push_back(Point{r.x, r.y});
    if (contour.size() >= static_cast<std::size_t>(kContourBufferCapacity)) {
      ErrorState = kOffsetTooManyPoints;
      break;
    }
  }
  if (ErrorState <= 0) prepare();
  // The end mark lets the size of the last contour be taken from the table like that of the
  // others.
  if (ErrorState <= 0) e.first.push_back(e.segmentTotal);
  // The extraction closes a contour only when it meets the next move record, so without this one
  // the last contour would lose its closing segment.
  e.out.vertices.push_back(CellPointRecord{kPathMove, 0, 0, 0});
}

}  // namespace pelo
