#include "formats/dxf_writer.h"

#include "formats/dxf_reader.h"
#include "formats/export_arc_fitting.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/cancel.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/path_record.h"
#include "platform/path_slot_walk.h"
#include "platform/progress_bar.h"

namespace pelo {
namespace {

// Collects the text and writes it out in pieces of at most 10000 bytes.
class OutputBuffer {
 public:
  explicit OutputBuffer(FileRec& f) : file_(f) { data_.reserve(kSize); }
  void add(const std::string& piece) {
    if (data_.size() + piece.size() > kSize) flush();
    data_ += piece;
  }
  void flush() {
    if (data_.empty()) return;
    std::uint16_t written = 0;
    if (!failed_)
      FileBlockWrite(file_, data_.data(), static_cast<std::uint16_t>(data_.size()), written);
    if (written != data_.size()) failed_ = true;
    data_.clear();
  }
  bool failed() const { return failed_; }

 private:
  static constexpr std::size_t kSize = 10000;
  FileRec& file_;
  std::string data_;
  bool failed_ = false;
};

class DxfEntityWriter {
 public:
  DxfEntityWriter(OutputBuffer& out, int decimals, DxfElementStyle style, std::uint8_t pen)
      : out_(out),
        decimals_(decimals),
        arcDecimals_(decimals < 4 ? 4 : decimals),
        style_(style),
        pen_(pen) {}

  void record(const PathRecord& r) {
    if (r.type == kPathPen) {
      pen_ = static_cast<std::uint8_t>(std::lround(std::nearbyint(r.x)));
      return;
    }
    if (r.type == kPathTool157) {
      pen_ = static_cast<std::uint8_t>(std::lround(std::nearbyint(r.z)));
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
  std::string layer() const { return std::to_string(pen_); }
  void pair(const char* code, const std::string& value) {
    out_.add(code);
    out_.add("\r\n");
    out_.add(value);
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
        out_.add("  0\r\nLINE\r\n  8\r\n");
        out_.add(layer() + "\r\n");
        pair(" 10", DxfNumber(x_, decimals_));
        pair(" 20", DxfNumber(y_, decimals_));
        pair(" 11", DxfNumber(r.x, decimals_));
        pair(" 21", DxfNumber(r.y, decimals_));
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
        out_.add("  0\r\nARC\r\n  8\r\n");
        out_.add(layer() + "\r\n");
        pair(" 10", DxfNumber(cx, arcDecimals_));
        pair(" 20", DxfNumber(cy, arcDecimals_));
        pair(" 30", "0.0");
        pair(" 40", DxfNumber(radius, arcDecimals_));
        pair(" 50", DxfNumber(start, arcDecimals_));
        pair(" 51", DxfNumber(end, arcDecimals_));
        x_ = cx + radius * std::cos(a + s);
        y_ = cy + radius * std::sin(a + s);
        arc_ = true;
        return;
      }
      default:
        return;
    }
  }

  void vertex(double x, double y, const std::string& z) {
    out_.add("  0\r\nVERTEX\r\n  8\r\n");
    out_.add(layer() + "\r\n");
    pair(" 10", DxfNumber(x, decimals_));
    pair(" 20", DxfNumber(y, decimals_));
    pair(" 30", z);
  }

  void seqend() {
    out_.add("  0\r\nSEQEND\r\n  8\r\n");
    out_.add(layer() + "\r\n");
  }

  void polyline(const PathRecord& r) {
    switch (r.type) {
      case kPathDraw:
      case kPathDraw3D:
        if (state_ == 11) {
          out_.add("  0\r\nPOLYLINE\r\n  8\r\n");
          out_.add(layer() + "\r\n");
          pair(" 66", "1");
          pair(" 10", "0.0");
          pair(" 20", "0.0");
          pair(" 30", "0.0");
          vertex(x_, y_, "0.0");
        }
        state_ = 10;
        vertex(r.x, r.y, DxfNumber(r.z, decimals_));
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
  std::uint8_t pen_;
  double x_ = 0, y_ = 0;
  bool arc_ = false;
  int state_ = 0;
};

}  // namespace

std::string DxfNumber(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%15.*f", decimals, value);
  std::string s(text);
  s.erase(0, s.find_first_not_of(' '));
  if (s.size() > 20) s.resize(20);
  return s;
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
