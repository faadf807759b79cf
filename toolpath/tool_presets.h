#pragma once
// The twenty typical cutters that the tool library offers behind its type
// button, in four rows of five: end mills, V cutters, engravers of two
// flank angles and ball cutters. Names come from the message texts.
#include "platform/tool_record.h"

namespace pelo {

constexpr int kToolPresetRows = 4, kToolPresetColumns = 5;
constexpr int kToolPresetCount = kToolPresetRows * kToolPresetColumns;

// Preset of row i and column j (both from 1) at index 5 (i - 1) + j - 1.
void BuildToolPresets(ToolRecord (&presets)[kToolPresetCount]);

}  // namespace pelo
