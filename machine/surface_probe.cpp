#include "machine/surface_probe.h"

#include <algorithm>
#include <cmath>

#include "machine/digitise_scan.h"
#include "machine/machine_coords.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"

namespace pelo {

namespace {

// Goes to (x, y, z) so that the probe never moves across lower than it is:
// up first when z lies higher, across first when it lies deeper.
void MoveOver(const ParMachine& m, SurfaceProbe& run, float x, float y, float z) {
  if (z < run.atZ) {
    MachineRapidTo(m, run.atX, run.atY, z);
  } else if (x != run.atX || y != run.atY) {
    MachineRapidTo(m, x, y, run.atZ);
  }
  run.atX = x;
  run.atY = y;
  run.atZ = z;
}

// One measurement from z: the travel to contact, -1 with the job state set
// when it failed. The measuring move brings the probe back to z.
float TravelFrom(const ParMachine& m, SurfaceProbe& run, float x, float y, float z) {
  MoveOver(m, run, x, y, z);
  if (MachineJobState != 0) return -1;
  const float travel = MachineProbeAt(m, x, y, z);
  if (MachineJobState == 0 && !(travel >= 0)) MachineJobState = kProbeBogusTravel;
  if (MachineJobState != 0) return -1;
  if (MachinePointAtZEnd(m, z + travel)) {
    MachineJobState = kProbeNoSurface;
    return -1;
  }
  return travel;
}

}  // namespace

SurfaceProbe SurfaceProbeStart(float x, float y, float z, float ruleStart) {
  SurfaceProbe run;
  run.ruleStart = ruleStart;
  run.atX = x;
  run.atY = y;
  run.atZ = z;
  return run;
}

float SurfaceProbeMeasure(const ParMachine& m, const ParDigitise& s, SurfaceProbe& run, float x,
                          float y, float& start) {
  start = run.ruleStart;
  if (MachineJobState != 0) return -1;
  // The first point is measured from where the probe stands (Z 0 over it):
  // a start height taught below the surface there must not be reached at
  // rapid. Later points start no deeper than the rule says, than the
  // minimum travel above the highest contact so far, than the maximum
  // travel above the last contact, and than twice the last climb plus the
  // minimum travel above it: a surface that rises by less than either
  // between two points is met by the measuring move, not by the rapid.
  float z = run.atZ;
  if (run.measured) {
    z = std::min({run.ruleStart, run.highest - s.MinProbeTravelZ,
                  run.lastContact - s.MaxProbeTravelZ,
                  run.lastContact - 2 * run.lastRise - s.MinProbeTravelZ});
  }
  z = std::clamp(z, 0.0f, std::max(+m.WorkAreaZ, 0.0f));
  float travel = TravelFrom(m, run, x, y, z);
  if (travel == 0) {
    // Touching at the start is no measurement: lifted by the maximum
    // travel (not above Z 0) it measures again, and fails when it still
    // touches.
    const float lifted = std::max(0.0f, z - s.MaxProbeTravelZ);
    if (lifted < z) {
      z = lifted;
      travel = TravelFrom(m, run, x, y, z);
    }
    if (travel == 0) MachineJobState = kProbeStillTouching;
  }
  if (MachineJobState != 0) return -1;

  const float contact = z + travel;
  run.lastRise = run.measured ? std::max(0.0f, run.lastContact - contact) : 0.0f;
  run.highest = run.measured ? std::min(run.highest, contact) : contact;
  run.lastContact = contact;
  run.measured = true;
  run.ruleStart = DigitiseNextStart(run.ruleStart, contact - run.ruleStart, s, m.WorkAreaZ);
  return contact;
}

}  // namespace pelo
