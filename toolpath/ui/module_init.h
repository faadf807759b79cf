#pragma once

namespace pelo {

// Puts the tool library dialog into the input form's tool chooser slot and
// makes the type button's picture one of the program's own.
void InitToolpathUiModule();

}  // namespace pelo
