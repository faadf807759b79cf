#pragma once
// The state of one milling run, shared by all its copies and repetitions:
// where the path file is read, the tool in the spindle, speeds, Z levels,
// the depth pass, the pen, the last points, the copy's placement and the
// record behind the run window.
#include <cstdint>
#include <string>

#include "machine/run_display.h"
#include "platform/path_record.h"
#include "vector/path_preview_3d.h"

namespace pelo {

struct ParMachine;
struct MachineJob;

// Pen states of a run.
enum RunPen : std::uint8_t {
  kRunPenLifted = 0,
  kRunPenCutting2D = 1,
  kRunPenCutting3D = 2,
  kRunPenFresh = 3,  // just after a tool load
};

// Speed states: what the driver was told last.
enum RunSpeed : std::uint8_t {
  kRunSpeedNone = 0,
  kRunSpeedTraverse = 1,
  kRunSpeedFeed = 2,
  kRunSpeedPlunge = 3,
};

struct JobRunState {
  ParMachine* Machine = nullptr;
  MachineJob* Job = nullptr;
  bool Send = false;

  std::int32_t RecordIndex = 12;     // next record to read
  std::int32_t ToolBlockStart = 12;  // where the current tool was loaded
  std::int16_t ToolIndex = 1;        // 1-based tool block
  // The start pass of the run's first tool; 1 once it has been used.
  std::int16_t StartDepthPass = 1;
  std::int16_t SpindleTool = 0;
  float SpindleToolLength = 0;
  std::int16_t NextTool = 0;

  // mm/s; the machine record and the tools hold m/min.
  float TraverseSpeed = 0, FeedXY = 0, PlungeFeed = 0;
  float SpindleSpeed = 0;
  std::uint8_t SpeedState = kRunSpeedNone;
  float CuttingDepth = 0, FlyHeight = 0;

  // The three levels of 2D cutting, in path units (positive is deeper).
  float SafeZ = 0, ApproachZ = 0, CutZ = 0;
  float PassDepth = 0;
  std::int16_t PassIndex = 0;
  float Ratio = 1;
  bool Flat = false;

  std::uint8_t PenState = kRunPenLifted;
  std::int32_t ContourCounter = 0;

  // The last point sent, in path coordinates before any offset.
  float LastX = 0, LastY = 0, LastZ = 0;
  // The last move, in machine coordinates.
  float MachineX = 0, MachineY = 0, MachineZ = 0;
  // The machine position the run began at.
  float StartX = 0, StartY = 0;

  float CopyOffsetX = 0, CopyOffsetY = 0;
  float CentreX = 0, CentreY = 0;
  float ClampOriginX = 0;                      // the tool-change X shift moves it
  float ExtentMin[3] = {}, ExtentMax[3] = {};  // per machine axis
  float CopyMin[3] = {}, CopyMax[3] = {};

  bool FirstPiece = false, ParkAtEnd = false;
  bool ToolLifeFlag = false, ToolStartFlag = false, SpindleSetFlag = false;
  std::string ShownToolName;
  std::int16_t PenColour = 0;

  std::int16_t FileSlot = 0;  // the open path file of the copy
  bool PreviewOn = false;
  PathBounds PreviewBox{};

  // The run window's record: MillimetresMilled is LengthDone, the tool's
  // path length LengthTotal, the tool-life limit LengthLimit, the contour
  // number ContourCount, the block's contours ToolSteps, its depth
  // ToolDepth and the shown spindle speed Tool.
  RunWindowState Status;
};

inline JobRunState RunState;
// The 3D preview a run draws (it holds the file of a recording, so it is
// kept apart from the run state, which the tests copy).
inline Preview3DContext RunPreview;

}  // namespace pelo
