/*
 * Sets the window title to a fixed text, ignoring the argument.
 */
#include "platform/pending_services.h"

#include "platform/main_window.h"

namespace pelo {

void UpdateWindowTitle(int) {
  SetWindowTitle("PELO");
}

}  // namespace pelo
