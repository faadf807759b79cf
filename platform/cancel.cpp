#include "platform/cancel.h"

#include "platform/error_state.h"
#include "platform/input.h"

namespace pelo {
namespace {
EscAbortCheck InstalledCheck = nullptr;
bool Stopped = false;
}  // namespace

bool AskIfEscWaits(EscQuestion question, EscOtherKeys others) {
  if (!KeyPressed()) return false;
  if (others == EscOtherKeys::Keep && KeyBuffer.codes[0] != 27) return false;
  if (ReadKey() != 27) return false;
  if (!question()) return false;
  Stopped = true;
  return true;
}

bool CheckEscAbort() {
  if (InstalledCheck == nullptr || !InstalledCheck()) return false;
  ErrorState = 1;
  Stopped = true;
  return true;
}

void NoteUserStop() {
  Stopped = true;
}

bool UserStopped() {
  return Stopped;
}

void ClearUserStop() {
  Stopped = false;
}

EscAbortCheck CurrentEscAbortCheck() {
  return InstalledCheck;
}

void SetEscAbortCheck(EscAbortCheck check) {
  InstalledCheck = check;
}

}  // namespace pelo
