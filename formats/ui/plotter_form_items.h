#pragma once
// The input-form lines that the plotter and laser settings forms build
// alike, and the serial line group of the plotter settings that both show:
// port, baud rate, parity, stop bits, data bits and handshake.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "dialogs/input_form.h"
#include "nc/plotter_output.h"

namespace pelo {

ParPlotter StoredPlotter();
void StorePlotter(const ParPlotter& p);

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

// The six serial line lines from items[first] on; the baud rate goes up to
// maxBaud.
void SetPlotterSerialItems(InputFormItems& items, int first, const ParPlotter& p, float maxBaud);
// Takes them back; a parity other than E, N or O keeps the stored one.
void TakePlotterSerialItems(const InputFormItems& items, int first, ParPlotter& p);

}  // namespace pelo
