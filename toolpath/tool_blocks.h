#pragma once

#include <cstddef>  // offsetof, used by path_record.h
#include <cstdint>
#include <string>
#include <vector>

#include "platform/path_record.h"
#include "platform/tool_record.h"

namespace pelo {

// At most this many tool blocks of a path file are told apart; later blocks
// travel with the last one.
constexpr int kMaxToolBlocks = 199;

// Sort keys of SortPathFileToolBlocks: 1 station ascending, 2 station
// descending, 3 name, 4..13 one tool value each, 14 the present order
// reversed; 0 means no choice.
enum ToolBlockSortKey : int {
  kSortByStation = 1,
  kSortByStationDescending = 2,
  kSortByName = 3,
  kSortByShankRadius = 4,
  kSortByTipRadius = 5,
  kSortByBallRadius = 6,
  kSortByFlankAngle = 7,
  kSortByFlyHeight = 8,
  kSortByPlungeDepth = 9,
  kSortByFeedXY = 10,
  kSortByPlungeFeed = 11,
  kSortBySpindleSpeed = 12,
  kSortByToolLife = 13,
  kSortReversed = 14,
};

// Applies the records of one block of records read from a path file to the
// tool table being collected (types 150..157); `index` is the number of the
// first record from the start of the file.
void CollectToolRecords(const PathRecord* records, std::size_t n, std::int32_t index,
                        ToolRecord* tools, std::int32_t* positions, std::uint16_t& count);

// The order in which the blocks 0..count-1 are written for a key: the block
// with the smallest value first (largest for key 2), on equal values the one
// that comes last in the file. Every block appears once.
std::vector<int> ToolBlockWriteOrder(const ToolRecord* tools, int count, int key);

// The stations to warn about, in the order of the warnings: two blocks with
// the same change station but a different cutter shape, not repeating the
// station warned about last.
std::vector<std::uint16_t> ToolStationConflicts(const ToolRecord* tools, int count);

// Collects the tool blocks of an open path file into tools (filled with
// defaults by the caller), the record numbers of their type-150 records into
// positions and their number into count.
void ReadToolsFromElementFile(ToolRecord* tools, std::int32_t* positions, std::uint16_t& count,
                              int slot);

// Rewrites a path file with its tool blocks in the order of a key (1..14);
// shows message 2625 or 2626 and leaves the file alone with fewer than two
// blocks.
void SortPathFileToolBlocksByKey(const std::string& name, int key);

}  // namespace pelo
