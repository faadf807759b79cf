#pragma once
// The main window's caption: what is being worked on, rebuilt by every
// operation that changes the relief, the drawing file, the work area, the
// job kind or the current layer's tool.
#include <string>

namespace pelo {

// The working relief whose name and size the relief workflow shows.
inline constexpr const char* kWorkReliefFile = "RELAR0.TMR";

// The caption for the current state (also what UpdateWindowTitle sets).
std::string BuildWindowTitle(int version);
// Builds the caption and sets it on the main window; callers pass 7036.
void UpdateWindowTitle(int version);
// Sets a given caption directly.
void SetWindowTitleText(const std::string& text);

}  // namespace pelo
