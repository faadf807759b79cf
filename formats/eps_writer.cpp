#include "formats/eps_writer.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <string_view>

#include "formats/export_arc_fitting.h"
#include "platform/cancel.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/message_boxes.h"
#include "platform/path_file_ops.h"
#include "platform/path_record.h"
#include "platform/path_slot_walk.h"
#include "platform/progress_bar.h"
#include "toolpath/arc_fitting.h"
#include "toolpath/corner_rounding.h"
#include "toolpath/tool_header_records.h"

namespace pelo {
namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr std::size_t kBufferSize = 10000;
// A path is continued in a new one after this many segments.
constexpr int kMaxSegments = 1000;

// Writes points with three decimals (as "%.3f" does) limited to -32768 ..
// 32767; returns the end. At most 10 characters.
char* AppendPoints(char* p, double points) {
  if (std::isnan(points)) points = 0;
  points = std::clamp(points, -32768.0, 32767.0);
  long long thousandths = std::llround(points * 1000.0);
  if (thousandths < 0) {
    *p++ = '-';
    thousandths = -thousandths;
  }
  char digits[24];
  int n = 0;
  long long whole = thousandths / 1000;
  do {
    digits[n++] = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole > 0);
  while (n > 0) *p++ = digits[--n];
  const int part = static_cast<int>(thousandths % 1000);
  *p++ = '.';
  *p++ = static_cast<char>('0' + part / 100);
  *p++ = static_cast<char>('0' + part / 10 % 10);
  *p++ = static_cast<char>('0' + part % 10);
  return p;
}

char* AppendMm(char* p, double mm) {
  return AppendPoints(p, mm * kPointsPerMm);
}

std::string FormatPoints(double points) {
  char text[16];
  return std::string(text, AppendPoints(text, points));
}

struct Point {
  float x = 0, y = 0;
};

struct EpsWriter {
  FileRec file;
  char buffer[kBufferSize];
  std::size_t fill = 0;
  bool writeError = false;
  int style = kEpsStroked;

  Point pendingMove;
  bool movePending = true;
  bool pathOpen = false;
  bool closed = false;
  Point current;
  Point pathStart;  // the point of the path's "m"
  Point control1, control2;
  int segments = 0;

  void flush() {
    if (fill == 0) return;
    std::uint16_t written = 0;
    FileBlockWrite(file, buffer, static_cast<std::uint16_t>(fill), written);
    if (written != fill) writeError = true;
    fill = 0;
  }
  void line(std::string_view text) {
    const std::size_t len = std::min(text.size(), kBufferSize - 2);
    if (fill + len + 2 > kBufferSize) flush();
    std::copy_n(text.data(), len, buffer + fill);
    fill += len;
    buffer[fill++] = '\r';
    buffer[fill++] = '\n';
  }

  // The x and y of each point separated by blanks, then the operator.
  void pointsLine(std::initializer_list<Point> points, std::string_view op) {
    char text[80];
    char* p = text;
    for (const Point& q : points) {
      if (p != text) *p++ = ' ';
      p = AppendMm(p, q.x);
      *p++ = ' ';
      p = AppendMm(p, q.y);
    }
    p = std::copy(op.begin(), op.end(), p);
    line(std::string_view(text, static_cast<std::size_t>(p - text)));
  }

  void determineClosed() { closed = current.x == pathStart.x && current.y == pathStart.y; }
  void endPath() {
    if (style == kEpsFilledStroked)
      line(closed ? "b" : "B");
    else
      line(closed ? "s" : "S");
    pathOpen = false;
  }
  void startPendingPath() {
    if (!movePending) return;
    if (pathOpen) endPath();
    pointsLine({pendingMove}, " m");
    pathStart = pendingMove;
    movePending = false;
    pathOpen = true;
    segments = 0;
  }
  void segmentDone(const PathRecord& r) {
    current = {r.x, r.y};
    if (++segments > kMaxSegments) {
      pendingMove = current;
      movePending = true;
      closed = false;
    }
  }

  void record(const PathRecord& r) {
    if (IsToolHeaderRecord(r.type)) {
      HeaderRecordToTool(r, tool);
      // Each tool's line is twice its tip radius wide.
      if (r.type == kPathTool150) line(EpsLineWidth(2.0 * double(tool.TipRadius)));
      return;
    }
    switch (r.type) {
      case kPathMove:
        if (pathOpen && !movePending) determineClosed();
        pendingMove = {r.x, r.y};
        movePending = true;
        break;
      case kPathDraw:
      case kPathDraw3D:
        startPendingPath();
        pointsLine({Point{r.x, r.y}}, " L");
        segmentDone(r);
        break;
      case kPathBezier1:
        control1 = {r.x, r.y};
        break;
      case kPathBezier2:
        control2 = {r.x, r.y};
        break;
      case kPathBezierEnd:
        startPendingPath();
        pointsLine({control1, control2, Point{r.x, r.y}}, " c");
        segmentDone(r);
        break;
      default:
        break;
    }
  }

  ToolRecord tool{};
};

// What the box of the ink needs beyond the path file's bounds: the widest
// line in points (the thinnest one, or twice the tip radius of the widest
// tool record), and the control points of curves, whose hull holds them.
struct InkExtent {
  double widest = 0.215;
  PathBounds bounds{};
};

InkExtent InkOf(const std::string& pathFile, const PathBounds& paths) {
  InkExtent ink;
  ink.bounds = paths;
  std::int16_t slot = 0;
  DatOpen(pathFile, kDatPathOpen, slot, 0);
  if (slot == 0) return ink;
  ToolRecord tool{};
  bool moved = false;
  const auto take = [&ink](float x, float y) {
    ink.bounds.min.x = std::min(+ink.bounds.min.x, x);
    ink.bounds.min.y = std::min(+ink.bounds.min.y, y);
    ink.bounds.max.x = std::max(+ink.bounds.max.x, x);
    ink.bounds.max.y = std::max(+ink.bounds.max.y, y);
  };
  ForEachSlotRecord(slot, [&](const PathRecord& r) {
    if (r.type == kPathMove || r.type == kPathRapid3D) moved = true;
    // A path that draws before its first move starts where the pen stands,
    // at 0, 0: the line from there is ink too.
    if (!moved && (r.type == kPathDraw || r.type == kPathDraw3D || r.type == kPathArc ||
                   r.type == kPathBezier1)) {
      take(0, 0);
      moved = true;
    }
    if (IsToolHeaderRecord(r.type)) HeaderRecordToTool(r, tool);
    if (r.type == kPathTool150)
      ink.widest =
          std::max(ink.widest, std::min(2.0 * double(tool.TipRadius) * kPointsPerMm, 32767.0));
    if (r.type == kPathBezier1 || r.type == kPathBezier2 || r.type == kPathBezierEnd)
      take(r.x, r.y);
    return true;
  });
  DatClose(slot);
  return ink;
}

void WriteHeader(EpsWriter& w, const std::string& pathFile) {
  PathBounds bounds{};
  PathFileBounds(pathFile, bounds);
  const std::string box = EpsFormatNumber(bounds.min.x) + " " + EpsFormatNumber(bounds.min.y) +
                          " " + EpsFormatNumber(bounds.max.x) + " " + EpsFormatNumber(bounds.max.y);
  // The box a viewer crops to holds the stroke too: the paths grown by
  // half the widest line, in whole points outwards.
  const InkExtent ink = InkOf(pathFile, bounds);
  const double half = ink.widest / 2;
  const auto points = [](double mm) { return std::clamp(mm * kPointsPerMm, -32768.0, 32767.0); };
  const double x0 = points(ink.bounds.min.x) - half, y0 = points(ink.bounds.min.y) - half,
               x1 = points(ink.bounds.max.x) + half, y1 = points(ink.bounds.max.y) + half;
  const auto whole = [](double v) { return std::to_string(static_cast<long long>(v)); };
  w.line("%!PS-Adobe-3.0 EPSF-3.0");
  w.line("%%Creator: Adobe Illustrator compatible");
  w.line("%%Title:         Tar-vex  EPS-Export aus LG1");
  w.line("%%BoundingBox: " + whole(std::floor(x0)) + " " + whole(std::floor(y0)) + " " +
         whole(std::ceil(x1)) + " " + whole(std::ceil(y1)));
  w.line("%%HiResBoundingBox: " + FormatPoints(x0) + " " + FormatPoints(y0) + " " +
         FormatPoints(x1) + " " + FormatPoints(y1));
  w.line("%%CreationDate:  0");
  w.line("%%DocumentFonts: 0");
  w.line("%%ColorUsage:    0");
  w.line("%%TileBox:       " + box);
  w.line("%%EndComments");
  // The operators of the Illustrator notation, in a dictionary of their
  // own, so that any PostScript interpreter draws the file.
  w.line("%%BeginProcSets:");
  w.line("/Adobe_Streamline_1.0 16 dict dup begin");
  w.line("/u {} def /U {} def /_E {} def /K {setcmykcolor} def /w {setlinewidth} def");
  w.line("/m {moveto} def /L {lineto} def /c {curveto} def");
  w.line("/S {stroke} def /s {closepath stroke} def");
  w.line("/B {gsave fill grestore stroke} def /b {closepath B} def");
  w.line("end def");
  w.line("%%EndProcSet");
  w.line("%%EndProlog");
  w.line("%%BeginSetup");
  // Round joins keep the ink within half a line of the path, inside the box.
  w.line("Adobe_Streamline_1.0 begin 1 setlinejoin");
  w.line("%%EndSetup");
}

}  // namespace

std::string EpsFormatNumber(double mm) {
  return FormatPoints(mm * kPointsPerMm);
}

std::string EpsLineWidth(double mm) {
  double points = mm * kPointsPerMm;
  if (!(points >= 0.215)) points = 0.215;
  return FormatPoints(points) + " w";
}

std::string EpsPrepareCurves(const std::string& pathFile, int curveMode) {
  const float tolerance = ExportArcTolerance();
  if (curveMode != kEpsCurves || !(tolerance > 0)) return pathFile;
  FitArcsInPathFile(pathFile, "VekAR2.TMP", 0, 10000, tolerance,
                    static_cast<float>(35.0 * std::numbers::pi / 180.0));
  ArcsToBezierFile("VekAR2.TMP");
  return "VekAR2.TMP";
}

EpsWriteResult WriteEpsFile(const std::string& pathFile, const std::string& epsFile,
                            int pathStyle) {
  const std::int32_t total = DatRecordCount(pathFile);
  if (total <= 0) return EpsWriteResult::kEmpty;
  std::int16_t slot = 0;
  DatOpen(pathFile, kDatPathOpen, slot, 0);
  if (slot == 0) return EpsWriteResult::kFailed;
  auto w = std::make_unique<EpsWriter>();
  w->style = pathStyle == kEpsFilledStroked ? kEpsFilledStroked : kEpsStroked;
  FileAssign(w->file, epsFile);
  // A failed write keeps the file that was there.
  FileRewriteReplacing(w->file, 1);
  if (!w->file.isOpen()) {
    DatClose(slot);
    return EpsWriteResult::kFailed;
  }
  DatBuffers(kDatPathOpen, true);
  WriteHeader(*w, pathFile);
  ProgressStart(total);
  bool first = true;
  // Esc stops the writing; what was written is closed as a program.
  ForEachSlotBlock(slot,
                   [&](const PathRecord* records, std::int32_t n) {
                     if (first) {
                       w->line("u");
                       w->line("0.000 0.000 0.000 1.000 K");
                       w->line(EpsLineWidth(0));
                       first = false;
                     }
                     for (std::int32_t i = 0; i < n && !w->writeError; ++i) w->record(records[i]);
                     return !w->writeError;
                   },
                   {true, true});
  DatClose(slot);
  DatBuffers(kDatPathOpen, false);
  if (!w->writeError) {
    if (w->pathOpen) {
      if (!w->movePending) w->determineClosed();
      w->endPath();
    }
    w->line("U");
    w->line("showpage");
    w->line("%%Trailer");
    w->line("_E end");
    w->line("%%EOF");
    w->flush();
  }
  if (w->writeError) {
    SysAbandon(w->file);
    ShowErrorNo(8);
    return EpsWriteResult::kFailed;
  }
  return FileCloseSucceeded(w->file) ? EpsWriteResult::kWritten : EpsWriteResult::kFailed;
}

}  // namespace pelo
