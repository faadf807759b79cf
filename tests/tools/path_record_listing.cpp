/*
 * Turns a binary path file into text by reading raw PathRecord structs until no whole one is left,
 * so a cut-off record at the end is dropped.
 */
#include "tests/tools/path_record_listing.h"

#include "platform/path_record.h"

namespace pelo {

bool ListPathRecords(std::FILE* o, const std::string& pathFile) {
  std::FILE* f = std::fopen(pathFile.c_str(), "rb");
  if (!f) return false;
  PathRecord r;
  while (std::fread(&r, sizeof r, 1, f) == 1)
    std::fprintf(o, "%d %.9g %.9g %.9g\n", r.type, r.x, r.y, r.z);
  std::fclose(f);
  return true;
}

bool ListPathRecordsTo(const std::string& pathFile, const std::string& out) {
  std::FILE* o = std::fopen(out.c_str(), "w");
  if (!o) return false;
  const bool listed = ListPathRecords(o, pathFile);
  // Closing flushes the buffer and can fail itself; it stands first so that the stream is closed
  // even when the listing failed.
  return std::fclose(o) == 0 && listed;
}

}  // namespace pelo
