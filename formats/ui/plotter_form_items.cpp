#include "formats/ui/plotter_form_items.h"

#include <cctype>

#include "platform/settings_image.h"

namespace pelo {

ParPlotter StoredPlotter() {
  return ParGetRecord<ParPlotter>(kParPlotterSection);
}

void StorePlotter(const ParPlotter& p) {
  ParPutRecord(kParPlotterSection, p);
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
