#pragma once
// Reading an element file block by block through a buffer of the reader's
// own, for the queries of this folder.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/path_record.h"

namespace pelo {

// Calls visit(records, count, firstIndex) for each block of up to 5000
// records until visit returns false or the file ends; false when the file
// could not be opened (the logging wrappers have reported it).
template <class Visit>
bool ScanElementFile(std::string_view name, int openMode, Visit visit) {
  FileRec f;
  FileAssign(f, name);
  FileReset(f, sizeof(PathRecord), openMode);
  if (!f.isOpen()) return false;
  std::vector<PathRecord> block(kDatBlockRecords);
  std::int32_t first = 0;
  for (;;) {
    std::int32_t got = 0;
    FileBlockReadL(f, block.data(), kDatBlockRecords, got);
    if (got <= 0) break;
    if (!visit(block.data(), got, first)) break;
    first += got;
    if (got < kDatBlockRecords) break;
  }
  FileClose(f);
  return true;
}

}  // namespace pelo
