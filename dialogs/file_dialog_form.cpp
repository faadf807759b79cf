#include "dialogs/file_dialog.h"

#include "platform/os_services.h"
#include "platform/program_folder.h"

namespace pelo {

void RunFileDialog(const std::string& startText, const std::string& filter, std::uint8_t preview,
                   const std::string& title, std::int32_t kind, std::string& fileName) {
  FileDialogRequest request;
  FillFileDialogRequest(request, startText, filter, preview, title, kind);
  FileDialogOpen = 1;
  fileName.clear();
  FileDialogOpen = 0;
  ChangeDir(ProgramFolder);
}

}  // namespace pelo
