#include "toolpath/ui/tool_library_commands.h"

#include <string>

#include "dialogs/file_dialog.h"
#include "platform/disk_helpers.h"
#include "platform/file_notes.h"
#include "platform/pstring.h"
#include "platform/settings_image.h"
#include "toolpath/tool_library.h"

namespace pelo {

namespace {

// File type of the file dialog for tool libraries.
constexpr std::int16_t kToolLibraryFileType = 11;

std::string LastLibraryFolder() {
  PString<255> folder{};
  ParGet(kParToolLibraryFolderSection, &folder, sizeof folder);
  return folder.str();
}

void KeepLibraryFolder(const std::string& chosen) {
  std::string folderPart;
  SplitPath(chosen, 'D', folderPart);
  PString<255> folder{};
  folder.set(folderPart);
  ParPut(kParToolLibraryFolderSection, &folder, sizeof folder);
}

}  // namespace

void SaveToolLibraryAs() {
  const std::string startFolder = LastLibraryFolder();
  // The save dialog edits the current note; a library starts with an empty
  // one, and the drawing's own note is put back whatever the user does.
  const FileNote drawingNote = CurrentFileNote;
  for (auto& line : CurrentFileNote.lines) line.len = 0;
  std::string name;
  SelectFileName(startFolder, ".WZB", kToolLibraryFileType, 1, name);
  if (!name.empty()) {
    KeepLibraryFolder(name);
    WriteToolLibraryFile(name, CurrentFileNote);
  }
  CurrentFileNote = drawingNote;
}

void LoadToolLibraryFile() {
  std::string name;
  SelectFileName(LastLibraryFolder(), ".WZB", kToolLibraryFileType, 0, name);
  if (name.empty()) return;
  KeepLibraryFolder(name);
  ReadToolLibraryFile(name);
}

}  // namespace pelo
