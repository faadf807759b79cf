#pragma once
// What each device of the HP-GL family sends: target points, arcs, the
// fourth axis and the park moves (hpgl_moves.cpp), and the start block,
// speed command, tool change and end block (hpgl_blocks.cpp).
#include <cstdint>
#include <string>

#include "formats/hpgl_job.h"

namespace pelo {

// One target point (kind 10 or 12 cut, 11 travel, 27 3D rapid) in the
// device's dialect, or nothing; updates the last kind and point.
void HpglMoveTo(HpglJob& job, std::uint8_t kind, float x, float y, float z);
// The pending arc mark from the last point (devices 4, 9 and 14); every
// other device only drops the mark.
void HpglArc(HpglJob& job);
void HpglFourthAxis(HpglJob& job, float value);
// Up to the safe height, then over to the park position.
void HpglParkMoves(HpglJob& job);

void HpglStartBlock(HpglJob& job);
// The speed command for v (m/min) unless v is the speed sent last.
void HpglSetSpeed(HpglJob& job, float v);
void HpglToolChange(HpglJob& job, std::int16_t tool);
void HpglToolCommentLine(HpglJob& job);
void HpglEndBlock(HpglJob& job);
// 1: "Blank# " and the number of the device settings; 2: the name of their
// output file without folder and extension.
std::string HpglJobCommentText(int which);

}  // namespace pelo
