/*
 * Appends the points of a metafile to a path file and draws them on the way. ReadWmfFile walks the
 * records through WmfSource, which tracks the position itself and refuses to go past the file
 * size. Point lists land in one parameter buffer, are checked against their record's length and go
 * on to WmfOutput. That collects them in PathBlockBuffer and writes full blocks, so the buffer
 * must stay untouched between points, and the last flush must come before the slot is closed.
 */
#include "formats/wmf_import.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/path_drawing.h"
#include "platform/path_record.h"
#include "platform/progress_bar.h"
#include "vector/drawing_view.h"

namespace pelo {
namespace {

constexpr float kMmPerUnit = 0.042333333f;  // 25.4 / 600
constexpr std::size_t kParameterBuffer = 65534;
constexpr std::uint16_t kPolygon = 0x0324, kPolyline = 0x0325, kPolyPolygon = 0x0538;

std::uint16_t Word(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
std::int16_t Signed(const std::uint8_t* p) {
  return static_cast<std::int16_t>(Word(p));
}

class WmfSource {
 public:
  explicit WmfSource(FileRec& f) : file_(f), size_(SysFileSize(f)) {}

  std::int64_t position() const { return pos_; }
  std::int64_t size() const { return size_; }
  // False, and nothing kept, when fewer than n bytes are left.
  bool read(void* to, std::size_t n) {
    // The test before the read keeps a request from being met in part. The position then goes to
    // the end, so that later reads of even one byte fail too.
    if (pos_ + static_cast<std::int64_t>(n) > size_) {
      pos_ = size_;
      return false;
    }
    std::int64_t got = 0;
    SysBlockRead(file_, to, static_cast<std::int64_t>(n), got);
    pos_ += got;
    return got == static_cast<std::int64_t>(n);
  }
  bool word(std::uint16_t& w) {
    std::uint8_t b[2];
    if (!read(b, 2)) return false;
    w = Word(b);
    return true;
  }
  // False when the skip leaves the file.
  bool skip(std::int64_t n) {
    if (n < 0 || pos_ + n > size_) {
      pos_ = size_;
      return false;
    }
    pos_ += n;
    SysSeek(file_, pos_);
    return true;
  }

 private:
  FileRec& file_;
  std::int64_t pos_ = 0;
  std::int64_t size_ = 0;
};

struct WmfOutput {
  std::int16_t slot = 0;
  std::int32_t pending = 0;
  std::int32_t written = 0;

  void put(std::uint8_t type, std::int16_t x, std::int16_t y) {
    if (pending == kDatBlockRecords) flush();
    PathRecord& r = PathBlockBuffer[pending++];
    r = PathRecord{type, x * kMmPerUnit, y * kMmPerUnit, 0};
    SetDrawMode(kRopCopyPen, CurrentLayerColor());
    DrawPathRecord(r);
    ++written;
  }
  void flush() {
    std::int32_t done = 0;
    if (pending > 0) DatWrite(slot, pending, done);
    pending = 0;
  }
  void points(const std::uint8_t* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i, p += 4)
      put(i == 0 ? kPathMove : kPathDraw, Signed(p), Signed(p + 2));
  }
};

// The points of a polyline or polygon record, when its count fits.
void ReadPoly(WmfOutput& out, const std::uint8_t* p, std::size_t bytes) {
  if (bytes < 2) return;
  const std::size_t n = Word(p);
  // A count of 3 needs 2 + 4 * 3 = 14 bytes; bytes beyond the counted points are ignored.
  if (2 + 4 * n > bytes) return;
  out.points(p + 2, n);
}

// All counts come first, then the points of all polygons in one run: with the counts 3 and 4 the
// points start at byte 6 and the record needs 6 + 4 * 7 = 34 bytes. The sum is checked before the
// first point is put, so a refused record adds nothing.
void ReadPolyPolygon(WmfOutput& out, const std::uint8_t* p, std::size_t bytes) {
  if (bytes < 2) return;
  const std::size_t m = Word(p);
  if (2 + 2 * m > bytes) return;
  std::size_t total = 0;
  for (std::size_t i = 0; i < m; ++i) total += Word(p + 2 + 2 * i);
  const std::uint8_t* at = p + 2 + 2 * m;
  if (2 + 2 * m + 4 * total > bytes) return;
  for (std::size_t i = 0; i < m; ++i) {
    const std::size_t n = Word(p + 2 + 2 * i);
    out.points(at, n);
    at += 4 * n;
  }
}

// The standard header after its type word: its size in words, the rest
// skipped.
bool SkipStandardHeader(WmfSource& in) {
  std::uint16_t words = 0;
  if (!in.word(words)) return false;
  // Two words, type and size, are already read, so a header of 9 words leaves 14 bytes to skip.
  return in.skip(words > 2 ? 2 * (std::int64_t(words) - 2) : 0);
}

}  // namespace

WmfImportResult ReadWmfFile(const std::string& metafile, const std::string& target) {
  WmfImportResult result;
  WmfOutput out;
  DatOpen(target, kDatPathOpen, out.slot, 2);
  if (out.slot == 0) return result;
  DatSeekEnd(out.slot);
  FileRec f;
  FileAssign(f, metafile);
  FileReset(f, 1, 0);
  if (!f.isOpen()) {
    DatClose(out.slot);
    return result;
  }
  result.ran = true;
  DatBuffers(kDatPathOpen, true);
  WmfSource in(f);
  ProgressStart(static_cast<std::int32_t>(std::min<std::int64_t>(in.size(), INT32_MAX)));
  std::vector<std::uint8_t> parameters(kParameterBuffer);

  std::uint16_t type = 0;
  bool header = in.word(type);
  // Not a standard header's type: the low word of the placeable header's
  // key, whose other 20 bytes come before the standard header.
  if (header && type > 2) header = in.skip(20) && in.word(type);
  header = header && SkipStandardHeader(in);

  while (header) {
    std::uint8_t head[6];
    // Taken before the read, which moves the position to the end when it fails. A file that stops
    // exactly between two records is accepted without an end record; one to five bytes left over
    // mark it as damaged.
    const std::int64_t left = in.size() - in.position();
    if (!in.read(head, 6)) {
      result.damaged = left > 0;
      break;
    }
    std::uint32_t words;
    std::memcpy(&words, head, 4);
    const std::uint16_t function = Word(head + 4);
    if (function == 0) break;
    // A size below the header's own three words would never move on.
    if (words < 3) {
      result.damaged = true;
      break;
    }
    // Widened to 64 bits, because twice a 32-bit word count may not fit its own type. A record of
    // 10 words has 14 bytes left after the six already read.
    const std::int64_t bytes = 2 * std::int64_t(words) - 6;
    ProgressStep(static_cast<std::int32_t>(std::min<std::int64_t>(in.position(), INT32_MAX)));
    const bool points = function == kPolygon || function == kPolyline || function == kPolyPolygon;
    if (points && bytes <= static_cast<std::int64_t>(kParameterBuffer)) {
      if (!in.read(parameters.data(), static_cast<std::size_t>(bytes))) {
        result.damaged = true;
        break;
      }
      if (function == kPolyPolygon)
        ReadPolyPolygon(out, parameters.data(), static_cast<std::size_t>(bytes));
      else
        ReadPoly(out, parameters.data(), static_cast<std::size_t>(bytes));
    } else if (!in.skip(bytes)) {
      result.damaged = true;
      break;
    }
    // A cancel does not count as damage: the points read so far are still flushed and reported
    // below.
    if (CheckEscAbort()) break;
  }
  FileClose(f);
  out.flush();
  DatBuffers(kDatPathOpen, false);
  DatClose(out.slot);
  result.written = out.written;
  return result;
}

}  // namespace pelo
