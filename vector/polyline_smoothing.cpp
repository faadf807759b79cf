#include "vector/polyline_smoothing.h"

#include <algorithm>
#include <cmath>

namespace pelo {

namespace {

constexpr double kMinChord = 0.00001;

template <int D>
struct Vec {
  double c[D] = {};
};

template <int D>
Vec<D> Coords(const PathRecord& r) {
  Vec<D> v;
  v.c[0] = r.x;
  v.c[1] = r.y;
  if constexpr (D == 3) v.c[2] = r.z;
  return v;
}

// The unit direction and length of the chord a-b; a length below 0.00001
// counts as 0.00001, so coincident points divide by nothing smaller.
template <int D>
void Chord(const Vec<D>& a, const Vec<D>& b, double* u, double& length) {
  double s = 0.0;
  for (int i = 0; i < D; ++i) s += (b.c[i] - a.c[i]) * (b.c[i] - a.c[i]);
  length = std::max(std::sqrt(s), kMinChord);
  for (int i = 0; i < D; ++i) u[i] = (b.c[i] - a.c[i]) / length;
}

// Akima's slope rule per coordinate, on the unit chord directions around q2.
template <int D>
void AkimaTangent(const double (*u)[D], double* t) {
  for (int i = 0; i < D; ++i) {
    double w1 = std::fabs(u[4][i] - u[3][i]);
    double w2 = std::fabs(u[2][i] - u[1][i]);
    t[i] =
        w1 + w2 < kMinChord ? (u[2][i] + u[3][i]) / 2.0 : (w1 * u[2][i] + w2 * u[3][i]) / (w1 + w2);
  }
}

// A point of a cubic Bezier curve through the end point A (the curve over
// the three points nearest the end), mirrored through A: a point beyond
// the end that continues the polyline's bend.
template <int D>
Vec<D> InventedEndPoint(const Vec<D>& a, const Vec<D>& b, const Vec<D>& c) {
  const double t = 0.9, s = 1.0 - t;
  Vec<D> out;
  for (int i = 0; i < D; ++i) {
    double m = (a.c[i] + c.c[i]) / 2.0;
    double d = b.c[i] - m;
    double k1 = (c.c[i] + m) / 2.0 + d;
    double k2 = (a.c[i] + m) / 2.0 + d;
    double e = t * t * t * a.c[i] + 3 * t * t * s * k2 + 3 * t * s * s * k1 + s * s * s * c.c[i];
    out.c[i] = 2.0 * a.c[i] - e;
  }
  return out;
}

// Samples the cubic from p to r (chord length h, end tangents t0 and t1) at
// s = k h / n, k = 1..n. In the plane the records get type 10 and the height
// z; in space type 12 and the cubic's own z.
template <int D>
int EmitSegment(const Vec<D>& p, const Vec<D>& r, double h, const double* t0, const double* t1,
                int n, float z, PathRecord* out) {
  double c2[D], c3[D];
  for (int i = 0; i < D; ++i) {
    double slope = (r.c[i] - p.c[i]) / h;
    c2[i] = (3.0 * slope - 2.0 * t0[i] - t1[i]) / h;
    c3[i] = (t0[i] + t1[i] - 2.0 * slope) / (h * h);
  }
  for (int k = 1; k <= n; ++k) {
    double s = k * h / n;
    double v[3] = {0, 0, z};
    for (int i = 0; i < D; ++i) v[i] = p.c[i] + t0[i] * s + c2[i] * s * s + c3[i] * s * s * s;
    out[k - 1] = PathRecord{D == 3 ? kPathDraw3D : kPathDraw, static_cast<float>(v[0]),
                            static_cast<float>(v[1]), static_cast<float>(v[2])};
  }
  return std::max(n, 0);
}

template <int D>
struct Window {
  Vec<D> q[5];
  double u[5][D] = {};
  double length[5] = {};
  double tangentQ1[D] = {};

  void ChordsFrom(int first) {
    for (int i = first; i <= 4; ++i) Chord(q[i - 1], q[i], u[i], length[i]);
  }
  // Emits q1-q2 with the tangent at q1 and the Akima tangent at q2, and with
  // last also q2-q3 ending in the direction of u4; the tangent at q2 is kept
  // for the next stretch.
  int Step(int n, float z, bool last, PathRecord* out) {
    double t2[D];
    AkimaTangent<D>(u, t2);
    int written = EmitSegment(q[1], q[2], length[2], tangentQ1, t2, n, z, out);
    if (last) written += EmitSegment(q[2], q[3], length[3], t2, u[4], n, z, out + written);
    std::copy(t2, t2 + D, tangentQ1);
    for (int i = 1; i < 4; ++i) {
      std::copy(u[i + 1], u[i + 1] + D, u[i]);
      length[i] = length[i + 1];
    }
    return written;
  }
};

}  // namespace

void SmoothPolylineBezier(const PathRecord* points, std::int16_t count, std::int16_t samples,
                          std::int16_t& outCount, PathRecord* out) {
  const int n = std::clamp<int>(samples, 0, kMaxSmoothingSamples);
  outCount = 0;
  if (count < 1) return;
  out[0] = points[0];
  int pos = 1;
  if (count == 2) {
    // Both tangents follow the chord, so the cubic is the straight line.
    Vec<3> p = Coords<3>(points[0]), r = Coords<3>(points[1]);
    double u[3], h;
    Chord(p, r, u, h);
    pos += EmitSegment(p, r, h, u, u, n, 0.0f, out + pos);
    outCount = static_cast<std::int16_t>(pos);
    return;
  }
  if (count < 3) {
    outCount = 1;
    return;
  }
  Window<3> w;
  w.q[0] = InventedEndPoint(Coords<3>(points[0]), Coords<3>(points[1]), Coords<3>(points[2]));
  for (int i = 1; i <= 3; ++i) w.q[i] = Coords<3>(points[i - 1]);
  w.ChordsFrom(1);  // u4 follows with the next point
  std::copy(w.u[1], w.u[1] + 3, w.tangentQ1);
  // Each point from the fourth on, and then the invented end point, enters
  // as q4; the last of them emits the final two stretches.
  for (int next = 3; next <= count; ++next) {
    bool last = next == count;
    w.q[4] = last ? InventedEndPoint(Coords<3>(points[count - 1]), Coords<3>(points[count - 2]),
                                     Coords<3>(points[count - 3]))
                  : Coords<3>(points[next]);
    Chord(w.q[3], w.q[4], w.u[4], w.length[4]);
    pos += w.Step(n, 0.0f, last, out + pos);
    for (int i = 0; i < 4; ++i) w.q[i] = w.q[i + 1];
  }
  outCount = static_cast<std::int16_t>(pos);
}

void SmoothPolylineStep(SmoothingState& state, PathRecord* out, int operation, float z,
                        bool final) {
  SmoothingState& s = state;
  Window<2> w;
  for (int i = 0; i < 5; ++i) w.q[i] = Coords<2>(s.q[i]);
  s.written = 0;
  if (operation == kSmoothStart) {
    w.ChordsFrom(1);
    w.u[4][0] = w.u[4][1] = 0.0;
    w.length[4] = 0.0;
    std::copy(w.u[1], w.u[1] + 2, w.tangentQ1);
  } else if (operation == kSmoothNext) {
    std::copy(&s.u[0][0], &s.u[0][0] + 10, &w.u[0][0]);
    std::copy(s.length, s.length + 5, w.length);
    std::copy(s.tangentQ1, s.tangentQ1 + 2, w.tangentQ1);
    Chord(w.q[3], w.q[4], w.u[4], w.length[4]);
    int n = std::clamp(s.samples, 0, kMaxSmoothingSamples);
    s.written = w.Step(n, z, final, out + s.outPos);
    s.outPos += s.written;
  } else {
    return;
  }
  std::copy(&w.u[0][0], &w.u[0][0] + 10, &s.u[0][0]);
  std::copy(w.length, w.length + 5, s.length);
  std::copy(w.tangentQ1, w.tangentQ1 + 2, s.tangentQ1);
}

}  // namespace pelo
