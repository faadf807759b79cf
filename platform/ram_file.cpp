/*
 * Keeps path records in memory behind file-like seek, read and write calls. A position is split
 * into a block number and an offset; writing allocates missing blocks through EnsureBlock, while
 * reading treats a missing block as an error. Size, position and error live in the RamFile and
 * carry over from call to call, so a record must pass through RamFileInit or its default values
 * before first use.
 */
#include "platform/ram_file.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/disk_helpers.h"
#include "platform/message_boxes.h"

namespace pelo {

namespace {

std::int64_t FreeMemory() {
  return RamFileFreeMemory ? RamFileFreeMemory() : AvailPhysMemory2();
}

int BlockOf(std::int32_t position) {
  // Division rounds towards zero, so -1 would land in block 0 without the test. Positions 0 to
  // 4095 give block 0, and 4096 gives block 1.
  return position < 0 ? -1 : position / kRamBlockRecords;
}

// Makes sure block exists; false when it cannot be had.
bool EnsureBlock(RamFile& file, int block) {
  // The block number must already be in range here. Existing blocks are skipped because
  // RamFileAllocBlock reports them as a logic error.
  if (file.blocks[block]) return true;
  RamFileAllocBlock(file, block);
  return file.blocks[block] != nullptr;
}

}  // namespace

void RamFileInit(RamFile& file) {
  file.size = 0;
  file.position = 0;
  file.error = 0;
  // The pointers are overwritten, not freed, so a file that owns blocks has to go through
  // RamFileClear.
  std::fill(std::begin(file.blocks), std::end(file.blocks), nullptr);
}

void RamFileClear(RamFile& file) {
  for (PathRecord*& b : file.blocks) delete[] b;
  RamFileInit(file);
}

// Allocates and checks nothing; a bad position shows up at the next write. Seeking to 10000 in an
// empty file makes its size 10000, yet reading from 0 then fails with kRamErrLogic, as block 0 was
// never written.
void RamFileSeek(RamFile& file, std::int32_t record) {
  file.position = record;
  file.size = std::max(file.size, record);
}

void RamFileAllocBlock(RamFile& file, int block) {
  if (block < 0) {
    file.error = kRamErrLogic;
    return;
  }
  if (block >= kRamMaxBlocks) {
    file.error = kRamErrBlockRange;
    return;
  }
  if (file.blocks[block]) {
    file.error = kRamErrLogic;
    return;
  }
  if (FreeMemory() < kRamBlockMemoryNeeded) {
    file.error = kRamErrNoMemory;
    return;
  }
  file.blocks[block] = new (std::nothrow) PathRecord[kRamBlockRecords];
  if (!file.blocks[block]) file.error = kRamErrNoMemory;
}

// Reports count or 0, nothing between. On failure the records copied so far stay in the file and
// position stays advanced, although written is 0.
void RamFileWrite(RamFile& file, const PathRecord* records, std::int32_t count,
                  std::int32_t& written) {
  written = 0;
  if (count > 0 && file.error >= 0) {
    int block = BlockOf(file.position);
    if (block < 0 || block >= kRamMaxBlocks) {
      file.error = block < 0 ? kRamErrLogic : kRamErrBlockRange;
      RamFileError(file.error);
      return;
    }
    bool stopped = !EnsureBlock(file, block);
    int offset = file.position % kRamBlockRecords;
    for (std::int32_t i = 0; i < count && !stopped; ++i) {
      // Tested only when another record is due, so a write ending exactly at a block's end does
      // not allocate the next one. Ten records from position 4090 put six into block 0 and four
      // into block 1.
      if (offset > kRamBlockRecords - 1) {
        ++block;
        offset = 0;
        if (block >= kRamMaxBlocks) {
          // What was copied before the limit stays part of the file.
          file.size = std::max(file.size, file.position);
          file.error = kRamErrBlockRange;
          RamFileError(file.error);
          return;
        }
        if (!EnsureBlock(file, block)) break;
      }
      std::memcpy(&file.blocks[block][offset], &records[i], sizeof(PathRecord));
      ++offset;
      ++file.position;
    }
    file.size = std::max(file.size, file.position);
    written = count;
  }
  if (file.error < 0) {
    RamFileError(file.error);
    written = 0;
  }
}

void RamFileRead(RamFile& file, PathRecord* records, std::int32_t count, std::int32_t& read) {
  read = 0;
  if (count > 0 && file.position < file.size && file.error >= 0) {
    int block = BlockOf(file.position);
    if (block < 0)
      file.error = kRamErrLogic;
    else if (block >= kRamMaxBlocks)
      file.error = kRamErrBlockRange;
    else if (!file.blocks[block])
      file.error = kRamErrLogic;
    else {
      int offset = file.position % kRamBlockRecords;
      // Reaching size ends the read early without an error; the caller sees it by read being less
      // than count.
      while (read < count && file.position < file.size) {
        if (offset > kRamBlockRecords - 1) {
          ++block;
          offset = 0;
          if (block >= kRamMaxBlocks) {
            file.error = kRamErrBlockRange;
            break;
          }
          if (!file.blocks[block]) {
            file.error = kRamErrLogic;
            break;
          }
        }
        std::memcpy(&records[read], &file.blocks[block][offset], sizeof(PathRecord));
        ++offset;
        ++read;
        ++file.position;
      }
    }
  }
  // Also reached when an earlier call left the error, which is then shown again.
  if (file.error < 0) {
    RamFileError(file.error);
    read = 0;
  }
}

void RamFileError(int code) {
  switch (code) {
    case kRamErrLogic:
      ShowErrorBox("RamFile:logischer Fehler");
      break;
    case kRamErrNoMemory:
      ShowErrorBox("RamFile:Write kein Speicher");
      break;
    case kRamErrBlockRange:
      ShowErrorBox("RamFile:Read RamBlk >= MaxBlk");
      break;
    default:
      break;
  }
}

}  // namespace pelo
