#pragma once
// The drawing header: the first block of every .SLD drawing file and of the
// text-object work file HS01.TMP, whose objects follow it.
#include <cstddef>
#include <cstdint>

#include "platform/file_notes.h"
#include "platform/path_record.h"
#include "platform/pstring.h"

namespace pelo {

inline constexpr const char* kTextObjectFileName = "HS01.TMP";
constexpr int kSldHeaderSize = 379;
constexpr int kTextObjectSize = 160;
constexpr int kTextFrameSize = 59;
// One object in HS01.TMP: the record and its frame.
constexpr int kTextObjectSlotSize = kTextObjectSize + kTextFrameSize;
constexpr int kSldReservedOffsets = 14;
constexpr std::uint8_t kSldVersionWritten = 9;
constexpr std::uint8_t kSldVersionDefaults = 8;

#pragma pack(push, 1)
struct SldHeaderRecord {
  // The first type byte is also the frame mark: 0 means no frame file.
  PathBounds2D WorkArea;
  float MarginLeft;
  float MarginTop;
  float MarginRight;
  float MarginBottom;
  std::uint8_t FrameFlags;  // 1 margin frame, 2 centre lines, 4 origin mark
  std::int16_t TextCount;
  // The settings the text objects of the drawing are laid out with.
  float TextGr;
  float TextKl;
  float TextHo;
  float TextTi;
  float TextVe;
  float TextNe;
  float TextWa;
  float Text65;
  float TextSp;
  float TextSv;
  std::int32_t VectorsOffset;
  std::int32_t GuideLinesOffset;  // also the end of the vectors
  std::int32_t ToolsOffset;
  std::int32_t FrameOffset;
  std::int32_t TextNr;
  std::int32_t PropertiesOffset;  // also the end of the frame
  std::int32_t PropertiesEnd;
  std::int32_t ReservedOffsets[kSldReservedOffsets];
  std::uint8_t Reserved161[8];
  float Text169;
  std::uint8_t Reserved173;
  std::uint8_t Version;
  FileNote Note;  // four lines of at most 50 characters
};
#pragma pack(pop)

static_assert(sizeof(SldHeaderRecord) == kSldHeaderSize);
static_assert(offsetof(SldHeaderRecord, WorkArea) == 0);
static_assert(offsetof(SldHeaderRecord, MarginLeft) == 18);
static_assert(offsetof(SldHeaderRecord, MarginTop) == 22);
static_assert(offsetof(SldHeaderRecord, MarginRight) == 26);
static_assert(offsetof(SldHeaderRecord, MarginBottom) == 30);
static_assert(offsetof(SldHeaderRecord, FrameFlags) == 34);
static_assert(offsetof(SldHeaderRecord, TextCount) == 35);
static_assert(offsetof(SldHeaderRecord, TextGr) == 37);
static_assert(offsetof(SldHeaderRecord, TextKl) == 41);
static_assert(offsetof(SldHeaderRecord, TextHo) == 45);
static_assert(offsetof(SldHeaderRecord, TextTi) == 49);
static_assert(offsetof(SldHeaderRecord, TextVe) == 53);
static_assert(offsetof(SldHeaderRecord, TextNe) == 57);
static_assert(offsetof(SldHeaderRecord, TextWa) == 61);
static_assert(offsetof(SldHeaderRecord, Text65) == 65);
static_assert(offsetof(SldHeaderRecord, TextSp) == 69);
static_assert(offsetof(SldHeaderRecord, TextSv) == 73);
static_assert(offsetof(SldHeaderRecord, VectorsOffset) == 77);
static_assert(offsetof(SldHeaderRecord, GuideLinesOffset) == 81);
static_assert(offsetof(SldHeaderRecord, ToolsOffset) == 85);
static_assert(offsetof(SldHeaderRecord, FrameOffset) == 89);
static_assert(offsetof(SldHeaderRecord, TextNr) == 93);
static_assert(offsetof(SldHeaderRecord, PropertiesOffset) == 97);
static_assert(offsetof(SldHeaderRecord, PropertiesEnd) == 101);
static_assert(offsetof(SldHeaderRecord, ReservedOffsets) == 105);
static_assert(offsetof(SldHeaderRecord, Reserved161) == 161);
static_assert(offsetof(SldHeaderRecord, Text169) == 169);
static_assert(offsetof(SldHeaderRecord, Reserved173) == 173);
static_assert(offsetof(SldHeaderRecord, Version) == 174);
static_assert(offsetof(SldHeaderRecord, Note) == 175);

std::int16_t SldHeaderTextObjectCount();

// Fills a header for a new drawing from the current work area and frame,
// then writes the global header to HS01.TMP and makes object 1 current.
void SldHeaderDefaults(SldHeaderRecord& header);
// Raises the header's count to at least the object number and writes it at
// the start of HS01.TMP (creating the file when it is missing); false when
// the write failed.
bool WriteTextObjectHeader(const SldHeaderRecord& header, std::int16_t objectNumber);
// Nr is 1 when it is 0 or beyond plus or minus 100000.
void FixTextNumberSetting(SldHeaderRecord& header);

}  // namespace pelo
