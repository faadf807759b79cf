#include "vector/ui/module_init.h"

#include "platform/bitmap_library.h"
#include "vector/font_list.h"
#include "vector/font_state.h"
#include "vector/lg1_state.h"
#include "vector/ui/font_chooser.h"
#include "vector/ui/lg1_forms.h"
#include "vector/ui/projection_view.h"

namespace pelo {

void InitVectorUiModule() {
  ChooseFontHook = RunFontChooser;
  Lg1FormSlots.askPenRemoval = AskLg1PenRemoval;
  Lg1FormSlots.askExportOptions = AskLg1ExportOptions;
  ResetProjectionPanel();
  // Asked for with a leading "_"; it comes with the bitmap library.
  if (HostBitmap* b = LoadBitmapByName("ProjNorm1")) {
    RegisterOwnBitmap("ProjNorm1", *b);
    delete b;
  }
}

}  // namespace pelo
