#pragma once
// Reads APT cutter-location files (GOTO/, FROM/, FEDRAT/, SPINDL/, CUTTER/
// and comments) into one tool path appended to a path file.
#include <cstdint>
#include <string>

#include "platform/path_record.h"
#include "platform/tool_header.h"

namespace pelo {

enum AptStop : std::uint8_t {
  kAptStopNone = 0,
  kAptStopWrite = 2,  // message 8
  kAptStopEsc = 3,
  kAptStopDamaged = 4,  // no APT points, or numbers that are none: refused, nothing written
};

// The CUTTER/ and $$ lines shown on the screen, from row 3 up to row 24.
constexpr int kAptFirstCommentRow = 3;
constexpr int kAptCommentRowEnd = 25;

struct AptReadResult {
  bool ran = false;  // target and source could be opened
  std::uint8_t stop = kAptStopNone;
  float feed = 10;  // m/min
  float spindle = 1000;
  int commentsShown = 0;
  std::int32_t pointRecords = 0;
};

// The tool header block written before the points: the XY bounds in
// records 0 and 1, feed and spindle speed as found.
void AptHeaderRecords(PathHeaderBlock& block, float minX, float minY, float maxX, float maxY,
                      float feed, float spindle);

// Appends the file to target: the header block, the points and a closing
// type 9 record; the header is rewritten at the end with what was found.
// Esc stops after the current statement and ends the block the same way.
AptReadResult ReadAptFile(const std::string& source, const std::string& target);

}  // namespace pelo
