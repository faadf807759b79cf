/*
 * Supplies named closed contours with the material on their left, and the geometry needed to judge
 * rings made from them. A test takes a shape from the table, turns its contours into path records
 * for the engine and splits the resulting records into loops again. Ring points can then be
 * measured against the original contours by edge distance and by an inside test.
 */
#pragma once

// Closed test contours as path records, and checks of offset rings against
// them.

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/path_record.h"

namespace pelo::test {

struct P {
  double x, y;
};
using Contour = std::vector<P>;  // without the closing repetition

struct Shape {
  std::string name;
  std::vector<Contour> contours;  // material left of every contour
};

// Turning the order round puts the material on the other side, which makes a hole out of an outer
// contour.
inline Contour Reversed(Contour c) {
  return Contour(c.rbegin(), c.rend());
}

// Runs counter-clockwise, with the material inside, as long as x0 < x1 and y0 < y1.
inline Contour Rect(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// The vertices lie on the circle and the edges are chords, so edge distances differ slightly from
// those to the true circle: with r = 8 and n = 120 a chord's middle lies about 0.003 inside.
inline Contour Circle(double cx, double cy, double r, int n) {
  Contour c;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * std::numbers::pi * i / n;
    c.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return c;
}

inline std::vector<Shape> ShapeTable() {
  return {
      {"square", {Rect(0, 0, 10, 10)}},
      {"notched_rectangle",
       {{{0, 0}, {20, 0}, {20, 10}, {12, 10}, {12, 6}, {8, 6}, {8, 10}, {0, 10}}}},
      {"circle", {Circle(5, 5, 8, 120)}},
      {"l_shape", {{{0, 0}, {16, 0}, {16, 6}, {6, 6}, {6, 14}, {0, 14}}}},
      {"two_nested", {Rect(0, 0, 30, 20), Reversed(Rect(6, 5, 24, 15))}},
      {"contour_with_hole", {Rect(0, 0, 24, 24), Reversed(Circle(12, 12, 4, 60))}},
  };
}

inline std::vector<PathRecord> ToRecords(const std::vector<Contour>& contours) {
  std::vector<PathRecord> out;
  for (const Contour& c : contours) {
    // The index runs one past the end and the modulo brings back the first point, so a contour of
    // 4 points gives 5 records, a move and four draws.
    for (std::size_t i = 0; i <= c.size(); ++i) {
      const P& p = c[i % c.size()];
      out.push_back(PathRecord{i == 0 ? kPathMove : kPathDraw, float(p.x), float(p.y), 0});
    }
  }
  return out;
}

inline double SegmentDistance(const P& p, const P& a, const P& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double l2 = dx * dx + dy * dy;
  // An edge of length zero gets t = 0, which avoids the division and measures to point a.
  double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0;
  // Clamping keeps the foot point on the segment. For p (12,3) and the edge (0,0) to (10,0), t
  // falls from 1.2 to 1 and the distance is that to the end point, about 3.61.
  t = std::fmax(0, std::fmin(1, t));
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

inline double NearestEdge(const std::vector<Contour>& contours, const P& p) {
  // This start value is also the result when there are no edges.
  double best = 1e300;
  for (const Contour& c : contours)
    for (std::size_t i = 0; i < c.size(); ++i)
      best = std::fmin(best, SegmentDistance(p, c[i], c[(i + 1) % c.size()]));
  return best;
}

// Even-odd inside test over all contours.
inline bool InsideMaterial(const std::vector<Contour>& contours, const P& p) {
  bool inside = false;
  for (const Contour& c : contours) {
    for (std::size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
      // An end exactly at p.y counts as not above, so a vertex at that height is not counted twice
      // where the contour passes through it. Horizontal edges fail the test, which also keeps the
      // division below from dividing by zero.
      if ((c[i].y > p.y) != (c[j].y > p.y) &&
          p.x < (c[j].x - c[i].x) * (p.y - c[i].y) / (c[j].y - c[i].y) + c[i].x)
        inside = !inside;
    }
  }
  return inside;
}

// The loops of a path file: each from its move record to the next.
inline std::vector<std::vector<PathRecord>> Loops(const std::vector<PathRecord>& records) {
  std::vector<std::vector<PathRecord>> loops;
  for (const PathRecord& r : records) {
    // Records before the first move belong to no loop and are dropped.
    if (r.type == kPathMove) loops.emplace_back();
    if ((r.type == kPathMove || r.type == kPathDraw) && !loops.empty()) loops.back().push_back(r);
  }
  return loops;
}

}  // namespace pelo::test
