#pragma once
// Streaming one copy of a machine job to the driver: every record of the
// job's path file becomes moves at the three Z levels of the current depth
// pass, speeds, outputs and tool loads; the path coordinates pass through
// the copy offset or centring, the axis assignment, the clamping origin and
// the tool length on the way to the machine. With the send flag of the run
// state off, nothing reaches the machine and only the 3D preview is drawn.
// Everything works on RunState (machine/job_run_state.h).
#include <cstdint>

#include "machine/job_run_state.h"

namespace pelo {

// Fills the run state for a run of the job on the machine: the job's extent
// per machine axis, the last points from the machine's last position, the
// start record, tool and pass of the job, the tool in the spindle with its
// length and a fresh run window record (pass 1 of 1).
void RunStateBegin(ParMachine& machine, MachineJob& job, bool send);

// Streams from the run state's record index to the end of the file or the
// job's end record, once per depth pass of every tool block, and ends with
// the copy's cut marks and, when asked, the park move.
void StreamJobCopy(bool parkAtEnd, bool firstPiece, float copyOffsetX, float copyOffsetY);

// The one point output of the run, in path coordinates.
void RunSendPoint(bool rapid, bool zToZero, float x, float y, float z);
// A rapid move in machine coordinates that bypasses every conversion.
void RunMoveRaw(bool send, float x, float y, float z);
// Sets up the 3D preview for a copy, when the run draws one.
void RunPreviewSetup();
// Sets the Z levels of the next depth pass of the current tool; true when
// another pass begins (the file is then back at the tool block's start).
bool RunNextDepthPass();
// Takes the tool block of the tool index: its values, the tool change and
// its first depth pass.
void RunLoadTool();
// Ends the copy as a user's stop does: lifts straight up where the machine
// will stand, keeps that point for a resume, parks, stops the spindle, sets
// the job state (unless a failure has set one) and lets the driver go when
// asked.
void RunStop(std::uint16_t state, bool release);
// Lifts to Z 0 where the machine stands and moves to the park position.
void RunParkMachine();
// The cut marks of a copy of a step-and-repeat run.
void RunCutMarks();
void RunSetTraverseSpeed();
void RunSetPlungeSpeed();
void RunSetFeedSpeed();

// Where the segment from (x1, y1, z1) to (x2, y2, z2) reaches the level,
// by linear interpolation; (x2, y2) when the segment is level.
void PathDepthCrossing(float x1, float y1, float z1, float x2, float y2, float z2, float level,
                       float& x, float& y);

// Machine X, Y and Z of a path point by the machine's axis assignment
// ('X', 'Y', 'Z', lower case negated; any other letter keeps the axis's own
// coordinate).
void AssignMachineAxes(const ParMachine& machine, float x, float y, float z, float& mx, float& my,
                       float& mz);

// True for the machine types whose Z is lowered by the tool length and
// whose park moves reach the machine.
bool MachineUsesToolLength(std::uint8_t type);

}  // namespace pelo
