/*
 * Rotates the numbered backups of the working relief and copies the current one into slot 0. Redo
 * files go first, then the space check, the shift and the copy.
 */
#include "platform/relief_backup.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/message_boxes.h"
#include "platform/os_services.h"
#include "platform/program_folder.h"

namespace pelo {

std::string ReliefBackupName(int n) {
  return "RelSichU" + std::to_string(std::clamp(n, 0, kReliefBackupGenerations - 1)) + ".TMP";
}

std::string ReliefRedoName(int n) {
  return "RelSichR" + std::to_string(std::clamp(n, 0, 1)) + ".TMP";
}

namespace {

std::int64_t FreeSpace() {
  // Capped at 2147483647, which also stands for an unknown drive when ProgramFolder is empty.
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  if (ProgramFolder.empty()) return kMax;
  return std::min(DiskFreeByLetter(ProgramFolder[0]), kMax);
}

// Copies through the logging wrappers while a block comes back full.
void CopyInBlocks(const std::string& source, const std::string& target) {
  constexpr std::int32_t kBlock = 100000;
  std::vector<char> buffer(1300013);
  FileRec in, out;
  // The wrappers log a failed open and leave its code in ErrorState.
  ErrorState = 0;
  FileAssign(in, source);
  FileReset(in, 1, 0);
  if (ErrorState != 0) return;
  FileAssign(out, target);
  FileRewrite(out, 1);
  if (ErrorState != 0) {
    FileClose(in);
    return;
  }
  for (;;) {
    std::int32_t got = 0, written = 0;
    FileBlockReadL(in, buffer.data(), kBlock, got);
    if (got > 0) FileBlockWriteL(out, buffer.data(), got, written);
    // A short read is the end of the source; a short write means the rest would not fit together,
    // so copying stops.
    if (got < kBlock || written < got) break;
  }
  FileClose(out);
  FileClose(in);
}

}  // namespace

void ReliefBackupSave() {
  DeleteFileIfExists(ReliefRedoName(0));
  DeleteFileIfExists(ReliefRedoName(1));
  // Checked before the shift, so a full drive leaves the existing backups in place.
  if (FileSizeByName("RELAR0.TMR") >= FreeSpace()) {
    ShowMessageBox("Laufwerk voll - keine Datensicherung!");
    return;
  }
  // Runs from the oldest down: 3 moves to 4 before 2 moves to 3. Counting upwards would push the
  // newest backup over the others.
  for (int n = kReliefBackupGenerations - 2; n >= 0; --n) {
    if (FileExistsEx(ReliefBackupName(n)))
      RenameFileEx(ReliefBackupName(n), ReliefBackupName(n + 1));
  }
  CopyInBlocks("RELAR0.TMR", ReliefBackupName(0));
}

}  // namespace pelo
