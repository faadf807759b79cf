/*
 * Turns the 3DFACE entities of a DXF file into a relief by way of an intermediate face file.
 * ReadDxf3dFaces walks the file as pairs of a code line and a value line, writes the faces and
 * gathers their box; RasteriseDxfFaces reads them back and fills a new grid scan line by scan
 * line. ImportDxf3dFaceRelief runs the two in that order and gives up before touching the working
 * relief if the box is empty. Failures travel through the global ErrorState, and WorkArea is
 * replaced on the way.
 */
#include "relief/dxf_face_import.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/layer_files.h"
#include "platform/message_area_slots.h"
#include "platform/progress_bar.h"
#include "platform/quiet_files.h"
#include "platform/stored_settings.h"
#include "platform/timed_esc_check.h"
#include "platform/world_view.h"
#include "relief/mesh_import.h"
#include "relief/mesh_raster.h"
#include "relief/relief_grid.h"
#include "relief/relief_work_files.h"
#include "relief/stl_reader.h"
#include "vector/drawing_view.h"

namespace pelo {

namespace {

constexpr int kFaceRecords = 5;
// The face file is written in blocks of 5000 records; a face never splits.
constexpr std::size_t kFaceBlockRecords = 5000;

bool NumberStart(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// A line as the reader sees it: leading characters dropped up to the first
// printable one (codes 33 to 122), at most 255 kept. False at the end of the
// file or for a line that is empty after that.
class DxfLines {
 public:
  explicit DxfLines(TextFile& file) : file_(file) {}
  bool next(std::string& line) {
    if (SysEof(file_)) return false;
    std::string raw;
    ReadLnLFQuiet(file_, raw);
    // Progress is counted in bytes, with two taken for each line end, and held at the 32-bit
    // limit.
    ProgressStep(
        static_cast<std::int32_t>(std::min<std::int64_t>(read_ += raw.size() + 2, INT32_MAX)));
    std::size_t i = 0;
    while (i < raw.size() && !(raw[i] >= 33 && raw[i] <= 122)) ++i;
    line = raw.substr(i);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    return !line.empty();
  }
  // Lets a caller tell the end of the file from an empty line, as next gives false for both.
  bool atEnd() { return SysEof(file_); }

 private:
  TextFile& file_;
  std::int64_t read_ = 0;
};

// The whole line must be one integer, so "10.5" is refused because characters remain. A leading
// plus is stepped over since from_chars does not accept it.
bool GroupCode(const std::string& line, int& code) {
  const char* first = line.data();
  const char* last = first + line.size();
  if (first < last && *first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, code);
  return ec == std::errc() && end == last;
}

// Gathers faces into blocks and widens the box as they come. It refers to the caller's file and
// box, which must outlive it, and has no destructor to write the rest: the owner calls flush
// before closing the file.
struct FaceWriter {
  FileRec& file;
  PathBounds& box;
  std::vector<PathRecord> buffer;

  void add(const PathRecord (&c)[4]) {
    // 5000 is a multiple of 5, so a block is exactly 1000 faces and is written when the next one
    // arrives.
    if (buffer.size() + kFaceRecords > kFaceBlockRecords) flush();
    buffer.push_back(PathRecord{kPathMove, c[0].x, c[0].y, c[0].z});
    for (int k = 1; k < 4; ++k) buffer.push_back(PathRecord{kPathDraw3D, c[k].x, c[k].y, c[k].z});
    buffer.push_back(PathRecord{kPathDraw3D, c[0].x, c[0].y, c[0].z});
    for (const PathRecord& p : c) StlBoxTakeIn(box, p);
  }
  void flush() {
    std::int32_t written = 0;
    if (!buffer.empty())
      BlockWriteQuiet(file, buffer.data(), static_cast<std::int32_t>(buffer.size()), written);
    buffer.clear();
  }
};

// After Added or Dropped the caller reads on with a code line; after NextEntity it already holds
// the next entity's name and must not read a code first.
enum class FaceEnd { Added, Dropped, NextEntity, FileEnd };

// Reads the groups of one face. A group code 0 hands its entity name back.
FaceEnd ReadFace(DxfLines& lines, FaceWriter& writer, std::string& entity) {
  // Starts at zero, so a coordinate whose group is absent counts as 0.
  PathRecord c[4]{};
  std::string line, value;
  for (;;) {
    int code = 0;
    // A missing line ends the face unadded; the end of the file ends all.
    if (!lines.next(line)) return lines.atEnd() ? FaceEnd::FileEnd : FaceEnd::Dropped;
    if (!GroupCode(line, code)) return FaceEnd::Dropped;
    if (!lines.next(value)) return lines.atEnd() ? FaceEnd::FileEnd : FaceEnd::Dropped;
    if (code == 0) {
      entity = value;
      return FaceEnd::NextEntity;
    }
    // The units digit picks the corner, the tens digit the axis: 21 is y of the second corner, 33
    // is z of the fourth.
    const int corner = code % 10, axis = code / 10;
    // The value line has been read by now, so passing a group over keeps codes and values in step.
    if (code < 10 || code > 33 || corner > 3) continue;  // the layer and the other groups
    float v = 0;
    if (!DxfFaceReal(value, v)) return FaceEnd::Dropped;
    PathRecord& p = c[corner];
    if (axis == 1) p.x = v;
    if (axis == 2) p.y = v;
    if (axis == 3) p.z = v;
    // The z of the fourth corner completes the face, so coordinates must come before it; a face
    // without group 33 is not added.
    if (code == 33) {
      writer.add(c);
      return FaceEnd::Added;
    }
  }
}

void DrawFaceOutlines(const std::string& faceName) {
  FileRec file;
  SysAssign(file, faceName);
  ResetQuiet(file, sizeof(PathRecord), 0);
  if (!file.isOpen()) return;
  SetColor(kColorBlack);
  std::vector<PathRecord> block(kFaceBlockRecords);
  std::int32_t got = 0;
  // A block that comes back short is the last one.
  do {
    BlockReadQuiet(file, block.data(), static_cast<std::int32_t>(block.size()), got);
    for (std::int32_t i = 0; i < got; ++i) {
      if (block[i].type == kPathMove)
        WorldMoveTo(block[i].x, block[i].y);
      else
        WorldLineTo(block[i].x, block[i].y);
    }
  } while (got == static_cast<std::int32_t>(block.size()));
  CloseQuiet(file);
}

// Fills one closed outline of five records, going down from the highest scan line it touches.
void RasteriseFace(ReliefGrid& grid, const PathRecord (&outline)[5], bool live) {
  PathBounds2D area;
  XYBoundsInit(area);
  for (const PathRecord& p : outline) {
    const float x = p.x, y = p.y;  // copies of packed fields
    if (x < area.min.x) area.min.x = x;
    if (x > area.max.x) area.max.x = x;
    if (y < area.min.y) area.min.y = y;
    if (y > area.max.y) area.max.y = y;
  }
  // NaN coordinates fail the comparisons above and do not enter the area; an infinite y does, and
  // is stopped here before it sets the scan range.
  if (!std::isfinite(area.min.y) || !std::isfinite(area.max.y)) return;
  float y, end;
  ReliefGridRange(y, end, grid, area);
  const ReliefHeader& h = grid.header;
  // The line count ends the loop even if a step is too small to change y.
  for (int line = 0; line <= h.rows + 1 && y >= end; ++line, y -= h.yStep) {
    ScanCrossing cross[4];
    const int n = ScanOutlineCrossings(outline, 5, y, h.yStep, cross, 4);
    if (n < 2) continue;
    int row = 0;
    ReliefGridSelectRow(grid, row, y);
    const int screenRow = live ? ReliefScreenRowOfY(y) : -1;
    // Sorted crossings pair up as entry and exit. For a face with a notch, crossings at 8, 1, 5
    // and 3 become the spans 1 to 3 and 5 to 8, and the notch from 3 to 5 stays open.
    for (int i = 1; i < n; ++i)  // by x, from the smallest
      for (int k = i; k > 0 && cross[k].x < cross[k - 1].x; --k) std::swap(cross[k], cross[k - 1]);
    WriteReliefSpan(grid, cross[0].x, cross[0].z, cross[1].x, cross[1].z, screenRow);
    if (n == 4) WriteReliefSpan(grid, cross[2].x, cross[2].z, cross[3].x, cross[3].z, screenRow);
  }
}

}  // namespace

// Skips to the first character that can start a number and ignores what follows it: "x=+1.5E2 mm"
// gives 150. On failure value is left as it was.
bool DxfFaceReal(const std::string& line, float& value) {
  std::size_t i = 0;
  while (i < line.size() && !NumberStart(line[i])) ++i;
  const char* first = line.data() + i;
  const char* last = line.data() + line.size();
  if (first < last && *first == '+') ++first;
  double d = 0;
  const auto [end, ec] = std::from_chars(first, last, d, std::chars_format::general);
  // The negated comparison refuses NaN and infinity along with numbers too large for a float.
  if (ec != std::errc() || end == first || !(std::fabs(d) <= std::numeric_limits<float>::max()))
    return false;
  value = static_cast<float>(d);
  return true;
}

void ReadDxf3dFaces(const std::string& dxfName, const std::string& faceName, PathBounds& box) {
  // The box starts inside out in x and y, so without faces min stays above max, which the import
  // takes as empty.
  box.min = PathRecord{kPathBoundsMin, 100000.0f, 100000.0f, 0.0f};
  box.max = PathRecord{kPathBoundsMax, -100000.0f, -100000.0f, 0.0f};
  FileRec out;
  SysAssign(out, faceName);
  RewriteQuiet(out, sizeof(PathRecord));
  FaceWriter writer{out, box, {}};
  writer.buffer.reserve(kFaceBlockRecords);
  TextFile text;
  SysAssign(text, dxfName);
  // A second file variable opens the DXF with records of one byte just to learn its size, and is
  // closed before the text is opened.
  FileRec probe;
  SysAssign(probe, dxfName);
  ResetQuiet(probe, 1, 0);
  const std::int64_t size = probe.isOpen() ? SysFileSize(probe) : 0;
  CloseQuiet(probe);
  if (size >= 2 && ResetTextQuiet(text)) {
    ProgressStart(static_cast<std::int32_t>(std::min<std::int64_t>(size, INT32_MAX)));
    DxfLines lines(text);
    TimedEscCheck esc;
    std::string code, value;
    bool pending = false;  // value holds an entity name a face handed back
    for (;;) {
      if (!pending) {
        if (!lines.next(code)) {
          if (SysEof(text)) break;
          continue;
        }
        if (code != "0" && code != "999") {
          // Must be read even though it is not used; otherwise the value would be taken for the
          // next code.
          lines.next(value);  // the value of a group passed over
          if (esc.stopped()) break;
          continue;
        }
        if (!lines.next(value) && SysEof(text)) break;
        if (code == "999") {
          MessageAreaClear();
          MessageAreaShowLine(1, value, kColorWhite, kColorBlack);
          continue;
        }
      }
      pending = false;
      if (value == "EOF") break;
      if (value == "3DFACE") {
        const FaceEnd end = ReadFace(lines, writer, value);
        if (end == FaceEnd::FileEnd) break;
        // After a dropped face, its remaining groups are passed over by this loop as non-zero
        // codes.
        pending = end == FaceEnd::NextEntity;
      } else if (value == "SECTION") {
        std::string skipped;
        // Steps over the code and value lines that carry the section's name.
        lines.next(skipped);
        lines.next(skipped);
      }
      if (esc.stopped()) break;
    }
    CloseQuiet(text);
    ProgressClear();
  }
  OperationState = 0;
  // Writes the last block, up to 1000 faces, which add has not written yet; breaks out of the loop
  // come here too.
  writer.flush();
  CloseQuiet(out);
  OperationState = 0;
}

void RasteriseDxfFaces(bool quiet, const std::string& faceName, const PathBounds& box, float xStep,
                       float yStep) {
  ErrorState = 0;
  // Set before the relief is created, since neither call below is given an area. The caller keeps
  // the old one and restores it on failure.
  WorkArea =
      PathBounds2D{{kPathBoundsMin, box.min.x, box.min.y}, {kPathBoundsMax, box.max.x, box.max.y}};
  const float zRange = box.max.z - box.min.z, zMin = box.min.z;
  if (quiet)
    ReliefNewFromFrame(xStep, yStep, zRange, zMin);
  else
    CreateNewReliefGrid(zRange, zMin);
  if (ErrorState != 0) return;
  // No error and yet no relief counts as a failure, so that the caller does not take it for
  // success.
  if (!WorkReliefHasData()) {
    ErrorState = kIoBlockReadWrite;
    return;
  }
  ReliefGrid grid;
  int counter = 0;
  ReliefGridAlloc(grid, counter);
  if (ErrorState != 0) return;
  FileRec file;
  SysAssign(file, faceName);
  ResetQuiet(file, sizeof(PathRecord), 0);
  if (file.isOpen()) {
    const std::int64_t total = SysFileSize(file);
    if (!quiet) ProgressStart(static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX)));
    std::vector<PathRecord> block(kFaceBlockRecords);
    std::int32_t got = 0, at = 0;
    std::int64_t done = 0;
    TimedEscCheck esc;
    // The next record, read on in blocks; false at the end of the file.
    const auto next = [&](PathRecord& r) {
      if (at == got) {
        // A short block was the last, so no further read is tried.
        if (got != 0 && got < static_cast<std::int32_t>(block.size())) return false;
        BlockReadQuiet(file, block.data(), static_cast<std::int32_t>(block.size()), got);
        at = 0;
        if (got <= 0) return false;
        done += got;
        if (!quiet)
          ProgressStep(static_cast<std::int32_t>(std::min<std::int64_t>(done, INT32_MAX)));
        // Asked once per block, that is every 1000 faces, and ends the loop in the same way as the
        // end of the file.
        if (esc.stopped()) return false;
      }
      r = block[at++];
      return true;
    };
    PathRecord outline[5];
    bool more = true;
    while (more) {
      // Looks for the next move record, so stray draw records cannot shift the corners of later
      // faces. A face cut off by the end of the file is not drawn.
      do more = next(outline[0]);
      while (more && outline[0].type != kPathMove);
      for (int k = 1; k < 5 && more; ++k) more = next(outline[k]);
      if (more) RasteriseFace(grid, outline, !quiet);
    }
    CloseQuiet(file);
    if (!quiet) ProgressClear();
  }
  // These steps run even if the face file did not open. A return placed between the allocation and
  // the commit would leave the grid uncommitted.
  ReliefFillRowGaps(grid, 3);
  ReliefFillBetweenRows(grid);
  SmoothReliefGrid(grid);
  ReliefGridCommit(grid, counter, 0);
  if (!quiet) RedrawView("", WorkArea, 7);
}

bool ImportDxf3dFaceRelief(int quiet, const std::string& name, float xStep, float yStep) {
  if (name.empty()) return false;
  PathBounds box;
  ReadDxf3dFaces(name, kMeshTriangleFile, box);
  // Faces that all stand on one line in x or y count as empty too, as they cover no area; the
  // negated form does the same for NaN.
  const bool empty = !(box.min.x < box.max.x) || !(box.min.y < box.max.y);
  if (!quiet && !empty) {
    RedrawView("",
               PathBounds2D{{kPathBoundsMin, box.min.x, box.min.y},
                            {kPathBoundsMax, box.max.x, box.max.y}},
               1);
    DrawFaceOutlines(kMeshTriangleFile);
  }
  if (empty) return false;
  const PathBounds2D keptArea = WorkArea;
  DeleteRoTmrFiles();
  ImportUndoCopy undo;
  RasteriseDxfFaces(quiet != 0, kMeshTriangleFile, box, xStep, yStep);
  if (ErrorState == 0 && WorkReliefHasData()) {
    // Reached only with a finished relief. The other ways out skip it, and the previous relief
    // then comes back as undo goes out of scope.
    undo.keep();
    return true;
  }
  WorkArea = keptArea;
  // Cancelling the new-relief dialog is no failure of the import.
  return ErrorState == 1;
}

}  // namespace pelo
