#pragma once
// A path file read in blocks of 5000 records, for the writers that turn it
// into a foreign format.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/path_record.h"

namespace pelo {

constexpr std::int32_t kPathFileBlock = 5000;

// Hands every block to use(records, count, records read so far); use
// returns false to stop after its block. False when the file could not be
// opened.
template <class Use>
bool ReadPathFileBlocks(const std::string& name, Use&& use) {
  FileRec in;
  FileAssign(in, name);
  FileReset(in, sizeof(PathRecord), 0);
  if (!in.isOpen()) return false;
  std::vector<PathRecord> block(kPathFileBlock);
  std::int32_t done = 0;
  for (;;) {
    std::int32_t n = 0;
    FileBlockReadL(in, block.data(), kPathFileBlock, n);
    done += n;
    if (!use(block.data(), n, done) || n < kPathFileBlock) break;
  }
  FileClose(in);
  return true;
}

}  // namespace pelo
