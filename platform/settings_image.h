#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace pelo {

// The settings image: a 151-byte header nobody reads, then sections 0 to 79
// of fixed sizes with no gaps. The file PELO.PAR holds exactly these bytes.
constexpr std::int32_t kParHeaderSize = 151;
constexpr int kParSectionCount = 80;
constexpr std::int32_t kParTotalSize = 63913;

// Size in bytes of section n (0..79); 0 for any other n.
std::int32_t ParSectionSize(int n);

// Byte offset of section n in the image: 0 for n < 0 (the header), the
// section's offset for 0..79, the total size for 80 and above.
std::int32_t ParSectionOffset(std::int16_t n);

// Allocates a zeroed image (replacing any loaded one) and frees it; used by
// the load, the defaults and tests.
void ParImageAllocate();
void ParImageFree();

// True while an image is loaded (between ParCheck and the final save).
bool ParImageLoaded();
// The image itself (kParTotalSize bytes), nullptr when none is loaded.
std::uint8_t* ParImageBytes();

// Copy count bytes from the start of section n out of / into the image.
// Callers pass a constant section number and that section's size; a count
// beyond the section is cut to it, an unknown section or a missing image
// copies nothing.
void ParGet(int n, void* buffer, std::uint16_t count);
void ParPut(int n, const void* buffer, std::uint16_t count);

// Owners of sections whose defaults live outside the platform register a
// filler here; ParDefaults and the section resets call it with the zeroed
// section bytes. A section without a filler stays zero.
using ParDefaultsFiller = void (*)(std::uint8_t* bytes, std::size_t size);
void ParRegisterDefaults(int section, ParDefaultsFiller fill);
ParDefaultsFiller ParRegisteredDefaults(int section);

// A whole section as its record. Every section has a packed record of exactly
// its size in the subsystem that owns it.
template <typename Record>
Record ParGetRecord(int section) {
  static_assert(std::is_trivially_copyable_v<Record> && sizeof(Record) <= 0xFFFF);
  Record record{};
  ParGet(section, &record, sizeof record);
  return record;
}
template <typename Record>
void ParPutRecord(int section, const Record& record) {
  static_assert(std::is_trivially_copyable_v<Record> && sizeof(Record) <= 0xFFFF);
  ParPut(section, &record, sizeof record);
}

// The folder that path defaults start from: the current folder with a
// trailing separator, which is the program folder while start-up checks the
// settings.
std::string ParDefaultsFolder();

// A filler in the form ParRegisterDefaults takes, made from a record's
// defaults routine: the record starts as zeros, its defaults are written
// through its fields, and it is copied over the section's bytes. Bytes of a
// size other than the record's are left as they are.
template <typename Record, void (*Defaults)(Record&)>
void ParFillDefaults(std::uint8_t* bytes, std::size_t size) {
  static_assert(std::is_trivially_copyable_v<Record>);
  if (bytes == nullptr || size != sizeof(Record)) return;
  Record record{};
  Defaults(record);
  std::memcpy(bytes, &record, sizeof record);
}
// The same for records whose defaults hold paths under ParDefaultsFolder.
template <typename Record, void (*Defaults)(Record&, const std::string&)>
void ParFillFolderDefaults(std::uint8_t* bytes, std::size_t size) {
  static_assert(std::is_trivially_copyable_v<Record>);
  if (bytes == nullptr || size != sizeof(Record)) return;
  Record record{};
  Defaults(record, ParDefaultsFolder());
  std::memcpy(bytes, &record, sizeof record);
}

// Flag 1 allocates the image and reads PELO.PAR into it; flag 0 saves the
// image (ParSave) and frees it.
void ParLoadOrSave(int flag);

// Writes the image to PELOBak.PAR, verifies it by reading it back (up to
// three tries) and rotates PELO.PAR to PELOAlt.PAR and PELOBak.PAR to
// PELO.PAR. Returns true when the new file is in place.
bool ParSave();

// Makes sure PELO.PAR exists with the right size (rebuilding the image from
// defaults otherwise), loads the image and applies it to the globals.
void ParCheck();

// Copies the settings kept in globals out of sections 3, 1, 0 and 14.
void ApplyStoredSettings();

// The least and the most arc points per radian for an arc quality level.
float ArcResolutionMinimum(int level);
float ArcResolutionMaximum(int level);
// Sets the two arc-resolution limits from the arc quality level.
void SetArcResolution(int level);

#pragma pack(push, 1)
// Settings section 69.
struct ParPathExport {
  std::uint8_t Mode;
};
#pragma pack(pop)
static_assert(sizeof(ParPathExport) == 1);

// Section 69: 1 = paths of the relief workflow go through the export menu,
// 2 = straight to the NC export of the chosen controller.
std::uint8_t ParGetPathExportMode();
void ParSetPathExportMode(std::uint8_t value);
void ParResetPathExportMode();

}  // namespace pelo
