// The SOR readers and writer of pelo_format_tool:
//   sor-read IN OUT                 runs a SOR program and lists its records
//   sor-write PATHFILE OUT 2D|3D [FACTOR [RE]]  writes a path file as a Kuhlmann SOR
//                                   program (RE: the 2D option on)
// sor-read writes a status line ("error N unknown TEXT"), then one "type x y
// z" line a record.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "formats/kuhlmann_sor.h"
#include "formats/sor_program.h"
#include "platform/general_options.h"
#include "platform/path_record.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"

namespace pelo {

namespace {

constexpr char kTarget[] = "SORREAD.TMP";

void StartSettings() {
  if (ParImageLoaded()) return;
  ParImageAllocate();
  ParDefaults();
  // No arc fitting: the tool writes the records as they are.
  auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  general.ExportArcTolerance = 0;
  ParPutRecord(kParGeneralSection, general);
}

int ListRecords(const char* out, const std::string& status) {
  std::FILE* f = std::fopen(kTarget, "rb");
  std::FILE* o = std::fopen(out, "w");
  if (!o) {
    if (f) std::fclose(f);
    return 2;
  }
  std::fprintf(o, "%s\n", status.c_str());
  PathRecord r;
  while (f && std::fread(&r, sizeof r, 1, f) == 1)
    std::fprintf(o, "%d %.9g %.9g %.9g\n", r.type, r.x, r.y, r.z);
  if (f) std::fclose(f);
  std::fclose(o);
  return 0;
}

}  // namespace

int SorTools(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "sor-read") == 0) {
    StartSettings();
    std::remove(kTarget);
    std::string unknown;
    std::int16_t error = 0;
    ImportSorFile(argv[2], kTarget, unknown, error);
    const int rc = ListRecords(argv[3], "error " + std::to_string(error) + " unknown " + unknown);
    return rc != 0 ? rc : (error == kSorOk ? 0 : 1);
  }
  if (argc >= 5 && argc <= 7 && std::strcmp(argv[1], "sor-write") == 0) {
    StartSettings();
    const bool threeD = std::strcmp(argv[4], "3D") == 0;
    const auto factor = static_cast<std::int16_t>(argc >= 6 ? std::atoi(argv[5]) : 0);
    const bool option = argc == 7 && std::strcmp(argv[6], "RE") == 0;
    bool stopped = threeD;
    WriteKuhlmannSor(argv[2], argv[3], option, factor, stopped);
    return stopped ? 1 : 0;
  }
  return -1;
}

}  // namespace pelo
