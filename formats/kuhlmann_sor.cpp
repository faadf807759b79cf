/*
 * Converts path records into the text lines of a SOR program. SorLines keeps the last point, the
 * current tool and the depths between records, and picks the 2D or the 3D rules for each record;
 * start comes before the first record and finish after the last. KuhlmannSorText returns the whole
 * program as one string, while WriteKuhlmannSor loads a path file, with arcs fitted if asked, and
 * drains the text to disk as it grows.
 */
#include "formats/kuhlmann_sor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "formats/export_arc_fitting.h"
#include "platform/cancel.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/message_boxes.h"
#include "platform/path_file_ops.h"
#include "platform/path_slot_walk.h"
#include "platform/plane_geometry.h"
#include "platform/progress_bar.h"
#include "platform/tool_header.h"
#include "toolpath/arc_fitting.h"
#include "toolpath/corner_rounding.h"

namespace pelo {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadToDeg = 180 / kPi;

double Round3(double v) {
  return std::round(v * 1000) / 1000;
}

// A computed coordinate beyond the float range lands as the largest float
// of its sign instead of an undefined conversion.
float ToFloat(double v) {
  constexpr double kMax = std::numeric_limits<float>::max();
  return std::isnan(v) ? std::numeric_limits<float>::quiet_NaN()
                       : static_cast<float>(std::clamp(v, -kMax, kMax));
}

// Builds the lines in text, which a caller may empty between records because no method reads it
// back. Records must come in path order, each with its successor, since the rules depend on the
// last point and, in 2D, on what follows.
class SorLines {
 public:
  explicit SorLines(const KuhlmannSorOptions& o) : o_(o) {}

  void start() {
    line("PR MAIN");
    if (o_.twoDOption) line("RE");
  }
  void finish() {
    if (o_.threeD && o_.factor != 0 && liftOwed_ &&
        (last_.type == kPathDraw || last_.type == kPathDraw3D))
      d3a(last_.x, last_.y, 0);
    if (o_.twoDOption) line("RA");
    line("END");
  }

  void record(PathRecord r, const PathRecord* next) {
    if (r.type == kPathDraw || r.type == kPathMove || r.type == kPathDraw3D) {
      r.x = ToFloat(Round3(r.x));
      r.y = ToFloat(Round3(r.y));
    } else if (r.type == kPathArc) {
      // In an arc record x is the radius. The angles in y and z are radians and stay unrounded,
      // since three decimals would coarsen them.
      r.x = ToFloat(Round3(r.x));
    }
    if (o_.threeD && o_.factor != 0)
      rules3D(r);
    else
      rules2D(r, next);
  }

  std::string text;

 private:
  void line(const std::string& s) { text += s + "\r\n"; }
  void point(const char* keyword, double x, double y) {
    line(std::string(keyword) + " " + SorNumber(x) + " " + SorNumber(y));
  }
  void d3a(double x, double y, double z) {
    line("D3A " + SorNumber(x) + " " + SorNumber(y) + " " + SorNumber(z));
  }
  bool samePoint(const PathRecord& r) const {
    return std::fabs(r.x - last_.x) < 0.002f && std::fabs(r.y - last_.y) < 0.002f;
  }
  void tool(long n) {
    // Numbers start at 1 and tool_ at 0, so the first selection writes its line and repeats write
    // none.
    if (n <= 0) n = 1;
    if (n == tool_) return;
    tool_ = n;
    line("WZ " + std::to_string(n));
  }
  static long ToolNumber(double v) {
    // The limits keep the conversion to long defined; a value that is not finite becomes 0, which
    // tool() raises to 1.
    return std::isfinite(v) ? static_cast<long>(std::clamp(std::round(v), -1e9, 1e9)) : 0;
  }
  // An arc record: x radius, y start angle, z sweep (radians).
  bool arc(const PathRecord& r) {
    if (Round3(r.z) == 0) return false;
    std::string start = SorNumber(r.y * kRadToDeg);
    if (start == "360") start = "0";
    line("OB " + start + " " + SorNumber(r.z * kRadToDeg) + " " +
         SorNumber(std::min<double>(r.x, 9999.999)));
    const double a = r.y, s = r.z;
    // The centre is not stored, so the end point follows from the start point and the two angles.
    // From 10,0 with radius 10, start 0 and a quarter turn, the line is "OB 0 90 10" and the last
    // point becomes 0,10.
    last_.x = ToFloat(last_.x + r.x * (std::cos(a + s) - std::cos(a)));
    last_.y = ToFloat(last_.y + r.x * (std::sin(a + s) - std::sin(a)));
    return true;
  }

  // A move writes nothing by itself. It waits in last_ until a draw or an arc needs its "M" line,
  // so of several moves in a row the last one counts.
  void rules2D(const PathRecord& r, const PathRecord* next) {
    switch (r.type) {
      case kPathDraw:
      case kPathDraw3D:
        if (last_.type == kPathMove) {
          if (PointsCoincide2(r, last_)) {
            // A draw onto the point of the move is a dot if no draw or arc follows. Move 5,5, draw
            // 5,5 and another move give "PIK 5 5"; if a draw to 8,5 follows instead, the move
            // stays pending and gives "M 5 5" and "D 8 5".
            if (!next ||
                (next->type != kPathDraw && next->type != kPathDraw3D && next->type != kPathArc)) {
              point("PIK", r.x, r.y);
              last_ = r;
            }
          } else {
            point("M", last_.x, last_.y);
            point("D", r.x, r.y);
            last_ = r;
          }
        } else if (!samePoint(r)) {
          point("D", r.x, r.y);
          // The last point advances only with a written line, so short steps add up: from 0, draws
          // to 0.001 and 0.004 give one line, to 0.004.
          last_ = r;
        }
        break;
      case kPathMove:
        last_ = r;
        break;
      case kPathArc:
        // Tested before the "M" line, so an arc without sweep leaves the move pending.
        if (Round3(r.z) == 0) break;
        if (last_.type == kPathMove) point("M", last_.x, last_.y);
        arc(r);
        last_.type = kPathArc;
        break;
      case kPathPen:
        if (o_.factor != 0) tool(ToolNumber(r.x) + 1);
        break;
      default:
        break;
    }
  }

  // Heights are depth plus fly_, times the factor: a 156 record with y 3 and z 2 and a factor of
  // 10 plunge to 50. These values hold until the next 156 record.
  void rules3D(const PathRecord& r) {
    const double f = o_.factor;
    switch (r.type) {
      case kPathDraw:
        if (last_.type == kPathMove || last_.type == kPathDraw3D)
          d3a(last_.x, last_.y, (double(cutDepth_) + fly_) * f);
        if (!samePoint(r)) point("D", r.x, r.y);
        last_ = r;
        break;
      case kPathMove:
        // The first move has nothing to lift from; later ones go to height 0 at the old point
        // before they travel.
        if (liftOwed_) d3a(last_.x, last_.y, 0);
        liftOwed_ = true;
        point("M", r.x, r.y);
        last_ = r;
        break;
      case kPathDraw3D:
        if (last_.type == kPathMove || last_.z != r.z)
          d3a(r.x, r.y, (double(r.z) + fly_) * f);
        else if (!samePoint(r))
          point("D", r.x, r.y);
        last_ = r;
        break;
      case kPathArc:
        if (last_.type == kPathMove) d3a(last_.x, last_.y, (double(cutDepth_) + fly_) * f);
        arc(r);
        last_.type = kPathArc;
        break;
      case kPathTool156:
        cutDepth_ = r.y;
        fly_ = r.z;
        break;
      case kPathTool157:
        if (liftOwed_) d3a(last_.x, last_.y, 0);
        tool(ToolNumber(r.z));
        // The lift has just been written, so the next move must not write it again.
        liftOwed_ = false;
        break;
      default:
        break;
    }
  }

  KuhlmannSorOptions o_;
  PathRecord last_{kPathMove, 0, 0, 0};
  float cutDepth_ = 0, fly_ = 0;
  bool liftOwed_ = false;
  long tool_ = 0;
};

}  // namespace

std::string SorNumber(double value) {
  char buf[64];
  // The limits also keep the printed number well inside the 64 characters of buf.
  const double v = std::isfinite(value) ? std::clamp(value, -1e15, 1e15) : 0;
  std::snprintf(buf, sizeof buf, "%9.3f", Round3(v));
  std::string s(buf);
  if (s.size() > 10) s.resize(10);
  const std::size_t point = s.find('.');
  // Zeros are stripped only behind a point, because without one they belong to the whole number.
  // 12.5 is printed as "12.500" with blanks in front and ends as "12.5".
  if (point != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

bool PathHas3DContent(const std::string& pathFile) {
  std::int16_t slot = 0;
  DatBuffers(kDatPathOpen, true);
  DatOpen(pathFile, kDatPathOpen, slot, 0);
  bool found = false;
  if (slot != 0) {
    ForEachSlotRecord(slot, [&](const PathRecord& r) {
      // found is set anew for each record, so the walk has to end at the first hit or the next
      // record would overwrite it.
      found = ((r.type == kPathDraw || r.type == kPathDraw3D) && r.z > 0 && r.z != 1) ||
              IsToolHeaderRecord(r.type);
      return !found;
    });
  }
  if (slot != 0) DatClose(slot);
  DatBuffers(kDatPathOpen, false);
  return found;
}

std::string KuhlmannSorText(const std::vector<PathRecord>& records,
                            const KuhlmannSorOptions& options, bool (*stopped)()) {
  SorLines w(options);
  w.start();
  for (std::size_t i = 0; i < records.size(); ++i) {
    w.record(records[i], i + 1 < records.size() ? &records[i + 1] : nullptr);
    if (stopped && stopped()) return w.text;
  }
  w.finish();
  return w.text;
}

void WriteKuhlmannSor(const std::string& source, const std::string& sorFile, bool twoDOption,
                      std::int16_t factor, bool& threeD) {
  std::string input = source;
  const float tolerance = ExportArcTolerance();
  if (tolerance > 0) {
    FitArcsInPathFile(source, "VekAR2.TMP", kArcFitArcRecords, 10000, tolerance,
                      static_cast<float>(2 * kPi));
    // Works in place on the fitted scratch file, so it must follow the fit; the source itself is
    // not changed.
    if (twoDOption) MergeArcsToCircles("VekAR2.TMP", tolerance);
    input = "VekAR2.TMP";
  }
  FileRec out;
  FileAssign(out, sorFile);
  FileRewriteReplacing(out, 1);
  if (!out.isOpen()) {
    ShowErrorNo(8);
    // On return threeD no longer means the form but that the export was stopped.
    threeD = true;
    return;
  }
  PathList list;
  LoadPathList(input, list);
  // The copy lets the list be freed at once and gives record() a pointer to the next element. The
  // lower limit of 0 keeps the range valid for a negative count.
  const std::vector<PathRecord> records(list.records, list.records + std::max(0, list.count));
  FreePathList(list);
  ProgressStart(static_cast<std::int32_t>(records.size()));

  // The form must be read from threeD here, before the result overwrites it below.
  SorLines w(KuhlmannSorOptions{twoDOption, factor, threeD});
  bool stopped = false, failed = false;
  // The lines go out in blocks of at most 5000 bytes.
  const auto flush = [&] {
    if (failed || w.text.empty()) return;
    std::int32_t done = 0;
    FileBlockWriteL(out, w.text.data(), static_cast<std::int32_t>(w.text.size()), done);
    if (done != static_cast<std::int32_t>(w.text.size())) failed = stopped = true;
    w.text.clear();
  };
  w.start();
  for (std::size_t i = 0; i < records.size() && !stopped; ++i) {
    ProgressUpdate(static_cast<std::int32_t>(i + 1));
    w.record(records[i], i + 1 < records.size() ? &records[i + 1] : nullptr);
    // One record adds fewer than 100 bytes, so flushing from 4900 on keeps a block below 5000.
    if (w.text.size() >= 4900) flush();
    if (!stopped && CheckEscAbort()) stopped = true;
  }
  if (!stopped) w.finish();
  flush();
  // Set after the last flush, which can still fail and set stopped.
  threeD = stopped;
  if (failed) {
    // The user's earlier file stays as it was.
    SysAbandon(out);
    ShowErrorNo(8);
    return;
  }
  if (!FileCloseSucceeded(out)) ShowErrorNo(8);
}

}  // namespace pelo
