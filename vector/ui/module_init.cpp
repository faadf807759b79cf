#include "vector/ui/module_init.h"

#include "vector/font_list.h"
#include "vector/ui/font_chooser.h"

namespace pelo {

void InitVectorUiModule() {
  ChooseFontHook = RunFontChooser;
}

}  // namespace pelo
