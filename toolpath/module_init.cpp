/*
 * Registers three settings defaults, for clearing parameters, the tool table and arc feeds, and
 * sets ResetFirstFiftyToolsHook, so code holding the hook reaches this subsystem without naming
 * it.
 */
#include "toolpath/module_init.h"

#include "platform/settings_image.h"
#include "toolpath/arc_fitting.h"
#include "toolpath/clearing_params.h"
#include "toolpath/tool_table.h"
#include "vector/document_state.h"
#include "vector/layer_sets.h"

namespace pelo {

void InitToolpathModule() {
  ParRegisterDefaults(kParClearingSection, FillDefaultClearingParameters);
  ParRegisterDefaults(kParToolTableSection, FillDefaultToolTable);
  ParRegisterDefaults(kParArcFeedSection, ParFillDefaults<ParArcFeed, ArcFeedDefaults>);
  ResetFirstFiftyToolsHook = ResetFirstFiftyTools;
}

}  // namespace pelo
