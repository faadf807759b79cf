#pragma once
// The milling step of the relief workflow, shared by commands 1757 and 1787
// and the guided workflow.

namespace pelo {

// Runs the one-tool or the three-tool job with the depth warning cleared and
// opens the 3D path preview when a tool-path layer holds data afterwards.
void RunReliefMillingStep(bool singleTool);

// At start-up: a working finishing block when no block names a tool.
void InitReliefMillingDefaults();

}  // namespace pelo
