/*
 * Writes a path file as a DATRON macro program. WriteDatronMcr first gathers what the head needs,
 * the greatest depth and the tools, then passes the records to McrWriter. The writer tracks the
 * machine's position in cur_ and holds back moves, feeds and spindle speeds until a cut needs
 * them. Tool header records set the depth, fly height and feeds of the draws after them, so
 * records must arrive in file order, with start() before the first and finish() after the last.
 */
#include "formats/datron_mcr.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include "formats/export_arc_fitting.h"
#include "formats/nill_ritz_log.h"
#include "formats/text_block_output.h"
#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/os_services.h"
#include "platform/path_drawing.h"
#include "platform/path_record.h"
#include "platform/path_slot_walk.h"
#include "platform/pen_colors.h"
#include "platform/plane_geometry.h"
#include "platform/progress_bar.h"
#include "platform/stored_settings.h"
#include "platform/tool_record.h"
#include "platform/world_view.h"
#include "toolpath/tool_blocks.h"
#include "toolpath/tool_header_records.h"
#include "vector/element_extents.h"

namespace pelo {

namespace {

// Arc records hold radians and the Kreis call takes degrees; dividing by this converts them.
constexpr double kDegree = std::numbers::pi / 180;

std::string R(double v) {
  return LogNumberText(v);
}

// The output's 5000-byte buffer; a failed write stops every further one, and
// an empty text writes no line.
class McrOutput : public TextBlockOutput {
 public:
  explicit McrOutput(FileRec& f) : TextBlockOutput(f, 5000) {}
  void line(std::string_view text) {
    if (!text.empty()) addLine(text);
  }
};

// The path z of a record is measured down from the fly height: the machine
// stands at fly height minus it, so a rapid at path z 0 is at the fly height
// and a cut at depth d, written with path z d plus the fly height, at -d.
class McrWriter {
 public:
  McrWriter(McrOutput& out, bool toolNumbers) : out_(out), toolNumbers_(toolNumbers) {}

  // Path z 0 at a fly height of 15 makes the first line a rapid to X 0, Y 0, Z 15.
  void start() {
    fly_ = 15;
    rapid(cur_);
  }

  void record(PathRecord r) {
    // Done before the switch, so that tool lines written for this same record already use its
    // values.
    if (IsToolHeaderRecord(r.type)) HeaderRecordToTool(r, tool_);
    switch (r.type) {
      case kPathDraw:
        // The arc has already brought the tool to its end, so a draw right after it to the same
        // point would be a cut of no length.
        if (!(arcJust_ && PointsCoincide(r, cur_))) {
          startContour(depthFly_);
          WorldLineTo(r.x, r.y);
          // A 2D draw takes its depth from the tool, not from its own z.
          r.z = depthFly_;
          feed(r);
        }
        arcJust_ = false;
        break;
      case kPathMove:
        WorldMoveTo(r.x, r.y);
        // Nothing is written yet: of several moves in a row the last one counts, and moves with no
        // cut after them leave no line.
        held_ = r;
        movePending_ = true;
        arcJust_ = false;
        break;
      case kPathDraw3D:
        // With 0 there is no separate plunge: the first 3D draw itself leads from the fly height
        // down to its depth.
        startContour(0);
        WorldLineTo(r.x, r.y);
        r.z = r.z + fly_;
        feed(r);
        arcJust_ = false;
        break;
      case kPathArc:
        startContour(depthFly_);
        arc(r);
        break;
      case kPathTool155:
        if (r.z > 0) plungeFeed_ = r.z;
        break;
      case kPathTool156:
        feedXY_ = r.x;
        feedChanged_ = true;
        // With depth 2 and fly height 15 draws go to path z 17, which coordinates() turns into the
        // machine's Z 15 - 17 = -2.
        depthFly_ = r.y + r.z;
        fly_ = r.z;
        break;
      case kPathTool157:
        spindleChanged_ = r.x != spindle_;
        spindle_ = r.x;
        // Header blocks that repeat the station cause no tool change.
        if (r.z != station_) {
          station_ = r.z;
          toolLines(std::nearbyint(double(r.z)));
        }
        break;
      default:
        break;
    }
  }

  void finish() {
    // Straight up first and then across to zero; a single rapid for both would cross the work on a
    // slant.
    cur_.z = 0;
    rapid(cur_);
    cur_.x = cur_.y = 0;
    fly_ = 15;
    rapid(cur_);
    out_.line(" ; !Programmende!");
  }

 private:
  std::string coordinates(const PathRecord& r) const {
    return R(r.x) + "," + R(r.y) + "," + R(double(fly_) - r.z) + ",0,0";
  }

  void rapid(const PathRecord& r) {
    out_.line("Axyz 1," + coordinates(r) + ";");
    cur_ = r;
  }

  void feed(const PathRecord& r) {
    // Feed and speed lines must stand before the cut they apply to. Rapids do not write them, so a
    // change waits for the next cutting move.
    if (feedChanged_) {
      out_.line("Vorschub " + R(feedXY_) + ", " + R(plungeFeed_) + ", " + R(feedXY_) + ", " +
                R(feedXY_) + ";");
      feedChanged_ = false;
    }
    if (spindleChanged_) {
      // The speed goes out in whole thousands: 24000 becomes 24.
      out_.line("Drehzahl 3, " + R(std::nearbyint(double(spindle_) / 1000)) + ", 0, 0;");
      spindleChanged_ = false;
    }
    out_.line("Axyz 0," + coordinates(r) + ";");
    cur_ = r;
  }

  void retract() {
    // Path z 0 means the tool is at the fly height already.
    if (cur_.z == 0) return;
    cur_.z = 0;
    rapid(cur_);
  }

  // To the held move at the fly height, then down to the path z t.
  void startContour(float t) {
    if (!movePending_) return;
    // The order matters: up at the old place, across at the fly height, then down at cutting feed.
    // Going across first would drag the tool through the material.
    retract();
    held_.z = 0;
    rapid(held_);
    if (t > 0) {
      held_.z = t;
      feed(held_);
    }
    movePending_ = false;
  }

  void toolLines(double number) {
    // The tool must be out of the material before it is changed.
    retract();
    out_.line("Werkzeug " + R(toolNumbers_ ? number : 0) + ", 0, 0, 1;");
    out_.line("Fdurch " + R(2 * double(tool_.TipRadius)) + ", 0.2, 1;");
  }

  // An arc record holds the radius, the start angle and the sweep; it
  // starts at the current position.
  void arc(const PathRecord& r) {
    // Radius 5, start 0 and a sweep of pi/2 give the diameter 10, the start angle 0 and the end
    // angle 90. The sign of the sweep picks the fourth value.
    out_.line("Kreis " + R(2 * double(r.x)) + ",0,0," + (r.z > 0 ? "0" : "-360") + "," +
              R(r.y / kDegree) + "," + R((double(r.y) + r.z) / kDegree) + ",0,0,2,1,0;");
    // The end point goes through plain floats because the fields of a packed record cannot be
    // bound to references. The depth in cur_ stays, as the arc is flat.
    float x = 0, y = 0;
    ArcStepPoint(x, y, cur_.x, cur_.y, r.x, r.y, r.z);
    WorldLineTo(x, y);
    cur_.x = x;
    cur_.y = y;
    arcJust_ = true;
  }

  McrOutput& out_;
  bool toolNumbers_;
  PathRecord cur_{kPathMove, 0, 0, 0};
  PathRecord held_{kPathMove, 0, 0, 0};
  ToolRecord tool_{};  // the header records read so far
  bool movePending_ = false, arcJust_ = false;
  float fly_ = 15, depthFly_ = 0;
  float feedXY_ = 1, plungeFeed_ = 1;
  bool feedChanged_ = true;
  float spindle_ = 30000;
  bool spindleChanged_ = true;
  float station_ = 0;
};

}  // namespace

bool WriteDatronMcr(const std::string& source, const std::string& output, bool toolNumbers) {
  PathBounds box{};
  GetPathFileBox3D(source, box);
  // The tools' plunge depths can raise this further below, so the wdef line has to wait until they
  // are read.
  double highest = box.max.z;
  const std::string exported = FitArcsForExport(source, static_cast<float>(2 * std::numbers::pi));
  FileRec file;
  FileAssign(file, output);
  FileRewriteReplacing(file, 1);
  if (!file.isOpen()) return false;
  McrOutput out(file);
  std::string date, time;
  DateString(date);
  TimeString(time);
  // Both come padded with blanks.
  for (std::string* t : {&date, &time})
    while (!t->empty() && t->back() == ' ') t->pop_back();
  out.line("!Erzeugt mit PELO am " + date + " um " + time + "!");
  // The umlaut in the program's DOS code page, as its other texts.
  out.line(
      "!Bearbeitungsnullpunkt (Z=0) = Materialoberfl\x84"
      "che!");
  out.line(" ");
  out.line("_sprache 0;");
  out.line("Dimension 1;");
  out.line(" ");
  std::int16_t slot = 0;
  DatOpen(exported, kDatPathOpen, slot, 0);
  if (slot != 0) {
    std::vector<ToolRecord> tools(kToolCount);
    std::vector<std::int32_t> positions(kToolCount);
    for (int i = 0; i < kToolCount; ++i) InitToolRecord(tools[i], PenColorIndex(i));
    std::uint16_t count = 0;
    ReadToolsFromElementFile(tools.data(), positions.data(), count, slot);
    // The count bounds the loop over tools, which holds kToolCount entries.
    count = std::min<std::uint16_t>(count, kToolCount);
    std::string summary;
    for (std::uint16_t i = 0; i < count; ++i) {
      FormatToolSummary(tools[i], summary);
      out.line(";!(" + summary + ")!");
      highest = std::max(highest, double(tools[i].PlungeDepth));
    }
    // Reading the tools moved the file position, and the walk over the paths has to begin at the
    // first record.
    DatSeek(slot, 0);
  }
  out.line(" ");
  out.line("wdef " + R(double(WorkArea.max.x) - WorkArea.min.x) + ", " +
           R(double(WorkArea.max.y) - WorkArea.min.y) + ", " + R(highest * 1.01) + ", " +
           R(WorkArea.min.x) + ", " + R(WorkArea.min.y) + ", 1, 0");
  McrWriter w(out, toolNumbers);
  bool stopped = false;
  if (slot != 0) {
    DatBuffers(kDatPathOpen, true);
    SetDrawMode(kRopCopyPen, 13);
    ProgressStart(FileSizeChecked(DatSlotFile(slot)) /
                  static_cast<std::int32_t>(sizeof(PathRecord)));
    w.start();
    stopped = ForEachSlotBlock(slot,
                               [&](const PathRecord* records, std::int32_t n) {
                                 for (std::int32_t i = 0; i < n; ++i) w.record(records[i]);
                                 return !out.failed();
                               },
                               {true, true}) == SlotWalkEnd::Aborted;
    DatBuffers(kDatPathOpen, false);
    DatClose(slot);
  }
  // After Esc the text so far is still flushed and the file kept.
  if (slot != 0 && !stopped) w.finish();
  out.flush();
  if (out.failed()) {
    SysAbandon(file);
    return false;
  }
  return FileCloseSucceeded(file);
}

}  // namespace pelo
