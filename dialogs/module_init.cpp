#include "dialogs/module_init.h"

#include "dialogs/esc_check.h"

namespace pelo {

void InitDialogsModule() {
  SetEscAbortCheck(AskEscAbort);
}

}  // namespace pelo
