/*
 * Rewrites path files in three separate ways: rounding the corners of polylines, collapsing arcs
 * that lie on one circle, and turning arcs into cubic curves. The first two stream records through
 * ForEachBlock into a PathRecordWriter and hold back what they cannot decide on yet, so held
 * records must be flushed before the writer closes. The third converts the whole list in memory
 * and saves it under the same name. An arc record carries radius, start angle and signed sweep in
 * x, y and z; its start is the point before it.
 */
#include "toolpath/corner_rounding.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/disk_helpers.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/path_file_ops.h"
#include "platform/plane_geometry.h"
#include "platform/quiet_files.h"
#include "toolpath/path_record_writer.h"

namespace pelo {
namespace {

constexpr float kFullTurn = 6.2831855f;
constexpr double kBezierPiece = 0.6108652;  // 35 degrees

// Reads a path file block by block, handing each block out as a copy so
// that the shared block buffer is free for writers meanwhile.
template <class Fn>
void ForEachBlock(std::string_view name, std::int32_t blockSize, Fn&& fn) {
  std::int16_t slot = 0;
  DatOpen(name, kDatPathOpen, slot, 0);
  if (slot == 0) return;
  DatBuffers(kDatPathOpen, true);
  std::vector<PathRecord> block;
  for (;;) {
    std::int32_t done = 0;
    DatRead(slot, blockSize, done);
    block.assign(PathBlockBuffer, PathBlockBuffer + done);
    for (const PathRecord& r : block) fn(r);
    // A short block marks the end of the file. A file of exactly two full blocks therefore takes a
    // third read, which returns 0 records and ends the loop.
    if (done < blockSize) break;
  }
  DatClose(slot);
  DatBuffers(kDatPathOpen, false);
}

struct Point3 {
  double x, y, z;
};
Point3 P3(const PathRecord& r) {
  return {r.x, r.y, r.z};
}
double Dist(const Point3& a, const Point3& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                   (a.z - b.z) * (a.z - b.z));
}

// Delays each point by one step, because a corner can be rounded when the point after it is known.
// p_ is the corner still waiting to be written and pp_ the point before it. The writer is held by
// reference and must outlive this object; finish() has to run before it is closed, or the last
// point is lost.
class CornerRounder {
 public:
  CornerRounder(PathRecordWriter& out, std::int16_t n, float d)
      : out_(out), n_(n > 8 ? 8 : n), d_(d) {}

  void record(PathRecord r) {
    switch (r.type) {
      case kPathDraw:
        // A plain draw takes the depth of the latest kPathTool156 record. writePoint clears z
        // again for plain draws, so the depth matters where the corner also touches a 3D draw and
        // the curve is written in 3D.
        r.z = depth_;
        point(r);
        break;
      case kPathDraw3D:
      case kPathCorner:
        point(r);
        break;
      case kPathMove:
        if (p_) writePoint(*p_);
        pp_.reset();
        p_ = r;
        break;
      case kPathTool156:
        depth_ = r.y;
        out_.write(r);
        break;
      default:
        // Any other record ends the run of points: the waiting point goes out first to keep the
        // file order, and clearing both points stops a corner from being formed across this
        // record.
        if (p_) writePoint(*p_);
        pp_.reset();
        p_.reset();
        out_.write(r);
        break;
    }
  }

  void finish() {
    if (p_) writePoint(*p_);
    p_.reset();
  }

 private:
  void point(const PathRecord& r) {
    // The check on d_ also protects blendPoint, which divides by it. When a corner is rounded, the
    // corner point itself is not written; the curve replaces it.
    if (pp_ && pp_->type != kPathMove && p_ && d_ > 0)
      roundCorner(*pp_, *p_, r);
    else if (p_)
      writePoint(*p_);
    pp_ = p_;
    p_ = r;
  }

  // The blend point on the side a-b at distance d from b, and its count of
  // curve points.
  void blendPoint(const Point3& from, const Point3& corner, Point3& at, int& m) const {
    // With d = 2, a side of length 10 gives f = 0.2, a point 2 before the corner, and m = 4. A
    // side of length 2 is shorter than 2 * d, so its midpoint is used and m = 3 * 1 = 3. Stopping
    // at the midpoint keeps the curves at both ends of a short side from overlapping. A side of
    // length 0 also lands here, so len is not used as a divisor.
    double len = Dist(from, corner);
    if (len >= 2 * d_) {
      double f = d_ / len;
      at = {corner.x + (from.x - corner.x) * f, corner.y + (from.y - corner.y) * f,
            corner.z + (from.z - corner.z) * f};
      m = 4;
    } else {
      at = {(from.x + corner.x) / 2, (from.y + corner.y) / 2, (from.z + corner.z) / 2};
      m = 3 * static_cast<int>(std::nearbyint(len / d_));
    }
  }

  void roundCorner(const PathRecord& pp, const PathRecord& p, const PathRecord& r) {
    const std::uint8_t type =
        (pp.type == kPathDraw3D || p.type == kPathDraw3D || r.type == kPathDraw3D) ? kPathDraw3D
                                                                                   : kPathDraw;
    Point3 a, b, c = P3(p);
    int m1, m2;
    blendPoint(P3(pp), c, a, m1);
    blendPoint(P3(r), c, b, m2);
    auto put = [&](const Point3& q) {
      writePoint(PathRecord{type, static_cast<float>(q.x), static_cast<float>(q.y),
                            static_cast<float>(q.z)});
    };
    put(a);
    // These weights are the quadratic curve below evaluated at t = 0.5, so a negative n gives
    // start, middle and end of the same curve.
    if (n_ < 0) {
      put({0.25 * a.x + 0.5 * c.x + 0.25 * b.x, 0.25 * a.y + 0.5 * c.y + 0.25 * b.y,
           0.25 * a.z + 0.5 * c.z + 0.25 * b.z});
      put(b);
      return;
    }
    // For n of 0 or 1 the side with the larger count decides. That count is at most 6, since len /
    // d stays below 2 on a short side, and the 2 ensures at least one point between the ends. The
    // last step has t = 1 and so lands on b.
    int k = n_ >= 2 ? n_ : std::max({m1, m2, 2});
    for (int i = 1; i <= k; ++i) {
      double t = static_cast<double>(i) / k, u = 1 - t;
      put({u * u * a.x + 2 * t * u * c.x + t * t * b.x, u * u * a.y + 2 * t * u * c.y + t * t * b.y,
           u * u * a.z + 2 * t * u * c.z + t * t * b.z});
    }
  }

  void writePoint(PathRecord r) {
    // The comparison is with the last point written, not the last one offered, so a run of tiny
    // steps still produces a point once it has moved 0.001 in x or y.
    if (last_ && std::fabs(r.x - last_->x) < 0.001f && std::fabs(r.y - last_->y) < 0.001f) return;
    if (r.type == kPathDraw || r.type == kPathMove) r.z = 0;
    out_.write(r);
    last_ = r;
  }

  PathRecordWriter& out_;
  const std::int16_t n_;
  const double d_;
  float depth_ = 0;
  std::optional<PathRecord> p_, pp_, last_;
};

struct ArcGroupTest {
  float tolerance;

  // Whether a group of records (a starter and its draws and arcs) is one
  // circle; gives the mean radius and the first arc's start angle.
  bool isCircle(const std::vector<PathRecord>& g, float& radius, float& start) const {
    // A group must close on itself and stay within 8 records, for example a move, an arc, a draw,
    // an arc and a draw. start may already be set when the result is false, so callers must use
    // the outputs on true alone.
    if (g.size() < 2 || g.size() > 8) return false;
    if (!PointsCoincide(g.front(), g.back())) return false;
    double cx = 0, cy = 0, rsum = 0;
    int arcs = 0;
    double sign = 0;
    std::vector<Point3> centres(g.size());
    const PathRecord* current = nullptr;
    for (std::size_t i = 0; i < g.size(); ++i) {
      const PathRecord& r = g[i];
      if (r.type == kPathArc) {
        if (!current) return false;
        double s = r.z > 0 ? 1 : -1;
        if (arcs == 0) {
          sign = s;
          start = r.y;
        } else if (s != sign) {
          return false;
        }
        // The start angle points from the centre to the arc's start, so stepping back by the
        // radius gives the centre. A start of (10, 0) with radius 10 and angle 0 gives (0, 0).
        centres[i] = {current->x - r.x * std::cos(r.y), current->y - r.x * std::sin(r.y), 0};
        cx += centres[i].x;
        cy += centres[i].y;
        rsum += r.x;
        ++arcs;
      } else if (r.type == kPathDraw || r.type == kPathMove || r.type == kPathDraw3D) {
        current = &r;
      }
    }
    if (arcs < 2) return false;
    cx /= arcs;
    cy /= arcs;
    double mean = rsum / arcs;
    const PathRecord* previous = nullptr;
    for (std::size_t i = 0; i < g.size(); ++i) {
      const PathRecord& r = g[i];
      if (r.type == kPathArc) {
        if (std::hypot(centres[i].x - cx, centres[i].y - cy) > tolerance) return false;
        if (mean - r.x > tolerance) return false;
      } else if ((r.type == kPathDraw || r.type == kPathDraw3D) && previous &&
                 (previous->type == kPathDraw || previous->type == kPathMove ||
                  previous->type == kPathDraw3D)) {
        // A draw directly after another point is a straight chord. It passes if both ends and the
        // middle are about equally far from the centre. On a circle of radius 10, a chord of
        // length 2 has its middle at about 9.95, which a tolerance of 0.1 accepts.
        double rp = std::hypot(previous->x - cx, previous->y - cy);
        double rr = std::hypot(r.x - cx, r.y - cy);
        double rm =
            std::hypot((double(previous->x) + r.x) / 2 - cx, (double(previous->y) + r.y) / 2 - cy);
        if (std::fabs(rr - rp) > tolerance || std::fabs(rm - rp) > tolerance) return false;
      }
      previous = &r;
    }
    radius = static_cast<float>(mean);
    return true;
  }
};

}  // namespace

void RoundPathCorners(std::string_view source, std::string_view destination, std::int16_t n,
                      float d) {
  PathRecordWriter out(destination);
  if (!out.open()) return;
  CornerRounder rounder(out, n, d);
  ForEachBlock(source, kDatBlockRecords, [&](const PathRecord& r) { rounder.record(r); });
  rounder.finish();
  out.close();
}

void MergeArcsToCircles(std::string_view name, float tolerance) {
  if (DatRecordCount(name) < 4) return;
  std::string backup = BakFileName(name);
  // The input is moved aside because the output takes over its name; if the output cannot be
  // opened, the rename is undone. On success the backup remains.
  RenameFileEx(name, backup);
  PathRecordWriter out(name);
  if (!out.open()) {
    RenameFileEx(backup, name);
    return;
  }
  ArcGroupTest test{tolerance};
  std::vector<PathRecord> group;
  group.reserve(1000);
  auto endGroup = [&] {
    float radius = 0, start = 0;
    std::size_t firstArc = group.size();
    for (std::size_t i = 0; i < group.size(); ++i)
      if (group[i].type == kPathArc) {
        firstArc = i;
        break;
      }
    // firstArc > 0 guarantees that a record exists before the first arc to serve as the circle's
    // start. An empty group has firstArc equal to its size 0, so it takes the other branch and
    // writes nothing.
    if (firstArc > 0 && firstArc < group.size() && test.isCircle(group, radius, start)) {
      const PathRecord& s = group[firstArc - 1];
      out.write(PathRecord{kPathMove, s.x, s.y, 0});
      out.write(PathRecord{kPathArc, radius, start, kFullTurn});
      out.write(PathRecord{kPathDraw, s.x, s.y, 0});
    } else {
      for (const PathRecord& r : group) out.write(r);
    }
    group.clear();
  };
  ForEachBlock(backup, 1000, [&](const PathRecord& r) {
    bool member = r.type == kPathDraw || r.type == kPathDraw3D || r.type == kPathArc;
    if (!member) endGroup();
    if (group.size() == 1000) {
      // Far too long to be one circle: pass it on as it is.
      for (const PathRecord& g : group) out.write(g);
      group.clear();
    }
    group.push_back(r);
  });
  // The last group has no following starter to end it, so it is handled here, before the writer
  // closes.
  endGroup();
  out.close();
}

void ArcsToBezierFile(std::string_view name) {
  PathList list;
  LoadPathList(name, list);
  if (list.count <= 0 || !list.records) {
    FreePathList(list);
    return;
  }
  std::vector<PathRecord> out;
  out.reserve(static_cast<std::size_t>(list.count) * 2);
  PathRecord lastPoint{};
  // Keeps lastPoint at the end of the path written so far, which convert uses as the start of the
  // next arc.
  auto write = [&](const PathRecord& r) {
    out.push_back(r);
    if (r.type == kPathDraw || r.type == kPathMove || r.type == kPathDraw3D ||
        r.type == kPathBezierEnd)
      lastPoint = r;
  };
  // One cubic piece from s at angle a over p that passes through the
  // circle at a + p / 2.93 and a + 1.93 p / 2.93.
  auto piece = [&](const PathRecord& s, float r, double a, double p, const PathRecord* end) {
    constexpr double t1 = 1 / 2.93, t2 = 1.93 / 2.93;
    auto b0 = [](double t) { return (1 - t) * (1 - t) * (1 - t); };
    auto b3 = [](double t) { return t * t * t; };
    // t2 equals 1 - t1, so the weights of the two control points simply swap between the two
    // conditions. That gives k1 = alpha * c1 + beta * c2 and k2 = beta * c1 + alpha * c2, which
    // solve() inverts for each axis. alpha (about 0.44) and beta (about 0.23) differ, so the
    // divisor is not zero.
    const double alpha = 3 * t1 * (1 - t1) * (1 - t1), beta = 3 * t1 * t1 * (1 - t1);
    float q1x, q1y, q2x, q2y, ex, ey;
    ArcPointAtAngle(q1x, q1y, s.x, s.y, r, static_cast<float>(a), static_cast<float>(a + p / 2.93));
    ArcPointAtAngle(q2x, q2y, s.x, s.y, r, static_cast<float>(a),
                    static_cast<float>(a + 1.93 * p / 2.93));
    if (end) {
      ex = end->x;
      ey = end->y;
    } else {
      ArcPointAtAngle(ex, ey, s.x, s.y, r, static_cast<float>(a), static_cast<float>(a + p));
    }
    auto solve = [&](double sv, double q1, double q2, double ev, double& c1, double& c2) {
      double k1 = q1 - b0(t1) * sv - b3(t1) * ev;
      double k2 = q2 - b0(t2) * sv - b3(t2) * ev;
      c2 = (alpha * k2 - beta * k1) / (alpha * alpha - beta * beta);
      c1 = (k1 - beta * c2) / alpha;
    };
    double c1x, c2x, c1y, c2y;
    solve(s.x, q1x, q2x, ex, c1x, c2x);
    solve(s.y, q1y, q2y, ey, c1y, c2y);
    write(PathRecord{kPathBezier1, static_cast<float>(c1x), static_cast<float>(c1y), 0});
    write(PathRecord{kPathBezier2, static_cast<float>(c2x), static_cast<float>(c2y), 0});
    write(PathRecord{kPathBezierEnd, ex, ey, 0});
  };
  auto convert = [&](const PathRecord& arc, const PathRecord* end) {
    const float r = arc.x;
    const double a0 = arc.y, s = arc.z;
    // This must be a copy: write() moves lastPoint on while the pieces of this arc are still being
    // built from its start.
    const PathRecord s0 = lastPoint;
    if (r * std::fabs(s) <= 0.1) {
      float x, y;
      ArcPointAtAngle(x, y, s0.x, s0.y, r, static_cast<float>(a0), static_cast<float>(a0 + s / 2));
      write(PathRecord{kPathDraw, x, y, 0});
      ArcPointAtAngle(x, y, s0.x, s0.y, r, static_cast<float>(a0), static_cast<float>(a0 + s));
      write(PathRecord{kPathDraw, x, y, 0});
      return;
    }
    if (std::fabs(s) <= kBezierPiece) {
      piece(s0, r, a0, s, end);
      return;
    }
    // A quarter turn gives 1.5708 / 0.6109 = 2.57, so 2 + 1 = 3 pieces of 30 degrees each.
    const int q = static_cast<int>(std::floor(std::fabs(s) / kBezierPiece)) + 1;
    for (int i = 0; i < q; ++i) {
      double a = a0 + i * s / q;
      // Each piece's start is computed from the arc's own start rather than from the previous
      // piece, so rounding errors do not add up along the arc.
      PathRecord start = s0;
      if (i > 0) {
        float x, y;
        ArcPointAtAngle(x, y, s0.x, s0.y, r, static_cast<float>(a0), static_cast<float>(a));
        start.x = x;
        start.y = y;
      }
      piece(start, r, a, s / q, i == q - 1 ? end : nullptr);
    }
  };
  // One record is held back because an arc can end exactly on the draw that follows it. That draw
  // is then marked blank, as writing it too would repeat the end point.
  std::optional<PathRecord> held;
  bool heldBlank = false;
  for (std::int32_t i = 0; i < list.count; ++i) {
    PathRecord rec = list.records[i];
    const bool draw = rec.type == kPathDraw;
    bool blank = false;
    if (held && held->type == kPathArc) {
      convert(*held, draw ? &rec : nullptr);
      // The piece ends at this draw already.
      if (draw) blank = true;
    } else if (held && !heldBlank) {
      write(*held);
    }
    held = rec;
    heldBlank = blank;
  }
  if (held) {
    if (held->type == kPathArc)
      convert(*held, nullptr);
    else if (!heldBlank)
      write(*held);
  }
  FreePathList(list);
  // The view borrows the vector's storage, so it must not be passed to FreePathList, and out has
  // to live until the save is done.
  PathList view;
  view.records = out.data();
  view.count = static_cast<std::int32_t>(out.size());
  view.capacity = view.count;
  std::int32_t written = 0;
  SavePathList(name, view, written);
}

}  // namespace pelo
