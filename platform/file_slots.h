#pragma once

#include <cstddef>  // path_record.h uses offsetof without including it
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_io.h"
#include "platform/file_state.h"
#include "platform/path_record.h"
#include "platform/ram_file.h"

namespace pelo {

// Sixteen numbered slots for record files: 1..8 disk files, 9..16 memory
// files. A handle of 0 means no slot.
inline constexpr int kDiskSlotCount = 8;
inline constexpr int kSlotCount = 16;
inline constexpr int kFirstRamSlot = 9;

// Records of one block, and the size of the shared buffers (one spare).
inline constexpr std::int32_t kDatBlockRecords = 5000;
inline constexpr std::int32_t kDatBufferRecords = 5001;
inline constexpr std::int32_t kHeightRowBufferValues = 65535;

// The open kind: record size and whether the file is opened or created.
enum DatFileKind : std::uint8_t {
  kDatNone = 0,
  kDatPathOpen = 1,    // 13-byte records, existing file or named memory file
  kDatPathCreate = 2,  // 13-byte records, created or truncated
  kDatPath2DOpen = 3,  // 9-byte records
  kDatPath2DCreate = 4,
  kDatByteOpen = 5,  // bytes (drawing files)
  kDatByteCreate = 6,
  kDatReliefOpen = 9,  // 2-byte relief rows (.RLF, .TMR)
  kDatReliefCreate = 10,
  kDatReliefHrlOpen = 11,  // 2-byte relief rows (.HRL)
  kDatReliefHrlCreate = 12,
  kDatRamNew = 13,  // new memory file in the first free memory slot
};

// Empties every memory slot, freeing its memory file.
void DatRamSlotsClear();
// Opens name into a slot; slot is 0 on failure (also returned).
std::int16_t DatOpen(std::string_view name, int kind, std::int16_t& slot, int accessMode = 2);
void DatSeek(std::int16_t slot, std::int32_t record);
void DatSeekEnd(std::int16_t slot);
// Closes a disk slot and drops what a replacing write (a relief created
// through kind 12) wrote; the file of its name stays as it was.
void DatAbandon(std::int16_t slot);
void DatClose(std::int16_t slot);
// Move up to count records between the slot and the start of its kind's
// buffer; done is the number moved. Readers loop until done < 5000.
void DatRead(std::int16_t slot, std::int32_t count, std::int32_t& done);
void DatWrite(std::int16_t slot, std::int32_t count, std::int32_t& done);
void DatBuffers(int kind, bool allocate);
// The open file of a disk slot (a closed file for any other number). Callers
// may seek, size and transfer through it but never close it.
FileRec& DatSlotFile(std::int16_t slot);
// The memory file of a memory slot, or none.
RamFile* DatSlotRamFile(std::int16_t slot);
// The kind byte of a disk slot (0 free).
int DatSlotKind(std::int16_t slot);
// Closes every open disk slot (shutdown).
void DatCloseAll();

// The kind by the first of .LG1 .H2R .TMP .RLF .HRL .TMR .SLD .PLI found in
// the upper-cased name; none shows message 1 and gives 0.
int FileKindByExt(std::string_view name);
// Records in the file in records of its kind; 0 when it cannot be opened.
std::int32_t DatRecordCount(std::string_view name);
// Records in the file of an open slot, whatever its name.
std::int32_t DatSlotRecordCount(std::int16_t slot);

void CreateEmptyFile(std::string_view name);
bool FileExistsEx(std::string_view name);
void CreateFileIfMissing(std::string_view name);
bool FileDirExists(std::string_view name);
std::string ReplaceFileExtension(std::string_view name, std::string_view extension);
std::string BakFileName(std::string_view name);
void DeleteFileIfExists(std::string_view name);
std::int64_t FileSizeByName(std::string_view name);

}  // namespace pelo
