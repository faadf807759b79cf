/*
 * Walks a path file in blocks and turns its records into ADI lines, which collect in a buffer
 * before they reach the output file. HandleRecord sends moves and draws to Move and tool records
 * to SelectTool, and both write through EmitLine and Emit. The writer struct carries the buffer,
 * the current tool and the write error between them. Drawing records also go to the world view
 * while the export runs.
 */
#include "formats/isel_adi.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>

#include "formats/export_commands.h"
#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/message_boxes.h"
#include "platform/path_record.h"
#include "platform/progress_bar.h"
#include "platform/world_view.h"

namespace pelo {
namespace {

constexpr std::size_t kBufferSize = 5000;
constexpr double kCoordinateLimit = 200000.0;
constexpr ColorCode kPathColour = 13;

struct IselAdiWriter {
  char buffer[kBufferSize];
  std::uint16_t fill = 0;
  FileRec file;
  bool writeError = false;
  std::int16_t tool = -1;  // none selected yet
};

void Flush(IselAdiWriter& w) {
  std::uint16_t written = 0;
  if (w.fill != 0) FileBlockWrite(w.file, w.buffer, w.fill, written);
  // With nothing pending both numbers are 0, so an empty flush sets no error.
  if (written < w.fill) w.writeError = true;
  w.fill = 0;
}

void Emit(IselAdiWriter& w, std::string_view text) {
  if (text.size() > kBufferSize) return;
  // The check above keeps this subtraction from wrapping. A text of 11 bytes flushes from a fill
  // of 4989 on, so the copy stays inside the buffer.
  if (w.fill >= kBufferSize - text.size()) Flush(w);
  for (char c : text) w.buffer[w.fill++] = c;
}

void EmitLine(IselAdiWriter& w, const std::string& a, const std::string& b, const std::string& c) {
  Emit(w, a + "," + b + "," + c + "\r\n");
}

void SelectTool(IselAdiWriter& w, std::int16_t n) {
  if (n == w.tool) return;
  w.tool = n;
  EmitLine(w, "5", std::to_string(n), "0");
}

void Move(IselAdiWriter& w, std::uint8_t kind, float x, float y) {
  // A negative tool number counts as none, so a path that moves before it selects a tool gets
  // "5,1,0" first.
  if (w.tool < 0) SelectTool(w, 1);
  if (kind == kPathDraw || kind == kPathDraw3D)
    EmitLine(w, "4", FormatAdiCoordinate(x), FormatAdiCoordinate(y));
  else if (kind == kPathMove)
    EmitLine(w, "3", FormatAdiCoordinate(x), FormatAdiCoordinate(y));
}

std::int16_t ToolNumber(double v) {
  const double r = std::isnan(v) ? 0 : std::nearbyint(v);
  // The limits come before the cast because converting a double outside the 16-bit range is
  // undefined.
  if (r > 32767) return 32767;
  if (r < -32768) return -32768;
  return static_cast<std::int16_t>(r);
}

void HandleRecord(IselAdiWriter& w, const PathRecord& r) {
  switch (r.type) {
    case kPathDraw:
    case kPathDraw3D:
      Move(w, r.type, r.x, r.y);
      WorldLineToOrPoint(r.x, r.y);
      break;
    case kPathMove:
      Move(w, r.type, r.x, r.y);
      WorldMoveTo(r.x, r.y);
      break;
    case kPathPen:
      // Pens count from 0 and tools from 1: a pen record with x 2 selects tool 3.
      SelectTool(w, ToolNumber(std::nearbyint(double(r.x)) + 1.0));
      break;
    case kPathTool157:
      SelectTool(w, ToolNumber(r.z));
      break;
    default:
      break;
  }
}

}  // namespace

std::string FormatAdiCoordinate(double x) {
  double r = std::isnan(x) ? 0 : std::nearbyint(x / 0.01);
  // 12.34 gives "1234", while 2500 would give 250000 and is held at "200000".
  if (r > kCoordinateLimit) r = kCoordinateLimit;
  if (r < -kCoordinateLimit) r = -kCoordinateLimit;
  return std::to_string(static_cast<std::int32_t>(r));
}

void ExportIselAdi(const std::string& pathFileName) {
  const std::string target = ChooseExportFile(".OUT");
  if (target.empty()) return;
  WriteIselAdi(pathFileName, target);
}

void WriteIselAdi(const std::string& pathFileName, const std::string& outputFileName) {
  auto w = std::make_unique<IselAdiWriter>();
  FileAssign(w->file, outputFileName);
  // A failed write drops the new file and keeps one that was there.
  FileRewriteReplacing(w->file, 1);
  // The wrappers have set ErrorState and logged; there is nothing to write to.
  if (!w->file.isOpen()) return;
  Emit(*w, "3072,0,0\r\n");

  bool aborted = false;
  DatBuffers(kDatPathOpen, true);
  std::int16_t slot = 0;
  DatOpen(pathFileName, kDatPathOpen, slot, 0);
  if (slot != 0) {
    ProgressStart(DatRecordCount(pathFileName));
    SetDrawMode(kRopCopyPen, kPathColour);
    std::int32_t readSoFar = 0, got = 0;
    // Its own loop: the bar moves before the block is written, and Esc is
    // asked after the last block too, which still drops the file.
    do {
      DatRead(slot, kDatBlockRecords, got);
      readSoFar += got;
      ProgressUpdate(readSoFar);
      for (std::int32_t i = 0; i < got; ++i) HandleRecord(*w, PathBlockBuffer[i]);
      if (CheckEscAbort()) aborted = true;
    } while (got == kDatBlockRecords && !aborted && !w->writeError);
    DatClose(slot);
  }
  DatBuffers(kDatPathOpen, false);

  // A path file that could not be opened skips the walk and still gets the first and last lines.
  if (aborted)
    ShowErrorNo(8);
  else
    Emit(*w, "2,0,0\r\n");
  // The tail of the program is still in the buffer here, so it must go out before the close.
  Flush(*w);
  FileClose(w->file);
}

}  // namespace pelo
