#pragma once

#include <cstddef>  // path_record.h uses offsetof without including it
#include <cstdint>

#include "platform/path_record.h"
#include "platform/slot_state.h"

namespace pelo {

// A file of path records held in memory: up to 256 blocks of 4096 records,
// each allocated on first write.
inline constexpr int kRamBlockRecords = 4096;
inline constexpr int kRamMaxBlocks = 256;
inline constexpr std::int32_t kRamMaxRecords = kRamBlockRecords * kRamMaxBlocks;
// A block is allocated only while at least this much memory is free.
inline constexpr std::int64_t kRamBlockMemoryNeeded = 53249;

// Error codes; once negative the error stays until RamFileClear or
// RamFileInit, and every later read or write shows it and moves nothing.
inline constexpr std::int16_t kRamErrLogic = -1;
inline constexpr std::int16_t kRamErrNoMemory = -2;
inline constexpr std::int16_t kRamErrBlockRange = -3;

struct RamFile {
  std::int32_t size = 0;      // one past the highest position written or sought
  std::int32_t position = 0;  // next record to read or write
  PathRecord* blocks[kRamMaxBlocks] = {};
  std::int16_t error = 0;
};

void RamFileInit(RamFile& file);   // empties the record without freeing anything
void RamFileClear(RamFile& file);  // frees every block, then as RamFileInit
void RamFileSeek(RamFile& file, std::int32_t record);
void RamFileAllocBlock(RamFile& file, int block);
void RamFileWrite(RamFile& file, const PathRecord* records, std::int32_t count,
                  std::int32_t& written);
void RamFileRead(RamFile& file, PathRecord* records, std::int32_t count, std::int32_t& read);
void RamFileError(int code);  // shows the text of -1, -2 or -3

}  // namespace pelo
