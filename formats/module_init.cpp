#include "formats/module_init.h"

#include "formats/export_help_options.h"
#include "formats/hpgl_device_settings.h"
#include "platform/settings_image.h"

namespace pelo {

void InitFormatsModule() {
  ParRegisterDefaults(kParExportHelpSection,
                      ParFillDefaults<ParExportHelpOptions, ExportHelpOptionsDefaults>);
  ParRegisterDefaults(kParHpglDeviceSection,
                      ParFillFolderDefaults<ParHpglDevice, HpglDeviceDefaults>);
}

}  // namespace pelo
