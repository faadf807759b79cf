#include "relief/ui/module_init.h"

#include "dialogs/key_menus.h"
#include "relief/relief_limits_state.h"

namespace pelo {

void InitReliefUiModule() {
  ReliefLimitsHooks.drawRowSpan = DrawReliefRowSpan;
}

}  // namespace pelo
