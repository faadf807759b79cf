#include "reliefmill/ui/module_init.h"

#include "dialogs/message_area.h"
#include "reliefmill/relief_milling_jobs.h"
#include "reliefmill/relief_milling_state.h"
#include "reliefmill/ui/relief_layer_dialog.h"
#include "reliefmill/ui/relief_milling_dialogs.h"

namespace pelo {

void InitReliefmillUiModule() {
  ReliefMillingDialogs.threeTools = ReliefMillingThreeToolsDialog;
  ReliefMillingDialogs.singleTool = ReliefMillingSingleToolDialog;
  ReliefMillingDialogs.layerJob = ReliefLayerFormDialog;
  ReliefMillingDialogs.showCaption = [](const std::string& caption) {
    ShowMessageLine(-1, caption, kColorWhite, kColorBlack);
  };
}

}  // namespace pelo
