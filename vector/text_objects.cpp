/*
 * Keeps the text objects in their work file: reads and resets the header, creates and checks
 * objects, repairs stored values, and draws the texts or appends them to the layer files.
 * ForEachTextObject is the common route for drawing and for the transfer to layers; it hands out
 * copies of the usable objects with their frames. Drawing keeps each object's frame and glyph
 * calls in TextRedrawCache and replays them as long as object, font, header and curve settings are
 * unchanged. The global SldHeader holds the object count that TextObjectOffset relies on.
 */
#include "vector/text_objects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/cancel.h"
#include "platform/disk_helpers.h"
#include "platform/event_log.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/pen_colors.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/settings_state.h"
#include "platform/stored_settings.h"
#include "platform/world_view.h"
#include "vector/document_state.h"
#include "vector/font_state.h"
#include "vector/hze_font.h"
#include "vector/text_redraw_state.h"

namespace pelo {
namespace {

// Finite in the file's sense: the top seven bits of the exponent are not
// all set (below 2^127 in magnitude).
bool Finite(float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, 4);
  return ((bits >> 24) & 0x7F) != 0x7F;
}

// Sets v to repair when it fails the test; counts the repair.
template <class Test>
void Fix(float& v, float repair, Test ok, int& repairs) {
  // Finiteness is tested first, so the range tests never have to deal with a NaN.
  if (Finite(v) && ok(v)) return;
  v = repair;
  ++repairs;
}

bool OneOf(std::uint8_t c, const char* set) {
  // The test for 0 is needed because strchr also finds the terminating zero of the set.
  return c != 0 && std::strchr(set, c) != nullptr;
}

// The letters L, R and Z, each at three heights: the plain code, then 64 and 128 more, as in 76,
// 140 and 204. ComputeTextObjectFrame takes the byte apart in the same way.
constexpr std::uint8_t kAlignments[] = {76, 82, 90, 140, 146, 154, 204, 210, 218};

// Counts from 1, unlike TextObjectOffset, and includes the header in the result.
std::int64_t ObjectAt(int number) {
  return kSldHeaderSize + std::int64_t{number - 1} * kTextObjectSlotSize;
}

// FileMode is a global that SysReset reads, so it is changed for this one call and put back at
// once. The mode is 0 for reading and 2 for reading and writing.
bool OpenWorkFile(FileRec& f, int mode) {
  SysAssign(f, kTextObjectFileName);
  const int old = FileMode;
  FileMode = mode;
  SysReset(f, 1);
  FileMode = old;
  return IOResult() == 0;
}

// Calls visit for every usable object of HS01.TMP behind the header, with
// the Esc check after every seventh. Objects that cannot be laid out are
// passed over and stay in the file.
template <class Visit>
void ForEachTextObject(SldHeaderRecord& header, Visit visit) {
  // This opens and closes the file by itself, so the loop opens it again and has to skip the
  // header.
  ReadTextObjectHeader(header);
  const int count = std::clamp<int>(header.TextCount, 0, kMaxTextObjects);
  if (count == 0) return;
  FileRec f;
  if (!OpenWorkFile(f, 0)) return;
  SysSeek(f, kSldHeaderSize);
  std::uint8_t slot[kTextObjectSlotSize];
  for (int b = 1; b <= count; ++b) {
    std::int64_t got = 0;
    SysBlockRead(f, slot, kTextObjectSlotSize, got);
    if (IOResult() != 0 || got != kTextObjectSlotSize) break;
    TextObjectRecord t = TextObjectFromBytes(slot);
    TextFrame frame;
    std::memcpy(&frame, slot + kTextObjectSize, sizeof frame);
    const int layer = t.LayerNumber;
    // The layer limit is checked here so that visitors can index their per-layer tables with it.
    // They get copies, and what they change is not written back.
    if (!TextObjectInvalid(t) && layer <= kMaxTextLayer) visit(t, frame, layer);
    if (b % 7 == 0 && CheckEscAbort()) break;
  }
  SysClose(f);
  IOResult();
}

}  // namespace

// The copy gives callers a proper record whatever the alignment of the bytes.
TextObjectRecord TextObjectFromBytes(const std::uint8_t* bytes) {
  TextObjectRecord t;
  std::memcpy(&t, bytes, sizeof t);
  return t;
}

void TextObjectToBytes(const TextObjectRecord& t, std::uint8_t* bytes) {
  std::memcpy(bytes, &t, sizeof t);
}

// Tells whether an object cannot be laid out. An empty text is still valid here, which
// CheckStoredTextParams needs; TextObjectUnusable adds that test. A radius of 0 means straight
// text, while one between 0 and 1 is rejected as too small for an arc.
bool TextObjectInvalid(const TextObjectRecord& t) {
  auto within = [](float v, float lo, float hi) { return Finite(v) && v >= lo && v <= hi; };
  auto magnitude = [&](float v, float lo, float hi) { return within(std::fabs(v), lo, hi); };
  const float radius = std::fabs(t.ArcRadius);
  return t.Text.len > 100 || !magnitude(t.X, 0, 10000) || !magnitude(t.Y, 0, 10000) ||
         !magnitude(t.Angle, 0, 360) || !within(t.LetterHeight, 0.01f, 10000) ||
         !magnitude(t.WidthFactor, 0.01f, 10000) || !magnitude(t.TotalWidth, 0.001f, 10000) ||
         !OneOf(static_cast<std::uint8_t>(t.WidthKind), "BTV") || !magnitude(t.SlantAngle, 0, 50) ||
         !magnitude(t.LetterSpacing, 0, 10000) || !Finite(t.ArcRadius) || radius > 10000 ||
         (radius > 0 && radius < 1);
}

bool TextObjectUnusable(const std::uint8_t* object) {
  const TextObjectRecord t = TextObjectFromBytes(object);
  return t.Text.len == 0 || TextObjectInvalid(t);
}

bool ClampTextLength(std::uint8_t* object) {
  // Byte 57 is the length byte of the text. The result tells whether there was any text, and the
  // length is limited in place.
  const bool had = object[57] != 0;
  if (object[57] > 100) object[57] = 100;
  return had;
}

// Replaces each value outside its range by a fixed default and returns how many were replaced, so
// 0 means that the object need not be written back.
int RepairTextObject(TextObjectRecord& t) {
  int n = 0;
  // Takes the value and returns the result because a field of a packed record cannot be passed as
  // a float reference.
  auto fix = [&n](float v, float repair, auto ok) {
    Fix(v, repair, ok, n);
    return v;
  };
  auto mag = [](float hi) { return [hi](float v) { return std::fabs(v) <= hi; }; };
  t.X = fix(t.X, 0, mag(10000));
  t.Y = fix(t.Y, 0, mag(10000));
  if (t.FontFile.len > 12) {
    t.FontFile.len = 12;
    ++n;
  }
  if (!OneOf(static_cast<std::uint8_t>(t.LetterMode), "GK")) {
    t.LetterMode = 'K';
    ++n;
  }
  t.LetterHeight = fix(t.LetterHeight, 10, [](float v) { return v >= 0.005f && v <= 9999.99f; });
  if (!OneOf(static_cast<std::uint8_t>(t.WidthKind), "BTV")) {
    t.WidthKind = 'V';
    ++n;
  }
  t.WidthFactor = fix(t.WidthFactor, 1, [](float v) { return std::fabs(v) >= 0.001f; });
  t.TotalWidth =
      fix(t.TotalWidth, 1, [](float v) { return std::fabs(v) >= 0.001f && std::fabs(v) <= 10000; });
  t.SlantAngle = fix(t.SlantAngle, 0, mag(50));
  t.LetterSpacing = fix(t.LetterSpacing, 2.5f, [](float v) { return v >= 0 && v <= 10000; });
  const std::uint8_t align = t.Alignment;
  if (std::find(std::begin(kAlignments), std::end(kAlignments), align) == std::end(kAlignments)) {
    t.Alignment = 'Z';
    ++n;
  }
  t.ArcRadius = fix(t.ArcRadius, 0, [](float v) { return v == 0 || std::fabs(v) >= 1; });
  t.Angle = fix(t.Angle, 0, mag(360));
  if (!OneOf(static_cast<std::uint8_t>(t.Side), "NP")) {
    t.Side = 'P';
    ++n;
  }
  t.RealSetting = fix(t.RealSetting, 15, [](float v) { return v >= 0 && v <= 10000; });
  if (t.Text.len > 100) {
    // A length over 100 means the text bytes cannot be relied on, so the text is emptied here and
    // not shortened.
    t.Text.len = 0;
    ++n;
  }
  if (t.LayerNumber > kMaxTextLayer) {
    t.LayerNumber = 0;
    ++n;
  }
  return n;
}

// Counts from 0 and gives the distance from the end of the header. SldHeader must be loaded,
// because its count sets the limit: up to one place behind the last object is allowed, for
// appending. With 3 objects, index 9 is reported, logged and treated as 4.
std::int32_t TextObjectOffset(int index) {
  if (index <= 0) return 0;
  const int count = std::max<int>(SldHeader.TextCount, 0);
  if (index > count + 1) {
    std::string text = "Fehler: TextZeile #" + std::to_string(index) + "!";
    if (text.size() > 40) text.resize(40);
    ShowMessageBox(text);
    LogLine(0, text);
    index = count + 1;
  }
  return std::min(index, kMaxTextObjects) * kTextObjectSlotSize;
}

bool TextObjectNumberAllowed(int number) {
  if (number <= kMaxTextObjects) return true;
  ShowMessageBox(GetMessageText(2811, -40));
  return false;
}

// Creates the file when it cannot be opened. A new file is empty, so the read comes up short and
// the header gets its defaults; the same happens with a file shorter than the header. If creating
// fails too, the header stays as the caller passed it.
void ReadTextObjectHeader(SldHeaderRecord& header) {
  FileRec f;
  if (!OpenWorkFile(f, 2)) {
    SysRewrite(f, 1);
    if (IOResult() != 0) return;
  }
  std::int64_t got = 0;
  SysBlockRead(f, &header, sizeof header, got);
  SysClose(f);
  IOResult();
  if (got != static_cast<std::int64_t>(sizeof header)) SldHeaderDefaults(header);
}

void LoadTextObjectHeader() {
  ReadTextObjectHeader(SldHeader);
}

// The notes are cleared in the header and in the current copy together, then stored, so that
// neither brings the old text back.
void ClearHeaderNotes() {
  for (int i = 0; i < kFileNoteLines; ++i) SldHeader.Note.lines[i].clear();
  CurrentFileNote = SldHeader.Note;
  WriteTextObjectHeader(SldHeader, CurrentTextObjectNumber);
}

void ClearTextObjects() {
  // The header is read before the file is deleted, so the text settings in it survive; only the
  // area, the margins and the object count are set anew.
  ReadTextObjectHeader(SldHeader);
  SldHeader.WorkArea = WorkArea;
  SldHeader.MarginLeft = FrameSettings.left;
  SldHeader.MarginTop = FrameSettings.top;
  SldHeader.MarginRight = FrameSettings.right;
  SldHeader.MarginBottom = FrameSettings.bottom;
  SldHeader.TextCount = 0;
  CurrentTextObjectNumber = 0;
  DeleteFileIfExists(kTextObjectFileName);
  WriteTextObjectHeader(SldHeader, 0);
  // The number becomes 1 only after the header has been stored with 0 objects; from here on the
  // first object is the one being edited.
  CurrentTextObjectNumber = 1;
  CreateEmptyFile("VekAR2.TMP");
  NewTextObject();
  ClearTextCompanion();
}

void ClearTextCompanion(std::uint8_t* frame) {
  std::memset(frame, 0, kTextFrameSize);
}
void ClearTextCompanion() {
  ClearTextCompanion(CurrentTextFrame);
}

void NewTextObject(TextObjectRecord& t) {
  ParGet(kParTextParamsSection, &t, sizeof t);
  // Stands in for a real text during the check, since TextObjectUnusable rejects an empty one; it
  // is cleared again below.
  t.Text.set("X");
  std::uint8_t bytes[kTextObjectSize];
  TextObjectToBytes(t, bytes);
  if (TextObjectUnusable(bytes)) {
    // Stored parameters that cannot be used are reset at their source, then read again.
    ParResetTextParams();
    ParGet(kParTextParamsSection, &t, sizeof t);
  }
  const float top = FrameSettings.top;
  t.X = (WorkArea.min.x + WorkArea.max.x) / 2;
  // The new text starts 10 below the top margin, which is a percentage: for an area from 0 to 200
  // and a top margin of 10, Y is 0.9 * 200 - 10 = 170. X is the middle of the area.
  t.Y = WorkArea.min.y + (100 - top) / 100 * (WorkArea.max.y - WorkArea.min.y) - 10;
  t.Text.clear();
  t.LayerNumber = CurrentLayer;
}

void NewTextObject() {
  TextObjectRecord t;
  NewTextObject(t);
  TextObjectToBytes(t, CurrentTextObject);
}

void CheckStoredTextParams() {
  TextObjectRecord t;
  // Checked in a copy: the object being edited stays as it is.
  ParGet(kParTextParamsSection, &t, sizeof t);
  // The test for empty text is left out on purpose, as parameters without a text are still valid.
  if (TextObjectInvalid(t)) ParResetTextParams();
}

void LogTextSettings() {
  const SldHeaderRecord& h = SldHeader;
  auto r = [](float v) { return RealToStr(1, 3, v); };
  std::string a = "SPar Gr=" + r(h.TextGr) + " Kl=" + r(h.TextKl) + " Ho=" + r(h.TextHo) +
                  " Ti=" + r(h.TextTi) + " Ve=" + r(h.TextVe);
  std::string b = "SPar Ne=" + r(h.TextNe) + " Sp=" + r(h.TextSp) + " Sv=" + r(h.TextSv) +
                  " Wa=" + r(h.TextWa * 100) + " Nr=" + std::to_string(h.TextNr);
  if (a.size() > 80) a.resize(80);
  if (b.size() > 80) b.resize(80);
  LogLine(9805, a);
  LogLine(9806, b);
}

// True only when all four corners lie beyond the same edge of the view. A box whose corners lie
// beyond different edges may still cross the view and counts as visible.
bool TextFrameOutsideView(const TextFrame& f) {
  bool left = true, right = true, below = true, above = true;
  for (int i = 0; i < 4; ++i) {
    const float x = f.Corner[i][0], y = f.Corner[i][1];
    left = left && x < WorldMinX;
    right = right && x > WorldMaxX;
    below = below && y < WorldMinY;
    above = above && y > WorldMaxY;
  }
  return left || right || below || above;
}

namespace {

// Beyond this many kept drawing calls (about 50 MB) further objects are laid
// out at every redraw.
constexpr std::size_t kMaxKeptDrawCalls = 4'000'000;

template <class T>
void AppendBytes(std::string& to, const T& value) {
  to.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Empties the cache when the header or the curve settings changed.
void CheckTextRedrawStamp(const SldHeaderRecord& header) {
  // The stamp is the plain bytes of everything that affects all layouts at once. The header
  // includes the object count, so adding or removing an object also empties the cache.
  std::string stamp;
  AppendBytes(stamp, header);
  AppendBytes(stamp, ArcSmoothness);
  AppendBytes(stamp, ArcPointsMin);
  AppendBytes(stamp, ArcPointsMax);
  AppendBytes(stamp, CurveSegments);
  if (stamp == TextRedrawStamp) return;
  TextRedrawStamp = std::move(stamp);
  TextRedrawCache.clear();
  TextRedrawCalls = 0;
}

// The kept layout of the object at place i, emptied when the object or its
// font changed; null for an object without text or in a font that cannot be
// kept.
TextRedrawEntry* KeptTextLayout(std::size_t i, const TextObjectRecord& t, const TextFrame& frame) {
  if (t.Text.len == 0 || t.Text.len > 100) return nullptr;
  // The font has to be selected first, since HzeFontStamp describes the current font.
  HzeFontSelect(t.FontFile.view());
  const std::uint64_t font = HzeFontStamp();
  if (font == 0) return nullptr;
  if (TextRedrawCache.size() <= i) TextRedrawCache.resize(i + 1);
  TextRedrawEntry& e = TextRedrawCache[i];
  std::string key;
  // The key is made from the object and frame as read from the file, so this must run before
  // ComputeTextObjectFrame changes either of them.
  AppendBytes(key, t);
  AppendBytes(key, frame);
  if (e.key != key || e.font != font) {
    // The calls of the old entry are taken off the running sum before the entry is replaced;
    // otherwise the limit would be reached too early.
    TextRedrawCalls -= e.calls.size();
    e = TextRedrawEntry{std::move(key), font, {}, false, {}};
  }
  // Points into a vector that may move when it grows, so the pointer is good only until the next
  // call.
  return &e;
}

}  // namespace

void DrawAllTextObjects() {
  SldHeaderRecord header;
  std::size_t place = 0;
  ForEachTextObject(header, [&](TextObjectRecord& t, TextFrame& frame, int layer) {
    // Once per redraw is enough, and the first visit is the earliest moment at which the header is
    // known to be filled.
    if (place == 0) CheckTextRedrawStamp(header);
    // Hidden objects use up a place as well, so switching a layer on or off does not shift the
    // cache entries of the others.
    const std::size_t i = place++;
    if (!LayerVisible[layer]) return;
    TextRedrawEntry* kept = KeptTextLayout(i, t, frame);
    if (kept && !kept->frame.empty()) {
      std::memcpy(&frame, kept->frame.data(), sizeof frame);
    } else {
      ComputeTextObjectFrame(header, t, frame, 13, 3, false);
      if (kept) {
        kept->frame.clear();
        AppendBytes(kept->frame, frame);
      }
    }
    DrawTextFrame(frame, 3, 13);
    const float pixels = t.LetterHeight * ScaleY;
    // Letters under 6 pixels high are shown by their frame alone: height 2 at a scale of 2.5 gives
    // 5 pixels and stops here.
    if (pixels < 6 || TextFrameOutsideView(frame)) return;
    SetColor(PenColorIndex(layer));
    // A separate flag is used because a laid-out object may have produced no calls at all; an
    // empty list alone would cause a new layout each time.
    if (kept && kept->laidOut) {
      ReplayGlyphDrawCalls(kept->calls);
      return;
    }
    const bool keep = kept && TextRedrawCalls < kMaxKeptDrawCalls;
    // While this pointer is set, the glyph calls of the layout are recorded in the entry. It is
    // cleared right after, or later drawing would be added to this object.
    if (keep) GlyphDrawRecording = &kept->calls;
    TextObjectToVectors(header, t, frame, 0);
    GlyphDrawRecording = nullptr;
    if (keep) {
      kept->laidOut = true;
      TextRedrawCalls += kept->calls.size();
    }
  });
}

void DrawVisibleTextObjects() {
  DrawAllTextObjects();
}

// Draws the texts of a stored drawing without touching SldHeader or the work file. Here the
// objects follow each other without frames, so the step is kTextObjectSize and each frame is
// computed anew.
void DrawTextObjectsOfFile(const std::string& fileName) {
  const std::int64_t size = FileSizeByName(fileName);
  if (size < kSldHeaderSize) return;
  FileRec f;
  SysAssign(f, fileName);
  const int oldMode = FileMode;
  FileMode = 0;
  SysReset(f, 1);
  FileMode = oldMode;
  if (IOResult() != 0) return;
  SldHeaderRecord header;
  std::int64_t got = 0;
  SysBlockRead(f, &header, sizeof header, got);
  if (IOResult() != 0 || got != kSldHeaderSize) {
    SysClose(f);
    IOResult();
    return;
  }
  // Files of other versions keep no width setting of their own.
  if (header.Version < 4 || header.Version > 10) header.TextWa = 1.0f;
  const std::int64_t room = (size - kSldHeaderSize) / kTextObjectSize;
  // The count in the header is limited to what fits in the file, and a negative one counts as 0.
  const std::int64_t count = std::min<std::int64_t>(std::max(+header.TextCount, 0), room);
  std::uint8_t object[kTextObjectSize];
  for (std::int64_t b = 0; b < count; ++b) {
    SysBlockRead(f, object, kTextObjectSize, got);
    if (IOResult() != 0 || got != kTextObjectSize) break;
    if (!ClampTextLength(object) || TextObjectUnusable(object)) continue;
    TextObjectRecord t = TextObjectFromBytes(object);
    std::string font = t.FontFile.str();
    // Only the file name counts, so "a/b.x" becomes "b.x". Without a separator find_last_of gives
    // npos, which plus 1 is 0, and the whole name remains.
    font = font.substr(font.find_last_of("/\\:") + 1);
    // An object whose font file is absent is passed over.
    if (!FileExistsPlain(font.empty() ? kDefaultFontName : font)) continue;
    TextFrame frame{};
    ComputeTextObjectFrame(header, t, frame, 13, 3, false);
    DrawTextFrame(frame, 3, 13);
    if (t.LetterHeight * ScaleY < 6 || TextFrameOutsideView(frame)) continue;
    SetColor(274);
    TextObjectToVectors(header, t, frame, 0);
  }
  SysClose(f);
  IOResult();
}

void TextObjectsToLayers(bool clear) {
  SldHeaderRecord header;
  ForEachTextObject(header, [&](TextObjectRecord& t, TextFrame& frame, int layer) {
    const std::string name = LayerFileName(layer);
    std::int16_t slot = 0;
    const bool exists = FileExistsPlain(name);
    // Leaves the visitor only, so the loop goes on with the next object.
    if (DatOpen(name, exists ? kDatPathOpen : kDatPathCreate, slot) == 0) return;
    // Text is added behind the records the layer already has.
    DatSeekEnd(slot);
    std::memset(&frame, 0, sizeof frame);
    ComputeTextObjectFrame(header, t, frame, 13, 0, false);
    SetColor(PenColorIndex(layer));
    TextObjectToVectors(header, t, frame, slot);
    // Taken after the glyphs have been written and before the slot is closed, as it needs the open
    // file.
    LayerRecordCount[layer] = static_cast<std::int32_t>(SysFileSize(DatSlotFile(slot)));
    DatClose(slot);
  });
  // Must wait until the loop has closed the work file, because clearing deletes it.
  if (clear) ClearTextObjects();
}

void CountTextPerLayer(TextLayerCounts& counts) {
  std::memset(&counts, 0, sizeof counts);
  if (FileSizeByName(kTextObjectFileName) < kSldHeaderSize) return;
  FileRec f;
  if (!OpenWorkFile(f, 0)) return;
  std::int64_t got = 0;
  // Loads the global header as well, so callers find SldHeader up to date afterwards.
  SysBlockRead(f, &SldHeader, sizeof SldHeader, got);
  const int count = std::clamp<int>(SldHeader.TextCount, 0, kMaxTextObjects);
  std::uint8_t slot[kTextObjectSlotSize];
  for (int b = 1; b <= count; ++b) {
    SysBlockRead(f, slot, kTextObjectSlotSize, got);
    if (IOResult() != 0 || got != kTextObjectSlotSize) break;
    if (!ClampTextLength(slot)) continue;
    const TextObjectRecord t = TextObjectFromBytes(slot);
    const int layer = t.LayerNumber;
    if (layer > kMaxTextLayer) continue;
    ++counts.objects[layer];
    const std::string text = t.Text.str();
    // Spaces and control codes are not counted: "A B" adds 2.
    counts.characters[layer] += static_cast<std::int32_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return static_cast<std::uint8_t>(c) > 32; }));
  }
  SysClose(f);
  IOResult();
}

// Repairs the header first and then each object, writing back only what changed. The work is done
// on a local header, so SldHeader does not take part.
void RepairTextObjects(std::int32_t& repairs) {
  repairs = 0;
  if (FileSizeByName(kTextObjectFileName) < kSldHeaderSize) return;
  FileRec f;
  if (!OpenWorkFile(f, 2)) return;
  SldHeaderRecord h;
  std::int64_t got = 0;
  SysBlockRead(f, &h, sizeof h, got);
  const std::int64_t size = SysFileSize(f);
  int n = 0;
  auto fix = [&n](float v, float repair, auto ok) {
    Fix(v, repair, ok, n);
    return v;
  };
  auto small = [](float v) { return std::fabs(v) <= 10000; };
  h.WorkArea.min.x = fix(h.WorkArea.min.x, 0, small);
  h.WorkArea.min.y = fix(h.WorkArea.min.y, 0, small);
  h.WorkArea.max.x = fix(h.WorkArea.max.x, 0, small);
  h.WorkArea.max.y = fix(h.WorkArea.max.y, 0, small);
  h.MarginLeft = fix(h.MarginLeft, 0, small);
  h.MarginTop = fix(h.MarginTop, 0, small);
  h.MarginRight = fix(h.MarginRight, 0, small);
  h.MarginBottom = fix(h.MarginBottom, 0, small);
  // A count beyond the room of the file becomes the number of objects the
  // file holds, so that none of them is lost.
  const std::int16_t count = h.TextCount;
  if (count > kMaxTextObjects) {
    // Only whole slots count; a cut-off slot at the end of the file is dropped by the integer
    // division.
    const std::int64_t held =
        std::max<std::int64_t>(size - kSldHeaderSize, 0) / kTextObjectSlotSize;
    h.TextCount = static_cast<std::int16_t>(std::min<std::int64_t>(held, kMaxTextObjects));
    ++n;
  }
  auto percent = [](float v) { return v >= 1 && v <= 1000; };
  h.TextGr = fix(h.TextGr, 100, percent);
  h.TextKl = fix(h.TextKl, 100, percent);
  h.TextVe = fix(h.TextVe, 100, percent);
  h.Text65 = fix(h.Text65, 100, percent);
  h.TextSp = fix(h.TextSp, 100, percent);
  h.TextWa = fix(h.TextWa, 1, [](float v) { return v >= 0 && v <= 100; });
  h.TextSv = fix(h.TextSv, 0, [](float v) { return std::fabs(v) <= 45; });
  // The rise, the drop and the added slant keep any value the text settings
  // dialog accepts; values outside are brought to its nearest limit.
  auto keep = [&n](float v, float fallback, float limit) {
    if (!Finite(v)) {
      ++n;
      return fallback;
    }
    if (std::fabs(v) <= limit) return v;
    ++n;
    return v < 0 ? -limit : limit;
  };
  h.TextHo = keep(h.TextHo, 50, 100);
  h.TextTi = keep(h.TextTi, 50, 100);
  h.TextNe = keep(h.TextNe, 10, 45);
  auto offset = [&n](std::int32_t v) {
    if (v >= 0) return v;
    ++n;
    return std::int32_t{9999999};
  };
  h.VectorsOffset = offset(h.VectorsOffset);
  h.GuideLinesOffset = offset(h.GuideLinesOffset);
  h.ToolsOffset = offset(h.ToolsOffset);
  h.FrameOffset = offset(h.FrameOffset);
  const std::int32_t nr = h.TextNr;
  if (nr == 0 || nr > 999999 || nr < -999999) {
    h.TextNr = 1;
    ++n;
  }
  if (n > 0) {
    std::int64_t written = 0;
    SysSeek(f, 0);
    SysBlockWrite(f, &h, sizeof h, written);
  }
  repairs = n;

  // Uses the repaired count, so the loop stays within the allowed number of objects.
  const int objects = std::clamp<int>(h.TextCount, 0, kMaxTextObjects);
  std::uint8_t bytes[kTextObjectSize];
  for (int b = 1; b <= objects; ++b) {
    SysSeek(f, ObjectAt(b));
    SysBlockRead(f, bytes, kTextObjectSize, got);
    if (IOResult() != 0 || got != kTextObjectSize) break;
    TextObjectRecord t = TextObjectFromBytes(bytes);
    const int fixed = RepairTextObject(t);
    if (fixed == 0) continue;
    repairs += fixed;
    TextObjectToBytes(t, bytes);
    std::int64_t written = 0;
    // The read moved the position, so it is set back to the object. Only the object bytes are
    // written; the frame behind them stays as it is.
    SysSeek(f, ObjectAt(b));
    SysBlockWrite(f, bytes, kTextObjectSize, written);
  }
  SysClose(f);
  IOResult();
}

}  // namespace pelo
