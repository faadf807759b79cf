#pragma once
// The arithmetic of the probing dialogs: the marker of a missing value, the
// turn of a probing angle from workpiece into machine axes, one edge probed
// along an angle with the touch probe of a LANG MCG machine, and the centre
// and radius of a circle from three probed points.
#include <cstdint>

namespace pelo {

struct ParMachine;

// A value not found yet; anything at or below it counts as missing.
constexpr float kNoValue = -9999.999f;
inline bool ProbeValueMissing(float v) {
  return v <= kNoValue;
}

// The workpiece angle (degrees) as the machine moves it, when its X and Y
// are driven by the axes the letters name ('X', 'Y', lower case negated),
// brought into -180..180. A letter outside that table leaves its step out
// and clears valid.
float ProbeAngleToMachine(float angle, char machineAxisX, char machineAxisY, bool& valid);

// Probes one edge from the start position along the workpiece angle with
// the given lift mode (see McgProbe). x and y receive the contact, or stay
// at the start X and Y when nothing was probed (another machine type, an
// invalid axis assignment the user did not want probed anyway, or a run
// without contact). True only when the probe touched.
bool ProbeEdge(std::uint8_t liftMode, const ParMachine& machine, float travel, float angle,
               float startX, float startY, float startZ, float& x, float& y);

// The centre of the circle through three probed ball centres and the
// radius of the workpiece: the ball touches a bore from inside, so half its
// diameter is added there, and a round part from outside, where it is
// taken off (0 at least). False, with nothing set, when the points lie on
// a line.
bool ProbeCircleCentre(const float px[3], const float py[3], float ballDiameter, bool bore,
                       float& centreX, float& centreY, float& radius);

}  // namespace pelo
