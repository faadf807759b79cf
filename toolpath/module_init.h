#pragma once

namespace pelo {

// Registers what the tool-path subsystem gives the layers below it: the
// defaults of settings sections 7 (clearing parameters) and 15 (tool table).
void InitToolpathModule();

}  // namespace pelo
