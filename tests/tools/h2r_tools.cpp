// pelo_format_tool h2r-write IN OUT.H2R   a path file (13-byte records) as an
//                                          H2R drawing (9-byte records, z dropped)
// pelo_format_tool path-listing IN OUT    the path listing's line of every record
#include <unistd.h>
#include <cstdio>

#include <filesystem>
#include <string>

#include "formats/export_commands.h"
#include "formats/export_state.h"
#include "formats/h2r_export.h"
#include "formats/path_listing_line.h"
#include "platform/path_record.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;

std::string Target;

int WriteH2r(const std::string& in, const std::string& out) {
  // The writer takes the path file by its extension; a copy named .TMP
  // makes any input a path file.
  const fs::path scratch = fs::temp_directory_path() / ("pelo-h2r-" + std::to_string(getpid()));
  std::error_code ec;
  fs::create_directory(scratch, ec);
  const std::string source = (scratch / "SOURCE.TMP").string();
  fs::copy_file(in, source, fs::copy_options::overwrite_existing, ec);
  if (ec) return 2;
  ParImageAllocate();
  ParDefaults();
  Target = fs::absolute(out).string();
  ExportFileChooserSlot = [](const std::string&, const std::string&, std::string& name) {
    name = Target;
  };
  ExportH2r(source);
  ExportFileChooserSlot = nullptr;
  ParImageFree();
  fs::remove_all(scratch, ec);
  return fs::exists(out) ? 0 : 1;
}

int ListPath(const std::string& in, const std::string& out) {
  std::FILE* f = std::fopen(in.c_str(), "rb");
  if (!f) return 2;
  std::FILE* o = std::fopen(out.c_str(), "w");
  if (!o) {
    std::fclose(f);
    return 2;
  }
  PathRecord r;
  while (std::fread(&r, sizeof r, 1, f) == 1) std::fprintf(o, "%s\n", ListingFormatLine(r).c_str());
  std::fclose(f);
  return std::fclose(o) == 0 ? 0 : 2;
}

}  // namespace

// -1 when argv is none of these subcommands.
int H2rTools(int argc, char** argv) {
  if (argc != 4) return -1;
  const std::string command = argv[1];
  if (command == "h2r-write") return WriteH2r(argv[2], argv[3]);
  if (command == "path-listing") return ListPath(argv[2], argv[3]);
  return -1;
}

}  // namespace pelo
