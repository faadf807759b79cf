/*
 * Connects the vector code to the platform at start-up. One routine registers how missing settings
 * are filled, installs the redraw hook and resets the font, undo and transform state; the other
 * puts the drawing's work files in order.
 */
#include "vector/module_init.h"

#include <cstdint>

#include "platform/main_window.h"
#include "platform/settings_image.h"
#include "vector/drawing_view.h"
#include "vector/element_repair.h"
#include "vector/export_menu_settings.h"
#include "vector/hze_font.h"
#include "vector/layer_sets.h"
#include "vector/lg1_options.h"
#include "vector/relief_projection.h"
#include "vector/scan_settings.h"
#include "vector/text_objects.h"
#include "vector/text_params.h"
#include "vector/transform_panel.h"
#include "vector/undo_store.h"

namespace pelo {

void InitVectorModule() {
  ParRegisterDefaults(kParReliefProjectionSection,
                      ParFillDefaults<ParReliefProjection, ReliefProjectionDefaults>);
  ParRegisterDefaults(kParScanSection, ParFillDefaults<ParScanSettings, ScanSettingsDefaults>);
  ParRegisterDefaults(kParExportMenuSection,
                      ParFillFolderDefaults<ParExportMenu, ExportMenuDefaults>);
  ParRegisterDefaults(kParTextParamsSection, ParFillDefaults<TextObjectRecord, TextParamsDefaults>);
  ParRegisterDefaults(kParLg1OptionsSection, ParFillDefaults<ParLg1Options, Lg1OptionsDefaults>);
  // Through this hook the platform's zoom code can redraw the view without depending on it.
  ZoomRedrawHook = RedrawAfterZoom;
  HzeFontStateInit();
  HzeFontHeaderReset();
  UndoInit();
  ResetTransformPanelState();
}

void CheckLayerFilesAtStart() {
  std::int32_t repairs = 0;
  // Existing files are repaired before missing ones are created, so newly created layer files do
  // not pass through this repair.
  RepairLayerFiles(repairs);
  CreateMissingLayerFiles();
  RepairTextObjects(repairs);
}

}  // namespace pelo
