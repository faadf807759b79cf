/*
 * Connects the relief milling jobs to their user interface by filling their function slots with
 * the dialogs and with two lambdas that write to the message area.
 */
#include "reliefmill/ui/module_init.h"

#include <cstdio>

#include "dialogs/message_area.h"
#include "platform/message_texts.h"
#include "reliefmill/relief_layer_state.h"
#include "reliefmill/relief_milling_jobs.h"
#include "reliefmill/relief_milling_state.h"
#include "reliefmill/ui/relief_layer_dialog.h"
#include "reliefmill/ui/relief_milling_dialogs.h"

namespace pelo {

void InitReliefmillUiModule() {
  ReliefMillingDialogs.threeTools = ReliefMillingThreeToolsDialog;
  ReliefMillingDialogs.singleTool = ReliefMillingSingleToolDialog;
  ReliefMillingDialogs.layerJob = ReliefLayerDialog;
  ReliefMillingDialogs.showCaption = [](const std::string& caption) {
    ShowMessageLine(-1, caption, kColorWhite, kColorBlack);
  };
  // Level 2 of 5 at depth 1.25 appends " 2/5 1.250mm" to the message text; snprintf cuts what does
  // not fit the 64 bytes.
  ReliefOutlineHooks.levelStarted = [](int index, int count, float depth) {
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, " %d/%d %.3fmm", index, count, depth);
    ShowMessageLine(2, GetMessageText(851, -39) + numbers, kColorWhite, kColorBlack);
  };
}

}  // namespace pelo
