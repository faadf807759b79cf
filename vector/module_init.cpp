#include "vector/module_init.h"

#include <cstdint>

#include "platform/main_window.h"
#include "vector/drawing_view.h"
#include "vector/element_repair.h"
#include "vector/layer_sets.h"

namespace pelo {

void InitVectorModule() {
  ZoomRedrawHook = RedrawAfterZoom;
}

void CheckLayerFilesAtStart() {
  std::int32_t repairs = 0;
  RepairLayerFiles(repairs);
  CreateMissingLayerFiles();
}

}  // namespace pelo
