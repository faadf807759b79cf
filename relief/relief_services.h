#pragma once

#include <cstdint>
#include <string>

#include "platform/cancel.h"

namespace pelo {

// The user-facing services of the relief routines. The message boxes, texts
// and the event log are the platform's unless a slot is filled (tests record
// through them). The Esc check, the redraw and the z-origin display flag
// belong to layers above; until those fill their slots, an empty slot does
// nothing and answers "no", except the Esc check, which is the dialog
// toolkit's own unless a test fills the slot, and the z-origin flag, which is
// the one loaded from the settings.
struct ReliefServiceSlots {
  // A message box with a ready text.
  void (*showMessage)(const std::string& text) = nullptr;
  // The error box with message number n.
  void (*showErrorNo)(int number) = nullptr;
  // Yes/no box with message number n; true for yes.
  bool (*askYesNoMsg)(int number) = nullptr;
  // A numbered line of the event log.
  void (*logLine)(int number, const std::string& text) = nullptr;
  // Text of message n, at most |length| characters, trailing blanks removed.
  std::string (*messageText)(int number, int length) = nullptr;
  // Redraws the relief view and the window title after the relief changed.
  void (*reliefChanged)() = nullptr;
  // Whether relief heights are shown and entered with the z origin added;
  // empty, the flag loaded from the settings answers.
  bool (*heightsWithZOrigin)() = nullptr;
};

void ReliefShowMessage(const std::string& text);
void ReliefShowErrorNo(int number);
bool ReliefAskYesNoMsg(int number);
void ReliefLogLine(int number, const std::string& text);
std::string ReliefMessageText(int number, int length);

void ReliefViewChanged();
bool ReliefHeightsWithZOrigin();

}  // namespace pelo

// The state this header's routines keep, which needs the types above.
#include "relief/relief_slot_state.h"
