#pragma once
// Command 1760: a relief milled with one tool as a stack of flat layers,
// into the layer file PLayer0.TMP.
#include <cstdint>

#include "platform/tool_record.h"

namespace pelo {

// The share of the allowance that widens the tool: all of it up to 0.2 mm,
// a quarter of the rest above.
float LayerJobToolAllowance(float allowance);

// The grid pitch of the reduced relief for a resolution level: 0 (the
// relief's own grid) for level 1, otherwise the stepover distance divided
// by 32, 16, 10, 6 or 4 for levels 2 to 6, by 4 for any other level.
float LayerJobTargetPitch(std::int16_t level, float tipRadius, float ballRadius,
                          std::int16_t stepover);

// A tool the job can mill with: a cutting radius, feed, plunge feed and a
// change station.
bool LayerJobToolUsable(const ToolRecord& tool);

void ReliefLayerJob();

}  // namespace pelo
