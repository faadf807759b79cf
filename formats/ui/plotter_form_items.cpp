/*
 * Loads and stores the plotter record and moves its serial fields between the record and six form
 * lines in a row. The two item functions work on the caller's copy, so nothing is kept until
 * StorePlotter is called. Both must be given the same first and agree on the order of the lines.
 */
#include "formats/ui/plotter_form_items.h"

#include <cctype>

#include "dialogs/form_lines.h"
#include "platform/settings_image.h"

namespace pelo {

ParPlotter StoredPlotter() {
  return ParGetRecord<ParPlotter>(kParPlotterSection);
}

void StorePlotter(const ParPlotter& p) {
  ParPutRecord(kParPlotterSection, p);
}

void SetPlotterSerialItems(InputFormItems& items, int first, const ParPlotter& p, float maxBaud) {
  // The form needs room for the items first to first + 5.
  InputFormItem* item = &items[static_cast<std::size_t>(first)];
  SetFormLine(item[0], 143, IntegerRow(1, 4, 1), p.Port);
  SetFormLine(item[1], 886, IntegerRow(1200, maxBaud, 5), static_cast<float>(p.BaudRate));
  SetFormText(item[2], 887, std::string(1, p.Parity), 1);
  SetFormLine(item[3], 888, IntegerRow(1, 2, 1), p.StopBits);
  SetFormLine(item[4], 889, IntegerRow(7, 8, 1), p.DataBits);
  // The handshake is stored as the place of its text in the list below: 1 is RTS/CTS, 3 is
  // XON/XOFF and 4 is NO.
  SetFormLine(item[5], 890, FormRow{'A', 8, 0, 1, 4}, p.Handshake);
  SetFormChoices(item[5], {" RTS/CTS", " DTR/DSR", "XON/XOFF", "      NO"});
}

void TakePlotterSerialItems(const InputFormItems& items, int first, ParPlotter& p) {
  const InputFormItem* item = &items[static_cast<std::size_t>(first)];
  p.Port = RoundedItem<std::uint8_t>(item[0]);
  p.BaudRate = RoundedItem<std::int32_t>(item[1]);
  const std::string parity = item[2].text.str();
  const char letter =
      parity.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(parity[0])));
  // Small letters count too, so "e" stores 'E'. An empty field arrives here as a blank and changes
  // nothing.
  if (letter == 'E' || letter == 'N' || letter == 'O') p.Parity = letter;
  p.StopBits = RoundedItem<std::uint8_t>(item[3]);
  p.DataBits = RoundedItem<std::uint8_t>(item[4]);
  p.Handshake = RoundedItem<std::uint8_t>(item[5]);
}

}  // namespace pelo
