/*
 * Treats the text objects of the work file as one group: tells whether there are any, finds their
 * common extents, and moves or scales them. Each pass opens the file through OpenTextFile, which
 * also loads the header into the global SldHeader, and then goes through the slots of object and
 * frame bytes. Selected objects are laid out anew by Relayout before their frame is used or
 * stored. Straight texts are bounded by their frame corners, arc texts by the glyph contours
 * written to a scratch file.
 */
#include "vector/text_object_extents.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/stored_settings.h"
#include "vector/document_state.h"
#include "vector/element_extents.h"
#include "vector/font_list.h"
#include "vector/hze_font.h"
#include "vector/sld_header.h"
#include "vector/text_layout.h"
#include "vector/text_objects.h"
#include "vector/text_params.h"

namespace pelo {

namespace {

constexpr const char* kGlyphScratchFile = "VekAR2.TMP";
constexpr int kEscEvery = 7;

// One place in the file behind the header: the object and its frame as plain bytes. The size must
// match the file exactly, since whole slots are read and written.
struct TextSlot {
  std::uint8_t object[kTextObjectSize];
  std::uint8_t frame[kTextFrameSize];
};
static_assert(sizeof(TextSlot) == kTextObjectSlotSize);

// Copies by bytes because the fields may stand at addresses that do not suit their type.
template <typename T>
T Field(const std::uint8_t* bytes, std::size_t offset) {
  T v;
  std::memcpy(&v, bytes + offset, sizeof v);
  return v;
}
template <typename T>
void SetField(std::uint8_t* bytes, std::size_t offset, T v) {
  std::memcpy(bytes + offset, &v, sizeof v);
}

// May change the object: a text length over 100 is cut to 100 in the bytes passed in. Objects
// without text never take part, whatever the layer.
bool TakesPart(std::uint8_t* object, std::int16_t layer) {
  if (!ClampTextLength(object)) return false;
  return layer < 0 || Field<std::uint16_t>(object, offsetof(TextObjectRecord, LayerNumber)) ==
                          static_cast<std::uint16_t>(layer);
}

// Lays the object out anew with the drawing's text settings: its frame and
// its measured width follow its place and height.
void Relayout(TextSlot& slot) {
  TextObjectRecord t = TextObjectFromBytes(slot.object);
  TextFrame frame;
  std::memcpy(&frame, slot.frame, sizeof frame);
  ComputeTextObjectFrame(SldHeader, t, frame, 13, 0, false);
  std::memcpy(slot.frame, &frame, sizeof frame);
  // The object is written back too, because measuring may have changed its width factor or total
  // width.
  TextObjectToBytes(t, slot.object);
}

// Opens HS01.TMP and reads its header into SldHeader; false when the file
// is missing or shorter than the header.
bool OpenTextFile(FileRec& f, int mode) {
  if (!FileExistsEx(kTextObjectFileName) ||
      FileSizeByName(kTextObjectFileName) < static_cast<std::int64_t>(kSldHeaderSize))
    return false;
  const int errorBefore = ErrorState;
  FileAssign(f, kTextObjectFileName);
  FileReset(f, 1, mode);
  if (!f.isOpen()) return false;
  // Undoes what opening may have left in ErrorState; the value from before the call counts once
  // the file is open.
  ErrorState = errorBefore;
  std::int32_t got = 0;
  FileBlockReadL(f, &SldHeader, sizeof SldHeader, got);
  return got == static_cast<std::int32_t>(sizeof SldHeader);
}

}  // namespace

void GetFrameFileName(std::string& name) {
  name.clear();
  if ((ViewOptions & kViewShowsFrameFile) && FileExistsEx(kFrameFileName) &&
      DatRecordCount(kFrameFileName) > 3)
    name = kFrameFileName;
}

// Has a side effect: the header read from the file replaces SldHeader.
bool HasTextObjects() {
  FileRec f;
  if (!OpenTextFile(f, 0)) return false;
  FileClose(f);
  return SldHeader.TextCount > 0;
}

void LoadTextInGraphic(std::int16_t layer, PathBounds2D& box) {
  XYBoundsInit(box);
  PathBounds2D straight;
  XYBoundsInit(straight);
  // For the straight texts this field serves as a flag: 0 until a frame has been added, then 1.
  straight.min.type = 0;
  FileRec f;
  if (!OpenTextFile(f, 0)) return;
  const int count = SldHeader.TextCount;
  if (count <= 0) {
    FileClose(f);
    return;
  }
  // The arc texts are laid out as vectors into the scratch file; their
  // extents are those of the file.
  std::int16_t glyphs = 0;
  // Without the scratch file the arc texts are left out and the extents cover the straight ones
  // only.
  if (DatOpen(kGlyphScratchFile, kDatPathCreate, glyphs) == 0) glyphs = 0;
  bool anyGlyphs = false;
  for (int b = 1; b <= count; ++b) {
    TextSlot slot{};
    std::int32_t got = 0;
    FileBlockReadL(f, &slot, sizeof slot, got);
    if (got != static_cast<std::int32_t>(sizeof slot)) break;
    if (TakesPart(slot.object, layer)) {
      Relayout(slot);
      if (Field<float>(slot.object, offsetof(TextObjectRecord, ArcRadius)) != 0) {
        if (glyphs != 0) {
          TextObjectRecord t = TextObjectFromBytes(slot.object);
          TextFrame frame;
          std::memcpy(&frame, slot.frame, sizeof frame);
          TextObjectToVectors(SldHeader, t, frame, glyphs, false);
          anyGlyphs = true;
        }
      } else {
        for (int c = 0; c < 4; ++c) {
          // 24 is the offset of the corners in TextFrame; each corner takes 8 bytes, x first and y
          // 4 bytes later.
          const float x = Field<float>(slot.frame, 24 + 8 * c);
          const float y = Field<float>(slot.frame, 28 + 8 * c);
          // The unary plus makes a copy of the field, since std::min takes references and a packed
          // field cannot be bound to one.
          straight.min.x = std::min(+straight.min.x, x);
          straight.min.y = std::min(+straight.min.y, y);
          straight.max.x = std::max(+straight.max.x, x);
          straight.max.y = std::max(+straight.max.y, y);
        }
        straight.min.type = 1;
      }
    }
    // After Esc the result covers the objects handled so far.
    if (b % kEscEvery == 0 && CheckEscAbort()) break;
  }
  FileClose(f);
  // Closed before GetElementFileExtents reads the same file by its name.
  if (glyphs != 0) DatClose(glyphs);
  if (!anyGlyphs)
    std::memset(&box, 0, sizeof box);
  else
    GetElementFileExtents(kGlyphScratchFile, true, box);
  if (straight.min.type != 0) {
    if (box.min.type != 0)
      UnionExtents2D(box, straight, box);
    else
      box = straight;
  }
}

void TextObjectsExtents(PathBounds2D& box) {
  LoadTextInGraphic(-1, box);
}

// Changes the file in place, slot by slot. A mode other than shift or scale leaves the values as
// they are but still lays the chosen objects out anew. When Esc ends the loop, the objects already
// written keep their new state.
void TransformTextObjects(std::int16_t layer, const PathRecord2D& centre,
                          const PathRecord2D& values, std::uint8_t mode) {
  FileRec f;
  if (!OpenTextFile(f, 2)) return;
  const int count = SldHeader.TextCount;
  for (int b = 1; b <= count; ++b) {
    const std::int64_t at = kSldHeaderSize + TextObjectOffset(b - 1);
    TextSlot slot{};
    SysSeek(f, at);
    std::int32_t got = 0;
    FileBlockReadL(f, &slot, sizeof slot, got);
    if (got != static_cast<std::int32_t>(sizeof slot)) break;
    if (TakesPart(slot.object, layer)) {
      float x = Field<float>(slot.object, offsetof(TextObjectRecord, X));
      float y = Field<float>(slot.object, offsetof(TextObjectRecord, Y));
      if (mode == kTextShift) {
        x += values.x;
        y += values.y;
      } else if (mode == kTextScale) {
        // The distance from the centre is scaled: with centre 100, position 120 and factor 2 the
        // new position is 140. The letter height follows the x factor alone, so a height of 10
        // becomes 20.
        x = centre.x + values.x * (x - centre.x);
        y = centre.y + values.y * (y - centre.y);
        const float height = Field<float>(slot.object, offsetof(TextObjectRecord, LetterHeight));
        SetField(slot.object, offsetof(TextObjectRecord, LetterHeight), height * values.x);
      }
      SetField(slot.object, offsetof(TextObjectRecord, X), x);
      SetField(slot.object, offsetof(TextObjectRecord, Y), y);
      Relayout(slot);
    }
    // Reading moved the file position behind the slot, so it is set back before the slot is
    // written over itself.
    SysSeek(f, at);
    std::int32_t written = 0;
    FileBlockWriteL(f, &slot, sizeof slot, written);
    if (b % kEscEvery == 0 && CheckEscAbort()) break;
  }
  FileClose(f);
}

}  // namespace pelo
