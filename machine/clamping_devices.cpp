/*
 * Works out clamping-device numbers, the origin Z and the probe starts, and turns a taught point
 * into path records. The functions take the machine record from the caller and keep no state of
 * their own. ClampProbeStarts alone decides which start positions belong to a routine; the check
 * for unset starts and the move of the starts both go through it, so they cover the same
 * positions.
 */
#include "machine/clamping_devices.h"

#include <cstring>

#include <algorithm>

#include "machine/machine_record.h"

namespace pelo {

int StepClampDevice(int device, int step, bool& atLimit) {
  atLimit = false;
  if (step == -1 || step == 1) {
    const int next = device + step;
    if (next < 1 || next > kClampDeviceCount) {
      atLimit = true;
      return device;
    }
    return next;
  }
  // A page step from the last page (above 14, below 7) lands on the end.
  if (step > 0 && device > kClampDeviceCount - 6) {
    // Device 15 plus 5 lands exactly on 20 and still counts as hitting the end, while 14 plus 5
    // gives 19 and does not.
    atLimit = true;
    return kClampDeviceCount;
  }
  if (step < 0 && device < 7) {
    atLimit = true;
    return 1;
  }
  return std::clamp(device + step, 1, kClampDeviceCount);
}

float ReferenceToolLengthOf(const ParMachine& machine) {
  const int tool = machine.ReferenceTool;
  // A record from a machine file may name no station at all.
  if (tool < 1 || tool > 99) return 0;
  return machine.Stations[tool - 1].ToolLength;
}

float TaughtOriginZ(const ParMachine& machine, float reachedZ, float oldZ) {
  // The negated comparison makes a NaN height keep the old origin too.
  if (!(reachedZ > 0)) return oldZ;
  if (machine.MachineType <= 7) return reachedZ + ReferenceToolLengthOf(machine);
  if (machine.MachineType <= 9) return reachedZ;
  return oldZ;
}

// Fills only the first n entries and returns n, so callers must leave the rest alone. The pointers
// lead into the machine record itself: writing through them changes it. RectangleSpecial shares
// its three starts with Rectangle, so moving them for one routine moves them for the other.
int ClampProbeStarts(ParMachine& machine, ClampProbe probe, std::span<unsigned char*, 4> starts) {
  switch (probe) {
    case ClampProbe::Rectangle:
    case ClampProbe::RectangleSpecial: {
      const int n = probe == ClampProbe::Rectangle ? 4 : 3;
      for (int k = 0; k < n; ++k)
        starts[static_cast<std::size_t>(k)] =
            reinterpret_cast<unsigned char*>(&machine.RectProbeStart[k][0]);
      return n;
    }
    case ClampProbe::CircleOuter:
      for (int k = 0; k < 3; ++k)
        starts[static_cast<std::size_t>(k)] =
            reinterpret_cast<unsigned char*>(&machine.CircleProbePoints[k][0]);
      return 3;
    case ClampProbe::CircleInner:
      starts[0] = reinterpret_cast<unsigned char*>(&machine.BoreProbeStart[0]);
      return 1;
  }
  return 0;
}

bool ClampProbeStartsUnset(ParMachine& machine, ClampProbe probe) {
  unsigned char* starts[4] = {};
  const int n = ClampProbeStarts(machine, probe, starts);
  for (int k = 0; k < n; ++k) {
    float xy[2];
    std::memcpy(xy, starts[k], sizeof xy);
    if (xy[0] == 0 && xy[1] == 0) return true;
  }
  return false;
}

void MoveClampProbeStarts(ParMachine& machine, ClampProbe probe, float x, float y) {
  unsigned char* starts[4] = {};
  const int n = ClampProbeStarts(machine, probe, starts);
  const float xy[2] = {x, y};
  for (int k = 0; k < n; ++k) std::memcpy(starts[k], xy, sizeof xy);
}

void TeachInPointRecords(const ParMachine& machine, float x, float y, float z, bool withZ,
                         PathRecord (&out)[2]) {
  int device = machine.ActiveClampDevice;
  // A damaged record's device number falls back to the first device.
  if (device < 1 || device > kClampDeviceCount) device = 1;
  const MachineClampDevice& d = machine.ClampDevices[device - 1];
  float px = x - d.OriginX, py = y - d.OriginY, pz = z - d.OriginZ;
  // The sign turns only after the origin is subtracted: x 130 with OriginX 100 gives 30, and -30
  // when AxisX is 'x'.
  if (machine.AxisX == 'x') px = -px;
  if (machine.AxisY == 'y') py = -py;
  if (machine.AxisZ == 'z') pz = -pz;
  out[0] = PathRecord{kPathMove, px, py, 0};
  out[1] = withZ ? PathRecord{kPathDraw3D, px, py, pz} : PathRecord{kPathDraw, px, py, 0};
}

}  // namespace pelo
