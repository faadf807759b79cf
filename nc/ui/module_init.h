#pragma once

namespace pelo {

// Points the NC writer's dialog slots at the file dialog, the header-line
// editor and the NC output settings form.
void InitNcUiModule();

}  // namespace pelo
