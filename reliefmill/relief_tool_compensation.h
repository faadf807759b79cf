#pragma once

#include <cstdint>
#include <string>

#include "reliefmill/tool_centre_surface.h"

namespace pelo {

// Writes the tool-centre surface of the relief file sourceName for a cutter
// as a new 16-bit relief destName (kind byte 255, the cutter in its name).
// mode is the sweep type 0..3; any other refuses with OperationState 1105.
// Failures are left in OperationState; read them with
// ReliefTakeStateResult.
void ReliefToolCompensation(const std::string& sourceName, const std::string& destName,
                            std::uint8_t mode, float FrS, float FWi, float FrK, float Snr);

// 0 done, 1 read or write failed, 3 sweep type refused, 4 anything else
// (1 for Esc included); clears OperationState.
std::uint8_t ReliefTakeStateResult();

// The name field of a result: "WZ: FrS=0.00mm FrK=..." cut to 63
// characters, the degree sign as byte 0xB0.
std::string ToolCentreSurfaceName(const CutterShape& cutter);

}  // namespace pelo
