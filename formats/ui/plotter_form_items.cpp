#include "formats/ui/plotter_form_items.h"

#include <cctype>

#include "platform/message_texts.h"
#include "platform/settings_image.h"

namespace pelo {

ParPlotter StoredPlotter() {
  return ParGetRecord<ParPlotter>(kParPlotterSection);
}

void StorePlotter(const ParPlotter& p) {
  ParPutRecord(kParPlotterSection, p);
}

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
  SetLabelItem(item, message);
  item.kind = 'S';
  item.width = width;
  item.decimals = decimals;
  item.value = value;
  item.min = min;
  item.max = max;
}

void SetIntegerItem(InputFormItem& item, int message, float value, std::uint8_t width, float min,
                    float max) {
  SetLabelItem(item, message);
  item.kind = 'I';
  item.width = width;
  item.value = value;
  item.min = min;
  item.max = max;
}

void SetChoiceItem(InputFormItem& item, int message, float value, float min, float max,
                   std::initializer_list<std::string> entries) {
  SetLabelItem(item, message);
  item.kind = 'A';
  item.width = 8;
  item.value = value;
  item.min = min;
  item.max = max;
  NewChoiceList(item.choices);
  int n = 0;
  for (const std::string& e : entries) item.choices->entries[n++].set(e);
}

bool FormTaken(const InputFormItems& items) {
  return FormResult(items) != kFormCancelled && FormChanged(items);
}

void SetPlotterSerialItems(InputFormItems& items, int first, const ParPlotter& p, float maxBaud) {
  InputFormItem* item = &items[static_cast<std::size_t>(first)];
  SetIntegerItem(item[0], 143, p.Port, 1, 1, 4);
  SetIntegerItem(item[1], 886, static_cast<float>(p.BaudRate), 5, 1200, maxBaud);
  SetTextItem(item[2], 887, std::string(1, p.Parity), 1);
  SetIntegerItem(item[3], 888, p.StopBits, 1, 1, 2);
  SetIntegerItem(item[4], 889, p.DataBits, 1, 7, 8);
  SetChoiceItem(item[5], 890, p.Handshake, 1, 4, {" RTS/CTS", " DTR/DSR", "XON/XOFF", "      NO"});
}

void TakePlotterSerialItems(const InputFormItems& items, int first, ParPlotter& p) {
  const InputFormItem* item = &items[static_cast<std::size_t>(first)];
  p.Port = RoundedItem<std::uint8_t>(item[0]);
  p.BaudRate = RoundedItem<std::int32_t>(item[1]);
  const std::string parity = item[2].text.str();
  const char letter =
      parity.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(parity[0])));
  if (letter == 'E' || letter == 'N' || letter == 'O') p.Parity = letter;
  p.StopBits = RoundedItem<std::uint8_t>(item[3]);
  p.DataBits = RoundedItem<std::uint8_t>(item[4]);
  p.Handshake = RoundedItem<std::uint8_t>(item[5]);
}

}  // namespace pelo
