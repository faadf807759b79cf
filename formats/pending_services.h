#pragma once
// The least form of the services that start-up, the command loop and the
// shutdown call, and of the view and undo routines the dispatcher calls,
// until their own parts are built.
#include <cstdint>

#include "platform/path_record.h"

namespace pelo {

void FreeImportBuffer();

// Saves an undo generation of the data the bits name (1 the current layer
// file, 2 VekAR1.TMP, 4 all layer files, 8 the text-object work file).
void UndoSaveState(std::uint16_t mask);

}  // namespace pelo
