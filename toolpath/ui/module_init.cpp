#include "toolpath/ui/module_init.h"

#include "dialogs/input_form.h"
#include "platform/bitmap_library.h"
#include "toolpath/ui/tool_library_dialog.h"

namespace pelo {

void InitToolpathUiModule() {
  ToolChooserSlot = ToolChooserHook;
  // The type button asks for "_WZTYPAUSW"; the bitmap library holds it
  // under the name without the "_".
  if (HostBitmap* b = LoadBitmapByName("WZTYPAUSW")) {
    RegisterOwnBitmap("WZTYPAUSW", *b);
    delete b;
  }
}

}  // namespace pelo
