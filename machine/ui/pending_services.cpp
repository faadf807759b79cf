#include "machine/ui/setup_screen_stand_ins.h"

#include "platform/message_boxes.h"
#include "platform/message_texts.h"

namespace pelo {

namespace {
void NotYetAvailable() {
  ShowMessageBox("Diese Funktion ist noch nicht verfügbar.");
}
}  // namespace

void ClampingAndOptionsDialog(ParMachine&, std::uint8_t, MachineJob&) {
  NotYetAvailable();
}
void ToolProbeWizard(ParMachine&) {
  NotYetAvailable();
}

}  // namespace pelo
