#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/path_record.h"
#include "relief/mesh_raster.h"
#include "relief/stl_reader.h"

// Every input is an STL file, text or binary; the reader and the
// rasteriser behind it must end on each of them without a crash, a leak or
// a hang, whatever the coordinates.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool inFolder = [] {
    char pattern[] = "/tmp/pelo-fuzz-XXXXXX";
    return mkdtemp(pattern) && chdir(pattern) == 0;
  }();
  if (!inFolder) return 0;
  std::FILE* f = std::fopen("in.stl", "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  pelo::PathBounds box;
  std::string title;
  pelo::ImportStl("in.stl", "VekAR2.TMP", box, title);
  const pelo::PathRecord centre{0, (box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2,
                                (box.min.z + box.max.z) / 2};
  pelo::MeshToReliefRaster("VekAR2.TMP", box, centre, 30, 20, 10, 24, 24, "out.tmr");
  return 0;
}
