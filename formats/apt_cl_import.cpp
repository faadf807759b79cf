#include "formats/apt_cl_import.h"

#include "formats/import_source.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string_view>
#include <vector>

#include "formats/slot_block_writer.h"
#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/progress_bar.h"
#include "platform/view_cursor.h"
#include "vector/drawing_view.h"

namespace pelo {

namespace {

// Statements are kept up to this length; the rest of a longer one is read
// over and dropped.
constexpr std::size_t kStatementMax = 4096;
constexpr double kAptLargest = 1e15;

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The next number field of a statement: the first run of digits, signs and
// points; the run and what stands before it are taken off. A run that does
// not convert gives what its convertible start gives (0 for none).
float NumberField(std::string_view& text) {
  std::size_t p = 0;
  while (p < text.size() && !IsNumberChar(text[p])) ++p;
  const std::size_t start = p;
  while (p < text.size() && IsNumberChar(text[p])) ++p;
  const char* first = text.data() + start;
  const char* last = text.data() + p;
  text.remove_prefix(p);
  if (first != last && *first == '+') ++first;
  double v = 0;
  std::from_chars(first, last, v, std::chars_format::fixed);
  // Values are held within 1e15 so that neither they nor their difference
  // to the FROM height become an infinity in the file.
  if (!std::isfinite(v) || std::fabs(v) > kAptLargest) return 0;
  return static_cast<float>(v);
}

// A length-prefixed name piece of 11 characters in a record's data bytes.
PathRecord NamePiece(std::uint8_t type, const char (&text)[12]) {
  PathRecord r{};
  auto* b = reinterpret_cast<std::uint8_t*>(&r);
  b[0] = type;
  b[1] = 11;
  std::memcpy(b + 2, text, 11);
  return r;
}

using Writer = SlotBlockWriter;

bool StartsWith(std::string_view s, std::string_view key) {
  return s.size() >= key.size() && s.compare(0, key.size(), key) == 0;
}

// The statements of an APT file, in upper case, runs of blanks made one
// and the leading ones dropped; false from `each` stops the reading.
template <class Each>
void ForEachAptStatement(FileRec& in, std::int64_t& charsRead, Each each) {
  std::string text;
  bool atEnd = false, go = true;
  std::vector<char> block(65535);
  const auto end = [&] {
    std::size_t lead = 0;
    while (lead < text.size() && text[lead] == ' ') ++lead;
    if (lead < text.size()) go = each(std::string_view(text).substr(lead));
    text.clear();
  };
  while (go && !atEnd) {
    std::uint16_t got = 0;
    FileBlockRead(in, block.data(), static_cast<std::uint16_t>(block.size()), got);
    atEnd = got < block.size();
    for (std::uint16_t k = 0; k < got && go; ++k) {
      char c = block[k];
      ++charsRead;
      if (static_cast<unsigned char>(c) < 14) {
        if (!text.empty()) end();
        continue;
      }
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (c == ' ' && !text.empty() && text.back() == ' ') continue;
      if (text.size() < kStatementMax) text.push_back(c);
    }
  }
  if (go && !text.empty()) end();
}

// Whether every field of a point statement (after its "/") is a plain
// decimal number within any drawing: a "nan", an exponent or a field that
// is no number shifts the fields after it, and reads as damage.
bool AptFieldsSound(std::string_view fields) {
  if (const std::size_t comment = fields.find("$$"); comment != std::string_view::npos)
    fields = fields.substr(0, comment);
  while (!fields.empty()) {
    const std::size_t comma = fields.find(',');
    std::string_view f = fields.substr(0, comma);
    while (!f.empty() && f.front() == ' ') f.remove_prefix(1);
    while (!f.empty() && f.back() == ' ') f.remove_suffix(1);
    if (!f.empty() && f.front() == '+') f.remove_prefix(1);
    double v = 0;
    const auto r = std::from_chars(f.data(), f.data() + f.size(), v, std::chars_format::fixed);
    if (f.empty() || r.ec != std::errc() || r.ptr != f.data() + f.size() ||
        !FileCoordinateSound(static_cast<float>(v)))
      return false;
    if (comma == std::string_view::npos) break;
    fields.remove_prefix(comma + 1);
  }
  return true;
}

}  // namespace

void AptHeaderRecords(PathHeaderBlock& block, float minX, float minY, float maxX, float maxY,
                      float feed, float spindle) {
  PathRecord* r = block.records;
  r[0] = PathRecord{kPathBoundsMin, minX, minY, 0};
  r[1] = PathRecord{kPathBoundsMax, maxX, maxY, 1.0f};
  r[2] = PathRecord{kPathHeader6, 1.0f, 0, 0};
  r[3] = PathRecord{kPathHeader7, 1.0f, 0, 0};
  r[3].setZInt(1);
  r[4] = PathRecord{kPathTool150, 2.0f, 0, 0};
  r[5] = PathRecord{kPathTool151, 0, 0, 0};
  r[5].setZInt(0x800000);
  r[6] = NamePiece(kPathToolName1, "           ");
  r[7] = NamePiece(kPathToolName2, "       QZS ");
  r[8] = PathRecord{kPathTool154, 0, 0, 0};
  r[9] = PathRecord{kPathTool155, 0, 0, feed};
  r[10] = PathRecord{kPathTool156, feed, 0, 0};
  r[11] = PathRecord{kPathTool157, spindle, 0, 1.0f};
  r[12] = PathRecord{kPathBlockEnd, 0, 0, 0};
}

AptReadResult ReadAptFile(const std::string& source, const std::string& target) {
  AptReadResult result;
  // Nothing to read gives no path: not even its header block.
  if (!ImportSourceReadable(source)) return result;
  // A file with no point of APT in it, or one whose numbers are damaged,
  // is refused before the target is touched.
  {
    FileRec check;
    FileAssign(check, source);
    FileReset(check, 1, 0);
    if (!check.isOpen()) return result;
    bool points = false, sound = true;
    std::int64_t chars = 0;
    ForEachAptStatement(check, chars, [&](std::string_view st) {
      for (const std::string_view key : {"GOTO/", "FROM/", "CIRCLE/"}) {
        if (!StartsWith(st, key)) continue;
        points = points || key != "CIRCLE/";
        sound = AptFieldsSound(st.substr(key.size()));
      }
      return sound;
    });
    FileClose(check);
    if (!points || !sound) {
      result.stop = kAptStopDamaged;
      ShowMessageBox(DamagedFileMessage(
          "APT-Datei", sound ? "keine Punkte (GOTO/, FROM/)" : kUnsoundCoordinateReason));
      return result;
    }
  }
  DatBuffers(kDatPathOpen, true);
  const std::int32_t headerAt = std::max<std::int32_t>(0, DatRecordCount(target));
  std::int16_t slot = 0;
  DatOpen(target, kDatPathOpen, slot);
  if (slot == 0) {
    DatBuffers(kDatPathOpen, false);
    return result;
  }
  DatSeekEnd(slot);
  HideCursor();
  const std::int64_t size = FileSizeByName(source);
  ProgressStart(static_cast<std::int32_t>(std::clamp<std::int64_t>(size, 1, INT32_MAX)));
  FileRec in;
  FileAssign(in, source);
  FileReset(in, 1, 0);
  if (!in.isOpen()) {
    DatClose(slot);
    DatBuffers(kDatPathOpen, false);
    ProgressClear();
    return result;
  }
  result.ran = true;

  float minX = 10000, minY = 10000, maxX = -10000, maxY = -10000;
  const auto widen = [&](float x, float y) {
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
  };
  PathHeaderBlock header;
  AptHeaderRecords(header, 0, 0, 0, 0, result.feed, result.spindle);
  Writer out(slot);
  for (int k = 0; k < kPathHeaderRecords; ++k) out.put(header.records[k]);
  std::uint8_t stop = out.flush() ? kAptStopNone : kAptStopWrite;

  PathRecord from{kPathMove, 0, 0, 0};
  PathRecord last{kPathMove, 0, 0, 0};
  // A CIRCLE/ (centre, axis, radius) makes the next GOTO/ an arc to its point.
  struct Circle {
    bool pending = false;
    double cx = 0, cy = 0;
    bool counterClockwise = true;
  } circle;
  int commentRow = kAptFirstCommentRow;
  bool skipNext = false;
  const auto write = [&](const PathRecord& r) {
    if (stop == kAptStopNone && !out.put(r)) stop = kAptStopWrite;
    ++result.pointRecords;
  };

  const auto statement = [&](std::string_view s) {
    if (skipNext) {
      skipNext = false;
      return;
    }
    // A point: a 3D draw below the FROM height (depths count downwards, as
    // the DIN/ISO import gives them), at it a move when nothing is cut.
    const auto point = [&](float x, float y, float z) {
      std::uint8_t kind = kPathDraw3D;
      if (z == 0 && (last.z == 0 || (x == last.x && y == last.y))) kind = kPathMove;
      last = PathRecord{kind, x, y, z};
      write(last);
      widen(x, y);
    };
    if (StartsWith(s, "GOTO/")) {
      s.remove_prefix(5);
      const float x = NumberField(s), y = NumberField(s);
      const float z = from.z - NumberField(s);
      if (circle.pending) {
        circle.pending = false;
        // The arc's points within 0.001 mm of the circle through the last
        // point, the depth running evenly along it.
        const double r = std::hypot(last.x - circle.cx, last.y - circle.cy);
        const double a0 = std::atan2(last.y - circle.cy, last.x - circle.cx);
        double sweep = std::atan2(y - circle.cy, x - circle.cx) - a0;
        const double turn = 2 * std::numbers::pi;
        if (circle.counterClockwise) {
          while (sweep <= 1e-12) sweep += turn;
        } else {
          while (sweep >= -1e-12) sweep -= turn;
        }
        if (r > 0.001 && std::isfinite(sweep)) {
          const double step = 2 * std::acos(std::max(-1.0, 1 - 0.001 / r));
          const int n =
              static_cast<int>(std::clamp(std::ceil(std::fabs(sweep) / step), 1.0, 10000.0));
          const float z0 = last.z;
          for (int k = 1; k < n; ++k) {
            const double a = a0 + sweep * k / n;
            point(static_cast<float>(circle.cx + r * std::cos(a)),
                  static_cast<float>(circle.cy + r * std::sin(a)),
                  static_cast<float>(z0 + (z - z0) * k / double(n)));
          }
        }
      }
      point(x, y, z);
    } else if (StartsWith(s, "CIRCLE/")) {
      s.remove_prefix(7);
      circle.cx = NumberField(s);
      circle.cy = NumberField(s);
      NumberField(s);  // the centre's z
      NumberField(s);  // the axis: i, j, k; its k gives the sense in the XY plane
      NumberField(s);
      circle.counterClockwise = NumberField(s) >= 0;
      circle.pending = true;
    } else if (StartsWith(s, "FROM/")) {
      s.remove_prefix(5);
      const float x = NumberField(s), y = NumberField(s), z = NumberField(s);
      write(PathRecord{kPathMove, x, y, 0});
      from = PathRecord{kPathMove, x, y, z};
      last = PathRecord{kPathMove, x, y, 0};
      widen(x, y);
      skipNext = true;
    } else if (StartsWith(s, "FEDRAT/")) {
      s.remove_prefix(7);
      const float v = NumberField(s) / 1000;
      if (v < result.feed) result.feed = v;
    } else if (StartsWith(s, "SPINDL/")) {
      s.remove_prefix(7);
      const float v = NumberField(s);
      if (v > result.spindle) result.spindle = v;
    } else if (StartsWith(s, "CUTTER/") || StartsWith(s, "$$")) {
      s.remove_prefix(s[0] == '$' ? 2 : 7);
      if (commentRow < kAptCommentRowEnd) {
        TextOutStd(4, 16 * commentRow, std::string(s));
        ++commentRow;
        ++result.commentsShown;
      }
    }
  };

  std::int64_t charsRead = 0;
  ForEachAptStatement(in, charsRead, [&](std::string_view st) {
    statement(st);
    if (charsRead % 16 == 0)
      ProgressStep(static_cast<std::int32_t>(std::min<std::int64_t>(charsRead, INT32_MAX)));
    if (CheckEscAbort() && stop == kAptStopNone) stop = kAptStopEsc;
    return stop == kAptStopNone;
  });

  // Esc ends the block as the end of the file does, so that no tool block
  // is left without its end record and its final header.
  if (stop == kAptStopNone || stop == kAptStopEsc) {
    const std::uint8_t before = stop;
    stop = kAptStopNone;
    write(PathRecord{kPathBlockEnd, 0, 0, 0});
    --result.pointRecords;
    if (stop == kAptStopNone && !out.flush()) stop = kAptStopWrite;
    if (stop == kAptStopNone) {
      AptHeaderRecords(header, minX, minY, maxX, maxY, result.feed, result.spindle);
      DatSeek(slot, headerAt);
      std::copy_n(header.records, kPathHeaderRecords, PathBlockBuffer);
      std::int32_t written = 0;
      DatWrite(slot, kPathHeaderRecords, written);
      if (written != kPathHeaderRecords) stop = kAptStopWrite;
    }
    if (stop == kAptStopNone) stop = before;
  }
  if (stop == kAptStopWrite) ShowErrorNo(8);
  result.stop = stop;
  FileClose(in);
  DatClose(slot);
  DatBuffers(kDatPathOpen, false);
  ProgressClear();
  LayerRecordCountsRefresh();
  ZoomToDisplayExtents(target, 2);
  return result;
}

}  // namespace pelo
