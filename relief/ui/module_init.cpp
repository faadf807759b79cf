#include "relief/ui/module_init.h"

#include "dialogs/file_dialog.h"
#include "dialogs/key_menus.h"
#include "relief/mesh_import.h"
#include "relief/mesh_import_state.h"
#include "relief/relief_limits_state.h"
#include "relief/ui/file_library_browser.h"
#include "relief/ui/file_previews.h"
#include "relief/ui/picture_library.h"
#include "relief/ui/relief_new_dialog.h"
#include "relief/ui/stl_orientation_dialog.h"

namespace pelo {

void InitReliefUiModule() {
  // The file dialog's preview box.
  FilePreviewRoutineSlot = FilePreviewCallback;
  FileLibraryRoutineSlot = FileLibraryCallback;
  InstallPictureServices();
  // The mesh import: the file dialog's STL preview, the orientation dialog,
  // the new-relief dialog and the choice of an STL file.
  MeshRasterHook = StlPreviewToRelief;
  MeshImportHooks.orientationDialog = StlOrientationDialog;
  MeshImportHooks.newReliefDialog = ReliefNewDialog;
  MeshImportHooks.chooseStlFile = [](const std::string& folder, std::string& name) {
    SelectFileName(folder, ".STL", 0, 0, name);
  };
  ReliefLimitsHooks.drawRowSpan = DrawReliefRowSpan;
}

}  // namespace pelo
