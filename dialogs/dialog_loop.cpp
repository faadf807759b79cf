#include "dialogs/dialog_loop.h"

#include "platform/input.h"
#include "platform/main_window.h"

namespace pelo {

void DialogWait() {
  if (MainWindow)
    MainWindow->WaitMessage(10);
  else
    SleepMs(10);
}

}  // namespace pelo
