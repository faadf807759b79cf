/*
 * Turns the two kinds of text point list into path records. Each reader measures the source first,
 * then opens a PointListSession that supplies lines, thins points by the step and gathers records
 * in the shared PathBlockBuffer. The session's destructor writes the last partial block and closes
 * both files, so a session has to end before its target is complete. ParsePointListNumber cuts
 * fields off the front of the line, so one string shrinks as x, y and z are taken from it.
 */
#include "formats/ascii_point_list.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "formats/mastercam_nci.h"
#include "platform/cancel.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/message_boxes.h"
#include "platform/path_record.h"
#include "platform/progress_bar.h"

namespace pelo {

namespace {

// Only a capital E belongs to a field: "1e5" gives the run "1" and leaves "5" as the next field.
bool IsFieldChar(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E';
}

// Gives -1 for a source that cannot be opened, which keeps it apart from an empty one of size 0.
std::int32_t SourceSize(const std::string& source) {
  FileRec f;
  FileAssign(f, source);
  FileReset(f, 1, 0);
  if (!f.isOpen()) return -1;
  const std::int32_t size = FileSizeChecked(f);
  FileClose(f);
  return size;
}

// The target opened for appending, the source for reading, and the records
// pending in the shared block buffer.
class PointListSession {
 public:
  // The source is opened last, and if that fails the target is closed again here. The destructor
  // acts only once open_ is set, so a half-opened session must leave nothing behind.
  PointListSession(const std::string& source, const std::string& target, float minStep)
      : step_(minStep) {
    DatOpen(target, kDatPathOpen, slot_);
    if (slot_ == 0) return;
    DatSeekEnd(slot_);
    FileAssign(in_, source);
    if (!FileResetText(in_)) {
      DatClose(slot_);
      slot_ = 0;
      return;
    }
    DatBuffers(kDatPathOpen, true);
    open_ = true;
  }
  ~PointListSession() {
    if (!open_) return;
    // Pending records need the open slot, so they are written before it is closed.
    flush();
    DatClose(slot_);
    DatBuffers(kDatPathOpen, false);
    FileClose(in_);
  }
  bool open() const { return open_; }
  std::int32_t records() const { return records_; }

  // False at the end of the source or after Esc.
  bool readLine(std::string& line, int extra) {
    if (stopped_ || SysEof(in_)) return false;
    FileReadLn(in_, line, 255);
    progress_ += static_cast<std::int32_t>(line.size()) + extra;
    ProgressUpdate(progress_);
    return true;
  }
  // Once set, stopped_ stays set and ends the reading at the next readLine; the point of the
  // current line is already stored.
  void checkEsc() { stopped_ = stopped_ || CheckEscAbort(); }

  void put(std::uint8_t kind, double x, double y, double z) {
    // Flushing a full block first keeps the index below kDatBlockRecords. Nothing else may use
    // PathBlockBuffer while a session has records pending.
    if (pending_ >= kDatBlockRecords) flush();
    PathBlockBuffer[pending_++] =
        PathRecord{kind, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    ++records_;
    lastX_ = x;
    lastY_ = y;
  }
  // Compares each axis by itself and ignores z: with a step of 0.5 and the last point at 0,0, the
  // point 0.5,0.5 is dropped and 0.6,0 is kept. Both readers store a first point before asking, so
  // the initial zeros are never compared.
  bool passesStep(double x, double y) const {
    return std::fabs(x - lastX_) > step_ || std::fabs(y - lastY_) > step_;
  }

 private:
  void flush() {
    std::int32_t done = 0;
    if (pending_ > 0) DatWrite(slot_, pending_, done);
    pending_ = 0;
  }

  float step_;
  std::int16_t slot_ = 0;
  TextFile in_;
  bool open_ = false;
  bool stopped_ = false;
  std::int32_t pending_ = 0;
  std::int32_t records_ = 0;
  std::int32_t progress_ = 0;
  double lastX_ = 0, lastY_ = 0;
};

}  // namespace

bool ParsePointListNumber(std::string& line, double& value) {
  value = 0;
  if (line.empty()) return false;
  std::size_t p = 0;
  while (p + 1 < line.size() && !IsFieldChar(line[p])) ++p;
  std::size_t end = p;
  while (end < line.size() && IsFieldChar(line[end])) ++end;
  const bool ok = ConvertNumberRun(line.data() + p, line.data() + end, value);
  // From "X1.5 Y2" this takes 1.5 and leaves "Y2". The separator goes with the number, so words
  // have to stand apart by one character.
  line.erase(0, std::min(line.size(), end + 1));
  return ok;
}

PointListResult ReadDocPointList(const std::string& source, const std::string& target,
                                 float minStep) {
  PointListResult result;
  const std::int32_t size = SourceSize(source);
  if (size < 0) return result;
  if (size < 2) {
    ShowErrorNo(42);
    return result;
  }
  PointListSession s(source, target, minStep);
  if (!s.open()) return result;
  ProgressStart(size);
  std::string line;
  bool first = true;
  while (s.readLine(line, 0)) {
    double x, y, z;
    const bool ok = ParsePointListNumber(line, x) && ParsePointListNumber(line, y) &&
                    ParsePointListNumber(line, z);
    // Any line without three numbers, even a blank one, ends the list; the points before it stay
    // and the result still counts as read.
    if (!ok) break;
    if (first)
      s.put(kPathMove, x, y, z);
    else if (s.passesStep(x, y))
      s.put(kPathDraw3D, x, y, z);
    first = false;
    s.checkEsc();
  }
  result.read = true;
  result.records = s.records();
  return result;
}

PointListResult ReadFiaPointList(const std::string& source, const std::string& target,
                                 float minStep) {
  PointListResult result;
  const std::int32_t size = SourceSize(source);
  if (size < 0) return result;
  std::int32_t records = 0;
  {
    // The inner block ends the session, and with it the last write, before message 42 can appear.
    PointListSession s(source, target, minStep);
    if (!s.open()) return result;
    ProgressStart(size);
    double x = 0, y = 0, z = 0;
    bool newPolyline = true;
    std::string line;
    while (s.readLine(line, 2)) {
      bool gotCoordinate = false;
      // A pass takes X, Y and Z in that order and then an M word. A pass that finds none of them
      // gives up the rest of the line, so "N10 X1 Y2" yields no point.
      for (;;) {
        const std::size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos) break;
        line.erase(0, first);
        bool any = false;
        if (!line.empty() && line[0] == 'X') {
          ParsePointListNumber(line, x);
          any = true;
        }
        if (!line.empty() && line[0] == 'Y') {
          ParsePointListNumber(line, y);
          any = true;
        }
        if (!line.empty() && line[0] == 'Z') {
          ParsePointListNumber(line, z);
          any = true;
        }
        gotCoordinate = gotCoordinate || any;
        bool metM = false;
        // Whatever its number, an M word is cut as three characters. The flag is set before the
        // point is stored, so in "X1 Y2 M05" that same point starts the new polyline.
        if (!line.empty() && line[0] == 'M') {
          newPolyline = true;
          line.erase(0, std::min<std::size_t>(3, line.size()));
          metM = true;
        }
        if (!any && !metM) break;
      }
      if (gotCoordinate) {
        // A polyline starts with a move at z 0 and a draw straight to z at the same x and y. The
        // flag survives lines without coordinates until a point uses it.
        if (newPolyline) {
          s.put(kPathMove, x, y, 0);
          s.put(kPathDraw3D, x, y, z);
          newPolyline = false;
        } else if (s.passesStep(x, y)) {
          s.put(kPathDraw3D, x, y, z);
        }
      }
      s.checkEsc();
    }
    records = s.records();
  }
  if (records == 0 || size <= 1) ShowErrorNo(42);
  result.read = true;
  result.records = records;
  return result;
}

}  // namespace pelo
