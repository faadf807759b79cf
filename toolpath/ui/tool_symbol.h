#pragma once
// The tool panel: a tool's cutter drawn to scale standing in a grey block
// of material as deep as its plunge depth, with its main values as
// labelled numbers. Draws only.
#include <cstdint>

#include "platform/tool_record.h"
#include "toolpath/tool_profile.h"

namespace pelo {

// mode 0 and 1: the basic labels; 2 also the pass lines and the step
// values; 3 only the four cutter values (the small preset boxes).
void DrawToolProfile(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                     const ToolRecord& tool, std::uint8_t mode);
// Where the panel draws the cutter: right of the labels' column and below
// the name when the box leaves room for it there, so that no label stands
// on the drawing; across the whole box when it is too narrow for that.
ToolProfile LabelledToolProfile(int x1, int y1, int x2, int y2, const ToolRecord& tool, int mode);
// The same panel for callers outside the tool library.
void DrawToolSymbol(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                    const ToolRecord& tool, std::uint8_t mode);

}  // namespace pelo
