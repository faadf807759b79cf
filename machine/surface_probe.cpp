#include "machine/surface_probe.h"

#include <algorithm>
#include <cmath>

#include "machine/digitise_scan.h"
#include "machine/machine_coords.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"

namespace pelo {

namespace {

// Goes across to (x, y) at the height the probe stands at, sensing it on
// the way: a rise between the points stops the move, the probe climbs
// straight up until it is free and by the minimum travel more, and goes on
// over it. False with the job state set when it cannot get free below Z 0
// or the machine failed.
bool Across(const ParMachine& m, const ParDigitise& s, SurfaceProbe& run, float x, float y) {
  while (MachineJobState == 0) {
    float tx = x, ty = y, tz = run.atZ;
    const bool touched = MachineSensedMove(m, tx, ty, tz);
    run.atX = tx, run.atY = ty, run.atZ = tz;
    if (MachineJobState != 0) return false;
    if (!touched) return true;
    // Climbs in the sensed move's own steps while the stylus is pressed.
    bool free = false;
    while (!free && MachineJobState == 0) {
      if (run.atZ <= 0) {
        MachineJobState = kMachineCollision;
        return false;
      }
      float ux = run.atX, uy = run.atY, uz = std::max(0.0f, run.atZ - 1.0f);
      free = !MachineSensedMove(m, ux, uy, uz);
      run.atZ = uz;
    }
    if (MachineJobState != 0) return false;
    const float clear = std::max(0.0f, run.atZ - s.MinProbeTravelZ);
    MachineRapidTo(m, run.atX, run.atY, clear);
    run.atZ = clear;
  }
  return false;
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
  // the ground under a start taught below the surface is not known. Later
  // points start at the height the settings' rule gives. The probe goes to
  // it over the point measured last, where the rule keeps it at least the
  // minimum travel above the contact, and then across, sensing.
  if (run.measured) {
    const float rule = std::clamp(run.ruleStart, 0.0f, std::max(+m.WorkAreaZ, 0.0f));
    if (rule != run.atZ) {
      MachineRapidTo(m, run.atX, run.atY, rule);
      run.atZ = rule;
    }
  }
  if ((x != run.atX || y != run.atY) && !Across(m, s, run, x, y)) return -1;
  const float z = run.atZ;
  const float travel = MachineProbeAt(m, x, y, z);
  if (MachineJobState == 0 && !(travel >= 0)) MachineJobState = kProbeBogusTravel;
  if (MachineJobState != 0) return -1;
  // Touching where the measurement begins: the probe met the work before
  // it, outside a measurement.
  if (travel == 0) {
    MachineJobState = kMachineCollision;
    return -1;
  }
  const float contact = z + travel;
  if (MachinePointAtZEnd(m, contact)) {
    MachineJobState = kProbeNoSurface;
    return -1;
  }
  run.measured = true;
  run.ruleStart = DigitiseNextStart(run.ruleStart, contact - run.ruleStart, s, m.WorkAreaZ);
  return contact;
}

}  // namespace pelo
