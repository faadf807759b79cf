#include "formats/eps_import.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <numbers>
#include <string_view>
#include <vector>

#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/event_log.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_drawing.h"
#include "platform/path_record.h"
#include "platform/path_slot_walk.h"
#include "platform/pen_colors.h"
#include "platform/progress_bar.h"
#include "platform/view_cursor.h"

namespace pelo {
namespace {

constexpr float kScale = 25.4f / 72.0f;  // points to millimetres
constexpr std::size_t kBlockSize = 5000;
constexpr std::size_t kMaxLine = 255;
constexpr std::size_t kMaxToken = 32;
constexpr std::size_t kMaxOperands = 50;
constexpr char kScratch[] = "VekAR1.TMP";

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
    if (lower(text[i]) != lower(prefix[i])) return false;
  }
  return true;
}

// Lines from 5000-byte blocks. A line ends at CR or LF, and one more CR or
// LF directly behind it belongs to the same end; a line longer than 255
// characters is cut and its rest is the next line.
class LineSource {
 public:
  LineSource(FileRec& file, const std::string& name) : file_(file), name_(name) {}

  // False at the end of the file; a last line without its end is dropped.
  bool next(std::string& line) {
    line.clear();
    for (;;) {
      const int c = get();
      if (c < 0) return false;
      if (c == '\r' || c == '\n') {
        const int after = peek();
        if (after == '\r' || after == '\n') ++pos_;
        return true;
      }
      line.push_back(static_cast<char>(c));
      if (line.size() == kMaxLine) return true;
    }
  }

 private:
  bool fill() {
    if (ended_) return false;
    std::uint16_t got = 0;
    FileBlockRead(file_, buffer_.data(), kBlockSize, got);
    if (const int code = IOResult(); code != 0)
      LogLine(0, "IOResult " + std::to_string(code) + " " + name_);
    pos_ = 0;
    len_ = got;
    if (got == 0) ended_ = true;
    return got > 0;
  }
  int peek() {
    if (pos_ == len_ && !fill()) return -1;
    return static_cast<unsigned char>(buffer_[pos_]);
  }
  int get() {
    const int c = peek();
    if (c >= 0) ++pos_;
    return c;
  }

  FileRec& file_;
  std::string name_;
  std::array<char, kBlockSize> buffer_{};
  std::size_t pos_ = 0, len_ = 0;
  bool ended_ = false;
};

// Opens a path file for appending; a layer file not made yet is created.
std::int16_t OpenForAppend(const std::string& name, bool createMissing) {
  std::int16_t slot = 0;
  DatOpen(name, kDatPathOpen, slot, 2);
  if (slot == 0 && createMissing && !FileExistsEx(name)) DatOpen(name, kDatPathCreate, slot, 2);
  if (slot != 0) DatSeekEnd(slot);
  return slot;
}

struct PsReader {
  int curveSegments = 10;
  int stop = kPsRunning;
  float curX = 0, curY = 0;
  float startX = 0, startY = 0;
  int layer = 0;
  std::int16_t target = 0;
  std::int16_t scratch = 0;
  std::int32_t pending = 0;  // records of the path in PathBlockBuffer
  bool scratchUsed = false;  // part of the path is in the scratch file
  std::int32_t written = 0;
  std::int32_t writtenAtSwitch = 0;
  // The numbers of the line being read, as parts of its text.
  std::array<std::string_view, kMaxOperands> stack;
  std::size_t depth = 0;

  void put(std::uint8_t type, float x, float y) {
    if (pending == kDatBlockRecords) {
      std::int32_t done = 0;
      DatWrite(scratch, pending, done);
      scratchUsed = true;
      pending = 0;
    }
    PathBlockBuffer[pending++] = PathRecord{type, x, y, 0};
  }

  void appendToTarget(std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i) DrawPathRecord(PathBlockBuffer[i]);
    std::int32_t done = 0;
    if (target != 0 && n > 0) DatWrite(target, n, done);
    written += n;
  }

  // Finishes the current path: its records go to the target.
  void flushPath() {
    if (!scratchUsed) {
      appendToTarget(pending);
    } else {
      std::int32_t done = 0;
      if (pending > 0) DatWrite(scratch, pending, done);
      DatClose(scratch);
      std::int16_t back = 0;
      DatOpen(kScratch, kDatPathOpen, back, 0);
      if (back != 0) {
        // Each block goes on to the target from the buffer it was read into.
        ForEachSlotBlock(back, [&](const PathRecord*, std::int32_t n) {
          appendToTarget(n);
          return true;
        });
        DatClose(back);
      }
      DatOpen(kScratch, kDatPathCreate, scratch, 2);
    }
    pending = 0;
    scratchUsed = false;
  }

  void nextLayer() {
    if (written == writtenAtSwitch) return;
    layer = layer + 1 > PenMaxIndex ? 0 : layer + 1;
    if (target != 0) DatClose(target);
    target = OpenForAppend(LayerFileName(layer), true);
    writtenAtSwitch = written;
  }

  // Drops the current path: a clipping path or one ended unpainted.
  void dropPath() {
    if (scratchUsed) {
      DatClose(scratch);
      DatOpen(kScratch, kDatPathCreate, scratch, 2);
    }
    pending = 0;
    scratchUsed = false;
  }

  // The current transformation of the drawing's coordinates (PDF's cm,
  // saved by q and restored by Q), as eps2write writes its pages.
  std::array<double, 6> ctm{1, 0, 0, 1, 0, 0};
  std::vector<std::array<double, 6>> savedCtm;

  // The top operand as it stands; false (stop code set) when there is
  // none or it is no number.
  bool popRaw(double& value) {
    if (depth == 0) {
      stop = kPsOperandError;
      return false;
    }
    std::string_view text = stack[--depth];
    // from_chars takes no plus sign.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+')
      text.remove_prefix(1);
    double v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(v) || std::fabs(v) > 1e30) {
      stop = kPsBadNumber;
      return false;
    }
    value = v;
    return true;
  }
  // A value that a record's float holds; a transformed one that does not
  // stops the reading as a bad number would.
  bool toRecord(double v, float& out) {
    if (!(std::fabs(v) <= 1e30)) {
      stop = kPsBadNumber;
      return false;
    }
    out = static_cast<float>(v);
    return true;
  }
  // A point of the drawing in millimetres, through the transformation.
  bool popPoint(float& x, float& y) {
    double ux = 0, uy = 0;
    if (!popRaw(uy) || !popRaw(ux)) return false;
    const auto& m = ctm;
    return toRecord((m[0] * ux + m[2] * uy + m[4]) * kScale, x) &&
           toRecord((m[1] * ux + m[3] * uy + m[5]) * kScale, y);
  }
  // The matrix v put in front of the transformation, as cm and concat do.
  void concat(const std::array<double, 6>& v) {
    const auto m = ctm;
    ctm = {v[0] * m[0] + v[1] * m[2],        v[0] * m[1] + v[1] * m[3],
           v[2] * m[0] + v[3] * m[2],        v[2] * m[1] + v[3] * m[3],
           v[4] * m[0] + v[5] * m[2] + m[4], v[4] * m[1] + v[5] * m[3] + m[5]};
  }
  // A step of the relative operators: the transformation without its shift.
  bool popStep(float& dx, float& dy) {
    double ux = 0, uy = 0;
    if (!popRaw(uy) || !popRaw(ux)) return false;
    const auto& m = ctm;
    return toRecord((m[0] * ux + m[2] * uy) * kScale, dx) &&
           toRecord((m[1] * ux + m[3] * uy) * kScale, dy);
  }
  void lineTo(float x, float y) {
    curX = x;
    curY = y;
    put(kPathDraw, x, y);
  }
  // closepath: a draw back to the start of the subpath unless it is there.
  void closeSubpath() {
    if ((pending > 0 || scratchUsed) && (curX != startX || curY != startY)) lineTo(startX, startY);
  }

  void curve(float x1, float y1, float x2, float y2, float x3, float y3) {
    if (curveSegments <= 0) {
      put(kPathBezier1, x1, y1);
      put(kPathBezier2, x2, y2);
      put(kPathBezierEnd, x3, y3);
    } else {
      const double x0 = curX, y0 = curY;
      for (int k = 1; k <= curveSegments; ++k) {
        const double t = double(k) / curveSegments, u = 1 - t;
        const double a = u * u * u, b = 3 * t * u * u, c = 3 * t * t * u, d = t * t * t;
        put(kPathDraw, static_cast<float>(a * x0 + b * x1 + c * x2 + d * x3),
            static_cast<float>(a * y0 + b * y1 + c * y2 + d * y3));
      }
    }
    curX = x3;
    curY = y3;
  }

  // The operators of plain PostScript and of PDF content (as eps2write
  // writes), by their whole names; true when the name was one of them.
  bool longOp(std::string_view name, bool& goOn) {
    float x1, y1, x2, y2, x3, y3;
    goOn = true;
    if (name == "moveto" || name == "lineto" || name == "curveto") {
      goOn = op(name.substr(0, 1) == "m" ? "m" : name[0] == 'l' ? "L" : "c");
    } else if (name == "rmoveto" || name == "rlineto") {
      if (!popStep(x1, y1)) return goOn = false, true;
      if (name[1] == 'm') {
        startX = curX += x1;
        startY = curY += y1;
        put(kPathMove, curX, curY);
      } else {
        lineTo(curX + x1, curY + y1);
      }
    } else if (name == "arc" || name == "arcn") {
      // x y r a1 a2: a circle's arc from angle a1 to a2 (degrees), counter-
      // clockwise for arc, clockwise for arcn, joined to the path by a line
      // (or begun by a move when the path is empty); points every 5 degrees.
      double cx = 0, cy = 0, radius = 0, a1 = 0, a2 = 0;
      if (!popRaw(a2) || !popRaw(a1) || !popRaw(radius) || !popRaw(cy) || !popRaw(cx))
        return goOn = false, true;
      double sweep = a2 - a1;
      if (name == "arc") {
        while (sweep < 0) sweep += 360;
      } else {
        while (sweep > 0) sweep -= 360;
      }
      if (!std::isfinite(sweep) || !std::isfinite(radius)) return goOn = false, true;
      const int n = static_cast<int>(std::clamp(std::ceil(std::fabs(sweep) / 5), 1.0, 720.0));
      const auto& m = ctm;
      for (int k = 0; k <= n; ++k) {
        const double a = (a1 + sweep * k / n) * std::numbers::pi / 180;
        const double ux = cx + radius * std::cos(a), uy = cy + radius * std::sin(a);
        float x = 0, y = 0;
        if (!toRecord((m[0] * ux + m[2] * uy + m[4]) * kScale, x) ||
            !toRecord((m[1] * ux + m[3] * uy + m[5]) * kScale, y))
          return goOn = false, true;
        if (k == 0 && pending == 0 && !scratchUsed) {
          startX = curX = x;
          startY = curY = y;
          put(kPathMove, x, y);
        } else {
          lineTo(x, y);
        }
      }
    } else if (name == "rcurveto") {
      if (!popStep(x3, y3) || !popStep(x2, y2) || !popStep(x1, y1)) return goOn = false, true;
      curve(curX + x1, curY + y1, curX + x2, curY + y2, curX + x3, curY + y3);
    } else if (name == "closepath" || name == "h") {
      closeSubpath();
    } else if (name == "stroke" || name == "fill" || name == "eofill") {
      if (name != "stroke") closeSubpath();
      flushPath();
    } else if (name == "newpath") {
      // A path begins; nothing of the one before was painted.
      dropPath();
    } else if (name == "n") {
      dropPath();
    } else if (name == "showpage" || name == "W" || name == "W*") {
      // The page's end, and a clipping mark whose path the n after it drops.
    } else if (name == "translate" || name == "scale" || name == "rotate") {
      double a = 0, b = 0;
      if (!popRaw(b) || (name != "rotate" && !popRaw(a))) return goOn = false, true;
      const double r = b * std::numbers::pi / 180;
      const std::array<double, 6> v =
          name == "translate" ? std::array<double, 6>{1, 0, 0, 1, a, b}
          : name == "scale"
              ? std::array<double, 6>{a, 0, 0, b, 0, 0}
              : std::array<double, 6>{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
      concat(v);
    } else if (name == "q" || name == "gsave") {
      savedCtm.push_back(ctm);
    } else if (name == "Q" || name == "grestore") {
      if (!savedCtm.empty()) {
        ctm = savedCtm.back();
        savedCtm.pop_back();
      }
    } else if (name == "cm") {
      double v[6];
      for (int k = 5; k >= 0; --k)
        if (!popRaw(v[k])) return goOn = false, true;
      concat({v[0], v[1], v[2], v[3], v[4], v[5]});
    } else if (name == "re") {
      double w = 0, h = 0;
      if (!popRaw(h) || !popRaw(w) || !popPoint(x1, y1)) return goOn = false, true;
      // The corners through the transformation: push them back as points.
      const auto corner = [&](double dx, double dy, float& x, float& y) {
        const auto& m = ctm;
        return toRecord(x1 + (m[0] * dx + m[2] * dy) * kScale, x) &&
               toRecord(y1 + (m[1] * dx + m[3] * dy) * kScale, y);
      };
      if (!corner(w, 0, x2, y2) || !corner(w, h, x3, y3)) return goOn = false, true;
      float x4 = 0, y4 = 0;
      if (!corner(0, h, x4, y4)) return goOn = false, true;
      startX = curX = x1;
      startY = curY = y1;
      put(kPathMove, x1, y1);
      lineTo(x2, y2);
      lineTo(x3, y3);
      lineTo(x4, y4);
      lineTo(x1, y1);
    } else {
      return false;
    }
    return true;
  }

  // Carries out an operator; false when the rest of the line is skipped.
  bool op(std::string_view name) {
    float x1, y1, x2, y2, x3, y3;
    if (bool goOn = true; name.size() > 1 || name == "h" || name == "n" || name == "q" ||
                          name == "Q" || name == "W") {
      if (longOp(name, goOn)) return goOn;
    }
    switch (name[0]) {
      case 'm':
        if (!popPoint(x1, y1)) return false;
        startX = curX = x1;
        startY = curY = y1;
        put(kPathMove, x1, y1);
        return true;
      case 'l':
      case 'L':
        if (name.size() > 1 && (name[1] == 'B' || name[1] == 'b')) return true;
        if (!popPoint(x1, y1)) return false;
        curX = x1;
        curY = y1;
        put(kPathDraw, x1, y1);
        return true;
      case 'c':
      case 'C':
        if (!popPoint(x3, y3) || !popPoint(x2, y2) || !popPoint(x1, y1)) return false;
        curve(x1, y1, x2, y2, x3, y3);
        return true;
      case 'v':
      case 'V':
        if (!popPoint(x3, y3) || !popPoint(x2, y2)) return false;
        curve(curX, curY, x2, y2, x3, y3);
        return true;
      case 'y':
      case 'Y':
        if (!popPoint(x3, y3) || !popPoint(x1, y1)) return false;
        curve(x1, y1, x3, y3, x3, y3);
        return true;
      case 'R':
        if (depth < 4) return true;
        if (!popPoint(x2, y2) || !popPoint(x1, y1)) return false;
        put(kPathMove, x1, y1);
        put(kPathDraw, x2, y1);
        put(kPathDraw, x2, y2);
        put(kPathDraw, x1, y2);
        put(kPathDraw, x1, y1);
        curX = x2;
        curY = y2;
        return true;
      case 'b':
      case 'f':
      case 's':
        // The closing painters close the subpath before it is painted; a
        // longer name of the letter (setgray) only ends the path.
        if (name.size() == 1) closeSubpath();
        flushPath();
        return true;
      case 'S':
      case 'U':
        flushPath();
        return true;
      default:
        return false;
    }
  }

  static bool NumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
  }
  static bool NameEnds(char c) {
    return c == ' ' || c == '\t' || c == '%' || c == '(' || c == ')' || c == '+' || c == '-' ||
           c == '/' || (c >= '0' && c <= '9') || c == '[' || c == ']' || c == '{' || c == '}';
  }

  // One line; true when the setup section starts on it.
  bool line(std::string_view text) {
    depth = 0;
    std::size_t i = 0;
    while (i < text.size() && stop == kPsRunning) {
      const char c = text[i];
      if (c == ' ' || c == '\t') {
        ++i;
      } else if (c == '/' || c == '(' || c == '@' || c == '[') {
        break;
      } else if (c == '%') {
        const std::string_view rest = text.substr(i + 1);
        if (StartsWith(rest, "%BeginSetup")) return true;
        if (StartsWith(rest, "%Trailer"))
          stop = kPsEnd;
        else if (StartsWith(rest, "AI5_EndLayer--"))
          nextLayer();
        break;
      } else if (NumberChar(c)) {
        std::size_t j = i;
        while (j < text.size() && j - i < kMaxToken && NumberChar(text[j])) ++j;
        if (depth == kMaxOperands) {
          stop = kPsOperandError;
          break;
        }
        stack[depth++] = text.substr(i, j - i);
        i = j;
      } else {
        std::size_t j = i;
        while (j < text.size() && j - i < kMaxToken && !NameEnds(text[j])) ++j;
        if (j == i) {
          ++i;
          continue;
        }
        if (!op(text.substr(i, j - i))) break;
        i = j;
      }
    }
    return false;
  }
};

}  // namespace

bool CheckNotPdf(const std::string& fileName) {
  FileRec f;
  FileAssign(f, fileName);
  FileReset(f, 1, 0);
  if (!f.isOpen()) {
    IOResult();
    ShowMessageBox(GetMessageText(2042, -39));
    return false;
  }
  char head[8] = {};
  std::uint16_t got = 0;
  FileBlockRead(f, head, sizeof head, got);
  IOResult();
  FileClose(f);
  if (got < 4 || std::string_view(head, 4) != "%PDF") return true;
  std::string text(head, got);
  std::replace(text.begin(), text.end(), '\0', ' ');
  ShowMessageBox(text + "\r\n" + GetMessageText(3142, -39) + "\r\n" + GetMessageText(3143, -39) +
                 "\r\n" + GetMessageText(3144, -39));
  return false;
}

PsImportResult ReadPostScriptPaths(const std::string& fileName, const std::string& target,
                                   int curveSegments) {
  PsImportResult result;
  HideCursor();
  ErrorState = 0;
  FileRec in;
  FileAssign(in, fileName);
  FileReset(in, 1, 0);
  if (!in.isOpen()) {
    IOResult();
    ShowMessageBox(GetMessageText(2042, -39));
    return result;
  }
  auto r = std::make_unique<PsReader>();
  r->curveSegments = std::max(curveSegments, 0);
  r->layer = CurrentLayer;
  r->target = OpenForAppend(target, false);
  if (r->target == 0) {
    FileClose(in);
    return result;
  }
  DatOpen(kScratch, kDatPathCreate, r->scratch, 2);
  DatBuffers(kDatPathOpen, true);
  result.ran = true;

  auto source = std::make_unique<LineSource>(in, fileName);
  std::string line;
  bool prologEnded = false;
  while (!prologEnded && source->next(line)) prologEnded = StartsWithNoCase(line, "%%EndProlog");
  // A file without the prolog's end mark (plain PostScript need not have
  // one) is read from its top.
  if (!prologEnded) {
    FileClose(in);
    FileAssign(in, fileName);
    FileReset(in, 1, 0);
    source = std::make_unique<LineSource>(in, fileName);
  }
  ProgressStart(20);
  bool inSetup = false;
  while (r->stop == kPsRunning) {
    if (!source->next(line)) {
      r->stop = kPsEnd;
      break;
    }
    ProgressTick();
    SetDrawMode(kRopCopyPen, PenColorIndex(r->layer));
    if (inSetup) {
      inSetup = !StartsWith(line, "%%EndSetup");
      continue;
    }
    inSetup = r->line(line);
  }

  DatBuffers(kDatPathOpen, false);
  if (r->scratch != 0) DatClose(r->scratch);
  if (r->target != 0) DatClose(r->target);
  FileClose(in);
  result.stop = r->stop;
  result.written = r->written;
  return result;
}

}  // namespace pelo
