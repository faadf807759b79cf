// pelo_format_tool digitise-relief IN OUT.TMR   the relief that a grid scan's
//                                               point file (VekAR2.TMP) becomes
#include <filesystem>
#include <string>
#include <system_error>

#include "machine/digitise_relief.h"
#include "machine/digitise_scan.h"
#include "relief/relief_work_files.h"
#include "tests/tools/tool_folder.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;

int BuildRelief(const std::string& in, const std::string& out) {
  const fs::path source = fs::absolute(in), target = fs::absolute(out);
  ToolFolder folder("pelo-digitise");
  if (!folder.ok()) return 2;
  std::error_code ec;
  fs::copy_file(source, kDigitisePointFileName, fs::copy_options::overwrite_existing, ec);
  if (ec) return 2;
  if (!DigitiseBuildRelief()) return 1;
  fs::copy_file(GetReliefWorkFileName(), target, fs::copy_options::overwrite_existing, ec);
  return ec ? 2 : 0;
}

}  // namespace

// -1 when argv is none of these subcommands.
int DigitiseTools(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "digitise-relief") return BuildRelief(argv[2], argv[3]);
  return -1;
}

}  // namespace pelo
