/*
 * Asks the installed hook, or without one the shared Esc check, whether to stop the computation.
 */
#include "toolpath/offset_esc_check.h"

#include "dialogs/esc_check.h"
#include "platform/error_state.h"

namespace pelo {

bool OffsetCheckEscAbort() {
  if (OffsetEscConfirmedHook == nullptr) return CheckEscAbort();
  if (!OffsetEscConfirmedHook()) return false;
  ErrorState = 1;
  return true;
}

}  // namespace pelo
