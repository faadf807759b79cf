#pragma once
// The drivers of the plotter-style machines: type 9 Roland 3D, type 10
// Roland 2D (commands with a "^" prefix) and type 8 Gravograph. They share
// one frame: positions in integer motor steps (Z negated), speeds in whole
// mm/s, moves smaller than the machine's smallest move left out, and the
// commands written one per line into a command file in the program folder
// when the machine record names no port; the finish offers to open it.
#include <cstdint>
#include <string>

namespace pelo {

struct ParMachine;

inline constexpr const char* kRolandCommandFileName = "MKontr_Roland.DAT";
inline constexpr const char* kGravographCommandFileName = "MKontr_Gravo.DAT";

// The machine type is read from the record.
void PlotterBeginJob(const ParMachine& machine);
void PlotterMove(const ParMachine& machine, bool rapid, float x, float y, float z);
// Speeds in mm/s.
void PlotterSetSpeedXY(const ParMachine& machine, float speed);
void PlotterSetSpeedZ(const ParMachine& machine, float speed);
void PlotterSetSpindleSpeed(const ParMachine& machine, float speed);
void PlotterSpindleOn(const ParMachine& machine);
void PlotterSpindleOff(const ParMachine& machine);
void PlotterToolChange(std::int16_t tool, const ParMachine& machine);
void PlotterFinishJob(const ParMachine& machine);

// The line end of a command on the serial line: CR LF for Roland 3D and
// Gravograph, whose commands carry no terminator of their own; none for
// Roland 2D, whose commands end in ';'.
std::string PlotterSerialLineEnd(std::uint8_t machineType);

void PlotterRegisterDrivers();

}  // namespace pelo
