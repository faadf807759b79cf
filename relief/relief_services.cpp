/*
 * Passes the relief code's messages, questions, log lines and view notices to the function slots
 * in ReliefServices, looked up at each call. A filled slot replaces the platform call entirely; an
 * empty one falls back to the platform, to the stored z-origin flag or, for the view notice, to
 * nothing.
 */
#include "relief/relief_services.h"

#include "platform/error_state.h"
#include "platform/event_log.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/stored_settings.h"
#include "relief/relief_slot_state.h"

namespace pelo {

void ReliefShowMessage(const std::string& text) {
  if (ReliefServices.showMessage) {
    ReliefServices.showMessage(text);
  } else {
    ShowMessageBox(text);
  }
}

void ReliefShowErrorNo(int number) {
  if (ReliefServices.showErrorNo) {
    ReliefServices.showErrorNo(number);
  } else {
    ShowErrorNo(number);
  }
}

bool ReliefAskYesNoMsg(int number) {
  if (ReliefServices.askYesNoMsg) return ReliefServices.askYesNoMsg(number);
  bool answer = false;
  AskYesNoMsg(number, answer);
  return answer;
}

void ReliefLogLine(int number, const std::string& text) {
  if (ReliefServices.logLine) {
    ReliefServices.logLine(number, text);
  } else {
    LogLine(number, text);
  }
}

std::string ReliefMessageText(int number, int length) {
  if (ReliefServices.messageText) return ReliefServices.messageText(number, length);
  // The slot takes the length as given, the platform call takes it negated: 20 goes out as -20.
  return GetMessageText(number, -length);
}

void ReliefViewChanged() {
  if (ReliefServices.reliefChanged) ReliefServices.reliefChanged();
}

bool ReliefHeightsWithZOrigin() {
  if (ReliefServices.heightsWithZOrigin) return ReliefServices.heightsWithZOrigin();
  return HeightsWithZOrigin != 0;
}

}  // namespace pelo
