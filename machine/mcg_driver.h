#pragma once
// The driver of machine type 2, the LANG MCG controller: a transfer opened
// with 85 and closed with 84, moves as absolute rapids and relative
// segments in motor steps, speeds, spindle, outputs and the tool clamp, and
// the status window of the controller's state while the transfer is open.
#include <cstdint>

namespace pelo {

struct ParMachine;

void McgBeginJob(const ParMachine& machine, bool extraction, bool spray);
void McgMove(const ParMachine& machine, bool rapid, float x, float y, float z);
void McgSetSpeedXY(const ParMachine& machine, float speed);
void McgSetSpeedZ(const ParMachine& machine, float speed);
void McgSetSpindleSpeed(const ParMachine& machine, float speed);
void McgSpindleOn(const ParMachine& machine);
void McgSpindleOff(const ParMachine& machine);
void McgClampReleaseOn(const ParMachine& machine);
void McgClampReleaseOff(const ParMachine& machine);
// An output record of the path file: x the output number, y the action
// (1 on, 2 off, 3 the output command).
void McgSetOutput(const ParMachine& machine, float x, float y);
void McgPause(const ParMachine& machine);
void McgResume(const ParMachine& machine);
void McgEndJob(const ParMachine& machine);
void McgCloseStatusWindow(const ParMachine& machine);
// Closes the status window and drops the working record (program end).
void McgFreeContext();
// At program end: frees the LANG MCG working record when one is held.
void CloseMcgTransfer();

// Puts the driver's routines into the dispatcher for machine type 2.
void McgRegisterDriver();

}  // namespace pelo
