#include "vector/ui/module_init.h"

#include "platform/bitmap_library.h"
#include "vector/font_list.h"
#include "vector/ui/font_chooser.h"
#include "vector/ui/projection_view.h"

namespace pelo {

void InitVectorUiModule() {
  ChooseFontHook = RunFontChooser;
  ResetProjectionPanel();
  // Asked for with a leading "_"; they come with the bitmap library.
  for (const char* name : {"ProjNorm1", "DrehenWiXY", "DrehenWiYZ"}) {
    if (HostBitmap* b = LoadBitmapByName(name)) {
      RegisterOwnBitmap(name, *b);
      delete b;
    }
  }
}

}  // namespace pelo
