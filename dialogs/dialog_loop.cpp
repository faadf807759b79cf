#include "dialogs/dialog_loop.h"

#include "dialogs/message_area.h"
#include "platform/input.h"
#include "platform/main_window.h"

namespace pelo {

void DialogWait() {
  if (MainWindow)
    MainWindow->WaitMessage(10);
  else
    SleepMs(10);
}

bool NextFieldKey(std::uint8_t& code, std::uint8_t& key) {
  std::int16_t x, y;
  ReadMouse(x, y);
  const std::uint8_t buttons = GetMouseButtons();
  if (buttons == 2) code = 2;
  if (buttons == 1) code = 9;
  if (buttons == 4 || buttons == 6) code = 3;
  if (code != 0) return false;
  if (!KeyPressed()) {
    DialogWait();
    return false;
  }
  key = ReadKey();
  if (key >= 'a' && key <= 'z') key = static_cast<std::uint8_t>(key - 'a' + 'A');
  switch (key) {
    case 13:
      code = 2;
      return false;
    case 9:
      code = 5;
      return false;
    case 27:
      code = 3;
      return false;
    case 0:
      ReadNavigationKey(code);
      return false;
    default:
      return true;
  }
}

}  // namespace pelo
