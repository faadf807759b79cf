#pragma once

#include "platform/message_boxes.h"

namespace pelo {

// The message box drawn over the main window: modal, it pumps messages while
// it waits and is answered by a click on a button or by the keys Enter and
// Space (the focused button), J, Y, O (yes or OK), N (no), Esc (OK of an OK
// box, no of a question), Tab and the cursor keys (focus). The screen under
// it is put back afterwards.
bool DrawnMessageBox(const MessageBoxRequest& request);

// Where button index (0 OK or Yes, 1 No) of that box lies on the screen;
// false when the box has no such button.
bool MessageBoxButtonRect(const MessageBoxRequest& request, int index, int& x1, int& y1, int& x2,
                          int& y2);

// True while the main window and its drawing context are open.
bool MessageBoxWindowAvailable();

// Waits, pumping messages, until no mouse button is held.
void WaitMouseButtonsReleased();

}  // namespace pelo
