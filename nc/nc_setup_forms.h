#pragma once
// The form of a controller's set-up in its row.

namespace pelo {

struct NcWriterState;

// A procedural set-up: writes the controller's blocks between the program
// head and the first move.
using NcSetupHook = void (*)(NcWriterState&);

}  // namespace pelo
