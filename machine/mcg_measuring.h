#pragma once
// The measuring side of the LANG MCG driver: the tool-length measuring run,
// the single probe point, edge and surface probing to a thousandth of a
// millimetre, the controller's own hand control with the position read-out,
// and the test of the switch inputs.
#include <cstdint>
#include <string>

namespace pelo {

struct ParMachine;

// The probe is input E5. Its switch is closed at rest (the input test shows
// "Kontakt" for any closed input, a clear bit) and opens when the stylus is
// deflected, so a set bit 5 is a touch. A probe wired the other way reads as
// touching before it moves, which every probing run refuses.
constexpr std::uint8_t kMcgProbeInput = 0x20;
inline bool McgProbeTouches(std::uint8_t inputs) {
  return (inputs & kMcgProbeInput) != 0;
}

// The controller's measuring move (55) answers the travel from where it
// started to the contact, in Z steps.

// The machine Z at which the tool touched the length sensor, or -1.0 when
// the run failed: the measuring point outside the work area (nothing moves),
// a line fault, a tool that still touches when measured again from Z 0, or
// no sensor before the end of the Z travel.
float McgMeasuringRun(const ParMachine& machine);
// Rapid to x, y, z and probe downwards: the travel in mm, -1.0 on failure
// (a point outside the work area is refused before the rapid).
float McgProbePoint(const ParMachine& machine, float x, float y, float z);

// How a probing run ended.
enum class McgProbeOutcome : std::uint8_t {
  kContact,         // the probe touched at the finest step
  kTravelExceeded,  // nothing within the travel limit
  kInterfaceError,  // the controller did not answer or a job failure stood
  kEscaped,         // the user stopped it with Esc
  kOutsideTravel,   // the start lies outside the work area; nothing moved
  kStartInContact,  // the probe touched already where it started
  kCollision,       // the probe met the work on its way to the start
};

// Probes from (x0, y0, z0) along the angle (degrees, horizontal) or upwards
// in Z (vertical) for at most maxTravel mm, in ever finer steps. The result
// is the contact point, or the start point when the probing failed (message
// line 1 says why). A probe that touches where it starts has measured
// nothing: a vertical one lifts by the travel and probes again from there,
// a horizontal one, or one that still touches, fails. Approach 0 and 2 lift to Z 0 before the run,
// 0 and 1 after it; 3 stays at the start height throughout, so a series of runs lifts only before
// its first and after its last.
McgProbeOutcome McgProbe(bool vertical, std::uint8_t approach, const ParMachine& machine, float x0,
                         float y0, float z0, float angle, float maxTravel, float& x, float& y,
                         float& z);

// Moves from where the machine stands to (x, y, z) in steps of at most a
// millimetre at the measuring speed, reading the probe after each: true
// when it touched, with (x, y, z) where that step ended; false when it
// arrived free (or the job failed).
bool McgSensedMove(const ParMachine& machine, float& x, float& y, float& z);

void McgHandControlOn(const ParMachine& machine);
bool McgReadPosition(const ParMachine& machine, float& x, float& y, std::int16_t& failures);
void McgHandControlOff(const ParMachine& machine);

// Shows the switch inputs until Esc.
void McgInputTest(const ParMachine& machine);
// "(11011111)B Kontakt     ": the line of the input test for one reading.
std::string McgInputTestText(std::uint8_t inputs);

}  // namespace pelo
