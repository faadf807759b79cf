#pragma once
// The slots of the NC writer that the toolkit and the tests fill, and the
// moment a test fixes for the program head. Each starts in its quiet form.
#include <ctime>
#include <optional>

#include "nc/nc_tool_change.h"
#include "nc/nc_ui_hooks.h"

namespace pelo {

// The dialogs and redraws of the NC output; quiet, they answer as the
// header of NcUiHooks says.
inline NcUiHooks NcUiSlots = NcQuietUiHooks();
// The four tool-change sequences; each writes the row's tool change.
inline NcToolChangeSequences NcSequenceSlots = NcDefaultSequences();
// Date and time the program head writes; empty: the clock's.
inline std::optional<std::tm> NcFixedMoment;

}  // namespace pelo
