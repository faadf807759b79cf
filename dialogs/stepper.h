#pragma once
// A number field between a minus and a plus button that changes a value
// live while the user watches its effect, inline in a caller's area or in a
// panel of its own with OK and cancel.
#include <cstdint>
#include <string>

#include "dialogs/panels.h"

namespace pelo {

struct Stepper {
  std::string text;
  float value = 0, min = 0, max = 0, step = 1;
  std::uint8_t decimals = 3;
  std::uint8_t repeatState = 0;  // 0 none, 1 minus held, 2 plus held
  // cancel, OK, minus, plus, value field
  ClickArea areas[5];
  std::int16_t repeatTimer = 0, repeatInterval = 0;
  std::int16_t fieldCol = 0, fieldRow = 0;
  Panel panel;
  std::uint8_t fieldActive = 0;
  std::uint8_t result = 0;  // 0 still working, 2 OK, 3 cancel
};

enum StepperArea { kStepperCancel = 0, kStepperOk, kStepperMinus, kStepperPlus, kStepperField };

void PlaceStepperInline(int col, int row, const std::string& label, Stepper& stepper);
void OpenStepperPanel(int col, int row, const std::string& title, Stepper& stepper);
void StepperPoll(Stepper& stepper, bool wheel);
void RunStepperDialog(const std::string& title, int col, int row, bool withPanel, float& value,
                      float min, float max, float step, int decimals, std::uint8_t& code);
void RunStepperDialog3(const std::string& title, int row, float& value, float min, float max,
                       float step, std::uint8_t& code);
void DrawStepperValue(const Stepper& stepper);
void ClearViewBusyFlag();

}  // namespace pelo
