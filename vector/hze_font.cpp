/*
 * Loads one engraving font at a time and turns its glyphs into path records and screen drawing.
 * HzeFontSelect fills the shared HzeHeader, the glyph buffer and the kerning table; the metric,
 * kerning and rendering functions then work from that state, so a font has to be selected first.
 * RenderGlyph checks a code against the header's index, pulls operation records through
 * GlyphReader, flattens curves to points and passes them to GlyphOutput, which transforms, stores
 * and draws them. Glyph data too large for the buffer stays in the file and is read through a
 * small window instead. While GlyphDrawRecording is set, the drawing calls are also noted there,
 * in the form ReplayGlyphDrawCalls repeats.
 */
#include "vector/hze_font.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ascii_text.h"
#include "platform/disk_helpers.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/message_boxes.h"
#include "platform/plane_geometry.h"
#include "platform/world_view.h"
#include "vector/font_state.h"

namespace pelo {
namespace {

// The glyph data of the current font when it fits in memory; otherwise
// glyphs are read from the file while rendering.
std::unique_ptr<std::uint8_t[]> GlyphBuffer;
// Decides where GlyphReader looks. The buffer may stay allocated after ForgetGlyphs, so a non-null
// GlyphBuffer does not mean that it holds the current font.
bool GlyphsInMemory = false;
// The bytes of glyph data that the current font file really holds.
std::int32_t GlyphBytesInFile = 0;

// An 80 by 80 table of signed bytes addressed from 1: the first character's class picks the row,
// the second's the column, which gives 80 * 80 + 1 bytes.
std::unique_ptr<std::uint8_t[]> ClassTable;  // 6401 bytes, byte 0 unused
bool ClassTableLoaded = false;
// HzeFontStamp of the font loaded last; 0 when none is loaded.
std::uint64_t FontStamp = 0;

// The last font file refused as damaged: it is reported once, not on every
// text that asks for it again.
std::string RefusedFont;
// "Damaged file or too large".
constexpr int kMessageFileDamaged = 28;

// The four readers copy with memcpy because the fields are packed and often unaligned, such as the
// 6-byte index entries. The bytes are taken in the machine's own order.
std::int32_t ReadI32(const std::uint8_t* p) {
  std::int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
std::uint16_t ReadU16(const std::uint8_t* p) {
  std::uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
std::int16_t ReadI16(const std::uint8_t* p) {
  std::int16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
float ReadF32(const std::uint8_t* p) {
  float v;
  std::memcpy(&v, p, 4);
  return v;
}

// An index entry is a 4-byte offset into the glyph data followed by a 2-byte advance. Code 65 has
// its entry at 48 + 6 * 33 = 246. The offset of the following code marks the end of a glyph, so
// entries must stay in ascending order. Callers keep code within 32 to 256.
std::int32_t IndexOffset(int code) {
  return ReadI32(HzeHeader + kHzeIndexOffset + 6 * (code - 32));
}
// This is the same field as IndexOffset(256), since 48 + 6 * 224 = 1392. The total length thus
// doubles as the end of glyph 255.
std::int32_t GlyphDataLength() {
  return ReadI32(HzeHeader + kHzeGlyphLengthOffset);
}
// Offsets are trusted only up to the glyph data the file holds.
std::int32_t GlyphLimit() {
  // With 5000 bytes named in the header and 3000 in the file the limit is 3000; a negative length
  // gives 0, which makes every glyph absent.
  return std::clamp(GlyphDataLength(), 0, GlyphBytesInFile);
}

void PutShortString(std::uint8_t* at, std::string_view text) {
  at[0] = static_cast<std::uint8_t>(text.size());
  std::memcpy(at + 1, text.data(), text.size());
}

std::string DropFolder(std::string_view name) {
  // The colon counts as a separator too, so a drive prefix without a slash is also cut: C:A.HZE
  // becomes A.HZE.
  const std::size_t cut = name.find_last_of("/\\:");
  return std::string(cut == std::string_view::npos ? name : name.substr(cut + 1));
}

// Expects the header and GlyphBytesInFile to be set already. The table is all zero unless it was
// read whole, and ClassTableLoaded tells KerningAmount whether to use it or the pair list in the
// header.
void LoadKerningClasses(FileRec& f, std::int64_t fileSize) {
  if (!ClassTable) ClassTable = std::make_unique<std::uint8_t[]>(kHzeClassTableSize);
  std::memset(ClassTable.get(), 0, kHzeClassTableSize);
  ClassTableLoaded = false;
  const std::int32_t g = GlyphDataLength();
  // With cut glyph data there is no reliable place where the table could start.
  if (g < 0 || g > GlyphBytesInFile) return;
  if (fileSize - kHzeHeaderSize - g < kHzeClassTableSize) return;
  SysSeek(f, kHzeHeaderSize + g);
  std::int64_t got = 0;
  SysBlockRead(f, ClassTable.get(), kHzeClassTableSize, got);
  if (IOResult() == 0 && got == kHzeClassTableSize)
    ClassTableLoaded = true;
  else
    std::memset(ClassTable.get(), 0, kHzeClassTableSize);
}

// Drops the validity of the loaded data but keeps the buffers for the next font. With
// GlyphBytesInFile at 0, GlyphLimit is 0 and GlyphPresent refuses every code.
void ForgetGlyphs() {
  GlyphBytesInFile = 0;
  GlyphsInMemory = false;
  ClassTableLoaded = false;
  FontStamp = 0;
}

// FNV-1a over the bytes, continuing from h.
std::uint64_t HashBytes(std::uint64_t h, const std::uint8_t* bytes, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 0x100000001B3ull;
  return h;
}

void Record(GlyphDrawCall::Kind kind, float x, float y) {
  if (GlyphDrawRecording) GlyphDrawRecording->push_back({kind, x, y});
}

// One first character with the seconds it pairs with. A pair's number is base + position in
// seconds + 1, so F followed by a full stop is 7 + 1 + 1 = 9.
struct PairRow {
  char first;
  int base;
  const char* seconds;
};
// The numbers index the kerning bytes in the font header, so the order of the rows and of the
// characters in them is part of the file format. Each base is the last number of the row before: F
// covers 8 to 10 and L goes on from 11.
constexpr PairRow kPairList[] = {
    {'A', -1, "'TVWYvwy"},
    {'F', 7, ",.A"},
    {'L', 10, "'TVWYy"},
    {'O', 16, "T"},
    {'P', 17, ",.A"},
    {'R', 20, "TVWY"},
    {'T', 24, ",-.:;AOacejorsuwy"},
    {'V', 41, ",-.:;Aaejoruy"},
    {'W', 54, ",-.Aaejoruy"},
    {'Y', 65, ",-.:;Aaejopquv"},
    {'f', 79, "'"},
    {'r', 80, "',-."},
    {'v', 84, ",."},
    {'w', 86, ",."},
    {'y', 88, ",."},
    {'\'', 90, "s"},
};

}  // namespace

void HzeHeaderDefaults(std::uint8_t* header) {
  std::memset(header, 0, kHzeHeaderSize);
  PutShortString(header, "Tar-vex");
  static constexpr std::uint8_t kReal[6] = {0x9C, 0x00, 0x00, 0x0A, 0x85, 0x2C};
  std::memcpy(header + 8, kReal, 6);
  header[14] = 1;
  PutShortString(header + kHzeDescriptionOffset, "KeinName");
  // The reciprocal of the real at offset 8, in the same 6-byte form.
  static constexpr std::uint8_t kReciprocal[6] = {0x65, 0x02, 0x2A, 0x10, 0xF0, 0x3D};
  std::memcpy(header + 1655, kReciprocal, 6);
}

void HzeFontStateInit() {
  GlyphBuffer.reset();
  ClassTable.reset();
  ForgetGlyphs();
  HzeCurrentFont.clear();
  RefusedFont.clear();
}

// Unlike HzeFontFree this puts the default header in place and keeps the buffers allocated.
void HzeFontHeaderReset() {
  HzeCurrentFont.clear();
  HzeHeaderDefaults(HzeHeader);
  ForgetGlyphs();
}

void HzeFontFree() {
  GlyphBuffer.reset();
  ClassTable.reset();
  ForgetGlyphs();
  HzeCurrentFont.clear();
}

bool WriteEmptyFontFile(std::string_view fileName) {
  if (fileName.empty()) return false;
  FileRec f;
  SysAssign(f, fileName);
  SysRewrite(f, 1);
  if (IOResult() != 0) return false;
  std::int64_t written = 0;
  SysBlockWrite(f, HzeHeader, kHzeHeaderSize, written);
  SysClose(f);
  return IOResult() == 0 && written == kHzeHeaderSize;
}

namespace {

// The current font's file is no font: told once for the same file, and no
// font is current, so that a repaired file is read at the next selection.
void RefuseCurrentFont() {
  // The name has to be compared and stored before HzeCurrentFont is cleared below.
  if (RefusedFont != HzeCurrentFont) {
    RefusedFont = HzeCurrentFont;
    ShowErrorNo(kMessageFileDamaged);
  }
  HzeCurrentFont.clear();
}

// Opens a font file for reading only, in bytes; false when it does not open.
bool OpenFontFile(FileRec& f, std::string_view fileName) {
  SysAssign(f, fileName);
  // FileMode is global and read by SysReset, so it is put back at once for files opened elsewhere.
  const int oldMode = FileMode;
  FileMode = 0;
  SysReset(f, 1);
  FileMode = oldMode;
  return IOResult() == 0;
}

}  // namespace

// Works on a local copy of the header, so the current font and its state stay untouched.
bool HzeFontFileLoads(std::string_view fileName) {
  FileRec f;
  if (!OpenFontFile(f, fileName)) return false;
  const std::int64_t size = SysFileSize(f);
  std::uint8_t header[kHzeHeaderSize];
  std::int64_t got = 0;
  SysBlockRead(f, header, kHzeHeaderSize, got);
  const bool read = IOResult() == 0 && got == kHzeHeaderSize;
  SysClose(f);
  IOResult();
  if (!read) return false;
  // The glyph data the header names must all be there.
  const std::int32_t glyphs = ReadI32(header + kHzeGlyphLengthOffset);
  // Comparing with the size less the header avoids adding to a 32-bit length that may be close to
  // its maximum.
  return glyphs >= 0 && glyphs <= size - kHzeHeaderSize;
}

void HzeFontSelect(std::string_view fileName) {
  std::string name = DropFolder(fileName);
  if (name.empty()) name = kDefaultFontName;
  if (name == HzeCurrentFont) return;
  // Names are held to 12 characters, the length of an 8.3 file name. The old glyphs are forgotten
  // right after, so an early return cannot leave them usable under the new name.
  HzeCurrentFont = name.substr(0, 12);
  ForgetGlyphs();

  if (!FileExistsPlain(HzeCurrentFont)) {
    const std::size_t dot = name.rfind('.');
    const bool hze = dot != std::string::npos && UpperCaseAscii(name.substr(dot)) == ".HZE";
    if (name.size() <= 12 && hze) {
      // WriteEmptyFontFile writes HzeHeader as it stands, so the defaults must be in it first.
      // After a successful write the new font stays current, with no glyphs.
      HzeHeaderDefaults(HzeHeader);
      // A new empty font, unless the name is taken (by a folder, say): then
      // there is no font of that name to select.
      if (WriteEmptyFontFile(HzeCurrentFont)) return;
      RefuseCurrentFont();
      return;
    }
    // Another name is simply no font.
    HzeCurrentFont.clear();
    return;
  }

  // A file that exists but has no whole header (an empty file, say) is no
  // font: it is refused as damaged, left as it is, and no font is current,
  // so that a repaired file is read at the next selection.
  HzeHeaderDefaults(HzeHeader);
  FileRec f;
  // A folder of the name, or a file that does not open, is no font either.
  if (!OpenFontFile(f, HzeCurrentFont)) {
    RefuseCurrentFont();
    return;
  }
  const std::int64_t size = SysFileSize(f);
  std::uint8_t header[kHzeHeaderSize];
  std::int64_t got = 0;
  SysBlockRead(f, header, kHzeHeaderSize, got);
  if (IOResult() != 0 || got != kHzeHeaderSize) {
    SysClose(f);
    IOResult();
    RefuseCurrentFont();
    return;
  }
  // A whole header was read, so the memory of an earlier refusal goes; if the same file is damaged
  // later, it is reported again.
  RefusedFont.clear();
  std::memcpy(HzeHeader, header, kHzeHeaderSize);
  // Counts everything after the header, a kerning class table included; GlyphLimit narrows it to
  // the glyph data.
  GlyphBytesInFile =
      static_cast<std::int32_t>(std::min<std::int64_t>(size - kHzeHeaderSize, INT32_MAX));
  const std::int32_t limit = GlyphLimit();
  // A negative length also takes this branch: the limit is then 0, nothing is read and no glyph is
  // present.
  if (GlyphDataLength() <= kHzeGlyphBufferSize) {
    if (!GlyphBuffer) GlyphBuffer = std::make_unique<std::uint8_t[]>(kHzeGlyphBufferSize);
    std::int64_t read = 0;
    if (limit > 0) SysBlockRead(f, GlyphBuffer.get(), limit, read);
    // After a short read the count drops to what arrived, so GlyphPresent refuses glyphs that
    // reach beyond it.
    if (IOResult() != 0 || read != limit) GlyphBytesInFile = static_cast<std::int32_t>(read);
    GlyphsInMemory = true;
  } else {
    GlyphBuffer.reset();
  }
  LoadKerningClasses(f, size);
  SysClose(f);
  IOResult();
  if (GlyphsInMemory) {
    std::uint64_t h = HashBytes(0xCBF29CE484222325ull, HzeHeader, kHzeHeaderSize);
    const auto length = static_cast<std::uint32_t>(GlyphBytesInFile);
    h = HashBytes(h, reinterpret_cast<const std::uint8_t*>(&length), sizeof length);
    h = HashBytes(h, GlyphBuffer.get(), static_cast<std::size_t>(std::max(0, GlyphLimit())));
    if (ClassTableLoaded) h = HashBytes(h, ClassTable.get(), kHzeClassTableSize);
    // Setting the lowest bit keeps the stamp from being 0, which stands for no stamp.
    FontStamp = h | 1;
  }
}

std::uint64_t HzeFontStamp() {
  return HzeCurrentFont.empty() ? 0 : FontStamp;
}

void ReplayGlyphDrawCalls(const std::vector<GlyphDrawCall>& calls) {
  std::vector<WorldXY> lines;
  for (std::size_t i = 0; i < calls.size();) {
    const GlyphDrawCall& c = calls[i];
    if (c.kind == GlyphDrawCall::Line) {
      lines.clear();
      // Consecutive lines go out as one polyline. The inner loop has already moved i past the run,
      // so the outer loop must not step again.
      for (; i < calls.size() && calls[i].kind == GlyphDrawCall::Line; ++i)
        lines.push_back({calls[i].x, calls[i].y});
      WorldLinesTo(lines.data(), lines.size());
      continue;
    }
    if (c.kind == GlyphDrawCall::Move)
      WorldMoveTo(c.x, c.y);
    else
      DrawMarker(11, c.x, c.y);
    ++i;
  }
}

bool GlyphPresent(int code) {
  if (HzeCurrentFont.empty() || code < 32 || code > 255) return false;
  const std::int32_t from = IndexOffset(code);
  const std::int32_t to = IndexOffset(code + 1);
  // An empty range counts as absent, so a character without records, such as a blank, is not
  // present although GlyphAdvance may still give it a width.
  return from >= 0 && from < to && to <= GlyphLimit();
}

double GlyphAdvance(int code) {
  if (HzeCurrentFont.empty() || code < 32 || code > 256) return 0.0;
  // Stored in hundredths of a font unit: 1250 gives 12.5.
  return ReadU16(HzeHeader + kHzeIndexOffset + 6 * (code - 32) + 4) / 100.0;
}

// Digits take classes 5 to 14, capitals 19 to 44 and small letters 45 to 70; the cases below fill
// the gaps and go on to 77. The numbers address ClassTable, so changing one would misread existing
// fonts.
int KerningClass(int code) {
  if (code >= '0' && code <= '9') return 5 + code - '0';
  if (code >= 'A' && code <= 'Z') return 19 + code - 'A';
  if (code >= 'a' && code <= 'z') return 45 + code - 'a';
  switch (code) {
    case '!':
      return 1;
    case ',':
      return 2;
    case '.':
      return 3;
    case '/':
      return 4;
    case ':':
      return 15;
    case ';':
      return 16;
    case '=':
      return 17;
    case '?':
      return 18;
    case 0x81:
      return 71;
    case 0x84:
      return 72;
    case 0x8E:
      return 73;
    case 0x94:
      return 74;
    case 0x99:
      return 75;
    case 0x9A:
      return 76;
    case 0xE1:
      return 77;
    default:
      return 0;
  }
}

int KerningPairNumber(int first, int second) {
  for (const PairRow& row : kPairList) {
    if (static_cast<unsigned char>(row.first) != first) continue;
    const char* hit = std::strchr(row.seconds, second);
    // strchr also finds the terminating zero, so a second code of 0 would otherwise pass as a
    // pair.
    if (second == 0 || hit == nullptr) return 0;
    return row.base + static_cast<int>(hit - row.seconds) + 1;
  }
  return 0;
}

bool HzeClassTableLoaded() {
  return ClassTableLoaded;
}

// A loaded class table replaces the pair list entirely: a character without a class gives 0 and
// does not fall back to the list. Both sources hold signed bytes, so the stored byte 0xFE means
// -2.
std::int16_t KerningAmount(int first, int second) {
  if (ClassTableLoaded) {
    const int a = KerningClass(first), b = KerningClass(second);
    if (a <= 0 || b <= 0) return 0;
    // Classes 1 and 1 address byte 1, classes 2 and 1 byte 81.
    return static_cast<std::int8_t>(ClassTable[(a - 1) * 80 + b]);
  }
  const int pair = KerningPairNumber(first, second);
  if (pair <= 0 || pair > 255) return 0;
  return static_cast<std::int8_t>(HzeHeader[kHzeKerningOffset + pair]);
}

namespace {

// The glyph's bytes, from memory or through a window on the font file; a
// record cut at the end of the window is carried over into the next one.
class GlyphReader {
 public:
  // Offset and length must lie within GlyphLimit, which GlyphPresent ensures for RenderGlyph. If
  // the file does not open, left_ becomes 0 and the first Take reports the end of the data.
  GlyphReader(std::int32_t offset, std::int32_t length) : left_(length) {
    if (GlyphsInMemory) {
      memory_ = GlyphBuffer.get() + offset;
      return;
    }
    SysAssign(file_, HzeCurrentFont);
    const int oldMode = FileMode;
    FileMode = 0;
    SysReset(file_, 1);
    FileMode = oldMode;
    if (IOResult() != 0) {
      left_ = 0;
      return;
    }
    SysSeek(file_, kHzeHeaderSize + std::int64_t{offset});
  }
  ~GlyphReader() {
    if (file_.isOpen()) {
      SysClose(file_);
      IOResult();
    }
  }
  // Takes n bytes; false at the end of the glyph's data.
  bool Take(std::uint8_t* out, int n) {
    if (memory_ != nullptr) {
      if (left_ < n) return false;
      std::memcpy(out, memory_, n);
      memory_ += n;
      left_ -= n;
      return true;
    }
    // A refill can succeed and still bring fewer than n bytes, hence the second test.
    if (windowLen_ - windowPos_ < n && !Refill()) return false;
    if (windowLen_ - windowPos_ < n) return false;
    std::memcpy(out, window_ + windowPos_, n);
    windowPos_ += n;
    return true;
  }

 private:
  // Moves the unread tail to the front and fills up behind it. With 3 bytes unread it keeps those
  // and asks for at most 2045 more, never beyond the glyph's own data.
  bool Refill() {
    const int keep = windowLen_ - windowPos_;
    std::memmove(window_, window_ + windowPos_, keep);
    windowPos_ = 0;
    windowLen_ = keep;
    const std::int32_t want = std::min<std::int32_t>(kHzeReadWindow - keep, left_);
    if (want <= 0) return false;
    std::int64_t got = 0;
    SysBlockRead(file_, window_ + keep, want, got);
    IOResult();
    if (got <= 0) {
      left_ = 0;
      return false;
    }
    windowLen_ += static_cast<int>(got);
    left_ -= static_cast<std::int32_t>(got);
    return true;
  }

  const std::uint8_t* memory_ = nullptr;
  FileRec file_;
  std::uint8_t window_[kHzeReadWindow] = {};
  int windowPos_ = 0;
  int windowLen_ = 0;
  // In memory these are the bytes not yet taken; with a file, the bytes not yet read into the
  // window.
  std::int32_t left_ = 0;
};

using Point = SplinePoint;

// Transforms glyph points, writes them into the shared block buffer and
// draws them.
class GlyphOutput {
 public:
  GlyphOutput(const GlyphRenderParams& p, double pivot) : p_(p), pivot_(pivot) {
    if (p_.Slot != 0) DatBuffers(kDatPathOpen, true);
  }
  ~GlyphOutput() {
    if (p_.Slot == 0) return;
    // The remaining records must be written before the path buffers are released.
    Flush();
    DatBuffers(kDatPathOpen, false);
  }

  // Scales and slants the point, shears it vertically about the pivot, rotates it about the pivot,
  // then moves it to the origin in the params. The order matters, as the vertical shear uses the
  // already slanted x. With size 10, width 1, ShearX 0.25, ShearY 0.1 and pivot 0, the point (0.5,
  // 0.8) becomes x = 5 + 2 = 7 and y = 8 + 0.7 = 8.7.
  void Emit(std::uint8_t type, Point q) {
    const double s = p_.Size;
    double x1 = q.x * s * p_.WidthFactor + q.y * s * p_.ShearX;
    double y1 = q.y * s + (x1 - pivot_) * p_.ShearY;
    if (p_.Rotation != 0) RotatePointPolar(x1, y1, pivot_, 0.0, p_.Rotation);
    const float x = static_cast<float>(x1 + p_.X);
    const float y = static_cast<float>(y1 + p_.Y);
    Append(PathRecord{type, x, y, 0.0f});
    if (!p_.DrawNow) return;
    if (type == kPathMove) {
      WorldMoveTo(x, y);
      Record(GlyphDrawCall::Move, x, y);
      moveX_ = x;
      moveY_ = y;
      afterMove_ = true;
      return;
    }
    // The start marker waits for the first line of the contour, so a move without a line after it
    // shows none. The second move brings the pen back to the contour start.
    if (afterMove_) {
      DrawMarker(11, moveX_, moveY_);
      WorldMoveTo(moveX_, moveY_);
      Record(GlyphDrawCall::Marker, moveX_, moveY_);
      Record(GlyphDrawCall::Move, moveX_, moveY_);
      afterMove_ = false;
    }
    WorldLineTo(x, y);
    Record(GlyphDrawCall::Line, x, y);
  }
  void Append(const PathRecord& r) {
    if (p_.Slot == 0) return;
    PathBlockBuffer[count_++] = r;
    // Flushing as soon as the block is full leaves room for the next record.
    if (count_ >= kDatBlockRecords) Flush();
  }

 private:
  void Flush() {
    if (count_ == 0) return;
    std::int32_t done = 0;
    DatWrite(p_.Slot, count_, done);
    count_ = 0;
  }

  const GlyphRenderParams& p_;
  double pivot_;
  std::int32_t count_ = 0;
  float moveX_ = 0, moveY_ = 0;
  bool afterMove_ = false;
};

}  // namespace

// The smooth spline of records 17 and 18: an Akima spline through the
// current point and the points of 18, with direction points before and after.
void EmitAkimaSpline(const std::vector<SplinePoint>& pts, SplinePoint before, SplinePoint after,
                     int segments, const std::function<void(SplinePoint)>& emit) {
  const int n = static_cast<int>(pts.size());
  // Extended points: before, P0..Pn-1, after; chord i runs from e[i] to e[i+1].
  std::vector<SplinePoint> e;
  e.reserve(n + 2);
  e.push_back(before);
  e.insert(e.end(), pts.begin(), pts.end());
  e.push_back(after);
  const int chords = n + 1;
  std::vector<SplinePoint> u(chords);
  std::vector<double> len(chords);
  for (int i = 0; i < chords; ++i) {
    const double dx = e[i + 1].x - e[i].x, dy = e[i + 1].y - e[i].y;
    len[i] = std::sqrt(dx * dx + dy * dy);
    if (len[i] > 0) u[i] = {dx / len[i], dy / len[i]};
  }
  // Past either end the outermost chord is repeated. At the first point the two chords before it
  // are then equal, so blend returns the direction from before to P0 unless the chords after it
  // agree as well; the last point takes its tangent from after in the same way.
  auto dir = [&](int i) { return u[std::clamp(i, 0, chords - 1)]; };
  // Akima's weighting, applied to x and y separately: the side whose chords change less has more
  // pull. Slopes 0, 0, 1, 2 give w1 = 1 and w2 = 0, hence 0. When both sides are even, the mean
  // avoids a division by zero.
  auto blend = [](double m1, double m2, double m3, double m4) {
    const double w1 = std::fabs(m4 - m3), w2 = std::fabs(m2 - m1);
    if (w1 + w2 < 0.00001) return (m2 + m3) / 2;
    return (w1 * m2 + w2 * m3) / (w1 + w2);
  };
  // The tangent at point j (chords j - 1 and j - 2 before it, j and j + 1
  // after it, counted on the extended list).
  std::vector<SplinePoint> t(n);
  for (int j = 0; j < n; ++j) {
    const SplinePoint m1 = dir(j - 1), m2 = dir(j), m3 = dir(j + 1), m4 = dir(j + 2);
    t[j] = {blend(m1.x, m2.x, m3.x, m4.x), blend(m1.y, m2.y, m3.y, m4.y)};
  }
  segments = std::max(1, segments);
  for (int j = 0; j + 1 < n; ++j) {
    const SplinePoint p0 = pts[j], p1 = pts[j + 1];
    // Chord j + 1 on the extended list joins pts[j] and pts[j + 1], because before comes first
    // there.
    const double l = len[j + 1];
    if (!(l > 0)) {
      emit(p1);
      continue;
    }
    const SplinePoint t0 = t[j], t1 = t[j + 1];
    const SplinePoint d{(p1.x - p0.x) / l, (p1.y - p0.y) / l};
    // Coefficients of the cubic that starts at p0 with tangent t0 and reaches p1 with tangent t1
    // at s = l.
    const SplinePoint a{(3 * d.x - 2 * t0.x - t1.x) / l, (3 * d.y - 2 * t0.y - t1.y) / l};
    const SplinePoint b{(t0.x + t1.x - 2 * d.x) / (l * l), (t0.y + t1.y - 2 * d.y) / (l * l)};
    for (int k = 1; k <= segments; ++k) {
      const double s = l * k / segments;
      emit({p0.x + t0.x * s + a.x * s * s + b.x * s * s * s,
            p0.y + t0.y * s + a.y * s * s + b.y * s * s * s});
    }
  }
}

void RenderGlyph(GlyphRenderParams& params) {
  const int code = params.Code;
  // Also guarantees that the index entries of this code and the next are valid for the reader.
  if (code < 32 || !GlyphPresent(code)) return;
  const std::int32_t offset = IndexOffset(code);
  GlyphReader reader(offset, IndexOffset(code + 1) - offset);

  double pivot = 0;
  if (params.CentredShear) {
    pivot = GlyphAdvance(code) / 2 * params.Size * params.WidthFactor;
    if (params.Rotation != 0) {
      // Finds where rotation about the pivot would carry the glyph origin and shifts X and Y back
      // by that much. With the pivot at 5, half a turn takes the origin to (10, 0), so X drops by
      // 10. The caller's params keep the shifted values.
      double ix = 0, iy = 0;
      RotatePointPolar(ix, iy, pivot, 0.0, params.Rotation);
      params.X -= static_cast<float>(ix);
      params.Y -= static_cast<float>(iy);
    }
  }
  GlyphOutput out(params, pivot);
  if (params.DrawNow) {
    WorldMoveTo(params.X, params.Y);
    Record(GlyphDrawCall::Move, params.X, params.Y);
  }

  Point current{0, 0};
  Point contourStart{0, 0};
  // A move is held back until something is drawn, so several moves in a row leave one record.
  // Starting as true gives a glyph without an opening move one at (0, 0).
  bool movePending = true;
  Point control[2];
  SplineContext curve;
  bool splineOpen = false;
  std::vector<Point> splinePoints;
  Point splineBefore;

  auto flushMove = [&] {
    if (!movePending) return;
    out.Emit(kPathMove, current);
    movePending = false;
  };
  auto draw = [&](Point q) {
    out.Emit(kPathDraw, q);
    current = q;
  };
  auto arc = [&](double r, double start, double sweep) {
    flushMove();
    PathRecord points[kMaxCurveRecords + 1];
    std::int16_t count = 0;
    ArcToPathRecords(points, count, static_cast<float>(current.x), static_cast<float>(current.y),
                     0.0f, static_cast<float>(r), static_cast<float>(r), static_cast<float>(start),
                     static_cast<float>(sweep));
    for (int i = 0; i < count; ++i) {
      Point q{points[i].x, points[i].y};
      if (i == count - 1) {
        // Rounded arc data may miss the contour start slightly; an end within 0.02 font units is
        // snapped onto it, so that the contour closes exactly.
        const double d = std::hypot(q.x - contourStart.x, q.y - contourStart.y);
        if (d > 0 && d < 0.02) q = contourStart;
      }
      draw(q);
    }
  };

  std::uint8_t rec[13];
  constexpr double kDeg = 3.14159265358979323846 / 180.0;
  for (;;) {
    if (!reader.Take(rec, 1)) break;
    std::uint8_t op = rec[0];
    Point q;
    switch (op) {
      case 10:
      case 11:
      case 14:
      case 15:
      case 16:
      case 17:
      case 18:
      case 25:
      case 26:
      case 128:
        if (!reader.Take(rec + 1, 4)) goto done;
        // Signed hundredths: -250 is -2.5, and the range ends near 327.
        q = {ReadI16(rec + 1) / 100.0, ReadI16(rec + 3) / 100.0};
        break;
      case 127:
      case 126:
      case 125:
      case 124:
      case 123:
      case 122:
      case 121:
      case 120:
      case 119: {
        if (!reader.Take(rec + 1, 8)) goto done;
        q = {ReadF32(rec + 1), ReadF32(rec + 5)};
        // The float forms run in the opposite order to the integer ones: 127 maps to 10 and 119 to
        // 26. From here on both share the same handling.
        static constexpr std::uint8_t kIntForm[] = {26, 25, 18, 17, 16, 15, 14, 11, 10};
        op = kIntForm[op - 119];
        break;
      }
      case 8:
      case 9: {
        if (!reader.Take(rec + 1, 6)) goto done;
        // Radius and angles are hundredths, the angles in degrees: 9000 is 90 degrees, about 1.571
        // radians. The fields are unsigned, so operation 9 supplies the opposite direction.
        const double sweep = ReadU16(rec + 5) / 100.0 * kDeg;
        arc(ReadU16(rec + 1) / 100.0, ReadU16(rec + 3) / 100.0 * kDeg, op == 9 ? -sweep : sweep);
        continue;
      }
      case 13:
        if (!reader.Take(rec + 1, 12)) goto done;
        arc(ReadF32(rec + 1), ReadF32(rec + 5), ReadF32(rec + 9));
        continue;
      default:
        // The length of an unknown operation cannot be told, so reading stops here; the points
        // emitted so far are kept and flushed by the destructor of out.
        goto done;
    }
    switch (op) {
      case 10:
        flushMove();
        draw(q);
        break;
      case 11:
        current = q;
        contourStart = q;
        movePending = true;
        break;
      case 14:
        flushMove();
        control[0] = q;
        break;
      case 15:
        control[1] = q;
        break;
      case 16: {
        PathRecord points[kMaxCurveRecords + 1];
        std::int16_t count = 0;
        auto rec3 = [](Point a) {
          return PathRecord{kPathDraw, static_cast<float>(a.x), static_cast<float>(a.y), 0.0f};
        };
        CubicBezierToPathRecords(rec3(current), rec3(control[0]), rec3(control[1]), rec3(q),
                                 CurveSegments, points, count);
        for (int i = 0; i < count; ++i) out.Emit(kPathDraw, Point{points[i].x, points[i].y});
        current = q;
        break;
      }
      case 17:
        // Operation 17 both opens and closes a spline. On opening, q is mirrored through the
        // current point so that the chord into the curve runs towards q: from (1, 1) with q at (2,
        // 3) the point before is (0, -1). On closing, q itself is the point after.
        if (!splineOpen) {
          flushMove();
          splineOpen = true;
          splinePoints.assign(1, current);
          splineBefore = {2 * current.x - q.x, 2 * current.y - q.y};
        } else {
          splineOpen = false;
          // Fewer than three points are joined by straight lines.
          if (splinePoints.size() >= 3)
            EmitAkimaSpline(splinePoints, splineBefore, q, CurveSegments,
                            [&](Point p) { out.Emit(kPathDraw, p); });
          else
            for (std::size_t i = 1; i < splinePoints.size(); ++i)
              out.Emit(kPathDraw, splinePoints[i]);
          current = splinePoints.back();
        }
        break;
      case 18:
        if (splineOpen) splinePoints.push_back(q);
        break;
      case 25:
        flushMove();
        SplineAddControlPoint(
            curve, PathRecord{kPathDraw, static_cast<float>(q.x), static_cast<float>(q.y), 0.0f});
        break;
      case 26: {
        SplineAddEndPoint(
            curve,
            PathRecord{kPathDraw, static_cast<float>(current.x), static_cast<float>(current.y),
                       0.0f},
            PathRecord{kPathDraw, static_cast<float>(q.x), static_cast<float>(q.y), 0.0f});
        for (int i = 0; i < curve.outCount; ++i)
          out.Emit(kPathDraw, Point{curve.out[i].x, curve.out[i].y});
        current = q;
        break;
      }
      case 128:
        // Passed on untransformed, since it carries pen data and not a position; the current point
        // and a pending move are unaffected.
        out.Append(PathRecord{kPathPen, static_cast<float>(q.x), static_cast<float>(q.y), 0.0f});
        break;
    }
  }
done:;
}

}  // namespace pelo
