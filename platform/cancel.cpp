#include "platform/cancel.h"

#include "platform/error_state.h"

namespace pelo {
namespace {
EscAbortCheck gCheck = nullptr;
}

bool CheckEscAbort() {
  if (gCheck == nullptr || !gCheck()) return false;
  ErrorState = 1;
  return true;
}

EscAbortCheck CurrentEscAbortCheck() {
  return gCheck;
}

void SetEscAbortCheck(EscAbortCheck check) {
  gCheck = check;
}

}  // namespace pelo
