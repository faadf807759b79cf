// pelo_format_tool dxf-read IN.dxf OUT.txt    records as "type x y z" lines
// pelo_format_tool dxf-write IN.txt OUT.dxf DECIMALS STYLE
//                                               records from "type x y z" lines
// pelo_format_tool nc-scan IN OUT              what the NC writer learns of a path
//                                               file before it writes
// pelo_format_tool relief-profile ROW OUT       appends the profile of stored row
//                                               ROW of RELAR0.TMR in the current
//                                               folder to VekArZw.TMP and lists
//                                               that file as "type x y z" lines
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "formats/dxf_reader.h"
#include "formats/dxf_writer.h"
#include "nc/nc_path_scan.h"
#include "platform/path_record.h"
#include "relief/pending_services.h"
#include "relief/relief_header.h"
#include "relief/relief_profile_view.h"

using namespace pelo;

namespace {

int DxfRead(const char* in, const char* out) {
  std::uint8_t flags = 0, result = 0;
  ParseDxf(in, "tool-paths.tmp", "tool-texts.tmp", "tool-ltypes.tmp", flags, result);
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

int ReliefProfile(int row, const char* out) {
  ReliefHeader header{};
  ReadReliefFileHeader("RELAR0.TMR", header);
  ProfileExportRow(header, row);
  std::FILE* f = std::fopen(AuxLayerFileName.c_str(), "rb");
  std::FILE* o = std::fopen(out, "w");
  if (!f || !o) return 2;
  PathRecord r;
  while (std::fread(&r, sizeof r, 1, f) == 1)
    std::fprintf(o, "%d %.9g %.9g %.9g\n", r.type, r.x, r.y, r.z);
  std::fclose(f);
  std::fclose(o);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "dxf-read") == 0) return DxfRead(argv[2], argv[3]);
  if (argc == 6 && std::strcmp(argv[1], "dxf-write") == 0)
    return DxfWrite(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]));
  if (argc == 4 && std::strcmp(argv[1], "nc-scan") == 0) return NcScan(argv[2], argv[3]);
  if (argc == 4 && std::strcmp(argv[1], "relief-profile") == 0)
    return ReliefProfile(std::atoi(argv[2]), argv[3]);
  std::fprintf(stderr,
               "usage: pelo_format_tool dxf-read IN OUT | dxf-write IN OUT DEC STYLE | "
               "nc-scan IN OUT | relief-profile ROW OUT\n");
  return 2;
}
