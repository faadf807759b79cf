/*
 * Measures the surface along one profile line and treats it as the same all round a centre.
 * ProfileMargins prepares the run once per job. For each task, ProbeProfileTask spreads points
 * along the line, has them probed, turns them into a curve of height over distance from the
 * centre, and projects the task's paths with heights looked up in that curve. The points and the
 * curve live in the shared ProfileRun and are replaced by the next task.
 */
#include "machine/probe_profile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "machine/machine_coords.h"
#include "machine/machine_dispatcher.h"
#include "machine/surface_projection.h"
#include "platform/error_state.h"
#include "platform/message_boxes.h"
#include "platform/settings_image.h"
#include "platform/settings_state.h"
#include "vector/polyline_smoothing.h"

namespace pelo {

namespace {

// The two resolutions of the 3D view settings (section 5, bytes 17 and 21).
constexpr int kViewSection = 5;
constexpr int kViewResolutionOffset = 17;
// Upper limit for the samples of a whole curve, shared out among its points.
constexpr int kCurveLimit = 10000;

bool IsDraw(const PathRecord& r) {
  return r.type == kPathDraw || r.type == kPathDraw3D;
}

float Distance(float ax, float ay, float bx, float by) {
  return std::hypot(bx - ax, by - ay);
}

}  // namespace

void ProfileMargins(ProfileRun& run) {
  // Just long enough to reach the end of the second float. The values are copied out with memcpy
  // because offset 17 is not aligned for a float.
  std::uint8_t bytes[kViewResolutionOffset + 8] = {};
  ParGet(kViewSection, bytes, sizeof bytes);
  float a = 0, b = 0;
  std::memcpy(&a, bytes + kViewResolutionOffset, 4);
  std::memcpy(&b, bytes + kViewResolutionOffset + 4, 4);
  run.step = (a + b) / 2;
  // The box reaches half a step beyond the work area; outside it ProfileHeightAt gives 0.
  run.boxMinX = WorkArea.min.x - run.step / 2;
  run.boxMaxX = WorkArea.max.x + run.step / 2;
  run.boxMinY = WorkArea.min.y - run.step / 2;
  run.boxMaxY = WorkArea.max.y + run.step / 2;
  run.centreX = run.settings.ProfileCentreX;
  run.centreY = run.settings.ProfileCentreY;
}

bool ProfilePoints(const std::vector<PathRecord>& recs, int first, int end, float spacing,
                   ProbePointList& points) {
  points.clear();
  end = std::min<int>(end, static_cast<int>(recs.size()));
  // An empty range is no error: it gives no points and true.
  if (first < 0 || first >= end) return true;
  bool onePiece = true;
  double length = 0;
  for (int i = first + 1; i < end; ++i) {
    const PathRecord &r = recs[static_cast<std::size_t>(i)],
                     &q = recs[static_cast<std::size_t>(i - 1)];
    if (IsDraw(r)) {
      length += Distance(q.x, q.y, r.x, r.y);
    } else if (r.type == kPathMove && length > 0 && onePiece) {
      // A move after some drawn length means the line has a gap. This is reported once and the
      // points are still made.
      ShowErrorBox("Fehler in Polylinie!");
      onePiece = false;
    }
  }
  const PathRecord& f = recs[static_cast<std::size_t>(first)];
  points.append(f.x, f.y);
  if (!(spacing > 0)) return onePiece;
  // The spacing is adjusted so that it divides the length evenly: length 10 with spacing 2.4 gives
  // 4 parts of 2.5. At least one part is kept for a line shorter than half the spacing.
  const double n = std::max(1.0, std::nearbyint(length / spacing));
  const double h = length / n;
  double cx = f.x, cy = f.y, carried = 0;
  for (int i = first + 1; i < end; ++i) {
    const PathRecord &r = recs[static_cast<std::size_t>(i)],
                     &q = recs[static_cast<std::size_t>(i - 1)];
    if (IsDraw(r)) {
      carried += Distance(q.x, q.y, r.x, r.y);
      // carried is the length not yet used up, including what earlier draws left over. In the
      // example it gives points at 2.5, 5 and 7.5 and stops with 2.5 left.
      while (carried > 0.001 && carried > h && points.Count < kProbeMaxPoints) {
        cx += h * (r.x - cx) / carried;
        cy += h * (r.y - cy) / carried;
        points.append(static_cast<float>(cx), static_cast<float>(cy));
        carried -= h;
      }
    }
    cx = r.x;
    cy = r.y;
  }
  const PathRecord& last = recs[static_cast<std::size_t>(end - 1)];
  // Adds the end point, here at 10. The margin of half a part allows for rounding, so an end
  // already taken by the loop is not added twice.
  if (carried > h / 2) points.append(last.x, last.y);
  return onePiece;
}

void ProfileCurve(ProfileRun& run) {
  const ProbePointList& p = run.points;
  // The highest probed point above the start height, or 0 if there is none, as negative depths lie
  // above it. With depths -0.5 and 0.2, m is -0.5 and the curve heights are 0 and -0.7.
  float m = 0;
  for (int j = 0; j < p.Count; ++j)
    if (p.Z[j] < 0) m = std::min(m, p.Z[j]);
  run.minHeight = m;
  std::vector<PathRecord> raw;
  raw.reserve(static_cast<std::size_t>(p.Count));
  // The curve starts with a move at its first point, whichever profile of
  // the file it belongs to.
  for (int j = 0; j < p.Count; ++j)
    raw.push_back(PathRecord{j == 0 ? kPathMove : kPathDraw,
                             Distance(run.centreX, run.centreY, p.X[j], p.Y[j]), m - p.Z[j], 0});
  const int k = p.Count;
  // 2 points get 5000 samples each and 5000 points get 2. Beyond that the unsmoothed points are
  // used, which also keeps k within 16 bits for the call.
  const int samples = k > 0 ? kCurveLimit / k : 0;
  if (k >= 2 && samples >= 2) {
    std::vector<PathRecord> out(1 + static_cast<std::size_t>(kMaxSmoothingSamples) *
                                        static_cast<std::size_t>(k - 1));
    std::int16_t count = 0;
    SmoothPolylineBezier(raw.data(), static_cast<std::int16_t>(k),
                         static_cast<std::int16_t>(std::min(samples, 32767)), count, out.data());
    out.resize(static_cast<std::size_t>(std::max<std::int16_t>(count, 0)));
    run.curve = std::move(out);
  } else {
    run.curve = std::move(raw);
  }
}

float ProfileHeightAt(const ProfileRun& run, float x, float y) {
  if (x < run.boxMinX || x > run.boxMaxX || y < run.boxMinY || y > run.boxMaxY) return 0;
  const std::vector<PathRecord>& c = run.curve;
  if (c.empty()) return 0;
  const float d = Distance(run.centreX, run.centreY, x, y);
  // Beyond the last curve point nothing was measured, so the depth is 0.
  if (d > c.back().x) return 0;
  if (c.size() < 2) return -c[0].y;
  // Takes the first piece whose end reaches d, so the distances have to rise along the curve.
  std::size_t i = 1;
  while (i + 1 < c.size() && c[i].x < d) ++i;
  // Nearer the centre than the first point, g becomes 0.0001, which gives practically the first
  // height. As w is at least g, the division cannot be by 0 and the fraction stays within 1.
  // Between 10 and 20 with heights 0 and -0.7, d 15 gives a depth of 0.35.
  const float g = std::max(d - c[i - 1].x, 0.0001f);
  const float w = std::max(c[i].x - c[i - 1].x, g);
  return -(c[i - 1].y + (c[i].y - c[i - 1].y) * g / w);
}

void ProbeProfileTask(ProfileRun& run, std::int32_t taskFirst, std::int32_t taskLast,
                      int profileFirst, int profileEnd) {
  if (MachineJobState != 0) return;
  // Both are used as lengths to divide by, the first for the points and the second for the pieces
  // of the path.
  if (!(run.settings.ResolutionX > 0) || !(run.step > 0)) {
    ShowErrorBox(
        "Tastaufl\xF6sung und Profilschritt m\xFCssen gr\xF6\xDF"
        "er als 0 sein!");
    return;
  }
  ProfilePoints(*run.records, profileFirst, profileEnd, run.settings.ResolutionX, run.points);
  if (MachineIsMcg(*run.machine)) ProbePointListRun(*run.machine, run.settings, run.points);
  // After a stop the depths are incomplete, so no path is written for this task.
  if (MachineJobState != 0) return;
  ProfileCurve(run);

  SurfaceProjection p;
  p.depthAt = [&run](float x, float y) { return ProfileHeightAt(run, x, y); };
  const float s = run.step;
  p.parts = [s](float dx, float dy) {
    const float length = std::hypot(dx, dy);
    return length <= s ? 1 : static_cast<int>(std::min(length / s, 1e6f)) + 1;
  };
  p.operationCode = 32;
  p.blockRecords = 500;
  ProjectOntoSurface(ReadPathRange(run.input, taskFirst, taskLast), p, run.output);
}

}  // namespace pelo
