#pragma once
// Which of the points sent to the machine it has reached: the serial layer
// counts the bytes that left the port and those the controller confirmed,
// and every point sent remembers the count at which its command was whole.
#include <cstdint>
#include <string>
#include <vector>

#include "machine/reached_points_state.h"

namespace pelo {

struct ParMachine;

// Drivers whose protocol lets the controller answer after everything sent
// (a ready poll, a status line): their points count once confirmed.
bool MachineConfirmsTaken(std::uint8_t type);

void ForgetSentPoints();
// A point whose command the driver has written whole.
void NoteSentPoint(std::uint8_t type, float x, float y);
// The last point the machine has reached: confirmed by the controller, or,
// where the protocol confirms nothing, the last whose bytes left the port
// once the queue had a moment to drain. False when none is known.
bool LastReachedPoint(std::uint8_t type, float& x, float& y);
// After a stop: forgets the points whose bytes were dropped, and gives the
// last one handed to the device whole, where the machine will stand once it
// has carried out everything it got.
bool LastPointKept(float& x, float& y);

// After a run that did not end normally: the point to store as the
// machine's last position, from (x, y) where the run began when nothing of
// it is known to have arrived. Keeps the answer for the start-point dialog.
ResumePoint TakeResumePoint(std::uint8_t type, float startX, float startY);

// What the start-point dialog says about it: nothing after a normal end,
// else the point and whether the controller confirmed it, its bytes left
// the port, or it is where the run began. Lines of at most 22 characters.
std::vector<std::string> ResumePointLines(const ResumePoint& point);

}  // namespace pelo
