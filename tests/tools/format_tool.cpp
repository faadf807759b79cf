// pelo_format_tool dxf-read IN.dxf OUT.txt    records as "type x y z" lines;
//                                               skipped entity kinds on stderr
// pelo_format_tool dxf-write IN.txt OUT.dxf DECIMALS STYLE
//                                               records from "type x y z" lines
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "formats/dxf_reader.h"
#include "formats/dxf_writer.h"
#include "platform/path_record.h"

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

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "dxf-read") == 0) return DxfRead(argv[2], argv[3]);
  if (argc == 6 && std::strcmp(argv[1], "dxf-write") == 0)
    return DxfWrite(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]));
  std::fprintf(stderr, "usage: pelo_format_tool dxf-read IN OUT | dxf-write IN OUT DEC STYLE\n");
  return 2;
}
