#include "vector/text_object_extents.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/stored_settings.h"
#include "vector/element_extents.h"
#include "vector/pending_services.h"
#include "vector/sld_header.h"
#include "vector/text_params.h"

namespace pelo {

namespace {

constexpr const char* kGlyphScratchFile = "VekAR2.TMP";
constexpr int kEscEvery = 7;

struct TextSlot {
  std::uint8_t object[kTextObjectSize];
  std::uint8_t frame[kTextFrameSize];
};
static_assert(sizeof(TextSlot) == kTextObjectSlotSize);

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

bool TakesPart(std::uint8_t* object, std::int16_t layer) {
  if (!ClampTextLength(object)) return false;
  return layer < 0 || Field<std::uint16_t>(object, offsetof(TextObjectRecord, LayerNumber)) ==
                          static_cast<std::uint16_t>(layer);
}

void Relayout(TextSlot& slot) {
  LayOutTextFrame(SldHeader, slot.object, slot.frame);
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
  straight.min.type = 0;
  FileRec f;
  if (!OpenTextFile(f, 0)) return;
  const int count = SldHeader.TextCount;
  if (count <= 0) {
    FileClose(f);
    return;
  }
  std::vector<PathRecord> glyphs;
  for (int b = 1; b <= count; ++b) {
    TextSlot slot{};
    std::int32_t got = 0;
    FileBlockReadL(f, &slot, sizeof slot, got);
    if (got != static_cast<std::int32_t>(sizeof slot)) break;
    if (TakesPart(slot.object, layer)) {
      Relayout(slot);
      if (Field<float>(slot.object, offsetof(TextObjectRecord, ArcRadius)) != 0) {
        TextObjectGlyphVectors(SldHeader, slot.object, slot.frame, glyphs);
      } else {
        for (int c = 0; c < 4; ++c) {
          const float x = Field<float>(slot.frame, 24 + 8 * c);
          const float y = Field<float>(slot.frame, 28 + 8 * c);
          straight.min.x = std::min(+straight.min.x, x);
          straight.min.y = std::min(+straight.min.y, y);
          straight.max.x = std::max(+straight.max.x, x);
          straight.max.y = std::max(+straight.max.y, y);
        }
        straight.min.type = 1;
      }
    }
    if (b % kEscEvery == 0 && CheckEscAbort()) break;
  }
  FileClose(f);
  // The arc texts as vectors: their extents are those of the scratch file.
  FileRec out;
  FileAssign(out, kGlyphScratchFile);
  FileRewrite(out, 1);
  if (out.isOpen()) {
    std::int32_t written = 0;
    if (!glyphs.empty())
      FileBlockWriteL(out, glyphs.data(),
                      static_cast<std::int32_t>(glyphs.size() * sizeof(PathRecord)), written);
    FileClose(out);
  }
  if (glyphs.empty())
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
        x = centre.x + values.x * (x - centre.x);
        y = centre.y + values.y * (y - centre.y);
        const float height = Field<float>(slot.object, offsetof(TextObjectRecord, LetterHeight));
        SetField(slot.object, offsetof(TextObjectRecord, LetterHeight), height * values.x);
      }
      SetField(slot.object, offsetof(TextObjectRecord, X), x);
      SetField(slot.object, offsetof(TextObjectRecord, Y), y);
      Relayout(slot);
    }
    SysSeek(f, at);
    std::int32_t written = 0;
    FileBlockWriteL(f, &slot, sizeof slot, written);
    if (b % kEscEvery == 0 && CheckEscAbort()) break;
  }
  FileClose(f);
}

}  // namespace pelo
