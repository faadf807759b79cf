#pragma once
// The DIN/ISO file driver's working record, and the moment its comment line
// shows when a test fixes it.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "platform/file_io.h"
#include "platform/path_record.h"

namespace pelo {

constexpr std::size_t kIsoBufferSize = 5120;

// The record behind MachineDriverContext from the begin of a DIN/ISO job to
// its finish. Tool, spindle speed and feed are requests; the Written fields
// hold what the file says, so the words go out only when they change.
struct IsoContext {
  std::uint8_t Kind = 3;
  std::int32_t BlockNumber = 0;
  std::int32_t SpindleSpeed = 0;  // 1/min
  float RotaryFactor = 1.0f;      // degrees per mm of the rotary axis
  bool RotaryOn = false;
  float Feed = 0.0f;  // m/min
  std::uint16_t Tool = 0;
  std::int16_t Dialect = 0;  // 0 to 14
  bool Coolant = false;
  bool SpindleOnPending = true;
  bool ToolChangeM06 = true;
  PathRecord LastPosition{kPathMove, 0.0f, 0.0f, 0.0f};  // rounded to 0.001
  float RetractZ = 0.0f;
  // The highest Z word of the job's rapid moves so far, the height at which
  // the job itself crosses the work: no retract goes lower.
  float HighestRapidZ = 0.0f;
  FileRec File;
  std::int32_t LastNumbered = 0;
  std::int32_t SpindleWritten = 0;
  float FeedWritten = 0.0f;
  std::uint16_t ToolWritten = 0;
  std::string Buffer;  // filled up to kIsoBufferSize, then written as one block
  // A block did not reach the disk: the program is not put in place.
  bool WriteFailed = false;
  float HomeX = 0.0f, HomeY = 0.0f;
  bool FirstToolChange = true;
  std::string ProgramName;  // the output file's bare name, at most 8 characters
};

// When set, the date and time comment of a new file shows this moment
// instead of the clock's.
inline std::optional<std::tm> IsoFixedMoment;

}  // namespace pelo
