#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/stored_settings.h"
#include "relief/dxf_face_import.h"

// Every input is a DXF file; the 3D-face reader and the quiet relief import
// behind it must end on each of them without a crash, a leak or a hang.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool inFolder = [] {
    char pattern[] = "/tmp/pelo-fuzz-XXXXXX";
    return mkdtemp(pattern) && chdir(pattern) == 0;
  }();
  if (!inFolder) return 0;
  std::FILE* f = std::fopen("in.dxf", "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  // Steps of a fiftieth of the face box keep the relief small.
  pelo::PathBounds box;
  pelo::ReadDxf3dFaces("in.dxf", "faces.tmp", box);
  const float step = std::max(box.max.x - box.min.x, box.max.y - box.min.y) / 50;
  if (step > 0 && step < 1e30f) pelo::ImportDxf3dFaceRelief(1, "in.dxf", step, step);
  return 0;
}
