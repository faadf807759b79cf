#pragma once
// Workpiece and machine coordinates, and the few moves that the probing
// commands (digitising, probe and mill) build on: a rapid move, the lift and
// park at the end, one probing at a point, and the start and end of the job
// on a LANG MCG machine.
#include "machine/machine_record.h"

namespace pelo {

// Workpiece coordinates into machine coordinates: each machine axis takes
// the coordinate its assignment names ('X', 'Y', 'Z'; lower case negated;
// any other letter leaves the value alone), then the origin of the active
// clamping device is added and the length of the current tool subtracted
// from z.
void WorkpieceToMachineCoords(const ParMachine& machine, float& x, float& y, float& z);
// The converted (x, y, 0) becomes the machine's last position.
void MachineStoreLastXY(ParMachine& machine, float x, float y);
void MachineRapidTo(const ParMachine& machine, float x, float y, float z);
// Clears MachineJobState, lifts to Z 0 over (x, y) and goes to the park
// position at Z 0.
void MachineLiftAndPark(const ParMachine& machine, float x, float y);
bool MachineIsMcg(const ParMachine& machine);
void MachineStartIfMcg(const ParMachine& machine);
// The probing travel to contact from height z over (x, y) in mm; -1 on an
// interface error, 0 on a machine other than LANG MCG.
float MachineProbeAt(const ParMachine& machine, float x, float y, float z);
// Where a machine point leaves the work area: 0 inside, else the job state
// of a work-area violation (kind 4, the axis and side as its detail: 1 to 3
// below 0 in X, Y, Z, 4 to 6 beyond the size). An axis whose size is 0 is
// not limited.
std::uint16_t MachinePointOutsideWorkArea(const ParMachine& machine, float x, float y, float z);
// A contact this close to the end of the Z travel is where a measuring move
// stopped for want of a surface.
bool MachinePointAtZEnd(const ParMachine& machine, float z);
// Ends the job and reports a pending MachineJobState.
void MachineEndAndReport(const ParMachine& machine);

}  // namespace pelo
