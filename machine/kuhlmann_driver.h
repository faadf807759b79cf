#pragma once
// The driver of machine type 5, the Kuhlmann controller: text commands sent
// byte by byte, a set-up dialogue that tells the controller its resolution
// and travel, moves as "Z" lines in mm and, through the point buffer, arcs
// as "AB" lines, speeds, spindle and outputs, a tool-length measuring run
// with the probe input and the position read of the manual positioning.
#include <cstdint>
#include <string>

#include "platform/path_record.h"

namespace pelo {

struct ParMachine;

// Controller outputs the driver switches.
constexpr int kKuhlmannOutputClamp = 6, kKuhlmannOutputPauseLamp = 7, kKuhlmannOutputSpray = 8,
              kKuhlmannOutputExtraction = 9;

void KuhlmannBeginJob(const ParMachine& machine);
void KuhlmannMove(const ParMachine& machine, bool rapid, float x, float y, float z);
// Speed in mm/s.
void KuhlmannSetSpeed(const ParMachine& machine, float speed);
// Sends the buffered feed points.
void KuhlmannFlushPending(const ParMachine& machine);
void KuhlmannSetSpindleSpeed(const ParMachine& machine, float speed);
void KuhlmannSpindleOn(const ParMachine& machine);
void KuhlmannSpindleOff(const ParMachine& machine);
void KuhlmannClampReleaseOn(const ParMachine& machine);
void KuhlmannClampReleaseOff(const ParMachine& machine);
void KuhlmannToolChange(std::int16_t tool, const ParMachine& machine);
void KuhlmannPause(const ParMachine& machine);
void KuhlmannResume(const ParMachine& machine);
// The measured height in mm, or -1.0 when no contact came within the
// measuring travel or the line failed.
float KuhlmannMeasuringRun(const ParMachine& machine);
void KuhlmannEndJob(const ParMachine& machine);
void KuhlmannRelease(const ParMachine& machine);
// Asks the controller for its position: type 10 and X, Y, Z as reported.
// A record the controller never answered is left as it was.
void KuhlmannReadPosition(PathRecord& out, const ParMachine& machine);

// The pieces of the protocol, for the tests.
// The spindle speed code: up to 127 the rounded speed itself, above it the
// first code whose threshold the speed does not exceed, else 127.
int KuhlmannSpindleCode(float speed);
// The first number of a reply line: the run of digits, signs and points
// after the first such character; 0 when it does not convert. The line
// keeps what follows the run.
float KuhlmannNextNumber(std::string& line);

void KuhlmannRegisterDriver();

}  // namespace pelo
