// pelo_format_tool projection-write IN.TMP OFFSET OUT   a projection file
//                  (MaschPro.TMP) of the path file with that insertion offset
// pelo_format_tool projection-read IN OUT.TMP          prints the offset and
//                  writes the projected records as a path file
// pelo_format_tool projection-drawing IN OUT.SLD TEXT  the projection as a
//                  drawing with TEXT as the first line of its note
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "machine/machine_job.h"
#include "machine/projection_file.h"
#include "platform/settings_image.h"
#include "tests/tools/tool_folder.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;

// Copies `from` over `to`; false when that fails.
bool CopyOver(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  return !ec;
}

int Write(const std::string& in, const std::string& offset, const std::string& out) {
  const fs::path source = fs::absolute(in), target = fs::absolute(out);
  ToolFolder folder("pelo-projection");
  if (!folder.ok() || !CopyOver(source, "IN.TMP")) return 2;
  MachineJob job;
  job.PathFileName = "IN.TMP";
  job.ScreenPathFileName = "VekAR1.TMP";
  if (!ProjectionSave(job, std::strtof(offset.c_str(), nullptr), true)) return 1;
  return CopyOver(kProjectionFileName, target) ? 0 : 2;
}

int Read(const std::string& in, const std::string& out) {
  const fs::path source = fs::absolute(in), target = fs::absolute(out);
  ToolFolder folder("pelo-projection");
  if (!folder.ok() || !CopyOver(source, kProjectionFileName)) return 2;
  if (const std::string damage = ProjectionDamage(); !damage.empty()) {
    std::fprintf(stderr, "%s\n", damage.c_str());
    return 1;
  }
  MachineJob job;
  job.PathFileName = "VekAR1.TMP";
  float offset = 0;
  ProjectionLoad(job, offset);
  std::printf("%.3f\n", static_cast<double>(offset));
  return CopyOver(job.PathFileName, target) ? 0 : 2;
}

int Drawing(const std::string& in, const std::string& out, const std::string& text) {
  const fs::path source = fs::absolute(in), target = fs::absolute(out);
  ToolFolder folder("pelo-projection");
  if (!folder.ok() || !CopyOver(source, kProjectionFileName)) return 2;
  ParImageAllocate();
  const bool ok = ProjectionWriteDrawing("OUT.SLD", text);
  ParImageFree();
  if (!ok) return 1;
  return CopyOver("OUT.SLD", target) ? 0 : 2;
}

}  // namespace

// -1 when argv is none of these subcommands.
int ProjectionTools(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (argc == 5 && command == "projection-write") return Write(argv[2], argv[3], argv[4]);
  if (argc == 4 && command == "projection-read") return Read(argv[2], argv[3]);
  if (argc == 5 && command == "projection-drawing") return Drawing(argv[2], argv[3], argv[4]);
  return -1;
}

}  // namespace pelo
