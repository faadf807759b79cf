#include "formats/module_init.h"

#include "formats/hpgl_device_settings.h"
#include "formats/path_smoothing_settings.h"
#include "platform/settings_image.h"

namespace pelo {

void InitFormatsModule() {
  ParRegisterDefaults(kParPathSmoothingSection,
                      ParFillDefaults<ParPathSmoothing, PathSmoothingDefaults>);
  ParRegisterDefaults(kParHpglDeviceSection,
                      ParFillFolderDefaults<ParHpglDevice, HpglDeviceDefaults>);
}

}  // namespace pelo
