/*
 * Fills the slots through which lower layers reach the toolkit, the Esc check and the message area
 * calls, and registers two pictures.
 */
#include "dialogs/module_init.h"

#include "dialogs/esc_check.h"
#include "dialogs/message_area.h"
#include "platform/bitmap_library.h"
#include "platform/message_area_slots.h"

namespace pelo {

void RegisterDialogPictures() {
  for (const char* name : {"DrehenWiXY", "DrehenWiYZ"}) {
    // A null result skips the name; a loaded bitmap belongs to this loop and is deleted once
    // registered.
    if (HostBitmap* b = LoadBitmapByName(name)) {
      RegisterOwnBitmap(name, *b);
      delete b;
    }
  }
}

void InitDialogsModule() {
  SetEscAbortCheck(AskEscAbort);
  RegisterDialogPictures();
  MessageAreaServices.prompt = [](const std::string& text) { MessageAreaPrompt(text); };
  MessageAreaServices.clear = [] { ClearMessageArea(); };
  MessageAreaServices.clearIdle = [] { ClearMessageAreaIdle(); };
  MessageAreaServices.line = [](int line, const std::string& text, std::int16_t back,
                                std::int16_t fore) { ShowMessageLine(line, text, back, fore); };
}

}  // namespace pelo
