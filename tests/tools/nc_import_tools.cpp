// The NC program readers of pelo_format_tool:
//   din-iso-read IN FLAGS OUT   a DIN/ISO program under the options byte FLAGS
//   apt-read IN OUT             an APT CL-data file
// Both read into an empty path file in the current folder (their work files
// go there too) and list it as "type x y z" lines after a status line.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "formats/apt_cl_import.h"
#include "formats/din_iso_import.h"
#include "platform/general_options.h"
#include "platform/path_record.h"
#include "platform/settings_image.h"

namespace pelo {

namespace {

constexpr char kTarget[] = "NCIMPORT.TMP";

bool StartTarget() {
  if (!ParImageLoaded()) ParImageAllocate();
  std::FILE* f = std::fopen(kTarget, "wb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

int ListTarget(const char* out, const std::string& status) {
  std::FILE* f = std::fopen(kTarget, "rb");
  std::FILE* o = std::fopen(out, "w");
  if (!f || !o) {
    if (f) std::fclose(f);
    if (o) std::fclose(o);
    return 2;
  }
  std::fprintf(o, "%s\n", status.c_str());
  PathRecord r;
  while (std::fread(&r, sizeof r, 1, f) == 1)
    std::fprintf(o, "%d %.9g %.9g %.9g\n", r.type, r.x, r.y, r.z);
  std::fclose(f);
  std::fclose(o);
  return 0;
}

}  // namespace

int NcImportTools(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "din-iso-read") == 0) {
    if (!StartTarget()) return 2;
    auto options = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
    options.DinIsoImportFlags = static_cast<std::uint8_t>(std::atoi(argv[3]));
    ParPutRecord(kParGeneralSection, options);
    const DinIsoImportResult r = ReadDinIsoProgram(argv[2], kTarget);
    if (!r.ran) return 2;
    const int rc = ListTarget(
        argv[4], "stop " + std::to_string(r.stop) + " drawn " + std::to_string(r.drawn ? 1 : 0));
    return rc != 0 ? rc : (r.stop == kDinIsoStopNone ? 0 : 1);
  }
  if (argc == 4 && std::strcmp(argv[1], "apt-read") == 0) {
    if (!StartTarget()) return 2;
    const AptReadResult r = ReadAptFile(argv[2], kTarget);
    if (!r.ran) return 2;
    const int rc = ListTarget(argv[3], "stop " + std::to_string(r.stop));
    return rc != 0 ? rc : (r.stop == kAptStopNone ? 0 : 1);
  }
  return -1;
}

}  // namespace pelo
