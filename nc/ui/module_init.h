#pragma once

namespace pelo {

// Points the NC writer's dialog slots at the file dialog and the header-line
// editor.
void InitNcUiModule();

}  // namespace pelo
