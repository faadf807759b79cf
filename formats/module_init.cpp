/*
 * Hands the settings layer a function that fills in defaults for each of two sections, and stores
 * a lambda in the NC user-interface hooks, so that lower layers reach the formats code without
 * including it.
 */
#include "formats/module_init.h"

#include "formats/hpgl_device_settings.h"
#include "formats/hpgl_writer.h"
#include "formats/path_smoothing_settings.h"
#include "nc/nc_ui_hooks.h"
#include "platform/settings_image.h"

namespace pelo {

void InitFormatsModule() {
  ParRegisterDefaults(kParPathSmoothingSection,
                      ParFillDefaults<ParPathSmoothing, PathSmoothingDefaults>);
  ParRegisterDefaults(kParHpglDeviceSection,
                      ParFillFolderDefaults<ParHpglDevice, HpglDeviceDefaults>);
  // The NC hand-over to WinPC-NC writes its HP-GL file through this writer.
  NcUi().writeHpgl = [](const std::string& pathFile, const std::string& outputFile, int device) {
    WriteHpglFamily(pathFile, outputFile, static_cast<std::int16_t>(device));
  };
}

}  // namespace pelo
