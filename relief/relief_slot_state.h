#pragma once
// The slots of the relief subsystem that the layers above fill, and the
// number of worker threads of its filters.
#include <string>

#include "relief/relief_filter_slots.h"
#include "relief/relief_services.h"

namespace pelo {

inline ReliefServiceSlots ReliefServices;

inline ReliefFilterSlots ReliefFilterServices;

// Reports the current ErrorState to the user (the tool layer's error box);
// filled by the shell. Empty, the state is only cleared.
inline void (*PictureImportReportError)() = nullptr;

// Worker threads of the row-parallel relief computations: 0 takes every
// core, 1 runs the one-thread reference. Results never depend on it.
inline unsigned ReliefWorkerThreads = 0;

// The layer file that relief commands use as auxiliary layer.
inline std::string AuxLayerFileName = "VekArZw.TMP";

}  // namespace pelo
