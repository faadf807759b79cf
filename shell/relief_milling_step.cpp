/*
 * Runs one of two relief milling jobs and judges by ErrorState and the layer files whether the
 * preview follows; a second function completes the stored milling settings at start-up.
 */
#include "shell/relief_milling_step.h"

#include "platform/error_state.h"
#include "platform/session_state.h"
#include "platform/settings_image.h"
#include "reliefmill/relief_milling_jobs.h"
#include "reliefmill/relief_milling_rules.h"
#include "vector/depth_warning_flag.h"
#include "vector/font_list.h"
#include "vector/hze_font.h"
#include "vector/layer_sets.h"
#include "vector/sld_header.h"
#include "vector/text_objects.h"
#include "vector/ui/path_preview.h"

namespace pelo {

void RunReliefMillingStep(bool singleTool) {
  // Cleared before the job, so a warning from an earlier run does not carry over.
  SetDepthWarningFlag(0);
  CommandNumber = singleTool ? 1787 : 1757;
  if (singleTool)
    ReliefMillingSingleTool();
  else
    ReliefMillingThreeTools();
  // A run stopped with Esc (or a cancelled dialog) ends without the preview.
  if (ErrorState != 1 && AnyLayerFileHasData(2)) Show3DPathPreview(2);
}

void InitReliefMillingDefaults() {
  auto settings = ParGetRecord<ParReliefMilling>(kReliefMillingSection);
  // Stored only when the rule reports a change.
  if (ReliefMillingDefaultsAtStart(settings)) ParPutRecord(kReliefMillingSection, settings);
}

}  // namespace pelo
