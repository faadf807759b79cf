#pragma once
// The measuring side of the LANG MCG driver: the tool-length measuring run,
// the single probe point, edge and surface probing to a thousandth of a
// millimetre, the controller's own hand control with the position read-out,
// and the test of the switch inputs.
#include <cstdint>
#include <string>

namespace pelo {

struct ParMachine;

// The probe is input E5; it is closed (touching) when its bit is clear, as
// 255 means that no input is closed.
constexpr std::uint8_t kMcgProbeInput = 0x20;
inline bool McgProbeTouches(std::uint8_t inputs) {
  return (inputs & kMcgProbeInput) == 0;
}

// The measured tool length in mm, or -1.0 when the run failed.
float McgMeasuringRun(const ParMachine& machine);
// Rapid to x, y, z and probe downwards: the height in mm, -1.0 on failure.
float McgProbePoint(const ParMachine& machine, float x, float y, float z);

// How a probing run ended.
enum class McgProbeOutcome : std::uint8_t {
  kContact,         // the probe touched at the finest step
  kTravelExceeded,  // nothing within the travel limit
  kInterfaceError,  // the controller did not answer or a job failure stood
  kEscaped,         // the user stopped it with Esc
};

// Probes from (x0, y0, z0) along the angle (degrees, horizontal) or upwards
// in Z (vertical) for at most maxTravel mm, in ever finer steps. The result
// is the contact point, or the start point when the probing failed (message
// line 1 says why). Approach 0 and 2 lift to Z 0 before the run, 0 and 1
// after it; 3 stays at the start height throughout, so a series of runs
// lifts only before its first and after its last.
McgProbeOutcome McgProbe(bool vertical, std::uint8_t approach, const ParMachine& machine, float x0,
                         float y0, float z0, float angle, float maxTravel, float& x, float& y,
                         float& z);

void McgHandControlOn(const ParMachine& machine);
bool McgReadPosition(const ParMachine& machine, float& x, float& y, std::int16_t& failures);
void McgHandControlOff(const ParMachine& machine);

// Shows the switch inputs until Esc.
void McgInputTest(const ParMachine& machine);
// "(11011111)B Kontakt     ": the line of the input test for one reading.
std::string McgInputTestText(std::uint8_t inputs);

}  // namespace pelo
