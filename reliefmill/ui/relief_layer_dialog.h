#pragma once
// The forms of the relief layer job (command 1760).
#include <cstdint>

#include "platform/tool_record.h"
#include "relief/relief_header.h"
#include "reliefmill/relief_mill_settings.h"

namespace pelo {

// The ramp angle (10 to 90 degrees) and the resolution of the reduced
// relief (1 to 6), stored into settings section 0 unless cancelled.
void ReliefLayerParameterForm();

// The job's values as one input form, its tool loaded from the tool table;
// after it the parameter form. Returns 8 when confirmed, 3 when cancelled.
std::uint8_t ReliefLayerFormDialog(ReliefMillingToolBlock& block, ToolRecord& tool,
                                   const ReliefHeader& header);

}  // namespace pelo
