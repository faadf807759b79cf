#pragma once
// Bringing the machine to a point by hand: the jog window (a modal toolkit
// panel, reached through the slot of machine/jog_state.h) and manual
// positioning, which runs the window in a job of its own.
#include <cstdint>
#include <string>

namespace pelo {

struct ParMachine;
struct MachineJob;

// Bits of the axis mask of manual positioning.
enum JogAxisBit : std::uint8_t {
  kJogAxisX = 1,
  kJogAxisY = 2,
  kJogAxisZ = 4,
  kJogAxisA = 8,
  kJogAxisValid = 16,  // without it the call does nothing
  kJogNoParkQuestion = 32,
  kJogNeedReferenceTool = 64,
  kJogParkAroundPause = 128,  // with the pause flag: to the park XY at Z 0
};

// Bits of the option byte of the jog window.
enum JogOptionBit : std::uint8_t {
  kJogModeMask = 3,  // 0 none, 1 hand control, 2 measuring run
  kJogNoLift = 4,    // no move to Z 0 at the opening and the closing
};

// The values the window works on; on acceptance the caller's values.
struct JogValues {
  float x = 0, y = 0, z = 0, a = 0;
};

using JogWindowSlot = void (*)(const std::string& title, const std::string& label, JogValues& v,
                               const ParMachine& machine, std::uint8_t option,
                               std::uint8_t axisMask);

// The window's one way to move the machine: a rapid move unless a machine
// failure is pending, and the spindle off after it on a Roland 3D machine.
void JogMoveTo(const ParMachine& machine, float x, float y, float z);

// One jog of an axis by the step in a direction (-1, 0, +1) within 0 and
// the limit; a value at an end does not move further that way.
float JogAxisStep(float value, int direction, float step, float limit);

// The direction of a button for an axis whose letter may be the lower-case
// letter of its own name, which reverses it.
int JogAxisDirection(int direction, char letter, char name);

// The mode of the window's mode button the machine allows for the option.
std::uint8_t JogSettleMode(const ParMachine& machine, std::uint8_t option);

// The label for an empty one: "Input " and the letters of the mask.
std::string JogDefaultLabel(std::uint8_t axisMask);

// The modal jog window; the caller has begun a job on the machine. On
// acceptance v holds the take-over values, on abort it is left alone and
// ErrorState is 1.
void JogWindow(const std::string& title, const std::string& label, JogValues& v,
               const ParMachine& machine, std::uint8_t option, std::uint8_t axisMask);

// Manual positioning in a job of its own: begin, optional pause, the jog
// window, the park question, resume, finish and the report of the job
// state. A failed begin or pause skips the rest and leaves the state to
// the caller. Sets LastPositionX and LastPositionY of the machine.
void MachinePositionInteractive(const std::string& title, std::string label, std::uint8_t axisMask,
                                std::uint8_t option, JogValues& v, ParMachine& machine,
                                const MachineJob* job, bool pause);

}  // namespace pelo
