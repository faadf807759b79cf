#pragma once
// The working record of the Roland 3D, Roland 2D and Gravograph drivers,
// behind MachineDriverContext from a job's begin to its finish.
#include <cstdint>

#include "platform/file_io.h"

namespace pelo {

constexpr float kPlotterNoPosition = -10000.0f;

struct PlotterContext {
  float SpeedSent = 0;    // mm/s, last sent
  float SpeedWanted = 0;  // mm/s, for the next move
  // 0 after the begin, 11 after a rapid move, 12 (Roland 3D, Gravograph) or
  // 10 (Roland 2D) after a feed move.
  std::uint8_t LastMoveKind = 0;
  float LastX = kPlotterNoPosition, LastY = kPlotterNoPosition, LastZ = kPlotterNoPosition;
  bool FileMode = false;  // the commands go to the command file
  // The pause at the job's start stands for the first tool change's.
  bool StartPause = false;
  bool SpindleOn = false;  // Gravograph: switched on by the driver
  // The command file's record, opened and closed for every command.
  TextFile CommandFile;
};

}  // namespace pelo
