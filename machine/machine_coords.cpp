#include "machine/machine_coords.h"

#include <algorithm>

#include "machine/job_state_report.h"
#include "machine/machine_dispatcher.h"

namespace pelo {

namespace {

// The workpiece value that a machine axis takes by its assignment letter.
void TakeAxis(char letter, float x, float y, float z, float& out) {
  switch (letter) {
    case 'X':
      out = x;
      break;
    case 'Y':
      out = y;
      break;
    case 'Z':
      out = z;
      break;
    case 'x':
      out = -x;
      break;
    case 'y':
      out = -y;
      break;
    case 'z':
      out = -z;
      break;
    default:
      break;
  }
}

}  // namespace

void WorkpieceToMachineCoords(const ParMachine& m, float& x, float& y, float& z) {
  const float wx = x, wy = y, wz = z;
  TakeAxis(m.AxisX, wx, wy, wz, x);
  TakeAxis(m.AxisY, wx, wy, wz, y);
  TakeAxis(m.AxisZ, wx, wy, wz, z);
  // Device numbers outside 1..20 use the first device, as the file driver does.
  const int device =
      m.ActiveClampDevice >= 1 && m.ActiveClampDevice <= 20 ? m.ActiveClampDevice : 1;
  const MachineClampDevice& clamp = m.ClampDevices[device - 1];
  x += clamp.OriginX;
  y += clamp.OriginY;
  z += clamp.OriginZ;
  // Tool 0 is no tool; only tools 1 to 99 have a length.
  if (m.CurrentTool >= 1 && m.CurrentTool <= 99) z -= m.Stations[m.CurrentTool - 1].ToolLength;
}

void MachineStoreLastXY(ParMachine& m, float x, float y) {
  float z = 0;
  WorkpieceToMachineCoords(m, x, y, z);
  m.LastPositionX = x;
  m.LastPositionY = y;
}

void MachineRapidTo(const ParMachine& m, float x, float y, float z) {
  MachineMove(m, true, x, y, z);
}

void MachineLiftAndPark(const ParMachine& m, float x, float y) {
  MachineJobState = 0;
  MachineRapidTo(m, x, y, 0);
  MachineRapidTo(m, m.ParkX, m.ParkY, 0);
}

bool MachineIsMcg(const ParMachine& m) {
  return MachineTypeOf(m) == kMachineLangMcg;
}

void MachineStartIfMcg(const ParMachine& m) {
  if (MachineIsMcg(m)) MachineBeginJob(m, nullptr);
}

float MachineProbeAt(const ParMachine& m, float x, float y, float z) {
  return MachineProbePoint(m, x, y, z);
}

std::uint16_t MachinePointOutsideWorkArea(const ParMachine& m, float x, float y, float z) {
  // A thousandth of slack: a corner taught at the end of the travel, or a
  // point converted through a clamping origin, may be off by rounding.
  constexpr float kSlack = 1e-3f;
  const float v[3] = {x, y, z}, size[3] = {m.WorkAreaX, m.WorkAreaY, m.WorkAreaZ};
  for (int a = 0; a < 3; ++a) {
    if (!(size[a] > 0)) continue;
    if (!(v[a] >= -kSlack)) return static_cast<std::uint16_t>((a + 1) << 8 | 4);
    if (!(v[a] <= size[a] + kSlack)) return static_cast<std::uint16_t>((a + 4) << 8 | 4);
  }
  return 0;
}

bool MachinePointAtZEnd(const ParMachine& m, float z) {
  return m.WorkAreaZ > 0 && z >= m.WorkAreaZ - std::max(+m.StepZ, 1e-3f);
}

void MachineEndAndReport(const ParMachine& m) {
  MachineEndJob(m);
  CheckJobTravelLimits();
}

}  // namespace pelo
