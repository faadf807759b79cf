#pragma once
// The arithmetic and checks behind the machine parameter and tools pages:
// step sizes from a drive's spindle pitch or motor type, the axis
// assignment texts, the fixed serial line of each machine type, what
// switching the Z guard off resets, and the paging of the tool lists.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "machine/serial_settings.h"

namespace pelo {

struct ParMachine;

struct StepSizeEntry {
  const char* caption;
  float step;  // mm per motor step
};

// The spindle pitches of a LANG MCG machine with its steps per revolution,
// and the motor kinds of a Kuhlmann machine with its steps per millimetre.
const std::array<StepSizeEntry, 8>& SpindlePitchEntries();
const std::array<StepSizeEntry, 4>& DriveTypeEntries();

enum class StepSizeSource : std::uint8_t { Fixed, SpindlePitch, DriveType, Kept };
StepSizeSource StepSizeSourceOf(std::uint8_t type);
// The step of a type whose drives have one step size; the current value
// for every other type.
float FixedStepSize(std::uint8_t type, float current);

// "+X" for an upper-case axis letter, "-X" for a lower-case one.
std::string AxisText(char letter);
enum class AxisTextResult : std::uint8_t { Valid, TooShort, Invalid };
// Reads an axis text back (its sign letter may be typed in lower case):
// Valid sets the letter, Invalid sets it to a blank, TooShort keeps it.
AxisTextResult AxisLetterFromText(std::string_view text, char& letter);
// With two rows neither may be Z or A, with three none may be A, and the
// letters must differ whatever their sign.
bool AxisAssignmentAllowed(const char* letters, int count);

// The line settings a machine type fixes before its serial page shows.
void ApplyFixedSerialSettings(std::uint8_t type, SerialSettings& serial);

// Without the Z guard nothing is measured: the lengths come from the
// table, all of them 0, and the changer is off.
void ResetToolHandlingForNoZGuard(ParMachine& machine);

// The buttons of the scroll bars of the tool lists.
enum class ListScroll : std::uint8_t { Up, PageUp, PageDown, Down };
// The first tool shown (1..92) of the tool table after a button.
int ToolTableScroll(int first, ListScroll button);
// The station shown (1..99) of the tool change page after a button.
int StationScroll(int station, ListScroll button);

}  // namespace pelo
