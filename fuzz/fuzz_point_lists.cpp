/*
 * Runs one input text through two point list readers in turn, in a scratch folder made on the
 * first call. Both readers take the same source and tolerance.
 */
#include <unistd.h>
#include <cstdint>
#include <cstdio>

#include "formats/ascii_point_list.h"
#include "platform/file_slots.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool inFolder = [] {
    char pattern[] = "/tmp/pelo-fuzz-XXXXXX";
    return mkdtemp(pattern) && chdir(pattern) == 0;
  }();
  if (!inFolder) return 0;
  std::FILE* f = std::fopen("in.txt", "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  // The same text as both forms, each appended to a fresh target.
  for (int form = 0; form < 2; ++form) {
    std::int16_t slot = 0;
    // A zero return counts as a failed open and ends this input before either reader can run
    // without its target.
    if (pelo::DatOpen("target.TMP", pelo::kDatPathCreate, slot) == 0) return 0;
    pelo::DatClose(slot);
    if (form == 0)
      pelo::ReadDocPointList("in.txt", "target.TMP", 0.005f);
    else
      pelo::ReadFiaPointList("in.txt", "target.TMP", 0.005f);
  }
  return 0;
}
