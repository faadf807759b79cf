/*
 * Fills the items of an input form. The overloads that take a message number fetch the label and
 * hand over to the string overloads, so a row is copied into an item in one place only. A text
 * line is first set as a row with value 0 and gets its text afterwards; the entries of a choice
 * line need a call of their own.
 */
#include "dialogs/form_lines.h"

#include <cstddef>

#include "dialogs/choice_list.h"
#include "platform/message_texts.h"

namespace pelo {

std::string FormLineLabel(int message) {
  return GetMessageText(message, -39);
}

void SetFormLine(InputFormItem& item, std::string_view label, const FormRow& row, float value) {
  item.label.set(label);
  item.kind = row.kind;
  item.width = row.width;
  item.decimals = row.decimals;
  item.min = row.min;
  item.max = row.max;
  item.value = value;
}

void SetFormLine(InputFormItem& item, int message, const FormRow& row, float value) {
  SetFormLine(item, FormLineLabel(message), row, value);
}

void SetFormText(InputFormItem& item, std::string_view label, std::string_view text,
                 std::uint8_t width) {
  SetFormLine(item, label, TextRow(width), 0);
  item.text.set(text);
}

void SetFormText(InputFormItem& item, int message, std::string_view text, std::uint8_t width) {
  SetFormText(item, FormLineLabel(message), text, width);
}

void SetFormChoices(InputFormItem& item, std::initializer_list<std::string> entries) {
  SetFormChoices(item, std::span<const std::string>(entries.begin(), entries.size()));
}

void SetFormChoices(InputFormItem& item, std::span<const std::string> entries) {
  NewChoiceList(item.choices);
  std::size_t n = 0;
  for (const std::string& e : entries) {
    // Entries beyond the size of the item's list are dropped without notice.
    if (n == item.choices->entries.size()) break;
    item.choices->entries[n++].set(e);
  }
}

bool FormTaken(const InputFormItems& items) {
  return FormResult(items) != kFormCancelled && FormChanged(items);
}

}  // namespace pelo
