#pragma once
// The arithmetic of the clamping devices: stepping the device number
// within 1 to 20, the origin Z a teach-in by jogging gives, the probe start
// positions a probing routine uses, and the teach-in of points, whose
// accepted positions become two path records relative to the active
// clamping device.
#include <cstdint>
#include <span>

#include "platform/path_record.h"

namespace pelo {

struct ParMachine;

constexpr int kClampDeviceCount = 20;

// The device after a step of the scroll buttons or of PgUp/PgDn: -1 and +1
// stop at the ends, -5 from below 7 and +5 from above 14 go to the end.
// atLimit is set when the step hit an end (the caller sounds the beep).
int StepClampDevice(int device, int step, bool& atLimit);

// The length of the reference tool, 0 when it names no station.
float ReferenceToolLengthOf(const ParMachine& machine);

// The origin Z after jogging down to the workpiece surface to Z: a Z of 0
// or less keeps the old origin; types up to 7 add the reference tool's
// length, the Roland and Gravograph machines (8, 9) take the Z itself, later
// types keep the old origin.
float TaughtOriginZ(const ParMachine& machine, float reachedZ, float oldZ);

// The probing routines of the probe menu, in the order of its entries 2 to 5.
enum class ClampProbe : std::uint8_t { Rectangle, RectangleSpecial, CircleOuter, CircleInner };

// Pointers to X of each start position the routine uses (Y follows X).
// The addresses of the X of each start (its Y follows); the record is
// packed, so they are read and written by copy, never through a float*.
int ClampProbeStarts(ParMachine& machine, ClampProbe probe, std::span<unsigned char*, 4> starts);
// True when any start position the routine uses lies at X = 0 and Y = 0.
bool ClampProbeStartsUnset(ParMachine& machine, ClampProbe probe);
// Moves X and Y of every start position the routine uses to (x, y).
void MoveClampProbeStarts(ParMachine& machine, ClampProbe probe, float x, float y);

// The two records of one taught point (x, y, z in machine coordinates):
// a move to the point at Z 0, then a 3D draw down to it (withZ) or a draw
// at Z 0, relative to the active device's origin, each axis negated whose
// machine axis letter is the lower-case one.
void TeachInPointRecords(const ParMachine& machine, float x, float y, float z, bool withZ,
                         PathRecord (&out)[2]);

}  // namespace pelo
