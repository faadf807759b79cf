#pragma once
// Builders of the lines of the generic input form: a label from the message
// texts and the kind, width, value and limits of the line.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "dialogs/input_form.h"

namespace pelo {

// The label is message `message`; the other fields describe the line.
void SetLabelItem(InputFormItem& item, int message);
void SetYesNoItem(InputFormItem& item, int message, bool yes);
void SetTextItem(InputFormItem& item, int message, const std::string& text, std::uint8_t width);
void SetRealItem(InputFormItem& item, int message, float value, std::uint8_t width,
                 std::uint8_t decimals, float min, float max);
void SetIntegerItem(InputFormItem& item, int message, float value, std::uint8_t width, float min,
                    float max);
void SetChoiceItem(InputFormItem& item, int message, float value, float min, float max,
                   std::initializer_list<std::string> entries);

template <class T>
T RoundedItem(const InputFormItem& item) {
  return static_cast<T>(std::nearbyint(item.value));
}

// The form was confirmed with a changed line.
bool FormTaken(const InputFormItems& items);

}  // namespace pelo
