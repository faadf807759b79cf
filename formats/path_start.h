#pragma once
// Cutting a path file before it is exported: the statistics of its pieces
// and tool blocks, the choice of a start by tool block, piece, record number,
// path length or a click, and the rewrites that start the file there or keep
// one tool's block.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/path_record.h"

namespace pelo {

// A piece is a move (type 11, 13 or 27) with the draws after it.
struct PathStatsPiece {
  std::int32_t start = 0;     // the move record
  std::int32_t lastDraw = 0;  // the last draw record seen when it closed
  float length = 0;           // XY length
};
// A tool block runs from its type-1 record to its type-9 end record.
struct PathStatsBlock {
  std::int32_t first = 0;
  std::int32_t end = 0;
  float length = 0;
};

// Grows with the file. pieces holds pieceCount entries; blocks holds
// blockCount + 1, the last one being the block still open at the end.
// piecePrefix[i] and blockPrefix[i] are the lengths of the entries before i,
// summed in file order, so every stepper change is a lookup.
struct PathStats {
  std::int32_t pieceCount = 0;
  std::int32_t toolCount = 0;  // type-157 records
  std::int32_t recordCount = 0;
  float totalLength = 0;
  std::int32_t blockCount = 0;  // type-9 records
  std::vector<PathStatsPiece> pieces;
  std::vector<PathStatsBlock> blocks;
  std::vector<float> piecePrefix;
  std::vector<float> blockPrefix;
};

// The records of a path file (a cut last record is dropped); false when the
// file cannot be read.
bool LoadPathRecords(const std::string& fileName, std::vector<PathRecord>& records);

void CollectPathStats(const std::vector<PathRecord>& records, PathStats& stats);
bool CollectPathStats(const std::string& fileName, std::vector<PathRecord>& records,
                      PathStats& stats);

// The start of one run of the position menu.
struct PathStart {
  std::int32_t tool = 0;
  std::int32_t piece = 0;
  std::int32_t position = 0;
  float distance = 0;
};

enum PathStartChange {
  kStartByTool = 1,
  kStartByPiece = 2,
  kStartByRecord = 3,
  kStartByDistance = 4
};

// Brings the other three values of start in line with the one named by what.
void SyncStartPosition(const std::vector<PathRecord>& records, const PathStats& stats, int what,
                       PathStart& start);
// The limits, step and decimals of the stepper of one start value (tool,
// piece and record count from 1).
struct StartValueLimits {
  float min = 0, max = 0, step = 1;
  int decimals = 0;
};
StartValueLimits StartLimits(const PathStats& stats, int what);

// The XY length of piece from its move up to record position.
float PartialPieceLength(const std::vector<PathRecord>& records, const PathStats& stats, int piece,
                         std::int32_t position);

// The distance of click from the segment from p to r.
float SegmentPickDistance(const PathRecord2D& click, const PathRecord& p, const PathRecord& r);

enum PathPickKind { kPickPosition = 1, kPickObject = 2 };
// The start for a click: for an object the nearest segment's piece and its
// move, for a position the nearest segment's end record. Of equally near
// segments the earlier wins. Without any segment both are 0.
void PickStartAt(const std::vector<PathRecord>& records, const PathRecord2D& click, int kind,
                 std::int32_t& piece, std::int32_t& position);

// The block's 12 header records, a move to the record at position (for a 3D
// draw the move and the draw), every record after it; the first header
// record's z holds the corrected record count of the first block.
std::vector<PathRecord> RecordsFromPosition(const std::vector<PathRecord>& records,
                                            std::int32_t blockStart, std::int32_t position);
// The records from 4 before the type-150 record at tool150 up to and
// including the first end record after it.
std::vector<PathRecord> ToolBlockRecords(const std::vector<PathRecord>& records,
                                         std::int32_t tool150);

// Replaces the file by records; the old file stays when the write fails.
bool ReplacePathFile(const std::string& fileName, const std::vector<PathRecord>& records);

}  // namespace pelo
