#pragma once
// The driver of machine type 0, the MIMAKI engraving machine: plotter-style
// commands ended by ';' and sent with a CR, positions in motor steps. The
// driver keeps no state of its own.
#include <string>

namespace pelo {

struct ParMachine;

void MimakiBeginJob(const ParMachine& machine);
void MimakiMove(const ParMachine& machine, bool rapid, float x, float y, float z);
// Speeds in mm/s.
void MimakiSetSpeedXY(const ParMachine& machine, float speed);
void MimakiSetSpeedZ(const ParMachine& machine, float speed);
void MimakiSpindleOn(const ParMachine& machine);
void MimakiSpindleOff(const ParMachine& machine);
void MimakiEndJob(const ParMachine& machine);

void MimakiRegisterDriver();

}  // namespace pelo
