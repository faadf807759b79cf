#pragma once
// Path records and whole path files drawn into the world view: draws become
// clipped lines, moves lift the pen, pen and colour records change the
// colour, and contours that begin with a move of negative z are drawn a
// second time dashed in the work area colour.
#include <cstdint>
#include <string>

#include "platform/drawing_state.h"
#include "platform/path_record.h"

namespace pelo {

inline constexpr int kDashedPolylineCapacity = 8001;

// Flags of DrawPathFile.
enum PathDrawFlags : int {
  kDrawMovesAsLines = 4,     // every move after the first as a line in colour code 7
  kDrawIgnoreColors = 8,     // colour records (type 151) change nothing
  kDrawMarkDrawStarts = 16,  // a pixel at the start of every draw
  kDrawIgnorePens = 64,      // pen records (type 128) change nothing
};

void DrawPathRecord(const PathRecord& record);
// Draws and moves only; moves drop the collection without drawing it.
void DrawPathRecordPlain(const PathRecord& record);
// Draws the collection dashed when it holds 2 or more records, then
// releases it.
void FlushDashedPolyline();
// Starts a collection with the given record as its first one.
void StartDashedPolyline(const PathRecord& first, bool dashed);
void AppendDashedPolyline(const PathRecord& record);
// Draws the whole path file; Esc between blocks asks and stops.
void DrawPathFile(const std::string& name, int rasterMode, std::int16_t color, int flags);
// The box that asks "Exit J/N?"; always true.
bool AskExit();

}  // namespace pelo
