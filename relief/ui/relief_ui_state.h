#pragma once
// What the relief dialogs remember: the last point read-out, the open info
// panel and the guard of the file previews.
#include <cstdint>
#include <memory>
#include <string>

#include "relief/ui/relief_info_panel.h"

namespace pelo {

// The text of the last read-out written (the tests read it).
inline std::string LastReliefReadout;

// The open panel, or null.
inline std::unique_ptr<ReliefInfoPanel> OpenReliefInfo;

// 1 while FilePreviewCallback runs: a paint that arrives meanwhile starts no
// second preview.
inline std::uint8_t FilePreviewGuard = 0;

}  // namespace pelo
