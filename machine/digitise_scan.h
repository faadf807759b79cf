#pragma once
// Grid digitising: the probe of a LANG MCG machine measures a regular grid
// of points inside a rectangle, row by row in alternating directions, and
// every height goes into the point file "VekAR2.TMP" (the 60-byte settings
// record, then one f32 per point in probing order). The start height of
// each measurement follows the surface so that the travel stays between
// the settings' minimum and maximum.
#include <cstdint>

#include "machine/digitise_settings.h"

namespace pelo {

struct ParMachine;

inline constexpr const char* kDigitisePointFileName = "VekAR2.TMP";
// A row of the point file and of the relief holds at most this many values,
// and the relief at most this many rows.
inline constexpr std::int64_t kDigitiseMaxPoints = 65534;

// One axis of the grid: points at start, start + step, ... (count of them).
struct DigitiseAxis {
  float start = 0, step = 0;
  std::int64_t count = 0;
};
// lo and hi are the bounds in ascending order; the count is (hi - lo) /
// resolution rounded up. A resolution that is not above 0 gives no points.
DigitiseAxis DigitiseGridAxis(float a, float b, float resolution);

// The start height of the next probing after a travel M from start height s:
// higher by the shortfall below the minimum travel, deeper by the excess
// over the maximum, and never above Z 0 or below the machine's work area.
float DigitiseNextStart(float s, float travel, const ParDigitise& settings, float workAreaZ);

// Scans the grid; true when every point was measured. Esc (confirmed), an
// interface error or a failed measurement stops it; the point file of the
// scan replaces the earlier one only when the scan is complete, and the
// machine is lifted and parked in every case once it moved. The caller has begun the job. The lift
// starts from a clear job state, so the state that stopped the scan goes to failure, for the caller
// to report once the job has ended.
bool DigitiseGridScan(const ParMachine& machine, ParDigitise& settings,
                      std::uint16_t* failure = nullptr);

}  // namespace pelo
