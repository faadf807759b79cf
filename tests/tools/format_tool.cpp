// pelo_format_tool dxf-read IN.dxf OUT.txt    records as "type x y z" lines;
//                                               skipped entity kinds on stderr
// pelo_format_tool dxf-write IN.txt OUT.dxf DECIMALS STYLE
//                                               records from "type x y z" lines
// pelo_format_tool nc-scan IN OUT              what the NC writer learns of a path
//                                               file before it writes
// pelo_format_tool nc-write PATHFILE DIALECT OUT
//                                               the NC program of a path file, as
//                                               the export writes it with the
//                                               settings of the current folder
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "formats/dxf_reader.h"
#include "formats/dxf_writer.h"
#include "nc/module_init.h"
#include "nc/nc_path_scan.h"
#include "nc/nc_program_writer.h"
#include "platform/disk_helpers.h"
#include "platform/error_state.h"
#include "platform/path_record.h"
#include "platform/settings_image.h"
#include "toolpath/module_init.h"

using namespace pelo;

namespace {

int DxfRead(const char* in, const char* out) {
  std::uint8_t flags = 0, result = 0;
  std::vector<DxfSkippedKind> skipped;
  ParseDxf(in, "tool-paths.tmp", "tool-texts.tmp", "tool-ltypes.tmp", flags, result, &skipped);
  for (const DxfSkippedKind& k : skipped)
    std::fprintf(stderr, "skipped %s %llu\n", k.name.c_str(),
                 static_cast<unsigned long long>(k.count));
  std::FILE* f = std::fopen("tool-paths.tmp", "rb");
  std::FILE* o = std::fopen(out, "w");
  if (!f || !o) return 2;
  std::fprintf(o, "result %d flags %d\n", result, flags);
  PathRecord r;
  while (std::fread(&r, sizeof r, 1, f) == 1)
    std::fprintf(o, "%d %.9g %.9g %.9g\n", r.type, r.x, r.y, r.z);
  std::FILE* t = std::fopen("tool-texts.tmp", "rb");
  DxfTextRecord text;
  while (t && std::fread(&text, sizeof text, 1, t) == 1)
    std::fprintf(o, "text %.9g %.9g %.9g %.*s\n", text.x, text.y, text.height, text.textLen,
                 text.text);
  if (t) std::fclose(t);
  std::fclose(f);
  std::fclose(o);
  return result == kDxfOk ? 0 : 1;
}

int DxfWrite(const char* in, const char* out, int decimals, int style) {
  std::ifstream text(in);
  std::vector<PathRecord> records;
  int type;
  float x, y, z;
  while (text >> type >> x >> y >> z)
    records.push_back(PathRecord{static_cast<std::uint8_t>(type), x, y, z});
  std::FILE* f = std::fopen("tool-source.tmp", "wb");
  if (!f) return 2;
  std::fwrite(records.data(), sizeof(PathRecord), records.size(), f);
  std::fclose(f);
  return WriteDxfFile("tool-source.tmp", out, decimals, static_cast<DxfElementStyle>(style), 0) ? 0
                                                                                                : 1;
}

int NcScan(const char* in, const char* out) {
  NcWriterState st;
  st.SourcePathFile = in;
  NcScanPathFile(st);
  std::FILE* o = std::fopen(out, "w");
  if (!o) return 2;
  std::fprintf(o, "tools %d\n", st.FileToolCount);
  std::fprintf(o, "bounds %.9g %.9g %.9g %.9g %.9g %.9g\n", st.FileBoundsMin.x, st.FileBoundsMin.y,
               st.FileBoundsMin.z, st.FileBoundsMax.x, st.FileBoundsMax.y, st.FileBoundsMax.z);
  std::fprintf(o, "first-move %d %.9g %.9g %.9g\n", st.FirstMove.type, st.FirstMove.x,
               st.FirstMove.y, st.FirstMove.z);
  std::fprintf(o, "first-tool %d %.9g %.9g %.9g %s\n", st.FirstToolStation, st.FirstToolSpindle,
               st.PlungeDepth3D, st.FirstFlyHeight, st.ToolName.c_str());
  std::fprintf(o, "rotary %d\n", st.RotaryRecordsPresent ? 1 : 0);
  for (int i = 0; i < st.FileToolCount; ++i) {
    const ToolRecord& t = st.FileTools[i];
    std::fprintf(o, "tool %d %.9g %.9g %.9g %.9g %s\n", t.ChangeStation, t.SpindleSpeed, t.FeedXY,
                 t.PlungeDepth, t.ToolLife, t.Name.str().c_str());
  }
  std::fclose(o);
  return 0;
}

// Run in a program folder: its PELO.PAR is read as at the program's start
// (rebuilt from the defaults when missing), then the export's writer runs.
int NcWrite(const char* pathFile, const char* dialectText, const char* out) {
  char* end = nullptr;
  const long dialect = std::strtol(dialectText, &end, 10);
  if (!end || *end != '\0' || dialect < 0 || dialect >= kNcDialectCount) {
    std::fprintf(stderr, "no controller %s\n", dialectText);
    return 2;
  }
  InitToolpathModule();
  InitNcModule();
  ParCheck();
  ErrorState = 0;
  WriteNcProgram(pathFile, out, NcFileTitle(out), 1, static_cast<std::uint8_t>(dialect));
  if (ErrorState != 0 || !FileExistsPlain(out)) {
    std::fprintf(stderr, "status %d\n", ErrorState);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "dxf-read") == 0) return DxfRead(argv[2], argv[3]);
  if (argc == 6 && std::strcmp(argv[1], "dxf-write") == 0)
    return DxfWrite(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]));
  if (argc == 4 && std::strcmp(argv[1], "nc-scan") == 0) return NcScan(argv[2], argv[3]);
  if (argc == 5 && std::strcmp(argv[1], "nc-write") == 0) return NcWrite(argv[2], argv[3], argv[4]);
  std::fprintf(stderr,
               "usage: pelo_format_tool dxf-read IN OUT | dxf-write IN OUT DEC STYLE | "
               "nc-scan IN OUT | nc-write PATHFILE DIALECT OUT\n");
  return 2;
}
