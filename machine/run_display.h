#pragma once
// What a machine job shows while and after it runs: the run window with
// its progress and time estimate, the job summary of the set-up screen and
// the placement view after a work-area violation. The run window and the
// summary are toolkit panels, reached through the slots of
// machine/run_display_state.h; empty slots show nothing.
#include <cstdint>

namespace pelo {

struct ParMachine;
struct MachineJob;

// The record behind the run window. The milling run writes the job values
// (Pass to Tool) and polls StopRequested; the rest is the window's own.
struct RunWindowState {
  std::int16_t Pass = 1;  // current pass of a repeated job, from 1
  std::int16_t PassCount = 1;
  float LengthDone = 0;   // mm cut with the current tool
  float LengthTotal = 0;  // mm of the current tool's paths
  float LengthLimit = 0;  // tool-life length; +infinity for none
  std::int16_t ContourCount = 0;
  std::int16_t ToolSteps = 0;  // the milling run's own
  float ToolDepth = 0;         // the milling run's own
  std::uint32_t Reserved = 0;
  float FeedXY = 0;  // m/min
  float FeedZ = 0;
  std::int32_t Tool = 0;
  bool StopRequested = false;  // the user confirmed the stop question

  // What was drawn last, so that an update draws only what changed.
  std::int16_t ShownPass = 0;
  float ShownTotal = 0;
  float ShownDone = 0;
  float LimitCopy = 0;
  float ShownContours = 0;
  float ShownFeedXY = 0, ShownFeedZ = 0;
  std::int32_t ShownTool = 0;
  std::int16_t ShownPercent = 0;
  std::int32_t LastSlot = 0;   // last two-second slot of the tick count
  std::int32_t StartTick = 0;  // tick count at opening
  std::uint8_t Pending = 0;    // refreshes owed
  std::int16_t Left = 0, Top = 0;
  std::int16_t ValueLeft = 0, ValueRight = 0;
};

struct RunDisplaySlots {
  void (*open)(RunWindowState&) = nullptr;
  void (*update)(RunWindowState&, bool force) = nullptr;
  void (*close)(RunWindowState&) = nullptr;
  void (*summary)(const ParMachine&, const MachineJob&) = nullptr;
};

// Opens and draws the run window; the caller has filled the job values.
void OpenRunWindow(RunWindowState& state);
// Polls the stop request and draws what changed, at most once in a
// two-second slot unless forced.
void UpdateRunWindow(RunWindowState& state, bool force);
// Waits half a second and closes the window, restoring the screen.
void CloseRunWindow(RunWindowState& state);
// The job summary of the set-up screen; nothing for machine types 4, 8, 9.
void ShowMachineJobSummary(const ParMachine& machine, const MachineJob& job);
// The job against the work area, drawn into the main view.
void ShowJobPlacement(const MachineJob& job, const ParMachine& machine);

}  // namespace pelo
