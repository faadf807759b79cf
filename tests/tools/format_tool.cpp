// pelo_format_tool dxf-read IN.dxf OUT.txt    records as "type x y z" lines;
//                                               skipped entity kinds on stderr
// pelo_format_tool dxf-write IN.txt OUT.dxf DECIMALS STYLE
//                                               records from "type x y z" lines
// pelo_format_tool din-iso-read IN FLAGS OUT   a DIN/ISO program as "type x y z" lines
// pelo_format_tool apt-read IN OUT             an APT CL-data file as "type x y z" lines
// pelo_format_tool nc-scan IN OUT              what the NC writer learns of a path
// pelo_format_tool registry-read DIR KEY NAME   a value of the key store in DIR
//                                               file before it writes
// pelo_format_tool element-normalise IN OUT     curves of a path file as line points
// pelo_format_tool element-repair FILE          repairs damaged values, prints the count
// pelo_format_tool element-box FILE             the box of a path file as "x1 y1 z1 x2 y2 z2"
// pelo_format_tool hrp-write IN.HRL OUT.HRP     a relief file packed
// pelo_format_tool hrp-read IN.HRP OUT.HRL      a packed relief unpacked
// pelo_format_tool lang-import IN.RLF OUT.HRL   a LANG relief as a relief file
// pelo_format_tool relief-crop IN OUT X0 Y0 X1 Y1 ORIGIN FLOOR
//                                               the rectangle crop of a 16-bit relief
// pelo_format_tool relief-contour-crop IN PATHFILE OUT ORIGIN
//                                               the cells of a relief inside the
//                                               closed paths of a path file
// pelo_format_tool relief-interpolate FILE X0 Y0 X1 Y1
//                                               the straight ramps over a window
//                                               of a relief, written in place
// pelo_format_tool relief-invert IN OUT MODE   the streamed height inversion (3, or
//                                               4 with a mirror in x)
// pelo_format_tool picture-grey IN MODE OUT    a BMP, JPEG or GIF picture as grey rows
// pelo_format_tool tiff-relief IN MODE OUT     a TIFF as a relief: status, header, rows
// pelo_format_tool raw-relief IN MULTI OUT     a converter raster as a relief, as tiff-relief
// pelo_format_tool relief-bmp IN OUT           a relief file as an 8-bit BMP
// pelo_format_tool relief-profile ROW OUT       appends the profile of stored row
//                                               ROW of RELAR0.TMR in the current
//                                               folder to VekArZw.TMP and lists
//                                               that file as "type x y z" lines
// pelo_format_tool nc-write PATHFILE DIALECT OUT
//                                               the NC program of a path file, as
//                                               the export writes it with the
//                                               settings of the current folder
// pelo_format_tool din-write PATHFILE DIALECT OUT
//                                               the DIN/ISO file of machine type 3
//                                               (dialect 0 to 14) for a path file
//                                               streamed as a milling run does
// pelo_format_tool hpgl-write PATHFILE DEVICE OUT
//                                               the HP-GL family output of a path
//                                               file for a device (-1 to 100), as
//                                               the export to a file writes it with
//                                               the settings of the current folder
// pelo_format_tool hpgl-plain PATHFILE OUT     the plain HP-GL export of a path file
//                                               with the plotter settings of the
//                                               current folder's PELO.PAR
// pelo_format_tool laser-write PATHFILE MODEL OUT
//                                               the laser job of a path file for
//                                               model 1 or 2 (laser_tools.cpp)
// pelo_format_tool adi-write PATHFILE OUT      the isel ADI program of a path file
// pelo_format_tool page-pdf WIDTH HEIGHT DPI OUT
//                                               the one-page PDF of a printed page of
//                                               that many pixels, its upper left
//                                               quarter black
// pelo_format_tool raw-spool IN QUEUE          sends a file unchanged to a printer
//                                               queue ("file:PATH" writes it there)
// pelo_format_tool picture-import PICTURE       imports the picture as the working
//                                               relief RELAR0.TMR of the current
//                                               folder, the scale dialog cancelled
// pelo_format_tool sld-read IN.SLD             a drawing file read into the work files
//                                               of the current folder: header and layers
// pelo_format_tool sld-write OUT.SLD           the current folder's drawing saved
// pelo_format_tool vector-load IN              a vector file loaded as a new drawing
// pelo_format_tool text-objects LAYER [MODE CX CY VX VY]
//                                               the extents "x1 y1 x2 y2" of the text
//                                               objects of HS01.TMP in the current
//                                               folder, after moving (1) or scaling
//                                               (4) them when a mode is given
// pelo_format_tool stl-read IN.STL OUT         an STL mesh as its title, triangle count,
//                                               box and "x y z" corner lines
// pelo_format_tool stl-raster IN.STL N OUT     the mesh rasterised onto N x N cells over
//                                               its box: header line, then raw rows from
//                                               the top
// pelo_format_tool dxf-faces IN.DXF OUT        the 3D faces of a DXF file: the box, then
//                                               "type x y z" lines, five per face
// pelo_format_tool vhf-init IN                  the bytes the vhf driver sends of
//                                               an initialisation file, to stdout
// pelo_format_tool vhf-commands PATHFILE        the moves of a path file through the
//                                               vhf driver into MKontr_vhf.DAT of
//                                               the current folder, with its settings
// pelo_format_tool plotter-commands PATHFILE TYPE
//                                               the moves of a path file through the
//                                               Roland 3D (9), Roland 2D (10) or
//                                               Gravograph (8) driver into its command
//                                               file in the current folder
// pelo_format_tool lg1-export IN OUT MOVES DISTANCE
//                                               the LG1 export of a path file: a
//                                               3D conversion (MOVES 0 or 1, -1
//                                               none), headers rewritten, copied
// pelo_format_tool lg1-points IN.H2R OUT       a 2D point file as path records
// pelo_format_tool hpgl-read IN OUT            an HP-GL file appended to the path
//                                               file OUT as the import reads it
//                                               (pens to the layer files), its
//                                               records as "type x y z" lines
// pelo_format_tool hpgl-tools-read IN OUT      a tool-changing device's 3D HP-GL
//                                               read back into the tool-path file OUT
// pelo_format_tool dxf-import IN               a DXF imported into the layer files
//                                               of the current folder, no joining
// pelo_format_tool ascii-write PATHFILE OUT    a path file as ASCII path text
// pelo_format_tool ascii-read IN PATHFILE      ASCII path text read into a path file
// pelo_format_tool path-from TOOL RECORD FILE   the path file rewritten to start at
//                                               record RECORD (from 1) of tool block
//                                               TOOL (from 1)
// pelo_format_tool qz3-write, qz3-read, dig-write, dig-read, dot3-write,
//                  ldp-write                   the Baublys and LANG LDP files
//                                               (laser_file_tools.cpp)
// pelo_format_tool tool-block TOOL FILE         the path file cut to the block of
//                                               tool TOOL (from 1)
// pelo_format_tool layer-contents PATHFILE OUT  the layer contents list of a path
//                                               file (texts of PELO.TX0 in the
//                                               current folder)

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/form_text_edit.h"
#include "dialogs/help_texts.h"
#include "dialogs/key_menus.h"
#include "formats/ascii_path.h"
#include "formats/ascii_point_list.h"
#include "formats/dxf_import.h"
#include "formats/dxf_reader.h"
#include "formats/dxf_writer.h"
#include "formats/export_source_check.h"
#include "formats/hpgl_import.h"
#include "formats/hpgl_vhf_import.h"
#include "formats/hpgl_writer.h"
#include "formats/isel_adi.h"
#include "formats/layer_contents_list.h"
#include "formats/mastercam_nci.h"
#include "formats/module_init.h"
#include "formats/path_start.h"
#include "formats/plain_hpgl.h"
#include "formats/raw_spool.h"
#include "host/device_context.h"
#include "host/framebuffer.h"
#include "host/picture_file.h"
#include "host/printer.h"
#include "machine/din_file_driver.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/module_init.h"
#include "machine/plotter_driver.h"
#include "machine/vhf_driver.h"
#include "machine/vhf_state.h"
#include "nc/module_init.h"
#include "nc/nc_path_scan.h"
#include "nc/nc_program_writer.h"
#include "nc/plotter_output.h"
#include "platform/ascii_text.h"
#include "platform/disk_helpers.h"
#include "platform/error_state.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/message_texts.h"
#include "platform/path_record.h"
#include "platform/program_folder.h"
#include "platform/registry_keys.h"
#include "platform/settings_image.h"
#include "platform/slot_state.h"
#include "relief/dxf_face_import.h"
#include "relief/lang_relief.h"
#include "relief/mesh_raster.h"
#include "relief/packed_relief.h"
#include "relief/picture_grey.h"
#include "relief/relief_crop.h"
#include "relief/relief_header.h"
#include "relief/relief_interpolate.h"
#include "relief/relief_limits.h"
#include "relief/relief_raster.h"
#include "relief/relief_services.h"
#include "relief/relief_slot_state.h"
#include "relief/relief_transform.h"
#include "relief/stl_reader.h"
#include "relief/tiff_reader.h"
#include "relief/ui/file_previews.h"
#include "relief/ui/picture_import.h"
#include "relief/ui/relief_bmp_export.h"
#include "relief/ui/relief_profile_view.h"
#include "reliefmill/milling_simulation.h"
#include "tests/machine/job_streamer.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"
#include "tests/tools/path_record_listing.h"
#include "tests/tools/target_stamp.h"
#include "toolpath/module_init.h"
#include "vector/document_state.h"
#include "vector/element_copy.h"
#include "vector/element_extents.h"
#include "vector/element_repair.h"
#include "vector/font_list.h"
#include "vector/font_state.h"
#include "vector/hze_font.h"
#include "vector/lg1_file.h"
#include "vector/sld_file.h"
#include "vector/sld_header.h"
#include "vector/text_layout.h"
#include "vector/text_object_extents.h"
#include "vector/text_objects.h"
#include "vector/vector_loader.h"
#include "vector/zei_file.h"

using namespace pelo;

// The drill and macro subcommands (drill_cadd_tools.cpp); -1 when argv is
// none of them.
namespace pelo {
int DrillCaddTools(int argc, char** argv);
int ScanTraceTools(int argc, char** argv);
int EngravingTextTools(int argc, char** argv);  // engraving_text_tools.cpp
int PathPictureTools(int argc, char** argv);    // path_picture_tools.cpp
}  // namespace pelo

namespace {

// The tool's own scratch files go into a folder of their own that goes
// again at exit, so that a run leaves nothing in the folder it started in.
class ScratchFolder {
 public:
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  std::string File(const char* name) {
    if (path_.empty()) {
      std::string pattern =
          (std::filesystem::temp_directory_path() / "pelo-format-tool-XXXXXX").string();
      if (mkdtemp(pattern.data())) path_ = pattern;
    }
    return path_.empty() ? std::string(name) : path_ + "/" + name;
  }

 private:
  std::string path_;
};

std::string Scratch(const char* name) {
  static ScratchFolder folder;
  return folder.File(name);
}

int DxfRead(const char* in, const char* out) {
  std::uint8_t flags = 0, result = 0;
  std::vector<DxfSkippedKind> skipped;
  ParseDxf(in, Scratch("tool-paths.tmp"), Scratch("tool-texts.tmp"), Scratch("tool-ltypes.tmp"),
           flags, result, &skipped);
  for (const DxfSkippedKind& k : skipped)
    std::fprintf(stderr, "skipped %s %llu\n", k.name.c_str(),
                 static_cast<unsigned long long>(k.count));
  std::FILE* f = std::fopen(Scratch("tool-paths.tmp").c_str(), "rb");
  std::FILE* o = std::fopen(out, "w");
  if (!f || !o) return 2;
  std::fprintf(o, "result %d flags %d\n", result, flags);
  PathRecord r;
  while (std::fread(&r, sizeof r, 1, f) == 1)
    std::fprintf(o, "%d %.9g %.9g %.9g\n", r.type, r.x, r.y, r.z);
  std::FILE* t = std::fopen(Scratch("tool-texts.tmp").c_str(), "rb");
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
  std::FILE* f = std::fopen(Scratch("tool-source.tmp").c_str(), "wb");
  if (!f) return 2;
  std::fwrite(records.data(), sizeof(PathRecord), records.size(), f);
  std::fclose(f);
  return WriteDxfFile(Scratch("tool-source.tmp"), out, decimals,
                      static_cast<DxfElementStyle>(style), 0)
             ? 0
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

// Prints the value of a name under a key of the key store in a folder.
int RegistryRead(const char* folder, const char* key, const char* name) {
  ProgramFolder = std::string(folder) + "/";
  std::string value;
  if (!RegistryReadString(key, name, value)) return 1;
  std::printf("%s\n", value.c_str());
  return 0;
}

int ElementRepair(const char* name) {
  std::int32_t repairs = 0;
  RepairElementFile(name, repairs);
  std::printf("%d\n", repairs);
  return repairs < 0 ? 1 : 0;
}

int ElementBox(const char* name) {
  PathBounds b;
  GetElementFileBox(name, true, b);
  std::printf("%.9g %.9g %.9g %.9g %.9g %.9g\n", b.min.x, b.min.y, b.min.z, b.max.x, b.max.y,
              b.max.z);
  return 0;
}

// The layers of the drawing in the current folder as "layer records" lines.
void PrintLayers() {
  LayerRecordCountsRefresh();
  for (int layer = 0; layer <= PenMaxIndex; ++layer)
    if (LayerRecordCount[layer] > 0) std::printf("layer %d %d\n", layer, LayerRecordCount[layer]);
}

int SldRead(const char* name) {
  const bool ok = ReadSldFile(name, 0);
  std::printf("read %d version %d texts %d\n", ok ? 1 : 0, SldHeader.Version, SldHeader.TextCount);
  std::printf("offsets %d %d %d %d %d %d\n", SldHeader.VectorsOffset, SldHeader.GuideLinesOffset,
              SldHeader.ToolsOffset, SldHeader.FrameOffset, SldHeader.PropertiesOffset,
              SldHeader.PropertiesEnd);
  PrintLayers();
  return ok ? 0 : 1;
}

int VectorLoad(const char* name) {
  const bool ok = LoadVectorFile(name, kLoadNewDrawing | kLoadNoClosingMessage);
  PrintLayers();
  return ok ? 0 : 1;
}

int ReliefCropCommand(char** a) {
  ReliefCropFile16(a[0], a[1], std::atoi(a[2]), std::atoi(a[6]) != 0, std::atoi(a[7]),
                   std::atoi(a[5]), std::atoi(a[4]), std::atoi(a[3]));
  if (OperationState != 0) std::fprintf(stderr, "crop failed: %d\n", OperationState);
  return OperationState == 0 ? 0 : 1;
}

int ReliefContourCropCommand(char** a) {
  std::string bytes;
  if (FILE* f = std::fopen(a[1], "rb")) {
    char block[4096];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;) bytes.append(block, n);
    std::fclose(f);
  }
  std::vector<PathRecord> paths(bytes.size() / sizeof(PathRecord));
  if (!paths.empty()) std::memcpy(paths.data(), bytes.data(), paths.size() * sizeof(PathRecord));
  PathBounds2D bounds{{1, 1e30f, 1e30f}, {5, -1e30f, -1e30f}};
  for (const PathRecord& r : paths) {
    const float x = r.x, y = r.y;
    bounds.min.x = std::min(bounds.min.x, x);
    bounds.min.y = std::min(bounds.min.y, y);
    bounds.max.x = std::max(bounds.max.x, x);
    bounds.max.y = std::max(bounds.max.y, y);
  }
  ReliefContourCrop(a[0], a[2], paths.data(), static_cast<int>(paths.size()), bounds,
                    std::atoi(a[3]) != 0);
  if (OperationState != 0) std::fprintf(stderr, "contour crop failed: %d\n", OperationState);
  return OperationState == 0 ? 0 : 1;
}

int ReliefInterpolateCommand(char** a) {
  return ReliefInterpolateWindow(a[0], std::atoi(a[1]), std::atoi(a[2]), std::atoi(a[3]),
                                 std::atoi(a[4]))
             ? 0
             : 1;
}

int ReliefInvertCommand(char** a) {
  ReliefServices.showErrorNo = [](int n) { std::fprintf(stderr, "error message %d\n", n); };
  return ReliefStreamInvert(a[0], a[1], static_cast<std::uint8_t>(std::atoi(a[2]))) ? 0 : 1;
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
  ImportTiff(in, Scratch("tool-tiff.tmr"), mode, status);
  return WriteReliefDump(status, out);
}

int RawRelief(const char* in, int multi, const char* out) {
  const bool read = RawToRelief(in, Scratch("tool-tiff.tmr"), "RAW", multi != 0);
  return WriteReliefDump(read ? 0 : -3, out);
}

int WriteReliefDump(std::int16_t status, const char* out) {
  std::FILE* o = std::fopen(out, "w");
  if (!o) return 2;
  std::fprintf(o, "status %d\n", status);
  std::FILE* r = std::fopen(Scratch("tool-tiff.tmr").c_str(), "rb");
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

int VhfInit(const char* in) {
  std::ifstream file(in, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "cannot read %s\n", in);
    return 1;
  }
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  bool comment = false;
  const std::string out = VhfInitBytes(bytes, comment);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

// Records of type 11 and 27 are rapids, 10 and 12 feeds; the rest is not
// a move.
int VhfCommands(const char* pathFile) {
  std::ifstream file(pathFile, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "cannot read %s\n", pathFile);
    return 1;
  }
  InitToolpathModule();
  InitMachineModule();
  ParCheck();
  ParMachine m = ParGetRecord<ParMachine>(kMachineSection);
  m.MachineType = kMachineVhf;
  m.Serial.Port = 0;
  VhfInitPending = true;
  VhfBeginJob(m);
  PathRecord r;
  while (file.read(reinterpret_cast<char*>(&r), sizeof r)) {
    if (r.type == kPathMove || r.type == kPathRapid3D)
      VhfMove(m, true, r.x, r.y, r.z);
    else if (r.type == kPathDraw || r.type == kPathDraw3D)
      VhfMove(m, false, r.x, r.y, r.z);
  }
  VhfFinishJob(m);
  return ErrorState == 0 ? 0 : 1;
}

int PlotterCommands(const char* pathFile, const char* typeText) {
  const std::string type = typeText;
  if (type != "8" && type != "9" && type != "10") {
    std::fprintf(stderr, "no plotter machine type %s\n", typeText);
    return 2;
  }
  std::ifstream file(pathFile, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "cannot read %s\n", pathFile);
    return 1;
  }
  InitToolpathModule();
  InitMachineModule();
  ParCheck();
  ParMachine m = ParGetRecord<ParMachine>(kMachineSection);
  m.MachineType = static_cast<std::uint8_t>(std::stoi(type));
  m.Serial.Port = 0;
  // Without a window the question to open the file counts as declined.
  MachineBeginJob(m, nullptr);
  PathRecord r;
  while (file.read(reinterpret_cast<char*>(&r), sizeof r)) {
    if (r.type == kPathMove || r.type == kPathRapid3D)
      MachineMove(m, true, r.x, r.y, r.z);
    else if (r.type == kPathDraw || r.type == kPathDraw3D)
      MachineMove(m, false, r.x, r.y, r.z);
  }
  MachineEndJob(m);
  return ErrorState == 0 ? 0 : 1;
}

// Run in a program folder: its PELO.PAR is read as at the program's start
// (rebuilt from the defaults when missing), then the export's writer runs.
// The output of a device as the export to a file writes it; the option
// forms of devices 4, 6, 9, 10 and 15 are not asked here.
int HpglWrite(const char* pathFile, const char* deviceText, const char* out) {
  char* end = nullptr;
  const long device = std::strtol(deviceText, &end, 10);
  if (!end || *end != '\0' || device < -1 || device > 100) {
    std::fprintf(stderr, "no HP-GL device %s\n", deviceText);
    return 2;
  }
  if (HpglDeviceHasOptionForm(static_cast<std::int16_t>(device))) {
    std::fprintf(stderr, "device %ld asks for its option form; not written\n", device);
    return 2;
  }
  InitToolpathModule();
  InitNcModule();
  InitFormatsModule();
  ParCheck();
  auto plotter = ParGetRecord<ParPlotter>(kParPlotterSection);
  plotter.Channel = 'J';
  ParPutRecord(kParPlotterSection, plotter);
  const TargetStamp before = StampOf(out);
  ErrorState = 0;
  WriteHpglFamily(pathFile, out, static_cast<std::int16_t>(device));
  if (ErrorState != 0 || !TargetWasWritten(before, out)) {
    std::fprintf(stderr, "status %d\n", ErrorState);
    return 1;
  }
  return 0;
}

// The two small plotter writers; a write that fails leaves its status.
int PlotterFileWrite(void (*writer)(const std::string&, const std::string&), const char* pathFile,
                     const char* out) {
  InitToolpathModule();
  InitNcModule();
  InitFormatsModule();
  ParCheck();
  const TargetStamp before = StampOf(out);
  ErrorState = 0;
  writer(pathFile, out);
  if (ErrorState != 0 || !TargetWasWritten(before, out)) {
    std::fprintf(stderr, "status %d\n", ErrorState);
    return 1;
  }
  return 0;
}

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
  const bool written =
      WriteNcProgram(pathFile, out, NcFileTitle(out), 1, static_cast<std::uint8_t>(dialect));
  if (!written || ErrorState != 0 || !FileExistsPlain(out)) {
    std::fprintf(stderr, "status %d\n", ErrorState);
    return 1;
  }
  return 0;
}

int DinWrite(const char* pathFile, const char* dialectText, const char* out) {
  char* end = nullptr;
  const long dialect = std::strtol(dialectText, &end, 10);
  if (!end || *end != '\0' || dialect < 0 || dialect > 14 || std::strlen(out) > 255) {
    std::fprintf(stderr, "no dialect %s or a name too long\n", dialectText);
    return 2;
  }
  const std::string bytes = test::readFileBytes(pathFile);
  std::vector<PathRecord> path(bytes.size() / sizeof(PathRecord));
  std::memcpy(path.data(), bytes.data(), path.size() * sizeof(PathRecord));
  ParMachine m;
  MachineRecordDefaults(m);
  m.MachineType = kMachineDinIso;
  m.DinIsoDialect = static_cast<std::uint16_t>(dialect);
  m.OutputFileName.set(out);
  IsoRegisterDriver();
  ErrorState = 0;
  const MachineJob job = test::JobOfPath(path);
  MachineBeginJob(m, &job);
  test::JobStreamer run(m);
  run.path(path);
  MachineEndJob(m);
  if (ErrorState != 0) {
    std::fprintf(stderr, "status %d\n", ErrorState);
    return 1;
  }
  return 0;
}

// The scale dialog stands beside the info panel at (0, 160) to (440, 265);
// its cancel button is at the right of the title strip.
int PictureImport(const char* picture) {
  test::HeadlessScreen screen;
  test::InputScript script(screen);
  script.click(440 - 15, 160 + 15);
  return ImportPictureAsRelief(picture, 0) ? 0 : 1;
}

// The file dialog's preview of a file, drawn into a white box of 174 x 130
// and written out as a BMP picture.
int FilePreview(const char* in, const char* out) {
  Framebuffer frame(174, 130, 0);
  DeviceContext dc(&frame);
  for (int y = 0; y < 130; ++y)
    for (int x = 0; x < 174; ++x) dc.SetPixel(x, y, MakeRgb(255, 255, 255));
  FilePreviewCallback(dc, FormRect{0, 0, 173, 129}, in);
  return WriteFramebufferBmp(frame, out) ? 0 : 1;
}

}  // namespace

// Samples a cutter profile file (.LG1, .TMP, .H2R, .PLI) as the milling
// simulation does and writes the table: radius, step, depth, entries.
int ProfileCurve(const char* in, const char* out) {
  ToolProfileTable table;
  if (!LoadProfileCurve(in, table)) {
    std::fprintf(stderr, "%s\n",
                 DamagedFileMessage("Profildatei", kUnsoundCoordinateReason).c_str());
    return 1;
  }
  std::FILE* o = std::fopen(out, "w");
  if (!o) return 2;
  std::fprintf(o, "%.9g %.9g %.9g %.9g\n", table.maxRadius, table.radiusStep, table.maxDepth,
               ProfileCurveMax(table));
  for (float v : table.entries) std::fprintf(o, "%.9g\n", v);
  std::fclose(o);
  return 0;
}

// Engraving fonts, the font list and the text-object work file, on the
// files of the current folder: "hze-text FONT TEXT OUT" sets a line 10 units
// high in a font and writes its path records; "font-list" rebuilds
// PELOHZE.PAR and prints it; "text-repair" repairs HS01.TMP and prints the
// number of repairs. Returns -1 for other commands.
int FontTools(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (argc == 5 && command == "hze-text") {
    ParImageAllocate();
    SldHeaderRecord h{};
    h.TextGr = h.TextKl = h.TextVe = 100;
    h.TextWa = 1;
    TextObjectRecord t{};
    TextParamsDefaults(t);
    t.FontFile.set(argv[2]);
    t.Text.set(argv[3]);
    t.Alignment = 'L';
    TextFrame frame{};
    ComputeTextObjectFrame(h, t, frame, 13, 0, false);
    std::int16_t slot = 0;
    if (DatOpen(argv[4], kDatPathCreate, slot) == 0) return 1;
    TextObjectToVectors(h, t, frame, slot);
    DatClose(slot);
    std::printf("%s %.3f\n", HzeCurrentFont.c_str(), t.TotalWidth);
    return HzeCurrentFont.empty() ? 1 : 0;
  }
  if (argc == 2 && command == "font-list") {
    HzeFontHeaderReset();
    BuildFontList();
    const FontList list = ReadFontListFile();
    for (std::size_t i = 0; i < list.names.size(); ++i)
      std::printf("%s\t%s\n", list.names[i].c_str(), list.descriptions[i].c_str());
    return 0;
  }
  if (argc == 2 && command == "text-repair") {
    std::int32_t repairs = 0;
    RepairTextObjects(repairs);
    std::printf("%d\n", repairs);
    return 0;
  }
  return -1;
}

// The text objects of HS01.TMP: optionally transformed, then their extents.
int TextObjectsCommand(int argc, char** argv) {
  const auto layer = static_cast<std::int16_t>(std::atoi(argv[2]));
  if (argc == 9) {
    const PathRecord2D centre{0, static_cast<float>(std::atof(argv[4])),
                              static_cast<float>(std::atof(argv[5]))};
    const PathRecord2D values{0, static_cast<float>(std::atof(argv[6])),
                              static_cast<float>(std::atof(argv[7]))};
    TransformTextObjects(layer, centre, values, static_cast<std::uint8_t>(std::atoi(argv[3])));
  }
  PathBounds2D box;
  LoadTextInGraphic(layer, box);
  std::printf("%g %g %g %g\n", +box.min.x, +box.min.y, +box.max.x, +box.max.y);
  return 0;
}

// ZEI character sets on files of the current folder: "zei-write IN BASE"
// writes a path file as the series BASE01.ZEI, ... and prints the last part
// number; "zei-read IN GLYPH OUT" renders one glyph index of a ZEI file into
// a path file. Returns -1 for other commands.
int ZeiTools(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (argc == 4 && command == "zei-write") {
    std::uint8_t part = 1, stop = 0;
    ZeiExportDrawing(argv[2], argv[3], part, stop, 0);
    std::printf("%d %d\n", part, stop);
    return stop ? 1 : 0;
  }
  if (argc == 5 && command == "zei-read") {
    ZeiLoad(argv[2]);
    std::int16_t slot = 0;
    DatOpen(argv[4], kDatPathCreate, slot);
    if (slot == 0) return 2;
    ZeiRenderGlyph(slot, std::atoi(argv[3]), ZeiRenderParams{});
    DatClose(slot);
    ZeiFree();
    return 0;
  }
  return -1;
}

// "help-topic" reads topic n of a help file and writes it as the text
// editor shows it (caption, then the lines without their prefixes).
int HelpTopic(const char* helpFile, int topic, const char* out) {
  const pelo::HelpLines t = pelo::ReadHelpTopic(helpFile, topic);
  if (!t.found) return 1;
  return pelo::WriteHelpEditorFile(out, t) ? 0 : 1;
}

// "text-edit" loads a text file as the text editor does and saves it again
// (lines ending in CR LF).
int TextEdit(const char* in, const char* out) {
  pelo::FormTextEdit edit;
  if (!edit.LoadFromFile(in)) return 1;
  return edit.SaveToFile(out) ? 0 : 1;
}

// The STL reader and the mesh rasteriser, in the current folder.
int MeshTools(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (argc == 4 && command == "stl-read") {
    PathBounds box;
    std::string title;
    ImportStl(argv[2], "VekAR2.TMP", box, title);
    const int state = OperationState;
    std::FILE* o = std::fopen(argv[3], "w");
    if (!o) return 1;
    std::fprintf(o, "%s\n", title.c_str());
    std::FILE* f = std::fopen("VekAR2.TMP", "rb");
    std::vector<PathRecord> corners;
    PathRecord r;
    while (f && std::fread(&r, sizeof r, 1, f) == 1) corners.push_back(r);
    if (f) std::fclose(f);
    std::fprintf(o, "triangles %zu\n", corners.size() / 3);
    std::fprintf(o, "box %.9g %.9g %.9g %.9g %.9g %.9g\n", box.min.x, box.min.y, box.min.z,
                 box.max.x, box.max.y, box.max.z);
    for (const PathRecord& c : corners) std::fprintf(o, "%.9g %.9g %.9g\n", c.x, c.y, c.z);
    std::fclose(o);
    return state == 0 ? 0 : 1;
  }
  if (argc == 5 && command == "stl-raster") {
    PathBounds box;
    std::string title;
    ImportStl(argv[2], "VekAR2.TMP", box, title);
    if (OperationState != 0) return 1;
    const int n = std::atoi(argv[3]);
    const PathRecord centre{0, (box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2,
                            (box.min.z + box.max.z) / 2};
    MeshToReliefRaster("VekAR2.TMP", box, centre, 0, 0, 0, n, n, "tool-raster.tmr");
    ReliefRaster relief;
    LoadRelief16("tool-raster.tmr", relief);
    if (relief.rows.empty()) return 1;
    const ReliefHeader& h = relief.header;
    std::FILE* o = std::fopen(argv[4], "w");
    if (!o) return 1;
    std::fprintf(o, "%d %d %.9g %.9g %.9g %.9g %.9g %.9g %d\n", h.columns, h.rows, h.xOrigin,
                 h.yOrigin, h.xStep, h.yStep, h.zOrigin, h.zStep, h.rawMin);
    for (const auto& row : relief.rows) {
      for (std::int16_t v : row) std::fprintf(o, "%d ", v);
      std::fprintf(o, "\n");
    }
    std::fclose(o);
    return 0;
  }
  if (argc == 4 && command == "dxf-faces") {
    PathBounds box;
    ReadDxf3dFaces(argv[2], "VekAR2.TMP", box);
    std::FILE* o = std::fopen(argv[3], "w");
    if (!o) return 1;
    std::fprintf(o, "box %.9g %.9g %.9g %.9g %.9g %.9g\n", box.min.x, box.min.y, box.min.z,
                 box.max.x, box.max.y, box.max.z);
    std::FILE* f = std::fopen("VekAR2.TMP", "rb");
    PathRecord r;
    while (f && std::fread(&r, sizeof r, 1, f) == 1)
      std::fprintf(o, "%d %.9g %.9g %.9g\n", r.type, r.x, r.y, r.z);
    if (f) std::fclose(f);
    std::fclose(o);
    return 0;
  }
  return -1;
}

// The Mastercam exchange: "nci-read IN 3D|2D OUT" and the point lists
// "doc-read IN OUT" and "fia-read IN OUT" (minimum step 0.005) print the
// records they give; "nci-write PATHFILE OUT A B C" writes an NCI file with
// the end values A, B and C. Returns -1 for other commands.
int MastercamTools(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  const auto dump = [](const std::string& paths, const char* out) {
    return ListPathRecordsTo(paths, out) ? 0 : 1;
  };
  if (argc == 5 && command == "nci-read") {
    const int mode = std::strcmp(argv[3], "2D") == 0 ? kNciImport2D : kNciImport3D;
    if (!ReadNciFile(argv[2], Scratch("tool-nci.tmp"), mode)) return 1;
    return dump(Scratch("tool-nci.tmp"), argv[4]);
  }
  if (argc == 7 && command == "nci-write") {
    ParImageAllocate();
    const NciEndValues values{static_cast<float>(std::atof(argv[4])),
                              static_cast<float>(std::atof(argv[5])),
                              static_cast<float>(std::atof(argv[6]))};
    return WriteNciFile(argv[2], argv[3], values) ? 0 : 1;
  }
  if (argc == 4 && (command == "doc-read" || command == "fia-read")) {
    const std::string target = Scratch("tool-points.tmp");
    std::int16_t slot = 0;
    if (DatOpen(target, kDatPathCreate, slot) == 0) return 1;
    DatClose(slot);
    const PointListResult result = command == "doc-read"
                                       ? ReadDocPointList(argv[2], target, 0.005f)
                                       : ReadFiaPointList(argv[2], target, 0.005f);
    if (!result.read) return 1;
    return dump(target, argv[3]);
  }
  return -1;
}

namespace pelo {
int NcImportTools(int argc, char** argv);     // nc_import_tools.cpp
int SorTools(int argc, char** argv);          // sor_tools.cpp
int PostScriptTools(int argc, char** argv);   // postscript_tools.cpp
int H2rTools(int argc, char** argv);          // h2r_tools.cpp
int DigitiseTools(int argc, char** argv);     // digitise_tools.cpp
int MachineFileTools(int argc, char** argv);  // machine_file_tools.cpp
int LaserTools(int argc, char** argv);        // laser_tools.cpp
int ProjectionTools(int argc, char** argv);   // projection_tools.cpp
int LaserFileTools(int argc, char** argv);    // laser_file_tools.cpp
}  // namespace pelo

namespace {

// Without a window every box goes to stderr; an error box is what the program
// would show for a failure, so the subcommand fails with it.
bool ErrorBoxShown = false;

bool ReportMessageBox(const pelo::MessageBoxRequest& request) {
  std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
  if (request.caption == "Error") ErrorBoxShown = true;
  return request.buttons == pelo::MessageBoxRequest::Buttons::Ok;
}

int Dispatch(int argc, char** argv);

}  // namespace

int main(int argc, char** argv) {
  pelo::MessageBoxPresenter = ReportMessageBox;
  // The folder a subcommand runs in stands for the program folder, whose
  // event log the program makes at its start; one made here goes again when
  // nothing was logged.
  std::error_code ec;
  const bool madeLog = !std::filesystem::exists("MENUREC.TXT", ec);
  if (madeLog)
    if (std::FILE* log = std::fopen("MENUREC.TXT", "wb")) std::fclose(log);
  const int rc = Dispatch(argc, argv);
  if (madeLog && std::filesystem::file_size("MENUREC.TXT", ec) == 0)
    std::filesystem::remove("MENUREC.TXT", ec);
  return rc == 0 && ErrorBoxShown ? 1 : rc;
}

namespace {

// The readers whose source (the second argument) must be a file: a missing
// one or a folder is a failure with a word, as the program gives one.
bool SourceMissing(int argc, char** argv) {
  static constexpr const char* kReaders[] = {"hze-text", "zei-read", "profile-curve",
                                             "file-preview"};
  if (argc < 3) return false;
  for (const char* reader : kReaders) {
    if (std::strcmp(argv[1], reader) != 0) continue;
    std::error_code error;
    if (std::filesystem::is_regular_file(argv[2], error)) return false;
    std::fprintf(stderr, "%s: %s is no file to read\n", argv[1], argv[2]);
    return true;
  }
  return false;
}

// The writers whose source (the second argument) is a path file: one that
// holds a value that is no number is refused, as every export refuses it.
bool SourceUnsound(int argc, char** argv) {
  static constexpr const char* kWriters[] = {
      "nc-write",  "din-write",  "hpgl-write",  "hpgl-plain", "adi-write", "ascii-write",
      "h2r-write", "qz3-write",  "dot3-write",  "dig-write",  "ldp-write", "sor-write",
      "eps-write", "lg1-export", "laser-write", "nci-write"};
  if (argc < 3) return false;
  for (const char* writer : kWriters)
    if (std::strcmp(argv[1], writer) == 0) return !ExportSourceSound(argv[2]);
  return false;
}

int Dispatch(int argc, char** argv) {
  if (SourceMissing(argc, argv) || SourceUnsound(argc, argv)) return 1;
  if (const int mastercam = MastercamTools(argc, argv); mastercam >= 0) return mastercam;
  if (const int mesh = MeshTools(argc, argv); mesh >= 0) return mesh;
  if (const int drill = DrillCaddTools(argc, argv); drill >= 0) return drill;
  if (const int engraving = EngravingTextTools(argc, argv); engraving >= 0) return engraving;
  if (const int nc = pelo::NcImportTools(argc, argv); nc >= 0) return nc;
  if (const int scan = ScanTraceTools(argc, argv); scan >= 0) return scan;
  if (const int sor = pelo::SorTools(argc, argv); sor >= 0) return sor;
  if (const int ps = pelo::PostScriptTools(argc, argv); ps >= 0) return ps;
  if (const int h2r = pelo::H2rTools(argc, argv); h2r >= 0) return h2r;
  if (const int digitise = pelo::DigitiseTools(argc, argv); digitise >= 0) return digitise;
  if (const int pam = pelo::MachineFileTools(argc, argv); pam >= 0) return pam;
  if (const int laser = pelo::LaserTools(argc, argv); laser >= 0) return laser;
  if (const int projection = pelo::ProjectionTools(argc, argv); projection >= 0) return projection;
  if (const int files = pelo::LaserFileTools(argc, argv); files >= 0) return files;
  if (const int picture = PathPictureTools(argc, argv); picture >= 0) return picture;
  if (argc == 4 && std::strcmp(argv[1], "text-edit") == 0) return TextEdit(argv[2], argv[3]);
  if (argc == 5 && std::strcmp(argv[1], "help-topic") == 0)
    return HelpTopic(argv[2], std::atoi(argv[3]), argv[4]);
  if (const int zei = ZeiTools(argc, argv); zei >= 0) return zei;
  if (const int fonts = FontTools(argc, argv); fonts >= 0) return fonts;
  if (argc == 4 && std::strcmp(argv[1], "profile-curve") == 0)
    return ProfileCurve(argv[2], argv[3]);
  if (argc == 4 && std::strcmp(argv[1], "hrp-write") == 0)
    return WritePackedRelief(argv[2], argv[3]) ? 0 : 1;
  if (argc == 4 && std::strcmp(argv[1], "hrp-read") == 0)
    return ReadPackedRelief(argv[2], argv[3]) ? 0 : 1;
  if (argc == 4 && std::strcmp(argv[1], "lang-import") == 0)
    return ImportLangRelief(argv[2], argv[3]) ? 0 : 1;
  if (argc == 4 && std::strcmp(argv[1], "dxf-read") == 0) return DxfRead(argv[2], argv[3]);
  if (argc == 6 && std::strcmp(argv[1], "dxf-write") == 0)
    return DxfWrite(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]));
  if (argc == 4 && std::strcmp(argv[1], "nc-scan") == 0) return NcScan(argv[2], argv[3]);
  if (argc == 5 && std::strcmp(argv[1], "registry-read") == 0)
    return RegistryRead(argv[2], argv[3], argv[4]);
  if (argc == 4 && std::strcmp(argv[1], "element-normalise") == 0) {
    CopyElementFileTransformed(argv[2], argv[3], 0, 0);
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "element-repair") == 0) return ElementRepair(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "element-box") == 0) return ElementBox(argv[2]);
  if (argc == 10 && std::strcmp(argv[1], "relief-crop") == 0) return ReliefCropCommand(argv + 2);
  if (argc == 6 && std::strcmp(argv[1], "relief-contour-crop") == 0)
    return ReliefContourCropCommand(argv + 2);
  if (argc == 7 && std::strcmp(argv[1], "relief-interpolate") == 0)
    return ReliefInterpolateCommand(argv + 2);
  if (argc == 5 && std::strcmp(argv[1], "relief-invert") == 0) return ReliefInvertCommand(argv + 2);
  if (argc == 5 && std::strcmp(argv[1], "picture-grey") == 0)
    return PictureGrey(argv[2], std::atoi(argv[3]), argv[4]);
  if (argc == 5 && std::strcmp(argv[1], "tiff-relief") == 0)
    return TiffRelief(argv[2], std::atoi(argv[3]), argv[4]);
  if (argc == 5 && std::strcmp(argv[1], "raw-relief") == 0)
    return RawRelief(argv[2], std::atoi(argv[3]), argv[4]);
  if (argc == 4 && std::strcmp(argv[1], "relief-bmp") == 0)
    return WriteReliefBmp(argv[2], argv[3]) ? 0 : 1;
  if (argc == 4 && std::strcmp(argv[1], "relief-profile") == 0)
    return ReliefProfile(std::atoi(argv[2]), argv[3]);
  if (argc == 5 && std::strcmp(argv[1], "nc-write") == 0) return NcWrite(argv[2], argv[3], argv[4]);
  if (argc == 5 && std::strcmp(argv[1], "din-write") == 0)
    return DinWrite(argv[2], argv[3], argv[4]);
  if (argc == 5 && std::strcmp(argv[1], "hpgl-write") == 0)
    return HpglWrite(argv[2], argv[3], argv[4]);
  if (argc == 4 && std::strcmp(argv[1], "hpgl-plain") == 0)
    return PlotterFileWrite(WritePlainHpgl, argv[2], argv[3]);
  if (argc == 4 && std::strcmp(argv[1], "adi-write") == 0)
    return PlotterFileWrite(WriteIselAdi, argv[2], argv[3]);
  if (argc == 3 && std::strcmp(argv[1], "picture-import") == 0) return PictureImport(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "sld-read") == 0) return SldRead(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "sld-write") == 0)
    return WriteSldFile("", argv[2], kSldWholeDrawing) ? 0 : 1;
  if (argc == 3 && std::strcmp(argv[1], "vector-load") == 0) return VectorLoad(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "file-preview") == 0) return FilePreview(argv[2], argv[3]);
  if (argc == 3 && std::strcmp(argv[1], "vhf-init") == 0) return VhfInit(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "vhf-commands") == 0) return VhfCommands(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "plotter-commands") == 0)
    return PlotterCommands(argv[2], argv[3]);
  if ((argc == 3 || argc == 9) && std::strcmp(argv[1], "text-objects") == 0)
    return TextObjectsCommand(argc, argv);
  if (argc == 6 && std::strcmp(argv[1], "lg1-export") == 0) {
    const int moves = std::atoi(argv[4]);
    return ExportLg1File(argv[2], argv[3], moves >= 0, moves == 1,
                         static_cast<float>(std::atof(argv[5]))) &&
                   ErrorState == 0
               ? 0
               : 1;
  }
  if (argc == 4 && std::strcmp(argv[1], "hpgl-read") == 0) {
    CreateFileIfMissing(argv[3]);
    ReadHpglFile(argv[3], argv[2]);
    return ErrorState == 0 ? 0 : 1;
  }
  if (argc == 4 && std::strcmp(argv[1], "hpgl-tools-read") == 0) {
    ReadHpglVhfFile(argv[2], argv[3], argv[3]);
    return ErrorState == 0 ? 0 : 1;
  }
  if (argc == 3 && std::strcmp(argv[1], "dxf-import") == 0) {
    DxfImportFile(argv[2], false);
    if (ErrorState != 0) std::fprintf(stderr, "ErrorState %d\n", ErrorState);
    return ErrorState == 0 ? 0 : 1;
  }
  if (argc == 4 && std::strcmp(argv[1], "ascii-write") == 0)
    return WriteAsciiPathFile(argv[2], argv[3]) ? 0 : 1;
  if (argc == 4 && std::strcmp(argv[1], "ascii-read") == 0)
    return ReadAsciiPathFile(argv[2], argv[3]) ? 0 : 1;
  if (argc == 4 && std::strcmp(argv[1], "lg1-points") == 0) {
    PointFileToVectorFile(argv[2], argv[3], false);
    return OperationState == 0 ? 0 : 1;
  }
  if (argc == 6 && std::strcmp(argv[1], "page-pdf") == 0) {
    const int w = std::atoi(argv[2]), h = std::atoi(argv[3]), dpi = std::atoi(argv[4]);
    if (w <= 0 || h <= 0 || dpi <= 0 || static_cast<long long>(w) * h > (1LL << 26)) return 2;
    Framebuffer page(w, h, 0x00FFFFFF);
    for (int y = 0; y < h / 2; ++y)
      for (int x = 0; x < w / 2; ++x) page.SetPixel(x, y, 0);
    std::ofstream out(argv[5], std::ios::binary);
    out << HostPagePdf(page, dpi, dpi);
    return out.good() ? 0 : 1;
  }
  if (argc == 5 && std::strcmp(argv[1], "path-from") == 0) {
    std::vector<PathRecord> records;
    PathStats stats;
    if (!CollectPathStats(argv[4], records, stats)) return 1;
    const int tool = std::atoi(argv[2]) - 1;
    if (tool < 0 || tool >= int(stats.blocks.size())) return 2;
    return ReplacePathFile(argv[4],
                           RecordsFromPosition(records, stats.blocks[std::size_t(tool)].first,
                                               std::atoi(argv[3]) - 1))
               ? 0
               : 1;
  }
  if (argc == 4 && std::strcmp(argv[1], "tool-block") == 0) {
    std::vector<PathRecord> records;
    if (!LoadPathRecords(argv[3], records)) return 1;
    std::vector<std::int32_t> tool150;
    for (std::size_t i = 0; i < records.size(); ++i)
      if (records[i].type == kPathTool150) tool150.push_back(std::int32_t(i));
    const int tool = std::atoi(argv[2]) - 1;
    if (tool < 0 || tool >= int(tool150.size())) return 2;
    return ReplacePathFile(argv[3], ToolBlockRecords(records, tool150[std::size_t(tool)])) ? 0 : 1;
  }
  if (argc == 4 && std::strcmp(argv[1], "layer-contents") == 0) {
    std::string dateTime;
    DateTimeText(dateTime);
    return WriteLayerContentsFile(argv[2], argv[3], dateTime) ? 0 : 1;
  }
  if (argc == 4 && std::strcmp(argv[1], "raw-spool") == 0)
    return PrinterSpoolRaw(argv[2], argv[3]) ? 0 : 1;
  std::fprintf(
      stderr,
      "usage: pelo_format_tool help-topic HELPFILE N OUT | text-edit IN OUT | dxf-read IN OUT | "
      "dxf-write IN OUT DEC "
      "STYLE |\n"
      "       nc-scan IN OUT | element-normalise IN OUT | element-repair FILE |\n"
      "       element-box FILE | hrp-write IN OUT | hrp-read IN OUT |\n"
      "       lang-import IN OUT | relief-crop IN OUT X0 Y0 X1 Y1 ORIGIN FLOOR |\n"
      "       relief-invert IN OUT MODE | picture-grey IN MODE OUT |\n"
      "       tiff-relief IN MODE OUT | raw-relief IN MULTI OUT | relief-bmp IN OUT |\n"
      "       relief-profile ROW OUT | nc-write PATHFILE DIALECT OUT |\n"
      "       hpgl-write PATHFILE DEVICE OUT | hpgl-plain PATHFILE OUT |\n"
      "       adi-write PATHFILE OUT | din-write PATHFILE DIALECT OUT |\n"
      "       picture-import PICTURE | sld-read IN | sld-write OUT | vector-load IN |\n"
      "       hze-text FONT TEXT OUT | font-list | text-repair | file-preview IN OUT.BMP |\n"
      "       text-objects LAYER [MODE CX CY VX VY] | profile-curve IN OUT |\n"
      "       zei-write IN BASE | zei-read IN GLYPH OUT | stl-read IN OUT |\n"
      "       stl-raster IN N OUT | dxf-faces IN OUT | vhf-init IN |\n"
      "       vhf-commands PATHFILE | plotter-commands PATHFILE TYPE |\n"
      "       lg1-export IN OUT MOVES DISTANCE | lg1-points IN OUT | hpgl-read IN OUT |\n"
      "       hpgl-tools-read IN OUT | dxf-import IN | ascii-write IN OUT | ascii-read IN OUT |\n"
      "       excellon-read IN OUT | ncdrill-read IN OUT | cadd-read IN OUT |\n"
      "       cadd-write IN OUT | relief-slice IN LEVEL OUT |\n"
      "       scan-trace IN W H plain|simplified|smoothed OUT |\n"
      "       nci-read IN 3D|2D OUT | nci-write PATHFILE OUT A B C | doc-read IN OUT |\n"
      "       fia-read IN OUT | page-pdf WIDTH HEIGHT DPI OUT | raw-spool IN QUEUE |\n"
      "       sor-read IN OUT | sor-write PATHFILE OUT 2D|3D [FACTOR [RE]] |\n"
      "       path-from TOOL RECORD FILE | tool-block TOOL FILE |\n"
      "       pam-read IN | pam-write OUT TYPE | machine-job PATHFILE ZOFFSET |\n"
      "       layer-contents PATHFILE OUT |\n"
      "       projection-write IN.TMP OFFSET OUT | projection-read IN OUT.TMP |\n"
      "       projection-drawing IN OUT.SLD TEXT\n");
  return 2;
}

}  // namespace
