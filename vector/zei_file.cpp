/*
 * Converts between path records and ZEI files, whose image has a title, a table of glyph offsets
 * and a run of length-framed records. ZeiExportDrawing walks a path file, encodes it as a single
 * glyph and starts another numbered file whenever the image fills up. ZeiLoad reads such a file,
 * and ZeiRenderGlyph turns one of its glyphs back into path records, drawn or written to a slot.
 * Both directions share the one buffer ZeiImage: an export overwrites and frees it, so a loaded
 * font must be loaded again before glyphs are rendered.
 */
#include "vector/zei_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/cancel.h"
#include "platform/disk_helpers.h"
#include "platform/drawing.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_drawing.h"
#include "platform/path_slot_walk.h"
#include "platform/plane_geometry.h"
#include "platform/progress_bar.h"
#include "platform/settings_image.h"
#include "platform/view_settings.h"
#include "platform/world_view.h"
#include "vector/font_state.h"
#include "vector/hze_font.h"

namespace pelo {

namespace {

constexpr char kZeiTitle[] = "ubu 86            20";
constexpr double kPi = 3.14159265358979323846;

// Numbers are stored low byte first and byte by byte, because fields in the image may lie at odd
// addresses.
void PutU16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v & 0xff);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

std::uint16_t GetU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

void SetGlyphOffset(std::uint8_t* image, int glyph, std::uint16_t offset) {
  // Each table entry has 6 bytes, with the offset of the glyph's records in the last two.
  PutU16(image + kZeiTableOffset + 6 * glyph + 4, offset);
}

void AllocateImage() {
  // An existing buffer is reused; ZeiFree is the place that releases it.
  if (ZeiImage == nullptr) ZeiImage = new std::uint8_t[kZeiImageSize];
}

// One export at a time writes through this state.
struct ZeiWriter {
  std::string baseName;
  int displayRow = 0;
  std::int32_t pos = 0;  // from kZeiRecordsOffset
  // The position as a reader of the file will have it, not the exact one of the drawing. The 3D
  // steps are computed against it.
  double x = 0, y = 0, z = 0;
  float offset3D = 0;
  float depthFly = 0;
  bool curveOpen = false;
  // These two point at the caller's variables, so part numbers and a stop reach ZeiExportDrawing
  // at once.
  std::uint8_t* part = nullptr;
  std::uint8_t* stop = nullptr;

  std::uint8_t* at() { return ZeiImage + kZeiRecordsOffset + pos; }

  // Called last for each record, since it advances pos and at() would then point past the record.
  // The length counts the whole record, including its copy in the last byte.
  void frame(std::uint8_t* r, std::uint8_t length, std::uint8_t code) {
    r[0] = length;
    r[1] = code;
    r[length - 1] = length;
    pos += length;
  }
  void absPoint(double px, double py, std::uint8_t pen) {
    std::uint8_t* r = at();
    const ZeiNumber nx = ZeiEncode(px, false), ny = ZeiEncode(py, false);
    PutU16(r + 2, nx.whole);
    r[4] = nx.hundredths;
    r[5] = pen;
    PutU16(r + 6, ny.whole);
    r[8] = ny.hundredths;
    frame(r, 10, kZeiAbsPoint);
  }
  void rel3D(double dx, double dy, double dz) {
    std::uint8_t* r = at();
    // The steps arrive already rounded to hundredths, so they are encoded with rounding; cutting
    // off could lose a hundredth to the float representation. The hundredths of y lie in byte 5,
    // ahead of the whole part in bytes 6 and 7.
    const ZeiNumber nx = ZeiEncode(dx, true), ny = ZeiEncode(dy, true), nz = ZeiEncode(dz, true);
    PutU16(r + 2, nx.whole);
    r[4] = nx.hundredths;
    r[5] = ny.hundredths;
    PutU16(r + 6, ny.whole);
    PutU16(r + 8, nz.whole);
    r[10] = nz.hundredths;
    frame(r, 12, kZeiRel3D);
  }
  void arc(double radius, double startDeg, double sweepDeg) {
    std::uint8_t* r = at();
    // The radius is written without its sign, while both angles keep theirs through the hundredths
    // byte.
    const ZeiNumber nr = ZeiEncode(std::fabs(radius), false);
    const ZeiNumber ns = ZeiEncode(startDeg, false), nw = ZeiEncode(sweepDeg, false);
    PutU16(r + 2, nr.whole);
    r[4] = nr.hundredths;
    r[5] = ns.hundredths;
    PutU16(r + 6, ns.whole);
    PutU16(r + 8, nw.whole);
    r[10] = nw.hundredths;
    r[11] = 101;
    frame(r, 13, kZeiArc);
  }
  void feed(double value) {
    std::uint8_t* r = at();
    // The value has to fit one byte: 300 is stored as 255 and a negative one as 0.
    r[2] = static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
    frame(r, 4, kZeiFeed);
  }
  void curveOpenRecord() {
    std::uint8_t* r = at();
    PutU16(r + 2, 10);
    r[4] = 2;
    frame(r, 6, kZeiCurveOpen);
  }
  void curveCloseRecord() { frame(at(), 3, kZeiCurveClose); }

  void restart() {
    ZeiHeaderInit();
    pos = 0;
    SetDrawMode(kRopCopyPen, 12);
  }

  // Writes the image as the next file of the series.
  void finishPart() {
    // The file name has room for two digits, so the series ends after part 99.
    if (*part < 1 || *part > 99) {
      *stop = 1;
      return;
    }
    // The image was zeroed, so the drawing's glyph starts at offset 0. Giving every later entry
    // the end position makes the drawing's records run from 0 to pos and leaves the glyphs behind
    // it empty. Entry 100 serves only as the end of glyph 99.
    for (int g = kZeiDrawingGlyph + 1; g <= 100; ++g)
      SetGlyphOffset(ZeiImage, g, static_cast<std::uint16_t>(pos));
    // A zero length byte closes the records; it is the extra 1 in size below.
    ZeiImage[kZeiRecordsOffset + pos] = 0;
    const std::string name = ZeiPartFileName(baseName, *part);
    TextCellOut(1, displayRow + 2, name, kColorWhite, kColorBlack, false);
    const std::int32_t size = kZeiRecordsOffset + 1 + pos;
    // A drive letter in front of the name names the drive; else the current one.
    const bool lettered = baseName.size() > 1 && baseName[1] == ':' &&
                          std::isalpha(static_cast<unsigned char>(baseName[0]));
    // Drives are numbered from 1, so a name starting with C: gives 3, and 0 stands for the current
    // drive.
    const int drive =
        lettered ? std::toupper(static_cast<unsigned char>(baseName[0])) - 'A' + 1 : 0;
    // Asked again after each yes, so the user can make room on the disk and go on with the same
    // part.
    while (DiskFreeClamped(drive) < size) {
      bool again = false;
      AskYesNoTwoLines(GetMessageText(59, 255), GetMessageText(15, 255), again);
      if (!again) {
        *stop = 1;
        return;
      }
    }
    FileRec f;
    FileAssign(f, name);
    // A failed write drops the new part and keeps one that was there.
    FileRewriteReplacing(f, 1);
    if (IOResult() == 0) {
      std::int32_t written = 0;
      FileBlockWriteL(f, ZeiImage, size, written);
      FileClose(f);
    }
    restart();
    ++*part;
  }

  bool full() const { return pos > kZeiPartLimit; }

  void convert(const PathRecord& r) {
    switch (r.type) {
      case kPathDraw:
        absPoint(r.x, r.y, kZeiPenDraw);
        x = r.x, y = r.y, z = depthFly;
        // Tested after the record is written, so the point belongs to the full part. The new part
        // then opens with a move to that same point, from which the next draw continues.
        if (full()) {
          finishPart();
          if (*stop) return;
          absPoint(x, y, kZeiPenMove);
        }
        break;
      case kPathMove:
        // A move is the better place to split, because the line ends here anyway and the new part
        // needs no repeated point.
        if (pos >= kZeiMoveLimit) {
          finishPart();
          if (*stop) return;
        }
        absPoint(r.x, r.y, kZeiPenMove);
        x = r.x, y = r.y, z = 0;
        break;
      case kPathDraw3D: {
        const double tz = r.z + offset3D;
        auto step = [&] {
          // The position advances by the rounded step, so rounding errors do not add up. For x
          // values of 0.004, 0.008 and 0.012 the steps are 0, 0.01 and 0, which ends at 0.01,
          // within half a hundredth of the target.
          const double dx = std::round((r.x - x) * 100) / 100;
          const double dy = std::round((r.y - y) * 100) / 100;
          const double dz = std::round((tz - z) * 100) / 100;
          rel3D(dx, dy, dz);
          x += dx, y += dy, z += dz;
        };
        step();
        if (full()) {
          finishPart();
          if (*stop) return;
          absPoint(x, y, kZeiPenMove);
          // After a move the height counts as 0. The repeated step therefore brings the tool back
          // to the full height tz, with x and y almost unchanged.
          z = 0;
          step();
        }
        break;
      }
      case kPathArc: {
        const double radius = r.x, start = r.y, sweep = r.z;
        arc(radius, start * 180 / kPi, sweep * 180 / kPi);
        // The end follows from the current point without the centre. Radius 10, start 0 and a
        // quarter turn change x by -10 and y by 10.
        x += radius * (std::cos(start + sweep) - std::cos(start));
        y += radius * (std::sin(start + sweep) - std::sin(start));
        break;
      }
      case kPathDrawPoint:
        // These points come in pairs: the first opens a curve and the second closes it, with
        // corner points written between them as further points of the curve.
        if (!curveOpen) {
          curveOpenRecord();
          absPoint(r.x, r.y, kZeiPenDraw);
          curveOpen = true;
        } else {
          absPoint(r.x, r.y, kZeiPenDraw);
          curveCloseRecord();
          curveOpen = false;
        }
        break;
      case kPathCorner:
        absPoint(r.x, r.y, kZeiPenDraw);
        break;
      case kPathTool156:
        // feed, depth and fly height
        offset3D = r.z;
        // With y = -2 and z = 5, 3D heights are raised by 5, and a plain draw is taken to end at
        // height 3, from which the next 3D step is measured.
        depthFly = r.y + r.z;
        feed(r.x);
        break;
      case 129:
        feed(r.x);
        break;
      default:
        break;
    }
  }
};

}  // namespace

// Splits a number into a whole part and hundredths, adding 100 to the hundredths for a negative
// value: -2.5 becomes 2 and 150. Whole parts above 65535 are held at that limit.
ZeiNumber ZeiEncode(double value, bool rounded) {
  const double m = std::fabs(value);
  ZeiNumber n;
  double whole = std::floor(m);
  // A small allowance keeps float representations such as 1.3 = 1.2999999
  // from losing a hundredth.
  long h = rounded ? std::lround((m - whole) * 100) : static_cast<long>((m - whole) * 100 + 1e-4);
  // Rounding can reach a full unit: 1.996 gives 100 hundredths, which are carried to make 2 and 0.
  if (h >= 100) {
    whole += 1;
    h -= 100;
  }
  n.whole = static_cast<std::uint16_t>(std::min(whole, 65535.0));
  n.hundredths = static_cast<std::uint8_t>(h + (value < 0 ? 100 : 0));
  return n;
}

double ZeiDecode(std::uint16_t whole, std::uint8_t hundredths) {
  // Reverses the sign rule of ZeiEncode: 2 and 150 give -(2 + 0.5) = -2.5.
  if (hundredths < 100) return whole + hundredths / 100.0;
  return -(whole + (hundredths - 100) / 100.0);
}

void ZeiHeaderInit() {
  AllocateImage();
  std::memset(ZeiImage, 0, kZeiImageSize);
  // The title is stored with its length, 20, in front. The image length then covers header, table
  // and the closing zero byte.
  ZeiImage[0] = 20;
  std::memcpy(ZeiImage + 1, kZeiTitle, 20);
  ZeiImageLength = kZeiRecordsOffset + 1;
}

std::uint16_t ZeiGlyphOffset(const std::uint8_t* image, int glyph) {
  return GetU16(image + kZeiTableOffset + 6 * glyph + 4);
}

std::string ZeiPartFileName(const std::string& baseName, int partNumber) {
  const char digits[] = {static_cast<char>('0' + partNumber / 10 % 10),
                         static_cast<char>('0' + partNumber % 10), 0};
  return baseName + digits + ".ZEI";
}

void ZeiExportDrawing(const std::string& sourceFile, const std::string& baseName,
                      std::uint8_t& partNumber, std::uint8_t& stop, int displayRow) {
  // Cleared first, because the export fills the same buffer and its contents no longer belong to a
  // loaded font.
  ZeiLoaded = false;
  ZeiWriter w;
  w.baseName = baseName;
  w.displayRow = displayRow;
  w.part = &partNumber;
  w.stop = &stop;
  std::int16_t slot = 0;
  DatOpen(sourceFile, kDatPathOpen, slot, 0);
  if (slot == 0) return;
  w.restart();
  DatBuffers(kDatPathOpen, true);
  // The conversion may end the walk itself (stop is set through w.stop).
  const SlotWalkEnd end = ForEachSlotRecord(slot,
                                            [&](const PathRecord& r) {
                                              // A part finished inside convert may have set stop,
                                              // so the walk ends before or after the record as
                                              // soon as that is seen.
                                              if (stop) return false;
                                              DrawPathRecord(r);
                                              w.convert(r);
                                              return !stop;
                                            },
                                            {.askEsc = true, .askEscAfterLast = true});
  if (end == SlotWalkEnd::Aborted) stop = 1;
  // After a stop the unfinished part is not written, though parts already written stay on disk. A
  // drawing without records produces no file and leaves the part number as it was.
  if (!stop && w.pos > 0) {
    w.finishPart();
    // The part number names the last file written.
    if (!stop) --partNumber;
  }
  DatBuffers(kDatPathOpen, false);
  DatClose(slot);
  ZeiFree();
}

void ZeiLoad(const std::string& fileName) {
  ZeiHeaderInit();
  // Set before the file is looked for. If it is missing or cannot be opened, the cleared image
  // counts as loaded and each glyph is reported as absent.
  ZeiLoaded = true;
  SearchRec search;
  const bool found = FileFindFirst(fileName, kAttrArchive, search) == 0;
  FileFindClose(search);
  if (!found) return;
  FileRec f;
  FileAssign(f, fileName);
  FileReset(f, 1, 0);
  if (IOResult() != 0) return;
  std::int32_t got = 0;
  FileBlockReadL(f, ZeiImage, kZeiLoadLimit, got);
  FileClose(f);
  // ZeiRenderGlyph uses this length as its upper bound, so it must be the number of bytes really
  // read.
  ZeiImageLength = std::clamp<std::int32_t>(got, 0, kZeiLoadLimit);
  if (ZeiImageLength < kZeiRecordsOffset) {
    // A file too short for its table holds no glyphs.
    ZeiHeaderInit();
  }
}

void ZeiFree() {
  delete[] ZeiImage;
  ZeiImage = nullptr;
  ZeiImageLength = 0;
  ZeiLoaded = false;
}

bool ZeiGlyphPresent(int glyph) {
  if (!ZeiLoaded || ZeiImage == nullptr || glyph < 0 || glyph >= 100) return false;
  // A glyph ends where the next one starts, so equal offsets mean an empty glyph. Glyph 99 is
  // compared with entry 100.
  return ZeiGlyphOffset(ZeiImage, glyph) < ZeiGlyphOffset(ZeiImage, glyph + 1);
}

namespace {

using Point = SplinePoint;

// Transforms glyph points and writes them to the slot through the shared
// block buffer; equal points of one type are written once.
class ZeiOutput {
 public:
  ZeiOutput(std::int16_t slot, const ZeiRenderParams& p, double pivot)
      : slot_(slot), p_(p), pivot_(pivot) {
    // Buffers are taken here and given back in the destructor, which also writes what is still
    // pending. The object must therefore end before the caller closes the slot.
    DatBuffers(kDatPathOpen, true);
  }
  ~ZeiOutput() {
    flush();
    DatBuffers(kDatPathOpen, false);
  }

  // Repeated points are compared in glyph coordinates, before scaling. 3D draws are exempt because
  // they may change the height alone.
  void emit(std::uint8_t type, Point q, double z) {
    if (type != kPathDraw3D && haveLast_ && type == lastType_ && q.x == last_.x && q.y == last_.y)
      return;
    // A move replaces a move just before it while that is still buffered.
    if (type == kPathMove && haveLast_ && lastType_ == kPathMove && count_ > 0) --count_;
    const double s = p_.scale;
    // Order matters: width and slant first, then the y shear from the new x, the turn about the
    // pivot, and last the origin. With scale 2, width factor 1, shearX 0.5 and no other change,
    // the point (3, 4) becomes (10, 8).
    double x1 = q.x * s * p_.widthFactor + q.y * s * p_.shearX;
    double y1 = q.y * s + (x1 - pivot_) * p_.shearY;
    if (p_.rotation != 0) RotatePointPolar(x1, y1, pivot_, 0.0, p_.rotation);
    write(PathRecord{type, static_cast<float>(x1 + originX), static_cast<float>(y1 + originY),
                     static_cast<float>(z)});
    haveLast_ = true;
    lastType_ = type;
    last_ = q;
  }
  // The first move to the origin itself.
  void start() {
    write(PathRecord{kPathMove, static_cast<float>(originX), static_cast<float>(originY), 0.0f});
    if (p_.draw) WorldMoveTo(static_cast<float>(originX), static_cast<float>(originY));
    haveLast_ = true;
    lastType_ = kPathMove;
    // Recorded as a move to (0, 0), so a glyph that itself begins with that move adds no second
    // one.
    last_ = {0, 0};
  }

  double originX = 0, originY = 0;

 private:
  void write(const PathRecord& r) {
    PathBlockBuffer[count_++] = r;
    if (p_.draw) DrawPathRecord(r);
    // Writes out at 4900 records, which bounds how far the shared block buffer is filled.
    if (count_ > 4899) flush();
  }
  void flush() {
    // With slot 0 the records are dropped here, so a glyph can be drawn on the screen without
    // being stored.
    if (count_ <= 0 || slot_ == 0) {
      count_ = 0;
      return;
    }
    std::int32_t done = 0;
    DatWrite(slot_, count_, done);
    written_ += count_;
    count_ = 0;
  }

  std::int16_t slot_;
  const ZeiRenderParams& p_;
  double pivot_;
  std::int32_t count_ = 0;
  std::int32_t written_ = 0;
  bool haveLast_ = false;
  std::uint8_t lastType_ = 0;
  Point last_;
};

}  // namespace

void ZeiRenderGlyph(std::int16_t slot, int glyph, const ZeiRenderParams& p) {
  if (glyph < 0 || glyph > 99) return;
  double pivot = 0;
  double ox = p.originX, oy = p.originY;
  const bool present = ZeiGlyphPresent(glyph);
  const std::uint8_t* entry =
      ZeiImage != nullptr ? ZeiImage + kZeiTableOffset + 6 * glyph : nullptr;
  if (present && p.centred) {
    // The width stands in the table entry, whole part in bytes 2 and 3, hundredths in byte 1. A
    // width of 12.50 gives a pivot of 6.25 glyph units.
    pivot = (GetU16(entry + 2) + entry[1] / 100.0) / 2;
    const double px = pivot * p.scale * p.widthFactor;
    if (p.rotation != 0) {
      double ix = 0, iy = 0;
      // Finds where the turn about the glyph's middle would take its origin and moves the output
      // back by that much, so that an unsheared glyph keeps its origin at the requested place.
      RotatePointPolar(ix, iy, px, 0.0, p.rotation);
      ox -= ix;
      oy -= iy;
    }
    // From here on the pivot is in output units, as ZeiOutput expects.
    pivot = px;
  }
  ZeiOutput out(slot, p, pivot);
  out.originX = ox;
  out.originY = oy;
  out.start();
  // A missing glyph still yields the opening move, so the position is set even without any lines.
  if (!present) return;

  // Records never reach past the data read from the file.
  const std::int32_t begin = kZeiRecordsOffset + ZeiGlyphOffset(ZeiImage, glyph);
  const std::int32_t end = std::min<std::int32_t>(
      kZeiRecordsOffset + ZeiGlyphOffset(ZeiImage, glyph + 1), ZeiImageLength);
  Point cur{0, 0};
  double z = 0;
  bool inCurve = false;
  std::vector<Point> curve;
  auto num = [](const std::uint8_t* w, const std::uint8_t* h) { return ZeiDecode(GetU16(w), *h); };

  for (std::int32_t at = begin; at + 2 <= end;) {
    const std::uint8_t* r = ZeiImage + at;
    const int length = r[0];
    const std::uint8_t code = r[1];
    // Checks both the length the record claims and the bytes left in the glyph. A record cut short
    // ends the glyph, and the points already emitted are kept.
    auto needs = [&](int n) { return length >= n && at + n <= end; };
    // Catches the closing zero byte; a length of 0 would also keep the loop from ever advancing.
    if (length < 2) break;
    switch (code) {
      case kZeiRelPoint:
      case kZeiAbsPoint: {
        if (!needs(9)) return;
        const Point q{num(r + 2, r + 4), num(r + 6, r + 8)};
        const bool drawn = r[5] == kZeiPenDraw;
        if (code == kZeiRelPoint) {
          cur = {cur.x + q.x, cur.y + q.y};
          out.emit(drawn ? kPathDraw : kPathMove, cur, z);
          break;
        }
        if (inCurve) {
          // Inside a curve the points are only collected, whatever their pen byte says, and a
          // point equal to the one before it is left out.
          if (curve.empty() || curve.back().x != q.x || curve.back().y != q.y) curve.push_back(q);
          break;
        }
        // An absolute move returns to height 0, matching the writer, which assumes the same after
        // each move.
        if (!drawn) z = 0;
        cur = q;
        out.emit(drawn ? kPathDraw : kPathMove, cur, z);
        break;
      }
      case kZeiArc: {
        if (!needs(11)) return;
        const double radius = num(r + 2, r + 4);
        const double start = ZeiDecode(GetU16(r + 6), r[5]) * kPi / 180;
        const double sweep = num(r + 8, r + 10) * kPi / 180;
        // The current point lies on the circle at the start angle, so the centre is found by going
        // back along the radius.
        const double cx = cur.x - radius * std::cos(start);
        const double cy = cur.y - radius * std::sin(start);
        // Larger radii get more points. Radius 10 and quality 3 give 6 points per radian if the
        // limits allow it, so a quarter turn needs 9.42, rounded up to 10.
        const double perRadian = std::clamp<double>(
            std::fabs(radius) / 5 * ParGetRecord<ParViewSettings>(kParViewSection).ArcQualityLevel,
            ArcPointsMin, ArcPointsMax);
        const int n =
            std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) * perRadian)), 1, 10000);
        for (int i = 1; i <= n; ++i) {
          const double a = start + sweep * i / n;
          out.emit(kPathDraw, {cx + radius * std::cos(a), cy + radius * std::sin(a)}, z);
        }
        cur = {cx + radius * std::cos(start + sweep), cy + radius * std::sin(start + sweep)};
        break;
      }
      case kZeiRel3D: {
        if (!needs(11)) return;
        cur = {cur.x + ZeiDecode(GetU16(r + 2), r[4]), cur.y + ZeiDecode(GetU16(r + 6), r[5])};
        z += num(r + 8, r + 10);
        out.emit(kPathDraw3D, cur, z);
        break;
      }
      case 4:
      // Feed records and code 4 produce no output and are passed over by their length.
      case kZeiFeed:
        break;
      case kZeiCurveOpen:
        inCurve = true;
        // The point reached so far becomes the first one of the curve, so the list is not empty
        // when the curve is closed.
        curve.assign(1, cur);
        break;
      case kZeiCurveClose:
        if (!inCurve) break;
        inCurve = false;
        if (curve.size() >= 4) {
          const std::size_t n = curve.size();
          // The spline needs a neighbour beyond each end, made by mirroring the second point at
          // the first: (0, 0) and (1, 2) give (-1, -2). The far end is treated in the same way.
          const Point before{2 * curve[0].x - curve[1].x, 2 * curve[0].y - curve[1].y};
          const Point after{2 * curve[n - 1].x - curve[n - 2].x,
                            2 * curve[n - 1].y - curve[n - 2].y};
          EmitAkimaSpline(curve, before, after, p.curveSteps,
                          [&](Point q) { out.emit(kPathDraw, q, z); });
        }
        // The position moves to the last collected point even when fewer than four points were too
        // few for a spline.
        cur = curve.back();
        break;
      default:
        // An unknown code ends the glyph, since its contents cannot be interpreted.
        return;
    }
    at += length;
  }
}

}  // namespace pelo
