#include "formats/ui/form_items.h"

#include "platform/message_texts.h"

namespace pelo {
namespace {

// A line whose value lies between min and max: a number, or the entry
// number of a choice.
void SetRangeItem(InputFormItem& item, int message, char kind, float value, std::uint8_t width,
                  float min, float max) {
  SetLabelItem(item, message);
  item.kind = kind;
  item.width = width;
  item.value = value;
  item.min = min;
  item.max = max;
}

}  // namespace

void SetLabelItem(InputFormItem& item, int message) {
  item.label.set(GetMessageText(message, -39));
}

void SetYesNoItem(InputFormItem& item, int message, bool yes) {
  SetLabelItem(item, message);
  item.kind = 'B';
  item.width = 5;
  item.value = yes ? 1.0f : 0.0f;
}

void SetTextItem(InputFormItem& item, int message, const std::string& text, std::uint8_t width) {
  SetLabelItem(item, message);
  item.kind = 'T';
  item.width = width;
  item.text.set(text);
}

void SetRealItem(InputFormItem& item, int message, float value, std::uint8_t width,
                 std::uint8_t decimals, float min, float max) {
  SetRangeItem(item, message, 'S', value, width, min, max);
  item.decimals = decimals;
}

void SetIntegerItem(InputFormItem& item, int message, float value, std::uint8_t width, float min,
                    float max) {
  SetRangeItem(item, message, 'I', value, width, min, max);
}

void SetChoiceItem(InputFormItem& item, int message, float value, float min, float max,
                   std::initializer_list<std::string> entries) {
  SetRangeItem(item, message, 'A', value, 8, min, max);
  NewChoiceList(item.choices);
  int n = 0;
  for (const std::string& e : entries) item.choices->entries[n++].set(e);
}

bool FormTaken(const InputFormItems& items) {
  return FormResult(items) != kFormCancelled && FormChanged(items);
}

}  // namespace pelo
