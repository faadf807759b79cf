#pragma once
// The byte commands of the LANG MCG controller and the small routines the
// driver, its measuring side and its status window share. One command byte
// is followed by its argument bytes; '0' + n stands for n OR 0x30.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "machine/mcg_state.h"

namespace pelo {

struct ParMachine;

// Command bytes, PC to controller.
enum McgCommand : std::uint8_t {
  kMcgRapid = 48,           // X, Y, Z: 24-bit two's complement steps, high byte first
  kMcgEndMeasuring = 51,    // ends a measuring move
  kMcgQueryPosition = 53,   // answered by nine bytes: X, Y, Z as above
  kMcgStartMeasuring = 55,  // answered by a 16-bit count, high byte first
  kMcgReference = 65,       // followed by 48
  kMcgHandControlOn = 68,
  kMcgHandControlOff = 69,
  kMcgEndTransfer = 84,
  kMcgConnect = 85,
  kMcgSpeedCode = 96,   // code 1..127
  kMcgInit = 97,        // followed by 1
  kMcgDrive = 98,       // followed by byte 279 of the machine record
  kMcgSelectPot = 102,  // '0' + selection 0..3
  kMcgOutputOff = 103,  // '0' + output
  kMcgOutputOn = 104,   // '0' + output
  kMcgReadyPoll = 108,  // answered by one byte: ' ', 'E' or '$' ready, else busy
  kMcgDwell = 116,      // units 1..255
  kMcgOutputCommand = 123,
  kMcgSpindleSpeed = 128,   // hundreds of 1/min, 16 bits high byte first
  kMcgReadInputs = 142,     // answered by one byte: inputs E7..E0
  kMcgShortSegment = 0x10,  // + direction nibble; x, y, z as 0..255
  kMcgLongSegment = 0x20,   // + direction nibble; x, y, z as 16 bits
};

// Direction nibble of the segments: 8, plus these when an axis decreases.
constexpr std::uint8_t kMcgSegmentBase = 8, kMcgXDecreases = 4, kMcgYDecreases = 2,
                       kMcgZDecreases = 1;

// Controller outputs the driver switches.
constexpr int kMcgOutputSpray = 0, kMcgOutputClamp = 1, kMcgOutputFlapA = 2, kMcgOutputFlapB = 7,
              kMcgOutputExtraction = 8, kMcgOutputSpindleA = 12, kMcgOutputSpindleB = 13;
// The highest output '0' + n can name: 16 would be sent as '@' OR 0x30 = '0'.
constexpr int kMcgHighestOutput = 15;

// The largest step count of one segment (16 bits).
constexpr std::int32_t kMcgSegmentLimit = 65535;

// The working record, made on first use.
McgContext& McgGetContext();

// Sends a command and its arguments: nothing while MachineJobState is not
// 0; each argument only while SerialStatus is still 0; a serial failure
// afterwards becomes job-state kind 3.
void McgSend(std::uint8_t command, std::initializer_list<std::uint8_t> arguments = {});
// Job-state kind 3 when the serial layer reports a failure.
void McgNoteSerialError();
// Drops what the controller sent and was not read. Only the receive side:
// a command not yet on the line is never thrown away.
void McgPurge();

// ratio = speed / (step * 28000), capped at 1; code = round(ratio * 127),
// at least 1. Speed in mm/s, step in mm per motor step.
std::uint8_t McgSpeedCode(float speed, float step);
void McgSelectPot(std::uint8_t selection);
void McgSetSpeedCode(std::uint8_t code);
// n div 255 dwells of 255, then one of n mod 255 when that is not 0.
void McgDwell(std::int64_t n);
void McgSpindleSpeedCommand(float speed);
void McgOutputOn(int output);
void McgOutputOff(int output);
void McgReferenceRun();
// Polls 108 until the controller answers ready; false on a failure.
bool McgWaitReady();
// Asks until the controller is ready, as McgWaitReady does, but a
// controller that stays silent ends the wait with a time-out: the end of a
// job asks so whether everything sent has been taken and carried out.
bool McgConfirmTaken();
// Reads X, Y and Z in steps; false (all 0) when a byte did not come.
bool McgQueryPosition(std::int32_t& x, std::int32_t& y, std::int32_t& z);

// One relative segment of a feed move: signed step counts.
struct McgSegment {
  std::int32_t x, y, z;
};
// The segments of a relative move: none longer than kMcgSegmentLimit on
// any axis, the axes divided alike so the path stays straight.
std::vector<McgSegment> McgSplitFeed(std::int32_t dx, std::int32_t dy, std::int32_t dz);
// mm to motor steps, rounded and clamped to the 24 bits of the rapid move.
std::int32_t McgToSteps(float mm, float step);

// The status window: opened at the right screen edge (Outputs cleared),
// drawn row by row where a bit changed, closed with the screen put back.
void McgOpenStatusWindow();
void McgDrawStatus();
void McgCloseStatusWindowNow();
// Sets or clears bits of Outputs and redraws the status window.
void McgSetBits(std::uint16_t bits, bool on);

}  // namespace pelo
