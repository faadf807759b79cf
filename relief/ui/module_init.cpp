#include "relief/ui/module_init.h"

#include "dialogs/file_dialog.h"
#include "relief/ui/file_library_browser.h"
#include "relief/ui/file_previews.h"
#include "relief/ui/picture_library.h"

namespace pelo {

void InitReliefUiModule() {
  // The file dialog's preview box.
  FilePreviewRoutineSlot = FilePreviewCallback;
  FileLibraryRoutineSlot = FileLibraryCallback;
  InstallPictureServices();
}

}  // namespace pelo
