// pelo_format_tool laser-write PATHFILE MODEL OUT
//                                          the laser job of a path file for
//                                          model 1 (Speedy) or 2 (Professional),
//                                          placed on the bed by the work area
//                                          and the laser offsets of the current
//                                          folder's PELO.PAR, written to OUT
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "formats/module_init.h"
#include "formats/trotec_laser.h"
#include "nc/module_init.h"
#include "nc/plotter_output.h"
#include "platform/disk_helpers.h"
#include "platform/error_state.h"
#include "platform/settings_image.h"
#include "tests/tools/target_stamp.h"
#include "toolpath/module_init.h"

namespace pelo {
namespace {

// Run in a program folder: its PELO.PAR is read as at the program's start
// (rebuilt from the defaults when missing), then the export's writer runs
// on the file channel.
int LaserWrite(const char* pathFile, const char* modelText, const char* out) {
  char* end = nullptr;
  const long model = std::strtol(modelText, &end, 10);
  if (!end || *end != '\0' || !LaserModel(static_cast<std::int16_t>(model))) {
    std::fprintf(stderr, "no laser model %s (1 Speedy, 2 Professional)\n", modelText);
    return 2;
  }
  InitToolpathModule();
  InitNcModule();
  InitFormatsModule();
  ParCheck();
  ApplyStoredSettings();
  auto plotter = ParGetRecord<ParPlotter>(kParPlotterSection);
  plotter.Channel = 'J';
  ParPutRecord(kParPlotterSection, plotter);
  const TargetStamp before = StampOf(out);
  ErrorState = 0;
  WriteTrotecLaser(pathFile, out, static_cast<std::int16_t>(model));
  if (ErrorState != 0 || !TargetWasWritten(before, out)) {
    std::fprintf(stderr, "status %d\n", ErrorState);
    return 1;
  }
  return 0;
}

}  // namespace

// -1 when argv is none of these subcommands.
int LaserTools(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "laser-write") == 0)
    return LaserWrite(argv[2], argv[3], argv[4]);
  return -1;
}

}  // namespace pelo
