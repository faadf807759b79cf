/*
 * Rules that turn a machine type code, an axis text or a scroll button into the value to store or
 * show. Nothing is kept between calls except two constant tables, so the functions can be called
 * in any order. Step sizes start from StepSizeSourceOf, which FixedStepSize also consults, so a
 * type moved between its cases changes both. Only the serial and Z guard routines write into a
 * caller's settings record; the rest return their result or set one letter.
 */
#include "machine/machine_parameter_rules.h"

#include <cctype>

#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"

namespace pelo {

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. Each step is travel divided by steps: 5 mm over 6400 steps gives 0.00078125 mm.
const std::array<StepSizeEntry, 8>& SpindlePitchEntries() {
  static const std::array<StepSizeEntry, 8> entries{{
      {"5 mm / 6400 Schr.", 5.0f / 6400},
      {"5 mm / 3200 Schr.", 5.0f / 3200},
      {"8 mm / 6400 Schr.", 8.0f / 6400},
      {"8 mm / 3200 Schr.", 8.0f / 3200},
      {"10 mm / 6400 Schr.", 10.0f / 6400},
      {"10 mm / 3200 Schr.", 10.0f / 3200},
      {"25 mm / 6400 Schr.", 25.0f / 6400},
      {"25 mm / 3200 Schr.", 25.0f / 3200},
  }};
  return entries;
}

const std::array<StepSizeEntry, 4>& DriveTypeEntries() {
  static const std::array<StepSizeEntry, 4> entries{{
      {"Schrittmotor (200)", 1.0f / 200},
      {"DCServo (250)", 1.0f / 250},
      {"ACServo (204,8)", 1.0f / 204.8f},
      {"DCServo offen(125)", 1.0f / 125},
  }};
  return entries;
}

StepSizeSource StepSizeSourceOf(std::uint8_t type) {
  switch (type) {
    case kMachineMimaki:
    case kMachineVhf:
    case kMachineGravograph:
    case kMachineRoland3D:
    case kMachineRoland2D:
      return StepSizeSource::Fixed;
    case kMachineLangMcg:
      return StepSizeSource::SpindlePitch;
    case kMachineKuhlmann:
      return StepSizeSource::DriveType;
    // DIN/ISO, isel CPM, PC-NC, the undefined type and unknown codes end here, so their step stays
    // as it was.
    default:
      return StepSizeSource::Kept;
  }
}

float FixedStepSize(std::uint8_t type, float current) {
  if (StepSizeSourceOf(type) != StepSizeSource::Fixed) return current;
  return type == kMachineVhf ? 0.001f : 0.01f;
}

std::string AxisText(char letter) {
  // The cast matters: passing a negative char to the character functions is undefined behaviour.
  const bool lower = std::islower(static_cast<unsigned char>(letter)) != 0;
  return std::string(1, lower ? '-' : '+') +
         static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
}

AxisTextResult AxisLetterFromText(std::string_view text, char& letter) {
  // This must come before text[1] is read. An unfinished entry leaves the letter untouched.
  if (text.size() < 2) return AxisTextResult::TooShort;
  const char sign = text[0];
  const char name = static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])));
  const bool known = name == 'X' || name == 'Y' || name == 'Z' || name == 'A';
  if (text.size() != 2 || !known || (sign != '+' && sign != '-')) {
    letter = ' ';
    return AxisTextResult::Invalid;
  }
  // Case carries the direction: "+x" stores 'X' and "-X" stores 'x'. "+XY" was already refused
  // above.
  letter = sign == '+' ? name : static_cast<char>(std::tolower(static_cast<unsigned char>(name)));
  return AxisTextResult::Valid;
}

bool AxisAssignmentAllowed(const char* letters, int count) {
  char upper[4] = {};
  for (int i = 0; i < count && i < 4; ++i) {
    upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(letters[i])));
    if (count == 2 && (upper[i] == 'Z' || upper[i] == 'A')) return false;
    if (count == 3 && upper[i] == 'A') return false;
    // Comparing upper-case copies with the earlier rows makes 'X' and 'x' a duplicate, since both
    // name one axis.
    for (int j = 0; j < i; ++j)
      if (upper[j] == upper[i]) return false;
  }
  return true;
}

void ApplyFixedSerialSettings(std::uint8_t type, SerialSettings& s) {
  auto set = [&](std::int32_t baud, char parity, std::uint8_t handshake) {
    // A baud of 0 means no fixed rate, so the caller's value survives.
    if (baud != 0) s.Baud = baud;
    s.Parity = parity;
    s.StopBits = 1;
    s.DataBits = 8;
    s.Handshake = handshake;
  };
  switch (type) {
    case kMachineMimaki:
      set(9600, 'E', 1);
      // Must follow set, which writes 8 data bits.
      s.DataBits = 7;
      break;
    case kMachineLangMcg:
    case kMachineVhf:
    case kMachineIselCpm:
      set(0, 'N', 1);  // the baud rate is kept
      break;
    case kMachineKuhlmann:
      set(9600, 'O', 1);
      break;
    case kMachinePcNc:
      set(115200, 'N', 3);
      break;
    case kMachineGravograph:
      set(19200, 'O', 1);
      break;
    case kMachineRoland3D:
      set(19200, 'E', 1);
      break;
    case kMachineRoland2D:
      set(9600, 'N', 1);
      break;
    default:
      break;
  }
}

void ResetToolHandlingForNoZGuard(ParMachine& machine) {
  machine.ToolMeasuringMode = 3;
  for (MachineToolStation& station : machine.Stations) station.ToolLength = 0;
  machine.AutomaticToolChanger = 'N';
}

int ToolTableScroll(int t, ListScroll button) {
  switch (button) {
    case ListScroll::Up:
      return t > 1 ? t - 1 : t;
    case ListScroll::PageUp:
      // A page is 8 rows, clamped at the first: 10 goes to 2, 9 to 1.
      return t < 10 ? 1 : t - 8;
    case ListScroll::PageDown:
      return t > 83 ? 92 : t + 8;
    case ListScroll::Down:
      return t < 92 ? t + 1 : t;
  }
  return t;
}

int StationScroll(int s, ListScroll button) {
  switch (button) {
    case ListScroll::Up:
      return s > 1 ? s - 1 : s;
    case ListScroll::PageUp:
      return s < 7 ? 1 : s - 5;
    case ListScroll::PageDown:
      // Pages move by 5 and stop at 99: 93 goes to 98, 94 to 99.
      return s > 93 ? 99 : s + 5;
    case ListScroll::Down:
      return s < 99 ? s + 1 : s;
  }
  return s;
}

}  // namespace pelo
