/*
 * Keeps numbered slots for open files, disk files first and memory files above them, and moves
 * records through buffers that slots of like kind share. DatOpen ties a disk slot to a kind, which
 * fixes its record size and buffer. DatRead and DatWrite both go through Transfer, so a path
 * buffer must first be allocated with DatBuffers, and its data used before another slot's read
 * overwrites them. DatClose or DatAbandon frees a disk slot; a memory file stays held until
 * DatRamSlotsClear.
 */
#include "platform/file_slots.h"

#include <algorithm>
#include <array>

#include "platform/disk_helpers.h"
#include "platform/event_log.h"
#include "platform/file_names.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"

namespace pelo {

namespace {

struct DiskSlot {
  FileRec file;
  // 0 marks the slot as free; any other value selects the record size and the transfer buffer.
  std::uint8_t kind = 0;
};

struct RamSlot {
  // Owned by the slot: deleted in DatRamSlotsClear, or when DatOpen gives the slot to a new file.
  RamFile* file = nullptr;
  std::string name;  // at most 80 characters, empty when unused
};

std::array<DiskSlot, kDiskSlotCount> DiskSlots;
std::array<RamSlot, kSlotCount - kDiskSlotCount> RamSlots;
// Stands in for numbers outside the disk slots, so that DatSlotFile can always return a reference.
FileRec ClosedFile;

int PathBufferUsers = 0;
int Path2DBufferUsers = 0;

bool IsDiskSlot(std::int16_t slot) {
  return slot >= 1 && slot <= kDiskSlotCount;
}
bool IsRamSlot(std::int16_t slot) {
  return slot >= kFirstRamSlot && slot <= kSlotCount;
}
// The index is not checked, so callers test IsRamSlot first or loop within the bounds.
RamSlot& Ram(std::int16_t slot) {
  return RamSlots[static_cast<std::size_t>(slot - kFirstRamSlot)];
}
DiskSlot& Disk(std::int16_t slot) {
  return DiskSlots[static_cast<std::size_t>(slot - 1)];
}

bool KnownKind(int kind) {
  return (kind >= 1 && kind <= 6) || (kind >= 9 && kind <= 13);
}

std::uint32_t RecordSizeOfKind(int kind) {
  switch (kind) {
    case 1:
    case 2:
    case 13:
      return sizeof(PathRecord);
    case 3:
    case 4:
      return sizeof(PathRecord2D);
    case 5:
    case 6:
      return 1;
    default:
      // Kinds 9 to 12 count in two-byte values, not rows, so a transfer count for them is a number
      // of values.
      return 2;
  }
}

bool IsCreateKind(int kind) {
  return kind == 2 || kind == 4 || kind == 6 || kind == 10 || kind == 12;
}

// The buffer a disk slot of this kind transfers through, and its capacity.
void* BufferOfKind(int kind, std::int32_t& capacity) {
  switch (kind) {
    case 1:
    case 2:
      capacity = kDatBufferRecords;
      return PathBlockBuffer;
    case 3:
    case 4:
      capacity = kDatBufferRecords;
      return PathBlockBuffer2D;
    case 9:
    case 10:
    case 11:
    case 12:
      capacity = kHeightRowBufferValues;
      return HeightRowBuffer;
    default:
      capacity = 0;
      return nullptr;
  }
}

enum class Direction { Read, Write };

// With slot 0 or a disk slot of kind 5 or 6, done keeps the value the caller put there; every
// other path sets it.
void Transfer(std::int16_t slot, std::int32_t count, std::int32_t& done, Direction dir) {
  if (slot == 0) return;
  if (IsDiskSlot(slot)) {
    DiskSlot& d = Disk(slot);
    if (d.kind == 0) {
      done = 0;
      return;
    }
    std::int32_t capacity = 0;
    void* buffer = BufferOfKind(d.kind, capacity);
    if (d.kind == 5 || d.kind == 6) return;
    // Without an allocated buffer nothing can move; more than the buffer
    // holds is never asked of the file.
    if (!buffer || count <= 0) {
      done = 0;
      return;
    }
    // One call moves at most a bufferful, so a caller with more records must repeat until done
    // adds up.
    count = std::min(count, capacity);
    if (dir == Direction::Read)
      FileBlockReadL(d.file, buffer, count, done);
    else
      FileBlockWriteL(d.file, buffer, count, done);
    return;
  }
  // Memory files hold path records whatever the caller does, so they need the buffer of kinds 1
  // and 2.
  if (IsRamSlot(slot) && Ram(slot).file) {
    if (!PathBlockBuffer || count <= 0) {
      done = 0;
      return;
    }
    count = std::min(count, kDatBufferRecords);
    if (dir == Direction::Read)
      RamFileRead(*Ram(slot).file, PathBlockBuffer, count, done);
    else
      RamFileWrite(*Ram(slot).file, PathBlockBuffer, count, done);
    return;
  }
  done = 0;
}

// Counts nested users of one buffer: after two allocations the first release only lowers the count
// to 1, the second frees the array. A release at count 0 does nothing. New arrays start zeroed.
template <typename T>
void NestedBuffer(T*& buffer, int& users, bool allocate) {
  if (allocate) {
    if (users++ == 0 || !buffer) buffer = new T[kDatBufferRecords]();
  } else if (users > 0 && --users == 0) {
    delete[] buffer;
    buffer = nullptr;
  }
}

}  // namespace

// Pointers obtained earlier from DatSlotRamFile are dangling after this.
void DatRamSlotsClear() {
  for (RamSlot& r : RamSlots) {
    if (r.file) RamFileClear(*r.file);
    delete r.file;
    r.file = nullptr;
    r.name.clear();
  }
}

std::int16_t DatOpen(std::string_view name, int kind, std::int16_t& slot, int accessMode) {
  slot = 0;
  if (!KnownKind(kind)) {
    ShowErrorNo(3);
    return 0;
  }
  // Memory files are searched before the disk, so one that is held hides a disk file of the same
  // name.
  if (kind == kDatPathOpen || kind == kDatRamNew) {
    for (std::int16_t s = kFirstRamSlot; s <= kSlotCount; ++s)
      if (Ram(s).file && !Ram(s).name.empty() && SameNameIgnoringCase(Ram(s).name, name)) {
        slot = s;
        break;
      }
  }
  if (kind == kDatRamNew) {
    if (slot != 0) {
      // A new memory file of a name already held empties that one, so that
      // a name never stands in two slots.
      RamFileClear(*Ram(slot).file);
      return slot;
    }
    for (std::int16_t s = kFirstRamSlot; s <= kSlotCount; ++s)
      if (Ram(s).name.empty()) {
        delete Ram(s).file;
        Ram(s).file = new RamFile;
        Ram(s).name = std::string(name.substr(0, 80));
        slot = s;
        return slot;
      }
    return 0;
  }
  if (slot != 0) {
    // An open of a held memory file shares its slot and rewinds it; accessMode plays no part.
    RamFileSeek(*Ram(slot).file, 0);
    return slot;
  }
  for (std::int16_t s = 1; s <= kDiskSlotCount; ++s)
    if (Disk(s).kind == 0) {
      slot = s;
      break;
    }
  // With all disk slots taken the result is 0 without a message, unlike a failed open below.
  if (slot == 0) return 0;
  DiskSlot& d = Disk(slot);
  d.kind = static_cast<std::uint8_t>(kind);
  FileAssign(d.file, name);
  const std::uint32_t size = RecordSizeOfKind(kind);
  const bool create = IsCreateKind(kind);
  // A relief is written whole or not at all: it replaces the file of its
  // name only when its slot is closed complete.
  if (kind == kDatReliefHrlCreate)
    FileRewriteReplacing(d.file, size);
  else if (create)
    FileRewrite(d.file, size);
  else
    FileReset(d.file, size, accessMode);
  // Success is this open's own result, whatever ErrorState held before.
  if (d.file.isOpen()) return slot;
  d.kind = 0;
  slot = 0;
  // A failed create has only the wrapper's log line. A failed open also shows the code plus 10000,
  // so status 2 appears as 10002, and leaves ErrorState at 1 whatever the code was.
  if (!create) {
    const std::int32_t status = ErrorState;
    ShowErrorNo(status + 10000);
    LogLine(0, "IOFehler(1) " + std::to_string(status).substr(0, 10));
    ErrorState = 1;
  }
  return 0;
}

void DatSeek(std::int16_t slot, std::int32_t record) {
  if (IsDiskSlot(slot)) {
    if (Disk(slot).kind != 0) SysSeek(Disk(slot).file, record);
  } else if (IsRamSlot(slot) && Ram(slot).file) {
    RamFileSeek(*Ram(slot).file, record);
  }
}

// Moves just past the last record, so the next DatWrite appends. Memory slots are left alone.
void DatSeekEnd(std::int16_t slot) {
  if (!IsDiskSlot(slot) || Disk(slot).kind == 0) return;
  FileRec& f = Disk(slot).file;
  SysSeek(f, FileSizeChecked(f));
}

// For a relief being created this drops the temporary file and keeps the old target; a slot of
// another kind is simply closed.
void DatAbandon(std::int16_t slot) {
  if (!IsDiskSlot(slot) || Disk(slot).kind == 0) return;
  SysAbandon(Disk(slot).file);
  Disk(slot).kind = 0;
}

// Only an occupied disk slot is closed. Any other number, a memory slot included, just gives the
// log line.
void DatClose(std::int16_t slot) {
  if (IsDiskSlot(slot) && Disk(slot).kind != 0) {
    FileClose(Disk(slot).file);
    Disk(slot).kind = 0;
    return;
  }
  LogLine(0, "Fehler CloseFile " + std::to_string(slot));
}

void DatCloseAll() {
  for (std::int16_t s = 1; s <= kDiskSlotCount; ++s)
    if (Disk(s).kind != 0) DatClose(s);
}

void DatRead(std::int16_t slot, std::int32_t count, std::int32_t& done) {
  Transfer(slot, count, done, Direction::Read);
}

void DatWrite(std::int16_t slot, std::int32_t count, std::int32_t& done) {
  Transfer(slot, count, done, Direction::Write);
}

void DatBuffers(int kind, bool allocate) {
  if (kind == 1 || kind == 2)
    NestedBuffer(PathBlockBuffer, PathBufferUsers, allocate);
  else if (kind == 3 || kind == 4)
    NestedBuffer(PathBlockBuffer2D, Path2DBufferUsers, allocate);
}

FileRec& DatSlotFile(std::int16_t slot) {
  if (IsDiskSlot(slot)) return Disk(slot).file;
  return ClosedFile;
}

RamFile* DatSlotRamFile(std::int16_t slot) {
  return IsRamSlot(slot) ? Ram(slot).file : nullptr;
}

int DatSlotKind(std::int16_t slot) {
  return IsDiskSlot(slot) ? Disk(slot).kind : 0;
}

// The extension is looked for anywhere in the name and the first table entry found wins:
// "a.lg1.sld" gives 1, not 5. An unknown one shows a message and gives 0, which DatOpen refuses.
int FileKindByExt(std::string_view name) {
  static constexpr std::pair<std::string_view, int> kTable[] = {
      {".LG1", 1},  {".H2R", 3}, {".TMP", 1}, {".RLF", 9},
      {".HRL", 11}, {".TMR", 9}, {".SLD", 5}, {".PLI", 3},
  };
  std::string upper(name);
  UpperCaseDE(upper);
  for (const auto& [text, kind] : kTable)
    if (upper.find(text) != std::string::npos) return kind;
  ShowErrorNo(1);
  return 0;
}

// Counts in the record size of the kind, so bytes for .SLD. A held memory file is not closed, but
// the open has rewound it to its start.
std::int32_t DatRecordCount(std::string_view name) {
  std::int16_t slot = 0;
  DatOpen(name, FileKindByExt(name), slot, 0);
  if (slot == 0) return 0;
  if (IsRamSlot(slot)) return Ram(slot).file->size;
  std::int32_t count = FileSizeChecked(Disk(slot).file);
  DatClose(slot);
  return count;
}

// A memory slot must hold a file here, as its pointer is used directly.
std::int32_t DatSlotRecordCount(std::int16_t slot) {
  if (IsRamSlot(slot)) return Ram(slot).file->size;
  if (IsDiskSlot(slot)) return FileSizeChecked(Disk(slot).file);
  return 0;
}

void CreateEmptyFile(std::string_view name) {
  FileRec f;
  FileAssign(f, name);
  FileRewrite(f, 1);
  FileClose(f);
}

bool FileExistsEx(std::string_view name) {
  return FileExistsEx2(name);
}

void CreateFileIfMissing(std::string_view name) {
  if (!FileExistsEx(name)) CreateEmptyFile(name);
}

bool FileDirExists(std::string_view name) {
  if (name.empty()) return false;
  std::string folder;
  SplitPath(name, 'D', folder);
  return DirExists(folder);
}

std::string ReplaceFileExtension(std::string_view name, std::string_view extension) {
  // The extension is what follows the last dot of the name part; a name
  // without a dot is kept whole.
  std::size_t slash = name.rfind('/');
  std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  // The last dot may belong to a folder: in "a.b/c" it is at 1, before start 4, so the name stays
  // whole and only gains the extension.
  std::size_t dot = name.rfind('.');
  std::size_t end = (dot == std::string_view::npos || dot < start) ? name.size() : dot;
  return std::string(name.substr(0, end)) + std::string(extension);
}

std::string BakFileName(std::string_view name) {
  return ReplaceFileExtension(name, ".BAK");
}

// Asking first keeps a missing file from counting as a failed erase, with its ErrorState and log
// line.
void DeleteFileIfExists(std::string_view name) {
  if (!FileExistsEx(name)) return;
  FileRec f;
  FileAssign(f, name);
  FileErase(f);
}

std::int64_t FileSizeByName(std::string_view name) {
  return FileSizeByName2(name);
}

}  // namespace pelo
