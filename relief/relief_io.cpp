/*
 * Gives relief code one byte-based file handle over three platform families, chosen once by
 * report_. The quiet and logged families use own_ with records of 1 byte, the slot family uses the
 * file behind slot_ with records of 2, and recordSize_ converts between bytes and records in each
 * transfer, seek and size. Failures end up in OperationState for the quiet family and in
 * ErrorState for the others.
 */
#include "relief/relief_io.h"

#include "platform/error_state.h"
#include "platform/event_log.h"
#include "platform/file_slots.h"
#include "platform/quiet_files.h"

namespace pelo {

ReliefIoFile::~ReliefIoFile() {
  if (!isOpen()) return;
  // A writer that returns without closing has written what it meant to.
  if (report_ == kSlot) {
    DatClose(slot_);
  } else {
    SysClose(own_);
    IOResult();
  }
}

FileRec& ReliefIoFile::file() {
  return report_ == kSlot ? DatSlotFile(slot_) : own_;
}

// Slot number 0 stands for no slot, which is why close and abandon reset slot_: the destructor
// then finds nothing left to close.
bool ReliefIoFile::isOpen() const {
  return report_ == kSlot ? slot_ != 0 : own_.isOpen();
}

void ReliefIoFile::fail(int code) {
  if (report_ == kQuiet) {
    OperationState = static_cast<std::uint16_t>(code);
    return;
  }
  ErrorState = code;
  LogLine(code, "IOFehler " + file().name);
}

bool ReliefIoFile::open(const std::string& name, bool create, int mode) {
  switch (report_) {
    case kQuiet:
      // Takes off any status left by an earlier operation before this open starts.
      IOResult();
      SysAssign(own_, name);
      if (create) {
        RewriteQuietReplacing(own_, 1);
      } else {
        ResetQuiet(own_, 1, mode);
      }
      break;
    case kLogged:
      FileAssign(own_, name);
      if (create) {
        FileRewriteReplacing(own_, 1);
      } else {
        FileReset(own_, 1, mode);
      }
      break;
    case kSlot:
      DatOpen(name, create ? kDatReliefHrlCreate : kDatReliefHrlOpen, slot_, mode);
      recordSize_ = 2;
      break;
  }
  return isOpen();
}

bool ReliefIoFile::openRead(const std::string& name) {
  return open(name, false, 0);
}
bool ReliefIoFile::openReadWrite(const std::string& name) {
  return open(name, false, 2);
}
bool ReliefIoFile::create(const std::string& name) {
  return open(name, true, 2);
}

std::size_t ReliefIoFile::read(void* buffer, std::size_t bytes) {
  if (!isOpen()) return 0;
  // Division drops a partial record: 7 bytes asked through a slot become 3 records, and the result
  // is 6. Byte counts and offsets for a slot should therefore be even.
  const auto count = static_cast<std::int32_t>(bytes / recordSize_);
  std::int32_t got = 0;
  if (report_ == kQuiet) {
    BlockReadQuiet(own_, buffer, count, got);
  } else {
    FileBlockReadL(file(), buffer, count, got);
  }
  return static_cast<std::size_t>(got) * recordSize_;
}

bool ReliefIoFile::write(const void* buffer, std::size_t bytes) {
  if (!isOpen()) return false;
  const auto count = static_cast<std::int32_t>(bytes / recordSize_);
  std::int32_t written = 0;
  if (report_ == kQuiet) {
    BlockWriteQuiet(own_, buffer, count, written);
  } else {
    FileBlockWriteL(file(), buffer, count, written);
  }
  // A short transfer counts as failure here, unlike in read, which leaves that judgement to the
  // caller.
  return written == count;
}

bool ReliefIoFile::seek(std::uint64_t byteOffset) {
  if (!isOpen()) return false;
  // Clears an older status so that the check after the seek sees the seek alone. size() does the
  // same.
  IOResult();
  SysSeek(file(), static_cast<std::int64_t>(byteOffset / recordSize_));
  if (IOResult() == 0) return true;
  fail(kIoPosSize);
  return false;
}

std::uint64_t ReliefIoFile::size() {
  if (!isOpen()) return 0;
  IOResult();
  const std::int64_t records = SysFileSize(file());
  if (IOResult() != 0 || records < 0) {
    fail(kIoPosSize);
    // A failed query looks like an empty file, so callers that require more than the header's
    // bytes reject both with one test.
    return 0;
  }
  return static_cast<std::uint64_t>(records) * recordSize_;
}

void ReliefIoFile::abandon() {
  if (!isOpen()) return;
  if (report_ == kSlot) {
    DatAbandon(slot_);
    slot_ = 0;
    return;
  }
  SysAbandon(own_);
  IOResult();
}

bool ReliefIoFile::close() {
  if (!isOpen()) return true;
  const std::int32_t before = ErrorState;
  const std::uint16_t quietBefore = OperationState;
  switch (report_) {
    case kQuiet:
      CloseQuiet(own_);
      return OperationState == quietBefore || OperationState != kIoAssignClose;
    case kLogged:
      FileClose(own_);
      break;
    case kSlot:
      DatClose(slot_);
      slot_ = 0;
      break;
  }
  // Only a close error that appeared during this call counts. A transfer error still standing from
  // before leaves the state unchanged and the result true.
  return ErrorState == before || ErrorState != kIoAssignClose;
}

std::uint64_t ReliefFileSizeByName(const std::string& name) {
  const std::int64_t size = FileSizeByName(name);
  return size > 0 ? static_cast<std::uint64_t>(size) : 0;
}

bool ReliefFileExists(const std::string& name) {
  return FileExistsEx(name);
}

bool ReliefRenameReplacing(const std::string& from, const std::string& to) {
  if (!FileExistsEx(from)) return false;
  const std::int32_t before = ErrorState;
  // Zeroed so that the test below sees the rename alone. Success puts the earlier error back;
  // failure leaves the new code standing.
  ErrorState = 0;
  RenameFileEx(from, to);
  const bool ok = ErrorState == 0;
  if (ok) ErrorState = before;
  return ok;
}

void ReliefDeleteIfExists(const std::string& name) {
  DeleteFileIfExists(name);
}

}  // namespace pelo
