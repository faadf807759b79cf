#pragma once
// The vhf driver's working record and whether the controller still needs
// its initialisation from "VHF.DEV".
#include <cstdint>
#include <memory>

#include "machine/arc_point_buffer.h"
#include "platform/file_io.h"

namespace pelo {

constexpr float kVhfNoPosition = -10000.0f;

// The record behind MachineDriverContext from a vhf job's begin to its
// finish.
struct VhfContext {
  std::int32_t SpeedSent = 16667;    // micrometres per second
  std::int32_t SpindleSent = 0;      // 1/min
  std::int32_t SpeedWanted = 16666;  // for the next feed command
  std::unique_ptr<ArcPointBuffer> Buffer;
  std::uint8_t LastMoveKind = 0;  // 0 none yet, 11 rapid, 12 feed
  float LastX = kVhfNoPosition, LastY = kVhfNoPosition, LastZ = kVhfNoPosition;
  bool AfterLine = true;  // the last move was a line (not an arc)
  bool FileMode = false;  // the commands go to the command file
  // The command file's record, opened and closed for every command; kept
  // so that its text buffer is made once per job.
  TextFile CommandFile;
};

// True from program start until "VHF.DEV" reached the controller; set again
// when vhf is chosen or a machine file is loaded.
inline bool VhfInitPending = true;

}  // namespace pelo
