#include "platform/pending_services.h"

#include "platform/error_state.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/message_box_window.h"
#include "platform/os_services.h"
#include "platform/sound_output.h"
#include "platform/view_cursor.h"

namespace pelo {

void TrackViewCursor() {
  PollMouse();
  CrossX = MouseX;
  CrossY = MouseY;
  ViewKey = 255;
  ViewExtKey = 0;
  if (KeyBuffer.count == 0) return;
  std::uint8_t key = ReadKey();
  if (key == 0) {
    ViewExtKey = 1;
    key = KeyBuffer.count > 0 ? ReadKey() : 0;
    ViewKey = key;
    return;
  }
  if (key >= 'a' && key <= 'z') key = static_cast<std::uint8_t>(key - 'a' + 'A');
  ViewKey = key;
  if (key == 13 || key == 'J' || key == 'O' || key == 'Y') {
    MouseButtons = 2;
  } else if (key == 27 || key == 'N') {
    MouseButtons = 4;
    ErrorState = 1;
  }
}

void WaitMouseUp() {
  WaitMouseButtonsReleased();
}

void SignalEvent() {
  if (!PlaySoundId(20)) MessageBeepKind(0);
}

void ZoomAtCursor(bool) {}
void SetWorldWindow(const PathBounds2D&) {}
void WorldMoveTo(double, double) {}

void UpdateWindowTitle(int) {
  SetWindowTitle("PELO");
}

void UndoFree() {}

}  // namespace pelo
