// Cell tracing: for every segment the bisector pieces with its neighbours
// inside its strip, and the boundary of the part of the strip nearer to it
// than to any other segment, written point by point with its fraction of the
// reach.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/path_drawing.h"
#include "platform/progress_bar.h"
#include "toolpath/offset_engine.h"
#include "platform/cancel.h"

namespace pelo {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kOneDegree = 0.01745329;
// Radians, 0.1 degree short of a half turn: pi - 3.1398473 = 0.0017453. Two segments whose
// directions differ by more than this are handled as opposed.
constexpr double kOpposed = 3.1398473245897932;
// Slack for extent tests, so a hit exactly on the end of a connector is not lost to rounding.
constexpr double kMargin = 0.0004;
// Two points, or two distances along a connector, that differ by no more than this count as the
// same.
constexpr double kSame = 0.00033;

struct Pt {
  double x, y;
};

// Bisector pieces are built with this and not with Span, because RefTurn reads their angle.
OffsetSegment Line(double x0, double y0, double x1, double y1) {
  OffsetSegment s{};
  OffsetSegmentFromPoints(s, x0, y0, x1, y1);
  return s;
}

// A line for intersections and extents only: no slope or angle.
OffsetSegment Span(double x0, double y0, double x1, double y1) {
  OffsetSegment s{};
  s.x = x0;
  s.y = y0;
  s.dx = x1 - x0;
  s.dy = y1 - y0;
  s.steep = std::fabs(s.dx) > std::fabs(s.dy) ? 0 : 1;
  return s;
}

Pt EndOf(const OffsetSegment& s) {
  return Pt{s.x + s.dx, s.y + s.dy};
}

// The result is not checked here. BuildPieces tests the bisector's end points for finite values;
// elsewhere WithinExtent and Near reject a NaN, since their comparisons are then false.
Pt Meet(const OffsetSegment& a, const OffsetSegment& b) {
  Pt p;
  OffsetLineIntersection(a, b, p.x, p.y);
  return p;
}

double Major(const OffsetSegment& s, const Pt& p) {
  return s.steep ? p.y : p.x;
}

// Position along the major axis of s, growing in the direction of s.
double Along(const OffsetSegment& s, const Pt& p) {
  if (s.steep) return s.dy >= 0 ? p.y : -p.y;
  return s.dx >= 0 ? p.x : -p.x;
}

// Tests the major axis only, so p has to lie on the line of s already. A segment from x = 10 to x
// = 4 with margin 0.0004 accepts x from 3.9996 to 10.0004.
bool WithinExtent(const OffsetSegment& s, const Pt& p, double margin) {
  const double a = s.steep ? s.y : s.x;
  const double b = a + (s.steep ? s.dy : s.dx);
  const double v = Major(s, p);
  return v >= std::min(a, b) - margin && v <= std::max(a, b) + margin;
}

// Compares each coordinate by itself, so the limit describes a square and not a circle.
bool Near(const Pt& a, const Pt& b, double limit) {
  return std::fabs(a.x - b.x) <= limit && std::fabs(a.y - b.y) <= limit;
}

// The two ends of the part of a piece's line inside the strip of segment x.
bool ClipToStrip(const OffsetSegment& piece, const OffsetSegment& x, const OffsetSegment& xs,
                 Pt& p0, Pt& p1) {
  Pt pts[2];
  int n = 0;
  const Pt xe = EndOf(x), xse = EndOf(xs);
  const OffsetSegment endConnector = Span(xe.x, xe.y, xse.x, xse.y);
  const OffsetSegment startConnector = Span(x.x, x.y, xs.x, xs.y);
  for (const OffsetSegment* c : {&endConnector, &startConnector}) {
    const Pt hit = Meet(piece, *c);
    if (n < 2 && WithinExtent(*c, hit, kMargin)) pts[n++] = hit;
  }
  // The bisector starts on the line of x and ends on the line of xs, so its own ends stand in when
  // fewer than two connectors are hit. The Near tests keep a strip corner, which is on a connector
  // and a side at once, from being taken as both ends.
  if (n < 2) {
    const Pt end = EndOf(piece);
    if (WithinExtent(xs, end, kMargin) && !(n == 1 && Near(end, pts[0], 0.0001))) pts[n++] = end;
  }
  if (n == 1) {
    const Pt start{piece.x, piece.y};
    if (WithinExtent(x, start, kMargin) && !Near(start, pts[0], 0.0001)) pts[n++] = start;
  }
  if (n < 2) return false;
  p0 = pts[0];
  p1 = pts[1];
  return true;
}

// The point of a line at a coordinate of its major axis.
Pt AtMajor(const OffsetSegment& s, double v) {
  // The zero slope is for a segment without length, where the division would have no meaning.
  if (s.steep) return Pt{s.x + (v - s.y) * (s.dy != 0 ? s.dx / s.dy : 0), v};
  return Pt{v, s.y + (v - s.x) * (s.dx != 0 ? s.dy / s.dx : 0)};
}

struct TracePoint {
  double x, y;
  int piece;
};

// The box around a strip, a little wider than the margins of the clipping:
// a bisector piece kept for two segments lies inside both of their strips,
// so segments whose boxes are apart give no such piece.
struct StripBox {
  double minX, minY, maxX, maxY;
  bool Apart(const StripBox& o) const {
    return o.minX > maxX || o.maxX < minX || o.minY > maxY || o.maxY < minY;
  }
};

StripBox BoxOfStrip(const OffsetSegment& s, const OffsetSegment& ss) {
  constexpr double kSlack = 0.002;
  const double xs[4] = {s.x, s.x + s.dx, ss.x, ss.x + ss.dx};
  const double ys[4] = {s.y, s.y + s.dy, ss.y, ss.y + ss.dy};
  StripBox b{xs[0], ys[0], xs[0], ys[0]};
  for (int i = 1; i < 4; ++i) {
    b.minX = std::min(b.minX, xs[i]);
    b.maxX = std::max(b.maxX, xs[i]);
    b.minY = std::min(b.minY, ys[i]);
    b.maxY = std::max(b.maxY, ys[i]);
  }
  b.minX -= kSlack, b.minY -= kSlack, b.maxX += kSlack, b.maxY += kSlack;
  return b;
}

// Handles one segment at a time: collect its bisector pieces, choose the pieces at both ends of
// its strip, walk from both ends and write the joined walk. pieces_, candidates_, forward_,
// backward_ and ref_ belong to the current segment, contourStarted_ to the current contour, and
// boxes_ to the whole run.
class CellTracer {
 public:
  CellTracer(OffsetEngine& e) : e_(e) {}

  void Run();

 private:
  void BuildPieces(int k, int i);
  bool AddPiece(const OffsetSegment& s, Pt a, Pt b, std::int32_t source);
  int FindSource(std::int32_t source) const;
  int EndPiece(int k, int i);
  int StartPiece(int k, int i);
  bool ForwardStep(int& a, int& b, Pt& p);
  bool BackwardStep(int& a, int& b, Pt& p);
  void TraceSegment(int k, int i);
  void WritePoint(const OffsetSegment& s, const Pt& p);
  // Absolute angle between a piece and ref_, the perpendicular of the segment that e_.side
  // selects. The walks order pieces by it: crossings are taken toward smaller values going forward
  // and toward larger ones going backward.
  double RefTurn(int piece) const { return std::fabs(OffsetTurn(pieces_[piece].angle, ref_)); }

  OffsetEngine& e_;
  // Bisector pieces oriented along the segment, followed by the segment's own shifted copy as the
  // last entry. FindSource, the fallbacks of EndPiece and StartPiece, and TraceSegment rely on
  // that position.
  ContourBuffer pieces_;
  std::vector<std::int32_t> candidates_;
  std::vector<StripBox> boxes_;  // by global segment number
  std::vector<TracePoint> forward_, backward_;
  double ref_ = 0;
  bool contourStarted_ = false;
  // First point written for the contour, kept so that Run can close the loop with it.
  CellPointRecord contourFirst_{};
};

bool CellTracer::AddPiece(const OffsetSegment& s, Pt a, Pt b, std::int32_t source) {
  // A piece without length has no direction to orient or to measure a turn from.
  if (a.x == b.x && a.y == b.y) return false;
  if (static_cast<int>(pieces_.size()) >= kOffsetPieceLimit) {
    ErrorState = kOffsetTooManyPieces;
    return false;
  }
  // Oriented along s.
  const OffsetSegment probe = Span(a.x, a.y, b.x, b.y);
  // With a shared major axis the ends are compared along it; otherwise the sign of the dot product
  // decides. For s running toward -x, a = (2, 1) and b = (5, 1) give -5 < -2, so the piece is
  // stored from b to a.
  bool swap;
  if (probe.steep == s.steep)
    swap = Along(s, b) < Along(s, a);
  else
    swap = (b.x - a.x) * s.dx + (b.y - a.y) * s.dy < 0;
  OffsetSegment piece = swap ? Line(b.x, b.y, a.x, a.y) : Line(a.x, a.y, b.x, b.y);
  piece.source = source;
  pieces_.push_back(piece);
  return true;
}

// Fills pieces_ from candidates_, which must already hold the candidates of this segment. A
// bisector runs from the crossing of the two segments to the crossing of their shifted copies, and
// only the stretch inside both strips is kept.
void CellTracer::BuildPieces(int k, int i) {
  pieces_.clear();
  const ContourBuffer& contour = e_.prepared[k];
  const int n = static_cast<int>(contour.size());
  const OffsetSegment& s = contour[i];
  const OffsetSegment& ss = e_.shifted[k][i];
  const std::int32_t self = e_.first[k] + i;
  const std::int32_t next = e_.first[k] + (i + 1) % n;
  const std::int32_t prev = e_.first[k] + (i + n - 1) % n;
  const Pt se = EndOf(s), sse = EndOf(ss);
  const OffsetSegment sStart = Span(s.x, s.y, ss.x, ss.y);
  const OffsetSegment sEnd = Span(se.x, se.y, sse.x, sse.y);

  for (const std::int32_t number : candidates_) {
    if (ErrorState == kOffsetTooManyPieces) break;
    const int kt = OffsetContourOfSegment(e_, number);
    const int it = number - e_.first[kt];
    const OffsetSegment& t = e_.prepared[kt][it];
    const OffsetSegment& ts = e_.shifted[kt][it];
    const double delta = OffsetTurn(t.angle, s.angle);
    // Segments running almost the same way have no usable crossing, so they give no piece.
    // Headings 0 and 0.5 degrees differ by 0.0087, below the limit.
    if (std::fabs(delta) < kOneDegree) continue;
    if (number == self) continue;
    // A corner mark sits on the segment that starts at the corner, so the next segment is asked
    // for its own mark and the previous one is judged by the mark of s. Without a corner the two
    // strips share a connector and need no bisector.
    if (number == next && t.corner == 0) continue;
    if (number == prev && s.corner == 0) continue;

    const bool opposed = std::fabs(delta) > kOpposed;
    // Opposed segments pass by the box test, because their midline is checked against the
    // connectors below and not clipped to both strips.
    if (!opposed && boxes_[self].Apart(boxes_[number])) continue;
    const Pt te = EndOf(t), tse = EndOf(ts);
    if (opposed) {
      // Opposed segments: the piece lies on their midline.
      const Pt a1 = Meet(sStart, t), a2 = Meet(sEnd, t);
      // Halfway from the ends of s to the line of t. For s from (0, 0) to (10, 0) and t on y = 4,
      // upright connectors give m1 = (0, 2) and m2 = (10, 2). If the strip is only 1.5 high, m1 is
      // off the start connector and the pair is dropped.
      const Pt m1{(s.x + a1.x) / 2, (s.y + a1.y) / 2}, m2{(se.x + a2.x) / 2, (se.y + a2.y) / 2};
      if (!WithinExtent(sStart, m1, kMargin)) continue;
      if (m1.x == m2.x && m1.y == m2.y) continue;
      const OffsetSegment mid = Span(m1.x, m1.y, m2.x, m2.y);
      // As t runs against s, the end of t bounds the piece on the side of m1 and the start of t on
      // the side of m2. In the example above, t from (7, 4) to (3, 4) leaves the piece from (3, 2)
      // to (7, 2).
      const Pt bEnd = Meet(mid, Span(te.x, te.y, tse.x, tse.y));
      const Pt bStart = Meet(mid, Span(t.x, t.y, ts.x, ts.y));
      if (Along(s, bEnd) > Along(s, m2) || Along(s, bStart) < Along(s, m1)) continue;
      const Pt from = Along(s, bEnd) > Along(s, m1) ? bEnd : m1;
      const Pt to = Along(s, bStart) < Along(s, m2) ? bStart : m2;
      AddPiece(s, from, to, number);
      continue;
    }
    const Pt p0 = Meet(s, t), p1 = Meet(ss, ts);
    // Nearly parallel lines can meet at no finite point, and two equal points would give a
    // bisector without direction.
    if (!std::isfinite(p0.x + p0.y + p1.x + p1.y) || (p0.x == p1.x && p0.y == p1.y)) continue;
    const OffsetSegment bisector = Span(p0.x, p0.y, p1.x, p1.y);
    Pt a0, a1, b0, b1;
    if (!ClipToStrip(bisector, s, ss, a0, a1)) continue;
    if (!ClipToStrip(bisector, t, ts, b0, b1)) continue;
    // Overlap of the two clipped stretches on the bisector's major axis. Stretches 2 to 8 and 5 to
    // 12 leave 5 to 8; stretches that merely touch leave nothing.
    const double lo = std::max(std::min(Major(bisector, a0), Major(bisector, a1)),
                               std::min(Major(bisector, b0), Major(bisector, b1)));
    const double hi = std::min(std::max(Major(bisector, a0), Major(bisector, a1)),
                               std::max(Major(bisector, b0), Major(bisector, b1)));
    if (!(lo < hi)) continue;
    AddPiece(s, AtMajor(bisector, lo), AtMajor(bisector, hi), number);
  }
  if (ErrorState == kOffsetTooManyPieces) return;
  // The shifted copy caps the cell at the full reach. It is added after the loop so that it is the
  // last entry, and it is left out when the piece limit was hit, which is why TraceSegment checks
  // for that error before using pieces_.
  OffsetSegment own = ss;
  own.source = self;
  own.corner = 0;
  pieces_.push_back(own);
}

// Leaves the last entry out of the search. When the neighbour at a corner has no piece, the error
// is set and the own piece is returned, so callers still get a valid index.
int CellTracer::FindSource(std::int32_t source) const {
  for (int j = 0; j + 1 < static_cast<int>(pieces_.size()); ++j)
    if (pieces_[j].source == source) return j;
  ErrorState = kOffsetBadContour;
  return static_cast<int>(pieces_.size()) - 1;
}

// Picks the piece on which the boundary reaches the end of the strip. At a corner that is the
// bisector with the next segment. Elsewhere it is the piece ending on the connector nearest to the
// contour, and among those within kSame the one with the largest turn.
int CellTracer::EndPiece(int k, int i) {
  const ContourBuffer& contour = e_.prepared[k];
  const int n = static_cast<int>(contour.size());
  const int ni = (i + 1) % n;
  if (contour[ni].corner != 0) return FindSource(e_.first[k] + ni);
  // The connector at the end of the strip. Where the shifted copies of s and
  // the next segment were re-joined it runs to the next copy's start; where
  // they could not be, the strip's own side is the one the pieces were
  // clipped to.
  const Pt v{contour[ni].x, contour[ni].y};
  const Pt sse = EndOf(e_.shifted[k][i]);
  const OffsetSegment connector = Span(v.x, v.y, sse.x, sse.y);
  double best = 1e300;
  std::vector<std::pair<int, double>> found;
  for (int j = 0; j < static_cast<int>(pieces_.size()); ++j) {
    const Pt hit = Meet(pieces_[j], connector);
    if (!Near(hit, EndOf(pieces_[j]), kSame)) continue;
    const double d = std::fabs(Major(connector, hit) - Major(connector, v));
    found.emplace_back(j, d);
    best = std::min(best, d);
  }
  int chosen = static_cast<int>(pieces_.size()) - 1;
  double most = -1;
  int kept = 0;
  for (const auto& [j, d] : found) {
    // With distances 0.5, 0.5002 and 0.6 the first two stay in the choice and the third is out.
    if (d > best + kSame || kept >= 299) continue;
    ++kept;
    const double diff = RefTurn(j);
    // On equal turns the later piece wins, so the own piece, being last, is preferred.
    if (diff >= most) most = diff, chosen = j;
  }
  return chosen;
}

// Mirror of EndPiece: looks at the starts of the pieces and takes the smallest turn. Here the
// earlier piece wins on equal turns.
int CellTracer::StartPiece(int k, int i) {
  const ContourBuffer& contour = e_.prepared[k];
  const int n = static_cast<int>(contour.size());
  const OffsetSegment& s = contour[i];
  if (s.corner != 0) return FindSource(e_.first[k] + (i + n - 1) % n);
  const OffsetSegment& ss = e_.shifted[k][i];
  const OffsetSegment connector = Span(s.x, s.y, ss.x, ss.y);
  const Pt v{s.x, s.y};
  double best = 1e300;
  std::vector<std::pair<int, double>> found;
  for (int j = 0; j < static_cast<int>(pieces_.size()); ++j) {
    const Pt hit = Meet(pieces_[j], connector);
    if (!Near(hit, Pt{pieces_[j].x, pieces_[j].y}, kSame)) continue;
    const double d = std::fabs(Major(connector, hit) - Major(connector, v));
    found.emplace_back(j, d);
    best = std::min(best, d);
  }
  int chosen = static_cast<int>(pieces_.size()) - 1;
  double least = 1e300;
  int kept = 0;
  for (const auto& [j, d] : found) {
    if (d > best + kSame || kept >= 299) continue;
    ++kept;
    const double diff = RefTurn(j);
    if (diff < least) least = diff, chosen = j;
  }
  return chosen;
}

// The nearest-piece list of one trace step, ordered by distance.
struct StepList {
  // Ascending by distance. points runs parallel to it, so both have to be changed at the same
  // position.
  std::vector<std::pair<double, int>> items;  // distance, piece
  std::vector<Pt> points;
  void Offer(double d, int piece, const Pt& p) {
    // A clearly nearer crossing discards the earlier ones, while one within kSame joins them.
    // Offering 1.0, 1.0002 and 0.9 first holds two entries and then only the last.
    if (items.empty() || d < items.front().first - kSame) {
      items.assign(1, {d, piece});
      points.assign(1, p);
      return;
    }
    if (d > items.front().first + kSame) return;
    std::size_t at = 0;
    while (at < items.size() && items[at].first <= d) ++at;
    items.insert(items.begin() + at, {d, piece});
    points.insert(points.begin() + at, p);
  }
};

// Moves from point p on piece a to the nearest crossing ahead with a piece of smaller turn. On
// success a is the new piece, b the one just left and p the crossing; on failure all three are
// unchanged.
bool CellTracer::ForwardStep(int& a, int& b, Pt& p) {
  const OffsetSegment& pa = pieces_[a];
  const double turnA = RefTurn(a);
  const double from = Along(pa, p), limit = Along(pa, EndOf(pa)) + 0.00022;
  StepList list;
  for (int i = 0; i < static_cast<int>(pieces_.size()); ++i) {
    // Leaving out the previous piece keeps the walk from stepping straight back.
    if (i == a || i == b) continue;
    if (!(RefTurn(i) < turnA)) continue;
    const Pt m = Meet(pa, pieces_[i]);
    const double at = Along(pa, m);
    if (!(at > from && at <= limit)) continue;
    if (!WithinExtent(pieces_[i], m, kMargin)) continue;
    list.Offer(at - from, i, m);
  }
  // No crossing was found, so try pieces that start where this one ends. The turn is not compared
  // here, so nothing in this branch rules out coming back to an earlier piece; callers therefore
  // bound the number of steps.
  if (list.items.empty()) {
    const Pt end = EndOf(pa);
    for (int i = 0; i < static_cast<int>(pieces_.size()); ++i) {
      if (i == a || i == b) continue;
      const Pt st{pieces_[i].x, pieces_[i].y};
      if (Near(st, end, kSame)) {
        list.items.push_back({0, i});
        list.points.push_back(st);
      }
    }
  }
  if (list.items.empty()) return false;
  // Several pieces can cross at practically one point. The smallest turn is taken, which passes
  // over the pieces in between in a single step.
  std::size_t pick = 0;
  for (std::size_t j = 1; j < list.items.size(); ++j)
    if (RefTurn(list.items[j].second) < RefTurn(list.items[pick].second)) pick = j;
  b = a;
  a = list.items[pick].second;
  p = list.points[pick];
  return true;
}

// Mirror of ForwardStep: goes toward the start of the piece, accepts crossings only with pieces of
// larger turn, and picks the largest turn among equals.
bool CellTracer::BackwardStep(int& a, int& b, Pt& p) {
  const OffsetSegment& pa = pieces_[a];
  const double turnA = RefTurn(a);
  const double from = Along(pa, p), limit = Along(pa, Pt{pa.x, pa.y}) - 0.00022;
  StepList list;
  for (int i = 0; i < static_cast<int>(pieces_.size()); ++i) {
    if (i == a || i == b) continue;
    if (!(RefTurn(i) > turnA)) continue;
    const Pt m = Meet(pa, pieces_[i]);
    const double at = Along(pa, m);
    if (!(at < from && at >= limit)) continue;
    if (!WithinExtent(pieces_[i], m, kMargin)) continue;
    list.Offer(from - at, i, m);
  }
  if (list.items.empty()) {
    const Pt start{pa.x, pa.y};
    for (int i = 0; i < static_cast<int>(pieces_.size()); ++i) {
      if (i == a || i == b) continue;
      if (Near(EndOf(pieces_[i]), start, kSame)) {
        list.items.push_back({0, i});
        list.points.push_back(start);
      }
    }
  }
  if (list.items.empty()) return false;
  std::size_t pick = 0;
  for (std::size_t j = 1; j < list.items.size(); ++j)
    if (RefTurn(list.items[j].second) > RefTurn(list.items[pick].second)) pick = j;
  b = a;
  a = list.items[pick].second;
  p = list.points[pick];
  return true;
}

// Appends p with its distance from s as a fraction of the normal's length. With s on the x axis,
// normal (0, 2) and p = (3, 1), the foot is (3, 0) and the fraction is 1 / 2 = 0.5.
void CellTracer::WritePoint(const OffsetSegment& s, const Pt& p) {
  double nx, ny;
  OffsetNormal(s, e_.side, e_.reach, nx, ny);
  OffsetSegment normal{};
  normal.x = p.x;
  normal.y = p.y;
  normal.dx = nx;
  normal.dy = ny;
  const Pt foot = Meet(normal, s);
  // Divides by the larger component of the normal, which stays away from zero when the normal is
  // parallel to an axis.
  double fraction = std::fabs(ny) >= std::fabs(nx) ? (p.y - foot.y) / ny : (p.x - foot.x) / nx;
  fraction = std::fabs(fraction);
  CellPointRecord r{kPathDraw, p.x, p.y, fraction};
  if (!contourStarted_) {
    r.type = kPathMove;
    contourFirst_ = r;
    contourStarted_ = true;
  }
  e_.out.cells.push_back(r);
  // An ErrorState below -1 suppresses only the drawing; the point has been stored by then.
  if (ErrorState >= -1) DrawPathRecord(PathRecord{r.type, float(r.x), float(r.y), 0});
}

void CellTracer::TraceSegment(int k, int i) {
  const ContourBuffer& contour = e_.prepared[k];
  const int n = static_cast<int>(contour.size());
  const OffsetSegment& s = contour[i];
  const bool startInner = s.corner == 2;
  const bool endInner = contour[(i + 1) % n].corner == 2;
  ref_ = s.angle + (e_.side == 1 ? -kPi / 2 : kPi / 2);
  // Brings the angle back into 0 to 2 pi: a heading of 0 with side 1 gives -pi / 2, stored as 3 pi
  // / 2.
  if (ref_ < 0) ref_ += 2 * kPi;
  if (ref_ >= 2 * kPi) ref_ -= 2 * kPi;

  OffsetGridCandidates(e_, k, i, candidates_);
  if (ErrorState > 0) return;
  BuildPieces(k, i);
  if (ErrorState == kOffsetTooManyPieces) return;
  const int own = static_cast<int>(pieces_.size()) - 1;
  // No neighbour cuts into the strip, so the boundary is the whole shifted segment.
  if (pieces_.size() == 1) {
    WritePoint(s, Pt{pieces_[0].x, pieces_[0].y});
    WritePoint(s, EndOf(pieces_[0]));
    return;
  }
  const int endPiece = EndPiece(k, i);
  const int startPiece = StartPiece(k, i);
  const Pt f0{pieces_[startPiece].x, pieces_[startPiece].y};
  const Pt b0 = EndOf(pieces_[endPiece]);

  // Entry 0 of each walk is its starting point. The copies into boundary begin at 1, because f0
  // and b0 are written separately at the end.
  forward_.assign(1, TracePoint{f0.x, f0.y, startPiece});
  backward_.assign(1, TracePoint{b0.x, b0.y, endPiece});
  int fa = startPiece, fb = startPiece, ba = endPiece, bb = endPiece;
  Pt fp = f0, bp = b0;
  auto forwardStep = [&]() {
    if (!ForwardStep(fa, fb, fp)) return false;
    forward_.push_back(TracePoint{fp.x, fp.y, fa});
    return true;
  };
  auto backwardStep = [&]() {
    if (!BackwardStep(ba, bb, bp)) return false;
    backward_.push_back(TracePoint{bp.x, bp.y, ba});
    return true;
  };
  auto at = [](const TracePoint& t) { return Pt{t.x, t.y}; };

  std::vector<Pt> boundary;
  // When one bisector piece serves both ends, the boundary is that piece alone and no walk is
  // needed. The own piece is still walked, as bisectors may cut into its middle.
  if (startPiece != endPiece || endPiece == own) {
    // One step back from the end gives the point the forward walk should arrive at.
    backwardStep();
    if (backward_.size() == 1) {
      if (startPiece != endPiece) {
        int steps = 0;
        while (forwardStep()) {
          if (++steps > kOffsetTraceLimit) {
            ErrorState = kOffsetTraceTooLong;
            break;
          }
        }
        for (std::size_t j = 1; j < forward_.size(); ++j) boundary.push_back(at(forward_[j]));
      }
    } else {
      const Pt b1 = at(backward_[1]);
      bool met = false;
      // Reaching b1 completes the boundary, since the end piece leads from there to b0.
      for (int steps = 0; steps < kOffsetTraceLimit && forwardStep(); ++steps) {
        if (Near(fp, b1, 0.0001)) {
          met = true;
          break;
        }
      }
      if (met) {
        for (std::size_t j = 1; j < forward_.size(); ++j) boundary.push_back(at(forward_[j]));
      } else if (forward_.size() == 1) {
        int steps = 0;
        while (backwardStep()) {
          if (++steps >= kOffsetTraceLimit) {
            ErrorState = kOffsetTraceTooLong;
            break;
          }
        }
        // The backward walk was collected from the end, so it is copied in reverse to run along s.
        for (std::size_t j = backward_.size() - 1; j >= 1; --j)
          boundary.push_back(at(backward_[j]));
      } else {
        // The forward walk moved but missed b1, so the backward walk now goes on toward the first
        // forward point, with a wider tolerance than before.
        const Pt f1 = at(forward_[1]);
        bool metBack = false;
        for (int steps = 0; steps < kOffsetTraceLimit && backwardStep(); ++steps) {
          if (Near(bp, f1, 0.0003)) {
            metBack = true;
            break;
          }
        }
        const std::size_t nf = forward_.size() - 1, nb = backward_.size() - 1;
        auto forwardThenBackward = [&]() {
          for (std::size_t j = 1; j <= nf; ++j) boundary.push_back(at(forward_[j]));
          for (std::size_t j = nb; j >= 1; --j) boundary.push_back(at(backward_[j]));
        };
        if (metBack) {
          for (std::size_t j = nb; j >= 1; --j) boundary.push_back(at(backward_[j]));
        } else if (nf < 2 || nb < 2) {
          forwardThenBackward();
        } else {
          // Neither walk reached the other's first point, so look for a point they share and
          // change over there. With forward F1 F2 F3, backward B1 B2 B3 and F3 equal to B2, the
          // boundary is F1 F2 F3 B1, which holds the shared point once.
          bool found = false;
          for (std::size_t l = 2; l <= nb && !found; ++l) {
            for (std::size_t kk = 2; kk <= nf; ++kk) {
              if (!Near(at(forward_[kk]), at(backward_[l]), 0.0001)) continue;
              for (std::size_t j = 1; j <= kk; ++j) boundary.push_back(at(forward_[j]));
              for (std::size_t j = l - 1; j >= 1; --j) boundary.push_back(at(backward_[j]));
              if (boundary.size() > kOffsetTraceLimit) {
                boundary.resize(kOffsetTraceLimit + 1);
                ErrorState = kOffsetBoundaryTooLong;
              }
              found = true;
              break;
            }
          }
          if (!found) {
            if (nf + nb > kOffsetTraceLimit)
              boundary.push_back(at(forward_[1]));
            else
              forwardThenBackward();
          }
        }
      }
    }
  }
  // An end whose corner value is 2 gets no end point of its own in the output.
  if (!startInner) WritePoint(s, f0);
  for (const Pt& p : boundary) WritePoint(s, p);
  if (!endInner) WritePoint(s, b0);
}

// Fills cells and index together. index has one entry per segment, the position of its first
// record, and a final entry for the end, so two successive entries enclose a segment's records.
// The closing record of a contour falls into the range of its last segment: segments writing 2, 3
// and 2 records start at 0, 2 and 5, and the next contour at 8.
void CellTracer::Run() {
  std::vector<std::int32_t>& index = e_.out.index;
  index.clear();
  e_.out.cells.clear();
  pieces_.reserve(256);
  boxes_.clear();
  // Must go through contours and segments in the order of the global numbers, because BuildPieces
  // looks boxes up by number.
  for (int k = 0; k < static_cast<int>(e_.prepared.size()); ++k)
    for (std::size_t i = 0; i < e_.prepared[k].size(); ++i)
      boxes_.push_back(BoxOfStrip(e_.prepared[k][i], e_.shifted[k][i]));
  ProgressStart(e_.segmentTotal);
  for (int k = 0; k < static_cast<int>(e_.prepared.size()); ++k) {
    contourStarted_ = false;
    const int n = static_cast<int>(e_.prepared[k].size());
    for (int i = 0; i < n; ++i) {
      index.push_back(static_cast<std::int32_t>(e_.out.cells.size()));
      ProgressStep(e_.first[k] + i + 1);
      SetDrawMode(kRopCopyPen, 12);
      CheckEscAbort();
      // Leaves at once, so neither the closing records nor the final index entry are written after
      // an error.
      if (ErrorState > 0) return;
      TraceSegment(k, i);
    }
    if (contourStarted_) {
      CellPointRecord closing = contourFirst_;
      closing.type = kPathDraw;
      e_.out.cells.push_back(closing);
    }
  }
  // Ends the list with a move to the last remembered first point, or to (0, 0) if no point was
  // written.
  CellPointRecord last = contourFirst_;
  last.type = kPathMove;
  e_.out.cells.push_back(last);
  index.push_back(static_cast<std::int32_t>(e_.out.cells.size()));
}

}  // namespace

// Replaces e.out.cells and e.out.index. The prepared and shifted contours, the segment numbering
// and the grid have to be in place.
void TraceOffsetCells(OffsetEngine& e) {
  CellTracer tracer(e);
  tracer.Run();
}

}  // namespace pelo
