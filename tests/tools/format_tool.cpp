// pelo_format_tool dxf-read IN.dxf OUT.txt    records as "type x y z" lines
// pelo_format_tool dxf-write IN.txt OUT.dxf DECIMALS STYLE
//                                               records from "type x y z" lines
// pelo_format_tool nc-scan IN OUT              what the NC writer learns of a path
//                                               file before it writes
// pelo_format_tool picture-grey IN MODE OUT    a BMP, JPEG or GIF picture as grey rows
// pelo_format_tool tiff-relief IN MODE OUT     a TIFF as a relief: status, header, rows
// pelo_format_tool raw-relief IN MULTI OUT     a converter raster as a relief, as tiff-relief
// pelo_format_tool relief-bmp IN OUT           a relief file as an 8-bit BMP
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "formats/dxf_reader.h"
#include "formats/dxf_writer.h"
#include "nc/nc_path_scan.h"
#include "platform/error_state.h"
#include "platform/path_record.h"
#include "relief/picture_grey.h"
#include "relief/relief_bmp_export.h"
#include "relief/relief_header.h"
#include "relief/tiff_reader.h"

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

std::string UpperExtension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  std::string ext = dot == std::string::npos ? "" : name.substr(dot);
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ext;
}

int PictureGrey(const char* in, int mode, const char* out) {
  const std::string ext = UpperExtension(in);
  std::int32_t width = 0, height = 0;
  GreyRows rows = nullptr;
  ErrorState = 0;
  if (ext == ".BMP")
    LoadBmpAsGrey(in, mode, width, height, rows);
  else if (ext == ".JPG" || ext == ".JPEG")
    LoadJpegAsGrey(in, mode, width, height, rows);
  else if (ext == ".GIF")
    LoadGifAsGrey(in, mode, width, height, rows);
  std::FILE* o = std::fopen(out, "w");
  if (!o) return 2;
  std::fprintf(o, "size %d %d error %d\n", width, height, ErrorState);
  for (int y = 0; rows && y < height; ++y) {
    for (int x = 0; x < width; ++x) std::fprintf(o, x ? " %d" : "%d", rows[y][x]);
    std::fprintf(o, "\n");
  }
  std::fclose(o);
  const bool loaded = rows != nullptr;
  FreeGreyRows(width, height, rows);
  return loaded ? 0 : 1;
}

int WriteReliefDump(std::int16_t status, const char* out);

int TiffRelief(const char* in, int mode, const char* out) {
  std::int16_t status = 0;
  ImportTiff(in, "tool-tiff.tmr", mode, status);
  return WriteReliefDump(status, out);
}

int RawRelief(const char* in, int multi, const char* out) {
  const bool read = RawToRelief(in, "tool-tiff.tmr", "RAW", multi != 0);
  return WriteReliefDump(read ? 0 : -3, out);
}

int WriteReliefDump(std::int16_t status, const char* out) {
  std::FILE* o = std::fopen(out, "w");
  if (!o) return 2;
  std::fprintf(o, "status %d\n", status);
  std::FILE* r = std::fopen("tool-tiff.tmr", "rb");
  ReliefHeader h{};
  if (r && std::fread(&h, sizeof h, 1, r) == 1) {
    std::fprintf(o, "header %d %d %d %d %.9g %.9g %.9g\n", h.rows, h.columns, h.rawMin, h.rawMax,
                 h.xStep, h.yStep, h.zStep);
    std::vector<std::int16_t> row(h.columns);
    while (!row.empty() && std::fread(row.data(), 2, row.size(), r) == row.size()) {
      for (std::size_t x = 0; x < row.size(); ++x) std::fprintf(o, x ? " %d" : "%d", row[x]);
      std::fprintf(o, "\n");
    }
  }
  if (r) std::fclose(r);
  std::fclose(o);
  return status == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "dxf-read") == 0) return DxfRead(argv[2], argv[3]);
  if (argc == 6 && std::strcmp(argv[1], "dxf-write") == 0)
    return DxfWrite(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]));
  if (argc == 4 && std::strcmp(argv[1], "nc-scan") == 0) return NcScan(argv[2], argv[3]);
  if (argc == 5 && std::strcmp(argv[1], "picture-grey") == 0)
    return PictureGrey(argv[2], std::atoi(argv[3]), argv[4]);
  if (argc == 5 && std::strcmp(argv[1], "tiff-relief") == 0)
    return TiffRelief(argv[2], std::atoi(argv[3]), argv[4]);
  if (argc == 5 && std::strcmp(argv[1], "raw-relief") == 0)
    return RawRelief(argv[2], std::atoi(argv[3]), argv[4]);
  if (argc == 4 && std::strcmp(argv[1], "relief-bmp") == 0)
    return WriteReliefBmp(argv[2], argv[3]) ? 0 : 1;
  std::fprintf(stderr,
               "usage: pelo_format_tool dxf-read IN OUT | dxf-write IN OUT DEC STYLE | "
               "nc-scan IN OUT | picture-grey IN MODE OUT | tiff-relief IN MODE OUT | raw-relief "
               "IN MULTI OUT | relief-bmp IN OUT\n");
  return 2;
}
