#pragma once
// Command 1760: a relief milled with one tool as a stack of flat layers,
// into the layer file PLayer0.TMP.
#include <cstdint>

#include "platform/tool_record.h"
#include "relief/relief_header.h"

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

// The values the job's dialog derives from its inputs.
struct LayerJobDerived {
  float depthPerLayer;  // mm: (raw range times z step, less the allowance) / layers
  float depthPercent;   // that depth in percent of the tool size
  float stepoverMm;
};
// toolNumber outside 0..199 or a tool size (tip plus ball radius) of 0
// gives a percent of 0.
LayerJobDerived LayerJobDerivedValues(const ReliefHeader& header, std::int16_t layers,
                                      float allowance, std::int16_t stepover,
                                      std::int16_t toolNumber, const ToolRecord& tool);

void ReliefLayerJob();

}  // namespace pelo
