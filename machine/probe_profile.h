#pragma once
// The profile task of probe and mill, for workpieces whose surface turns
// about a centre: the probe measures along a profile line drawn in the
// path file, the heights become a curve over the distance from the centre,
// and the task's paths are lowered onto that curve.
#include <cstdint>
#include <string>
#include <vector>

#include "machine/digitise_settings.h"
#include "machine/probe_and_mill.h"
#include "platform/path_record.h"

namespace pelo {

struct ParMachine;

// What one run of the tasks shares between its profile tasks.
struct ProfileRun {
  std::string input, output;
  ParMachine* machine = nullptr;
  ParDigitise settings{};
  const std::vector<PathRecord>* records = nullptr;  // the profile record list
  ProbePointList points;
  // The subdivision step and the box outside which the surface is at 0.
  float step = 0;
  float boxMinX = 0, boxMinY = 0, boxMaxX = 0, boxMaxY = 0;
  float centreX = 0, centreY = 0;
  // The height curve: x the distance from the centre, y the height (0 or
  // below).
  std::vector<PathRecord> curve;
  float minHeight = 0;
};

// The step (the mean of the two resolutions of the 3D view settings) and
// the work area widened by half of it; the centre from the settings.
void ProfileMargins(ProfileRun& run);
// The points along the profile records first..end - 1, every spacing mm of
// the line's length; false (and a message) when the line is in more than
// one piece, the points then taken as they come.
bool ProfilePoints(const std::vector<PathRecord>& records, int first, int end, float spacing,
                   ProbePointList& points);
// The curve of the probed points (smoothed when they are few enough).
void ProfileCurve(ProfileRun& run);
// The depth of the surface at (x, y): 0 outside the box or beyond the curve.
float ProfileHeightAt(const ProfileRun& run, float x, float y);
// Probes and projects one task.
void ProbeProfileTask(ProfileRun& run, std::int32_t taskFirst, std::int32_t taskLast,
                      int profileFirst, int profileEnd);

}  // namespace pelo
