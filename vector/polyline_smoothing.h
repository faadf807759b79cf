#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/path_record.h"

namespace pelo {

constexpr int kMaxSmoothingSamples = 80;

// Writes the smoothed curve through the first count points: a copy of the
// first point, then min(samples, 80) type-12 records per stretch between
// neighbouring points. out must hold 1 + 80 * (count - 1) records.
void SmoothPolylineBezier(const PathRecord* points, std::int16_t count, std::int16_t samples,
                          std::int16_t& outCount, PathRecord* out);

// The window of the plane smoothing step, for callers that feed the points
// themselves: q[0..3] before kSmoothStart (q[0] the invented start point),
// q[4] before every kSmoothNext; the caller moves q down by one after each
// next step.
struct SmoothingState {
  PathRecord q[5] = {};
  double u[5][2] = {};       // unit chord directions u1..u4 (index 0 unused)
  double length[5] = {};     // chord lengths, at least 0.00001
  double tangentQ1[2] = {};  // end tangent of the previous segment
  int samples = 10;          // records per stretch, at most 80
  int outPos = 0;            // where the next record goes in the output
  int written = 0;           // records written by the last step
};

constexpr int kSmoothStart = 4;
constexpr int kSmoothNext = 5;

// operation kSmoothStart computes the first chords and emits nothing;
// kSmoothNext emits the stretch q1-q2 (and with final also q2-q3) as type-10
// records at height z from out[outPos] on.
void SmoothPolylineStep(SmoothingState& state, PathRecord* out, int operation, float z, bool final);

}  // namespace pelo
