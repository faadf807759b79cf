#include "formats/plain_hpgl.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <string_view>

#include "formats/export_commands.h"
#include "nc/plotter_output.h"
#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/message_boxes.h"
#include "platform/path_record.h"
#include "platform/progress_bar.h"
#include "platform/settings_image.h"
#include "platform/world_view.h"

namespace pelo {
namespace {

constexpr std::size_t kBufferSize = 60000;  // one block write takes 65535 at most
// Room for a point line: two letters, two integers of 11 characters, the
// separator, ";" and the line end.
constexpr std::size_t kPointLine = 32;
constexpr double kCoordinateLimit = 1000000.0;
constexpr ColorCode kPathColour = 13;

// The dot state: a travel move followed by exactly one cut to its own point
// plots nothing visible, so the next travel adds a stroke of one unit.
enum class Dot : std::uint8_t { None = 0, AfterTravel = 1, SamePoint = 2 };

struct PlainHpglWriter {
  char buffer[kBufferSize];
  std::uint16_t fill = 0;
  FileRec file;
  std::int16_t pen = 0;  // 0: none selected yet
  Dot dot = Dot::None;
  PathRecord lastTravel{};
  bool aborted = false;
  float res = 0.025f;
  std::int16_t offsetX = 0, offsetY = 0;
  char sep = ' ';
};

double ClampedRounded(double x) {
  if (std::isnan(x)) return 0;
  const double r = std::nearbyint(x);
  if (r > kCoordinateLimit) return kCoordinateLimit;
  if (r < -kCoordinateLimit) return -kCoordinateLimit;
  return r;
}

void Flush(PlainHpglWriter& w) {
  if (w.fill == 0) return;
  std::uint16_t written = 0;
  FileBlockWrite(w.file, w.buffer, w.fill, written);
  w.fill = 0;
}

void WriteLine(PlainHpglWriter& w, std::string_view text) {
  const std::size_t len = text.size() + 2;
  if (len > kBufferSize) return;
  if (w.fill >= kBufferSize - len) Flush(w);
  for (char c : text) w.buffer[w.fill++] = c;
  w.buffer[w.fill++] = '\r';
  w.buffer[w.fill++] = '\n';
}

void SelectPen(PlainHpglWriter& w, std::int16_t n) {
  if (n == w.pen) return;
  w.pen = n;
  WriteLine(w, "SP" + std::to_string(n) + ";");
}

std::int16_t PenNumber(double v) {
  const double r = std::isnan(v) ? 0 : std::nearbyint(v);
  if (r > 32767) return 32767;
  if (r < -32768) return -32768;
  return static_cast<std::int16_t>(r);
}

double UnitsX(const PlainHpglWriter& w, float x) {
  return double(x) / w.res + w.offsetX;
}
double UnitsY(const PlainHpglWriter& w, float y) {
  return double(y) / w.res + w.offsetY;
}

// A line op + x + separator + y + ";" of device units, formatted into the
// buffer; dx is added to the rounded x.
void WritePoint(PlainHpglWriter& w, const char* op, double x, double y, std::int32_t dx = 0) {
  if (w.fill >= kBufferSize - kPointLine) Flush(w);
  char* p = w.buffer + w.fill;
  char* const end = w.buffer + kBufferSize;
  *p++ = op[0];
  *p++ = op[1];
  p = std::to_chars(p, end, static_cast<std::int32_t>(ClampedRounded(x)) + dx).ptr;
  *p++ = w.sep;
  p = std::to_chars(p, end, static_cast<std::int32_t>(ClampedRounded(y))).ptr;
  *p++ = ';';
  *p++ = '\r';
  *p++ = '\n';
  w.fill = static_cast<std::uint16_t>(p - w.buffer);
}

void HandleRecord(PlainHpglWriter& w, const PathRecord& r) {
  switch (r.type) {
    case kPathDraw:
    case kPathDraw3D:
      WritePoint(w, "PD", UnitsX(w, r.x), UnitsY(w, r.y));
      WorldLineToOrPoint(r.x, r.y);
      w.dot = (w.dot == Dot::AfterTravel && r.x == w.lastTravel.x && r.y == w.lastTravel.y)
                  ? Dot::SamePoint
                  : Dot::None;
      break;
    case kPathMove:
      if (w.dot == Dot::SamePoint)
        WritePoint(w, "PD", UnitsX(w, w.lastTravel.x), UnitsY(w, w.lastTravel.y), -1);
      w.dot = Dot::AfterTravel;
      w.lastTravel = r;
      if (w.pen == 0) SelectPen(w, 1);
      WritePoint(w, "PU", UnitsX(w, r.x), UnitsY(w, r.y));
      WorldMoveTo(r.x, r.y);
      break;
    case kPathPen:
      SelectPen(w, PenNumber(std::nearbyint(double(r.x)) + 1.0));
      break;
    case kPathTool157:
      SelectPen(w, PenNumber(r.z));
      break;
    default:
      break;
  }
}

// A path of one record or none is no drawing: false, and the file keeps
// only its start.
bool WalkPath(PlainHpglWriter& w, const std::string& pathFileName) {
  const std::int32_t total = DatRecordCount(pathFileName);
  if (total <= 1) return false;
  DatBuffers(kDatPathOpen, true);
  std::int16_t slot = 0;
  DatOpen(pathFileName, kDatPathOpen, slot, 0);
  if (slot != 0) {
    ProgressStart(total);
    std::int32_t readSoFar = 0, got = 0;
    // Its own loop: the bar moves before the block is written, and Esc is
    // asked after the last block too.
    do {
      DatRead(slot, kDatBlockRecords, got);
      readSoFar += got;
      ProgressUpdate(readSoFar);
      SetDrawMode(kRopCopyPen, kPathColour);
      for (std::int32_t i = 0; i < got; ++i) HandleRecord(w, PathBlockBuffer[i]);
      if (CheckEscAbort()) w.aborted = true;
    } while (got == kDatBlockRecords && !w.aborted);
    DatClose(slot);
  }
  DatBuffers(kDatPathOpen, false);
  return true;
}

}  // namespace

std::string FormatClampedInt(double x) {
  return std::to_string(static_cast<std::int32_t>(ClampedRounded(x)));
}

std::string FormatClampedIntMinusOne(double x) {
  return std::to_string(static_cast<std::int32_t>(ClampedRounded(x)) - 1);
}

void ExportPlainHpgl(const std::string& pathFileName, int) {
  const auto settings = ParGetRecord<ParPlotter>(kParPlotterSection);
  const std::string target = ChooseExportFile("." + settings.FileExtension.str());
  if (target.empty()) return;
  WritePlainHpgl(pathFileName, target);
}

void WritePlainHpgl(const std::string& pathFileName, const std::string& outputFileName) {
  const auto settings = ParGetRecord<ParPlotter>(kParPlotterSection);
  auto w = std::make_unique<PlainHpglWriter>();
  // A resolution of 0 or less would make every coordinate infinite.
  w->res = settings.Resolution > 0 ? settings.Resolution : 0.025f;
  w->offsetX = settings.OffsetX;
  w->offsetY = settings.OffsetY;
  w->sep = static_cast<char>(settings.Separator);

  FileAssign(w->file, outputFileName);
  // A failed write drops the new file and keeps one that was there.
  FileRewriteReplacing(w->file, 1);
  // The wrappers have set ErrorState and logged; there is nothing to write to.
  if (!w->file.isOpen()) return;
  WriteLine(*w, "IN;");
  WriteLine(*w, "VS" + FormatClampedInt(settings.PenSpeed) + ";");
  if (!WalkPath(*w, pathFileName)) {
    // Nothing drawn, nothing to close.
  } else if (w->aborted) {
    ShowErrorNo(8);
  } else {
    WriteLine(*w, std::string("PU0") + w->sep + "0;");
    WriteLine(*w, "SP0;");
  }
  Flush(*w);
  FileClose(w->file);
}

}  // namespace pelo
