#pragma once
// Measuring a surface point after point with the controller's measuring
// move, as grid digitising and probe and mill do. The start height of each
// measurement follows the surface within the settings' travel; between two
// points the probe goes across at a height it knows to be clear, sensing
// the work on the way and climbing over what it meets. A probe that touches
// where a measurement begins met the work outside a measurement: the run
// stops. An answer at the end of the Z travel is no surface.
#include <cstdint>

#include "machine/digitise_settings.h"
#include "machine/machine_dispatcher.h"

namespace pelo {

struct ParMachine;

// Job states of a failed measurement (reported as the machine's errors).
inline constexpr std::uint16_t kProbeStillTouching = 12;
inline constexpr std::uint16_t kProbeNoSurface = 13;
// A travel that no measuring move gives: an interface fault.
inline constexpr std::uint16_t kProbeBogusTravel = 3;

struct SurfaceProbe {
  // The start height (machine Z) of the next measurement by the settings'
  // rule.
  float ruleStart = 0;
  // Where the probe stands; the first measurement starts from there.
  float atX = 0, atY = 0, atZ = 0;
  bool measured = false;  // a contact was found before
};

// Starts a run with the probe standing at (x, y, z) and the settings'
// first start height.
SurfaceProbe SurfaceProbeStart(float x, float y, float z, float ruleStart);

// Measures at the machine point (x, y): the contact's machine Z, or -1 with
// MachineJobState set when the measurement failed. `start` receives the
// settings' start height the point counts from (its travel is contact -
// start), so that heights keep the settings' reference.
float SurfaceProbeMeasure(const ParMachine& machine, const ParDigitise& settings, SurfaceProbe& run,
                          float x, float y, float& start);

}  // namespace pelo
