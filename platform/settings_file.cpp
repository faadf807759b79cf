#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/disk_helpers.h"
#include "platform/event_log.h"
#include "platform/file_io.h"
#include "platform/file_names.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/program_folder.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"

namespace pelo {

namespace {

constexpr const char* kParFile = "PELO.PAR";
constexpr const char* kParBakFile = "PELOBak.PAR";
constexpr const char* kParAltFile = "PELOAlt.PAR";
// A settings file of the wrong size is moved to PELO.BAD before it is
// rebuilt; earlier rejected files move on to PELO1.BAD up to PELO3.BAD.
constexpr int kParBadKept = 3;

constexpr int kSaveTries = 3;

std::string InProgramFolder(const std::string& name) {
  return ProgramFolder + name;
}

// Writes the image to PELOBak.PAR and reads it back; true when all bytes
// came back equal.
bool WriteAndVerify(const std::uint8_t* image) {
  const std::uint16_t total = kParTotalSize;
  CheckIOResult();
  FileRec out;
  FileAssign(out, InProgramFolder(kParBakFile));
  FileRewrite(out, 1);
  std::uint16_t written = 0;
  FileBlockWrite(out, image, total, written);
  FileClose(out);

  auto back = std::make_unique<std::uint8_t[]>(total);
  FileRec in;
  FileAssign(in, InProgramFolder(kParBakFile));
  FileReset(in, 1, 0);
  std::uint16_t got = 0;
  FileBlockRead(in, back.get(), total, got);
  FileClose(in);
  return got == total && std::memcmp(back.get(), image, total) == 0;
}

// Pushes the verified file to the disk before it replaces the settings file,
// so that a crash right after the rotation cannot leave an empty PELO.PAR.
void FlushToDisk(const std::string& name) {
  int fd = ::open(ResolveFileName(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Keeps the current settings file as PELOAlt.PAR without moving it away: a
// second name for the same file, so that PELO.PAR exists at every moment.
// Where the file system has no such names, the file is moved as before.
// Returns true when PELOAlt.PAR is such a second name.
bool KeepPreviousAsAlt() {
  const std::string current = InProgramFolder(kParFile);
  const std::string alt = InProgramFolder(kParAltFile);
  if (!FileExistsPlain(current)) return false;
  if (LinkFileAs(current, alt)) return true;
  RenameFileEx(current, alt);
  return false;
}

std::string BadFileName(int n) {
  return n == 0 ? "PELO.BAD" : "PELO" + std::to_string(n) + ".BAD";
}

// Moves a rejected settings file to PELO.BAD. An earlier one there is kept
// under the next number, so a second rejection never overwrites the first;
// only the oldest beyond the numbered names is dropped. When PELO.BAD cannot
// be cleared the file stays where it is.
void KeepRejectedFile(const std::string& name) {
  const std::string newest = InProgramFolder(BadFileName(0));
  if (FileExistsPlain(newest)) {
    for (int n = kParBadKept; n >= 1; --n) {
      const std::string older = InProgramFolder(BadFileName(n - 1));
      if (FileExistsPlain(older)) RenameFileEx(older, InProgramFolder(BadFileName(n)));
    }
    if (FileExistsPlain(newest)) return;
  }
  RenameFileEx(name, newest);
}

}  // namespace

void ParLoadOrSave(int flag) {
  if (flag == 1) {
    ParImageAllocate();
    FileRec f;
    FileAssign(f, InProgramFolder(kParFile));
    FileReset(f, 1, 0);
    std::uint16_t got = 0;
    FileBlockRead(f, ParImageBytes(), static_cast<std::uint16_t>(kParTotalSize), got);
    FileClose(f);
  } else if (flag == 0) {
    ParSave();
    ParImageFree();
  }
}

bool ParSave() {
  const std::uint8_t* image = ParImageBytes();
  if (!image) return false;
  bool ok = false;
  for (int attempt = 0; attempt < kSaveTries && !ok; ++attempt) ok = WriteAndVerify(image);
  if (!ok) {
    ShowMessageBox(GetMessageText(3129, -39) + "\r\n" + GetMessageText(3130, -39));
    return false;
  }
  FlushToDisk(InProgramFolder(kParBakFile));
  const bool linked = KeepPreviousAsAlt();
  // rename() replaces PELO.PAR in one step.
  RenameFileEx(InProgramFolder(kParBakFile), InProgramFolder(kParFile));
  const bool replaced = !FileExistsPlain(InProgramFolder(kParBakFile));
  // Two names of one file must not stay behind: rewriting PELO.PAR in place
  // later would change the kept copy too.
  if (!replaced && linked) DeleteFileIfExists2(InProgramFolder(kParAltFile));
  return replaced;
}

void ParCheck() {
  const std::string name = InProgramFolder(kParFile);
  bool usable = false;
  std::int32_t size = 0;
  FileRec f;
  FileAssign(f, name);
  SearchRec search;
  // Attribute 16: a folder of that name is found too (and then rejected).
  bool found = FileFindFirst(name, kAttrDirectory, search) == 0;
  const bool isFolder = found && (search.attr & kAttrDirectory) != 0;
  if (found) {
    FileReset(f, 1, 0);
    size = FileSizeChecked(f);
    FileClose(f);
    usable = size == kParTotalSize;
  }
  FileFindClose(search);

  if (!usable) {
    // The rejected file is moved aside rather than truncated; when that
    // fails it stays as it is and only the image is rebuilt.
    bool keptAside = true;
    if (found && !isFolder && size > 0) {
      KeepRejectedFile(name);
      keptAside = !FileExistsPlain(name);
    }
    if (keptAside) {
      FileRec empty;
      FileAssign(empty, name);
      FileRewrite(empty, 1);
      FileClose(empty);
    }
    ParLoadOrSave(1);
    ParDefaults();
  } else {
    ParLoadOrSave(1);
  }
  ApplyStoredSettings();
}

}  // namespace pelo
