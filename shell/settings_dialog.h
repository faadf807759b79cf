#pragma once
// The two dialogs in which the user edits the program's settings: the
// five-page settings dialog and the smaller display options. Each page
// writes its sections back on a confirmed change and applies the values
// to the globals at once; the settings file itself is written at shutdown.
#include <cstdint>

namespace pelo {

void SettingsDialog();
void DisplayOptionsDialog();

// Whether the number of layers may become n. Raising it creates the new
// layers; lowering it deletes the dropped layer files, and is refused while
// any of them holds records.
bool ApplyLayerCount(std::int16_t n);

}  // namespace pelo
