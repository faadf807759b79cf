#include "vector/ui/lg1_forms.h"

#include "dialogs/input_form.h"
#include "platform/message_texts.h"

namespace pelo {

namespace {

void YesNoItem(InputFormItem& item, int label, bool value) {
  item.label.set(GetMessageText(label, -39));
  item.kind = 'B';
  item.width = 5;
  item.decimals = 0;
  item.min = 0;
  item.max = 1;
  item.value = value ? 1.0f : 0.0f;
}

bool Accepted(const InputFormItems& items) {
  const int result = FormResult(items);
  return result == kFormOk || result == kFormAccepted;
}

}  // namespace

bool AskLg1PenRemoval(std::uint8_t& answer) {
  InputFormItems items{};
  YesNoItem(items[0], 2025, answer != 0);
  RunInputFormWithHelp(GetMessageText(2026, -39), items, 1, "", 0, 0);
  if (!Accepted(items)) return false;
  answer = items[0].value > 0.5f ? 1 : 0;
  return true;
}

bool AskLg1ExportOptions(std::uint8_t& withMoves, float& distance) {
  InputFormItems items{};
  YesNoItem(items[0], 3301, withMoves != 0);
  items[1].label.set(GetMessageText(3302, -39));
  items[1].kind = 'S';
  items[1].width = 8;
  items[1].decimals = 3;
  items[1].min = 0;
  items[1].max = 100;
  items[1].value = distance;
  RunInputFormSimple(GetMessageText(3303, -39), items, 2);
  if (!Accepted(items)) return false;
  withMoves = items[0].value > 0.5f ? 1 : 0;
  distance = items[1].value;
  return true;
}

}  // namespace pelo
