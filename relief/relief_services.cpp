#include "relief/relief_services.h"

#include "platform/error_state.h"

namespace pelo {

void ReliefShowMessage(const std::string& text) {
  if (ReliefServices.showMessage) ReliefServices.showMessage(text);
}

void ReliefShowErrorNo(int number) {
  if (ReliefServices.showErrorNo) ReliefServices.showErrorNo(number);
}

bool ReliefAskYesNoMsg(int number) {
  return ReliefServices.askYesNoMsg && ReliefServices.askYesNoMsg(number);
}

void ReliefLogLine(int number, const std::string& text) {
  if (ReliefServices.logLine) ReliefServices.logLine(number, text);
}

std::string ReliefMessageText(int number, int length) {
  if (ReliefServices.messageText) return ReliefServices.messageText(number, length);
  return {};
}

bool ReliefCheckEscAbort() {
  if (!ReliefServices.escConfirmed || !ReliefServices.escConfirmed()) return false;
  ErrorState = 1;
  ReliefLogLine(0, "Abbruch mit Esc-Taste");
  return true;
}

void ReliefViewChanged() {
  if (ReliefServices.reliefChanged) ReliefServices.reliefChanged();
}

bool ReliefHeightsWithZOrigin() {
  return ReliefServices.heightsWithZOrigin && ReliefServices.heightsWithZOrigin();
}

}  // namespace pelo
