#include "toolpath/tool_library.h"

#include <cstring>

#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "toolpath/tool_table.h"

namespace pelo {

void WriteToolLibraryFile(const std::string& name, const FileNote& note) {
  ToolTable table;
  ToolTableGet(table);
  FileRec f;
  FileAssign(f, name);
  // A failed write drops the new file and keeps one that was there.
  FileRewriteReplacing(f, 1);
  if (!f.isOpen()) return;
  std::uint16_t written = 0;
  FileBlockWrite(f, &note, sizeof note, written);
  FileBlockWrite(f, &table, sizeof table, written);
  FileClose(f);
}

void ReadToolLibraryFile(const std::string& name) {
  ToolTable table;
  ToolTableGet(table);
  FileRec f;
  FileAssign(f, name);
  FileReset(f, 1, 0);
  FileNote note;
  std::uint16_t got = 0;
  // After a failed open the open's own code is the one to report; reading
  // the closed file would only bury it under further failures.
  if (f.isOpen()) FileBlockRead(f, &note, sizeof note, got);
  if (got == sizeof note) {
    // Read into a scratch copy so that a record cut short at the end of the
    // file never mixes its bytes into an existing tool.
    ToolTable incoming;
    got = 0;
    FileBlockRead(f, &incoming, sizeof incoming, got);
    int whole = got / static_cast<int>(sizeof(ToolRecord));
    for (int k = 0; k < whole; ++k) {
      table.tools[k] = incoming.tools[k];
      ReplaceNonFiniteToolValues(table.tools[k]);
    }
  }
  if (f.isOpen()) FileClose(f);
  for (ToolRecord& tool : table.tools) UpgradeToolRecord(tool);
  ToolTablePut(table);
}

void LoadStartToolLibrary() {
  if (ToolTableHasUserTools(49) || !FileExistsEx(kStartToolLibraryName)) return;
  ToolTable table;
  ToolTableGet(table);
  FileRec f;
  FileAssign(f, kStartToolLibraryName);
  FileReset(f, 1, 0);
  if (!f.isOpen()) return;
  FileNote note;
  std::uint16_t got = 0;
  FileBlockRead(f, &note, sizeof note, got);
  if (got == sizeof note) {
    for (ToolRecord& entry : table.tools) {
      if (!ToolRecordIsDefault(entry)) break;
      ToolRecord incoming;
      got = 0;
      FileBlockRead(f, &incoming, sizeof incoming, got);
      if (got != sizeof incoming) break;  // end of the file, or a record cut short
      ReplaceNonFiniteToolValues(incoming);
      entry = incoming;
    }
  }
  FileClose(f);
  ToolTablePut(table);
}

}  // namespace pelo
