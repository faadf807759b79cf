// pelo_format_tool excellon-read IN OUT        the drill points of an Excellon file
//                                               as "type x y z" lines
// pelo_format_tool ncdrill-read IN OUT         the drill points of an NC drill file,
//                                               "layer N" before each layer's lines
// pelo_format_tool cadd-read IN OUT            a Generic CADD macro file: "end N"
//                                               (0 read whole, 1 bad number, 2 short
//                                               write), then "type x y z" lines;
//                                               arc factor 26
// pelo_format_tool cadd-write IN.txt OUT.MCR   a macro file of "type x y z" lines
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "formats/cadd_mcr.h"
#include "formats/drill_import.h"
#include "platform/layer_files.h"
#include "platform/path_record.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/view_settings.h"
#include "tests/tools/path_record_listing.h"
#include "tests/tools/tool_folder.h"
#include "vector/layer_sets.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;

void CreateEmpty(const std::string& name) {
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (f) std::fclose(f);
}

}  // namespace

int DrillCaddTools(int argc, char** argv) {
  if (argc != 4) return -1;
  const std::string command = argv[1];
  if (command != "excellon-read" && command != "ncdrill-read" && command != "cadd-read" &&
      command != "cadd-write")
    return -1;
  const std::string in = fs::absolute(argv[2]).string();
  const std::string out = fs::absolute(argv[3]).string();
  // A reader's source that is missing or a folder: the program reads
  // nothing, and says so.
  if (command != "cadd-write" && !fs::is_regular_file(in)) {
    std::fprintf(stderr, "%s: %s is no file to read\n", argv[1], argv[2]);
    return 1;
  }
  ParImageAllocate();
  ParDefaults();
  // Its own folder, so that the layer and path files it writes go again at
  // exit.
  ToolFolder folder("pelo-drill-tool");
  if (!folder.ok()) return 2;
  std::FILE* o = nullptr;
  if (command != "cadd-write") {
    o = std::fopen(out.c_str(), "w");
    if (!o) return 2;
  }
  int status = 0;
  if (command == "excellon-read") {
    CreateEmpty("TARGET.TMP");
    ReadExcellonDrill(in, "TARGET.TMP");
    ListPathRecords(o, "TARGET.TMP");
  } else if (command == "ncdrill-read") {
    // The layer files the program makes at its start, which the import fills.
    CreateMissingLayerFiles();
    ReadNcDrill(in);
    for (int layer = 0; layer <= PenMaxIndex; ++layer) {
      const std::string name = LayerFileName(layer);
      if (!fs::exists(name)) continue;
      std::fprintf(o, "layer %d\n", layer);
      ListPathRecords(o, name);
    }
  } else if (command == "cadd-read") {
    auto view = ParGetRecord<ParViewSettings>(kParViewSection);
    view.ArcSmoothness = 26;
    ParPutRecord(kParViewSection, view);
    CreateEmpty("TARGET.TMP");
    const CaddReadEnd end = ReadCaddMcr(in, "TARGET.TMP");
    std::fprintf(o, "end %d\n", static_cast<int>(end));
    ListPathRecords(o, "TARGET.TMP");
  } else {
    std::ifstream text(in);
    std::vector<PathRecord> records;
    int type;
    float x, y, z;
    while (text >> type >> x >> y >> z)
      records.push_back(PathRecord{static_cast<std::uint8_t>(type), x, y, z});
    std::FILE* f = std::fopen("SOURCE.TMP", "wb");
    if (!f) return 2;
    std::fwrite(records.data(), sizeof(PathRecord), records.size(), f);
    std::fclose(f);
    status = WriteCaddMcr(out, "SOURCE.TMP") ? 0 : 1;
  }
  if (o) std::fclose(o);
  return status;
}

}  // namespace pelo
