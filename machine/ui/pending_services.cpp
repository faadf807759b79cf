/*
 * Answers set-up commands with message boxes: three commands just say that the function is not
 * available yet, while the two tool handling functions show texts from the message table.
 */
#include "machine/ui/setup_screen_stand_ins.h"

#include "platform/message_boxes.h"
#include "platform/message_texts.h"

namespace pelo {

namespace {
void NotYetAvailable() {
  ShowMessageBox("Diese Funktion ist noch nicht verfügbar.");
}
}  // namespace

void MachineFilesDialog(ParMachine&, std::uint8_t) {
  NotYetAvailable();
}
// True means refused, with the message already shown, so the caller has only to stop.
bool RefuseToolHandling(std::uint8_t screenType) {
  if (screenType != 4 && screenType != 8 && screenType != 9 && screenType != 10) return false;
  ShowMessageBox(GetMessageText(2443, -39) + "\r\n" + GetMessageText(1605, -39));
  return true;
}
void ShowNoToolHandling() {
  ShowMessageBox(GetMessageText(1995, -39) + "\r\n" + GetMessageText(1996, -39) + "\r\n" +
                 GetMessageText(1997, -39));
}
void RunMachineJob(ParMachine&, MachineJob&, int) {
  NotYetAvailable();
}
void ProbeAndMillMenu(ParMachine&, MachineJob&) {
  NotYetAvailable();
}

}  // namespace pelo
