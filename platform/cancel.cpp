#include "platform/cancel.h"

#include "platform/error_state.h"
#include "platform/input.h"

namespace pelo {
namespace {
EscAbortCheck InstalledCheck = nullptr;
}

bool AskIfEscWaits(EscQuestion question, EscOtherKeys others) {
  if (!KeyPressed()) return false;
  if (others == EscOtherKeys::Keep && KeyBuffer.codes[0] != 27) return false;
  if (ReadKey() != 27) return false;
  return question();
}

bool CheckEscAbort() {
  if (InstalledCheck == nullptr || !InstalledCheck()) return false;
  ErrorState = 1;
  return true;
}

EscAbortCheck CurrentEscAbortCheck() {
  return InstalledCheck;
}

void SetEscAbortCheck(EscAbortCheck check) {
  InstalledCheck = check;
}

}  // namespace pelo
