#pragma once

namespace pelo {

// Fills the tool change slots: the panel with the tool symbol beside the
// manual change box and the tool number form.
void InstallToolChangeDialogs();

}  // namespace pelo
