#pragma once
// The builder of the generic input form's lines. A line is a label, a row
// that says how its value is shown and edited, and the value; forms hold
// their rows as data and fill their items through these functions only.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "dialogs/input_form.h"

namespace pelo {

struct FormRow {
  char kind;  // 'S' real, 'I' integer, 'B' yes/no, 'A' choice, 'T' text
  std::uint8_t width;
  std::uint8_t decimals;
  float min, max;  // of a number; of a choice 1 and the number of entries
};

constexpr FormRow RealRow(float min, float max, std::uint8_t decimals = 3, std::uint8_t width = 8) {
  return {'S', width, decimals, min, max};
}
constexpr FormRow IntegerRow(float min, float max, std::uint8_t width = 8) {
  return {'I', width, 0, min, max};
}
constexpr FormRow ChoiceRow(int entries, std::uint8_t width = 8) {
  return {'A', width, 0, 1, static_cast<float>(entries)};
}
constexpr FormRow TextRow(std::uint8_t width) {
  return {'T', width, 0, 0, 0};
}
inline constexpr FormRow kYesNoRow{'B', 5, 0, 0, 1};

// The value of a yes/no line.
constexpr float FormYesNo(bool yes) {
  return yes ? 1.0f : 0.0f;
}

// The label of message n as most forms show it: 39 characters without the
// blanks at the end.
std::string FormLineLabel(int message);

// Sets every field of the line; a yes/no line takes 1 for yes, a choice
// line the 1-based entry.
void SetFormLine(InputFormItem& item, std::string_view label, const FormRow& row, float value);
void SetFormLine(InputFormItem& item, int message, const FormRow& row, float value);
// A text line: its value is the text.
void SetFormText(InputFormItem& item, std::string_view label, std::string_view text,
                 std::uint8_t width);
void SetFormText(InputFormItem& item, int message, std::string_view text, std::uint8_t width);
// The entries of a choice line, each cut to the list's 20 characters; the
// form releases the list.
void SetFormChoices(InputFormItem& item, std::span<const std::string> entries);
void SetFormChoices(InputFormItem& item, std::initializer_list<std::string> entries);

// The value of a line rounded to the nearest integer.
template <class T>
T RoundedItem(const InputFormItem& item) {
  return static_cast<T>(std::nearbyint(item.value));
}

// The form was confirmed with a changed line.
bool FormTaken(const InputFormItems& items);

}  // namespace pelo
