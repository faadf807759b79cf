#include "formats/dxf_writer.h"

#include "formats/dxf_reader.h"
#include "formats/export_arc_fitting.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string_view>

#include "platform/cancel.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/path_record.h"
#include "platform/path_slot_walk.h"
#include "platform/progress_bar.h"

namespace pelo {
namespace {

// A number as the DXF file holds it: fixed decimals, no leading blanks, at
// most 20 characters. The text goes to out, which has room for any double
// in fixed form; the return is its length.
std::size_t FormatDxfNumber(char* out, std::size_t room, double value, int decimals) {
  const std::to_chars_result r =
      std::to_chars(out, out + room, value, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) return 0;
  const auto length = static_cast<std::size_t>(r.ptr - out);
  return length > 20 ? 20 : length;
}

// The widest fixed form of a double with the most decimals the writer is
// asked for: 309 digits before the point, a sign, a point and the decimals.
constexpr std::size_t kNumberRoom = 400;

// Collects the text in one buffer and writes it out in large blocks.
class OutputBuffer {
 public:
  explicit OutputBuffer(FileRec& f) : file_(f) {}
  void add(std::string_view piece) {
    if (used_ + piece.size() > kSize) flush();
    std::memcpy(data_ + used_, piece.data(), piece.size());
    used_ += piece.size();
  }
  void number(double value, int decimals) {
    if (used_ + kNumberRoom > kSize) flush();
    used_ += FormatDxfNumber(data_ + used_, kNumberRoom, value, decimals);
  }
  void flush() {
    if (used_ == 0) return;
    std::uint16_t written = 0;
    if (!failed_) FileBlockWrite(file_, data_, static_cast<std::uint16_t>(used_), written);
    if (written != used_) failed_ = true;
    used_ = 0;
  }
  bool failed() const { return failed_; }

 private:
  static constexpr std::size_t kSize = 60000;  // one block write takes 65535 at most
  FileRec& file_;
  char data_[kSize];
  std::size_t used_ = 0;
  bool failed_ = false;
};

class DxfEntityWriter {
 public:
  DxfEntityWriter(OutputBuffer& out, int decimals, DxfElementStyle style, std::uint8_t pen)
      : out_(out), decimals_(decimals), arcDecimals_(decimals < 4 ? 4 : decimals), style_(style) {
    setPen(pen);
  }

  void record(const PathRecord& r) {
    if (r.type == kPathPen) {
      setPen(static_cast<std::uint8_t>(std::lround(std::nearbyint(r.x))));
      return;
    }
    if (r.type == kPathTool157) {
      setPen(static_cast<std::uint8_t>(std::lround(std::nearbyint(r.z))));
      return;
    }
    if (style_ == kDxfLinesArcs)
      lineOrArc(r);
    else
      polyline(r);
  }

  void finish() {
    if (style_ == kDxfPolylines && state_ == 10) seqend();
  }

 private:
  // The layer is the pen's number; its line is built when the pen changes.
  void setPen(std::uint8_t pen) { layerLine_ = std::to_string(pen) + "\r\n"; }
  // An entity's opening: its name, then its layer.
  void entity(std::string_view opening) {
    out_.add(opening);
    out_.add(layerLine_);
  }
  // A group of a code line such as " 10\r\n" and a number.
  void pair(std::string_view codeLine, double value, int decimals) {
    out_.add(codeLine);
    out_.number(value, decimals);
    out_.add("\r\n");
  }

  void lineOrArc(const PathRecord& r) {
    switch (r.type) {
      case kPathDraw:
      case kPathDraw3D:
        if (arc_) {
          arc_ = false;
          if (std::fabs(r.x - x_) < 0.001 && std::fabs(r.y - y_) < 0.001) return;
        }
        entity("  0\r\nLINE\r\n  8\r\n");
        pair(" 10\r\n", x_, decimals_);
        pair(" 20\r\n", y_, decimals_);
        pair(" 11\r\n", r.x, decimals_);
        pair(" 21\r\n", r.y, decimals_);
        x_ = r.x;
        y_ = r.y;
        return;
      case kPathMove:
        x_ = r.x;
        y_ = r.y;
        return;
      case kPathArc: {
        double radius = r.x, a = r.y, s = r.z;
        double cx = x_ - radius * std::cos(a), cy = y_ - radius * std::sin(a);
        double start = a * 180 / std::numbers::pi, end = (a + s) * 180 / std::numbers::pi;
        if (start > end) std::swap(start, end);
        entity("  0\r\nARC\r\n  8\r\n");
        pair(" 10\r\n", cx, arcDecimals_);
        pair(" 20\r\n", cy, arcDecimals_);
        out_.add(" 30\r\n0.0\r\n");
        pair(" 40\r\n", radius, arcDecimals_);
        pair(" 50\r\n", start, arcDecimals_);
        pair(" 51\r\n", end, arcDecimals_);
        x_ = cx + radius * std::cos(a + s);
        y_ = cy + radius * std::sin(a + s);
        arc_ = true;
        return;
      }
      default:
        return;
    }
  }

  // A vertex; its z with the writer's decimals, or 0.0 when it has none.
  void vertex(double x, double y, const double* z) {
    entity("  0\r\nVERTEX\r\n  8\r\n");
    pair(" 10\r\n", x, decimals_);
    pair(" 20\r\n", y, decimals_);
    if (z)
      pair(" 30\r\n", *z, decimals_);
    else
      out_.add(" 30\r\n0.0\r\n");
  }

  void seqend() { entity("  0\r\nSEQEND\r\n  8\r\n"); }

  void polyline(const PathRecord& r) {
    switch (r.type) {
      case kPathDraw:
      case kPathDraw3D:
        if (state_ == 11) {
          entity("  0\r\nPOLYLINE\r\n  8\r\n");
          out_.add(" 66\r\n1\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n");
          vertex(x_, y_, nullptr);
        }
        state_ = 10;
        {
          const double z = r.z;
          vertex(r.x, r.y, &z);
        }
        return;
      case kPathMove:
        if (state_ == 10) seqend();
        state_ = 11;
        x_ = r.x;
        y_ = r.y;
        return;
      default:
        return;
    }
  }

  OutputBuffer& out_;
  int decimals_, arcDecimals_;
  DxfElementStyle style_;
  std::string layerLine_;
  double x_ = 0, y_ = 0;
  bool arc_ = false;
  int state_ = 0;
};

}  // namespace

std::string DxfNumber(double value, int decimals) {
  char text[kNumberRoom];
  return std::string(text, FormatDxfNumber(text, sizeof text, value, decimals));
}

bool WriteDxfFile(const std::string& pathFile, const std::string& dxfFile, int decimals,
                  DxfElementStyle style, std::uint8_t startPen) {
  // A failed write drops the new file and keeps one that was there.
  FileRec out;
  FileAssign(out, dxfFile);
  FileRewriteReplacing(out, 1);
  if (!out.isOpen()) return false;
  OutputBuffer buffer(out);
  // LINE and ARC entities come from a copy with fitted arcs.
  const std::string source =
      style == kDxfLinesArcs ? FitArcsForExport(pathFile, 6.2831855f) : pathFile;
  std::int16_t slot = 0;
  DatOpen(source, kDatPathOpen, slot, 0);
  if (slot != 0) {
    DatBuffers(kDatPathOpen, true);
    ProgressStart(FileSizeChecked(DatSlotFile(slot)));
    buffer.add("  0\r\nSECTION\r\n");
    buffer.add("  2\r\nENTITIES\r\n");
    DxfEntityWriter writer(buffer, decimals, style, startPen);
    ForEachSlotBlock(slot,
                     [&](const PathRecord* records, std::int32_t done) {
                       for (std::int32_t i = 0; i < done; ++i) writer.record(records[i]);
                       return !buffer.failed();
                     },
                     {true, true});
    writer.finish();
    DatClose(slot);
    DatBuffers(kDatPathOpen, false);
    buffer.add("  0\r\nENDSEC\r\n");
    buffer.add("  0\r\nEOF\r\n");
  }
  buffer.flush();
  if (buffer.failed()) {
    SysAbandon(out);
    return false;
  }
  return FileCloseSucceeded(out);
}

}  // namespace pelo
