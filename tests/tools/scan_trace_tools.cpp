// pelo_format_tool relief-slice IN LEVEL OUT   the scan raster of a relief file at
//                                               a level (mm down from its top),
//                                               grown by one pixel; prints
//                                               "width height"
// pelo_format_tool scan-trace IN W H MODE OUT   a scan raster of W x H pixels
//                                               traced into a path file with unit
//                                               steps: MODE plain, simplified or
//                                               smoothed

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/error_state.h"
#include "relief/relief_slice.h"
#include "tests/tools/tool_folder.h"
#include "toolpath/bitmap_tracer.h"
#include "vector/scan_raster.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;

bool CopyOut(const std::string& name, const std::string& out) {
  std::error_code ec;
  fs::copy_file(name, out, fs::copy_options::overwrite_existing, ec);
  return !ec;
}

}  // namespace

int ScanTraceTools(int argc, char** argv) {
  if (argc < 2) return -1;
  const std::string command = argv[1];
  if (command == "relief-slice" && argc == 5) {
    const std::string in = fs::absolute(argv[2]).string(), out = fs::absolute(argv[4]).string();
    const float level = std::strtof(argv[3], nullptr);
    ToolFolder folder("pelo-scan-tool");
    if (!folder.ok()) return 2;
    if (ReliefSliceToBitmap(in, kScanFileName, false, level) < 0) return 1;
    ScanBitmapGrow();
    std::printf("%d %d\n", ScanWidth, ScanHeight);
    return CopyOut(kScanFileName, out) ? 0 : 1;
  }
  if (command == "scan-trace" && argc == 7) {
    const std::string in = fs::absolute(argv[2]).string(), out = fs::absolute(argv[6]).string();
    const std::string mode = argv[5];
    ToolFolder folder("pelo-scan-tool");
    if (!folder.ok()) return 2;
    if (!CopyOut(in, kScanFileName)) return 1;
    ScanWidth = std::atoi(argv[3]);
    ScanHeight = std::atoi(argv[4]);
    if (mode == "plain") {
      TraceBitmapOutlines(0, 0, false, 1, 1, 0, 0, "OUT.TMP");
    } else if (mode == "simplified") {
      TraceBitmapOutlinesSimplified(0, 0, false, 1, 1, 0, 0, "OUT.TMP");
    } else if (mode == "smoothed") {
      SmoothTraceOptions o;
      o.width = ScanWidth;
      o.height = ScanHeight;
      TraceBitmapOutlinesSmoothed(0, 0, false, 1, 1, 0, 0, o, ErrorState, "OUT.TMP");
    } else {
      return 2;
    }
    if (ErrorState != 0 || !fs::exists("OUT.TMP")) return 1;
    return CopyOut("OUT.TMP", out) ? 0 : 1;
  }
  return -1;
}

}  // namespace pelo
