// The engraving text programs of pelo_format_tool:
//   log-read IN OUT         a Nill & Ritz LOG file, read into an empty path
//                           file, listed as "type x y z" lines
//   log-write IN.txt OUT    a LOG file of "type x y z" lines
//   datron-write IN.txt OUT J|N
//                           a DATRON macro program of "type x y z" lines,
//                           with tool numbers (J) or tool 0 (N)
// Both work in a folder of their own; export arc fitting is off.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "formats/datron_mcr.h"
#include "formats/nill_ritz_log.h"
#include "platform/general_options.h"
#include "platform/path_record.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "tests/tools/path_record_listing.h"

namespace pelo {

namespace {

namespace fs = std::filesystem;

class WorkFolder {
 public:
  WorkFolder() {
    std::string pattern = (fs::temp_directory_path() / "pelo-engraving-tool-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    path_ = pattern;
    previous_ = fs::current_path();
    fs::current_path(path_);
  }
  ~WorkFolder() {
    std::error_code ec;
    if (path_.empty()) return;
    fs::current_path(previous_, ec);
    fs::remove_all(path_, ec);
  }
  bool ok() const { return !path_.empty(); }

 private:
  fs::path path_, previous_;
};

bool WriteRecordsFromText(const std::string& in, const std::string& pathFile) {
  std::ifstream text(in);
  if (!text) return false;
  std::vector<PathRecord> records;
  int type;
  float x, y, z;
  while (text >> type >> x >> y >> z)
    records.push_back(PathRecord{static_cast<std::uint8_t>(type), x, y, z});
  std::FILE* f = std::fopen(pathFile.c_str(), "wb");
  if (!f) return false;
  std::fwrite(records.data(), sizeof(PathRecord), records.size(), f);
  return std::fclose(f) == 0;
}

}  // namespace

int EngravingTextTools(int argc, char** argv) {
  if (argc < 2) return -1;
  const std::string command = argv[1];
  if (!((argc == 4 && (command == "log-read" || command == "log-write")) ||
        (argc == 5 && command == "datron-write")))
    return -1;
  const std::string in = fs::absolute(argv[2]).string();
  const std::string out = fs::absolute(argv[3]).string();
  ParImageAllocate();
  ParDefaults();
  auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  general.ExportArcTolerance = 0;
  ParPutRecord(kParGeneralSection, general);
  WorkFolder folder;
  if (!folder.ok()) return 2;
  if (command == "log-read") {
    if (std::FILE* f = std::fopen("TARGET.TMP", "wb")) std::fclose(f);
    const bool ok = ReadNillRitzLog(in, "TARGET.TMP");
    if (!ListPathRecordsTo("TARGET.TMP", out)) return 2;
    return ok ? 0 : 1;
  }
  if (!WriteRecordsFromText(in, "SOURCE.TMP")) return 2;
  if (command == "datron-write")
    return WriteDatronMcr("SOURCE.TMP", out, std::string(argv[4]) == "J") ? 0 : 1;
  return WriteNillRitzLog(out, "SOURCE.TMP") ? 0 : 1;
}

}  // namespace pelo
