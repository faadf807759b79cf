#include "formats/ui/plotter_settings_dialogs.h"

#include <cctype>
#include <cmath>
#include <initializer_list>
#include <string>

#include "dialogs/input_form.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"

namespace pelo {
namespace {

ParPlotter Stored() {
  return ParGetRecord<ParPlotter>(kParPlotterSection);
}
void Store(const ParPlotter& p) {
  ParPutRecord(kParPlotterSection, p);
}

void Label(InputFormItem& item, int message) {
  item.label.set(GetMessageText(message, -39));
}

void YesNo(InputFormItem& item, int message, char letter) {
  Label(item, message);
  item.kind = 'B';
  item.width = 5;
  item.value = letter == 'J' ? 1.0f : 0.0f;
}

void Text(InputFormItem& item, int message, const std::string& text, std::uint8_t width) {
  Label(item, message);
  item.kind = 'T';
  item.width = width;
  item.text.set(text);
}

void Real(InputFormItem& item, int message, float value, std::uint8_t decimals, float min,
          float max) {
  Label(item, message);
  item.kind = 'S';
  item.width = 8;
  item.decimals = decimals;
  item.value = value;
  item.min = min;
  item.max = max;
}

void Integer(InputFormItem& item, int message, float value, std::uint8_t width, float min,
             float max) {
  Label(item, message);
  item.kind = 'I';
  item.width = width;
  item.value = value;
  item.min = min;
  item.max = max;
}

void Choice(InputFormItem& item, int message, float value, float min, float max,
            std::initializer_list<std::string> entries) {
  Label(item, message);
  item.kind = 'A';
  item.width = 8;
  item.value = value;
  item.min = min;
  item.max = max;
  NewChoiceList(item.choices);
  int n = 0;
  for (const std::string& e : entries) item.choices->entries[n++].set(e);
}

char Letter(const InputFormItem& item) {
  return item.value == 1.0f ? 'J' : 'N';
}

template <class T>
T Rounded(const InputFormItem& item) {
  return static_cast<T>(std::nearbyint(item.value));
}

bool Cancelled(const InputFormItems& items) {
  return FormResult(items) == kFormCancelled;
}

// Runs a form under the title of message 931; false when cancelled.
bool RunOptionForm(InputFormItems& items, int count) {
  RunInputFormSimple(GetMessageText(931, -39), items, count);
  return !Cancelled(items);
}

}  // namespace

void PlotterSpoolModeReset() {
  ParPlotter p = Stored();
  if (p.Channel == 'D') p.Channel = 'J';
  Store(p);
}

void PlotterSettingsDialog() {
  PlotterSpoolModeReset();
  ParPlotter p = Stored();
  InputFormItems items{};
  YesNo(items[0], 1814, p.Channel);
  Text(items[1], 1112, p.FileExtension.str(), 3);
  Text(items[2], 1113, std::string(1, static_cast<char>(p.Separator)), 1);
  Real(items[3], 220, p.ParkX, 3, -10000, 10000);
  Real(items[4], 221, p.ParkY, 3, -10000, 10000);
  Real(items[5], 227, p.SafeHeight, 3, -10000, 10000);
  Real(items[6], 144, p.Resolution, 5, 0.0001f, 0.1f);
  RunInputFormSimple(GetMessageText(1935, -39), items, 7);
  if (Cancelled(items) || !FormChanged(items)) return;
  p.Channel = Letter(items[0]);
  std::string extension = items[1].text.str().substr(0, 3);
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  p.FileExtension.set(extension);
  // An emptied field leaves the blank, the separator of plain HP-GL.
  const std::string separator = items[2].text.str();
  p.Separator = static_cast<std::uint8_t>(separator.empty() ? ' ' : separator[0]);
  p.ParkX = items[3].value;
  p.ParkY = items[4].value;
  p.SafeHeight = items[5].value;
  p.Resolution = items[6].value;
  Store(p);
}

void SerialSettingsDialog() {
  ParPlotter p = Stored();
  InputFormItems items{};
  Integer(items[0], 143, p.Port, 1, 1, 4);
  Integer(items[1], 886, static_cast<float>(p.BaudRate), 5, 1200, 57600);
  Text(items[2], 887, std::string(1, p.Parity), 1);
  Integer(items[3], 888, p.StopBits, 1, 1, 2);
  Integer(items[4], 889, p.DataBits, 1, 7, 8);
  Choice(items[5], 890, p.Handshake, 1, 4, {" RTS/CTS", " DTR/DSR", "XON/XOFF", "      NO"});
  Integer(items[6], 1077, p.CharDelay, 3, 0, 255);
  RunInputFormSimple(GetMessageText(150, -39), items, 7);
  if (Cancelled(items) || !FormChanged(items)) return;
  p.Port = Rounded<std::uint8_t>(items[0]);
  p.BaudRate = Rounded<std::int32_t>(items[1]);
  const std::string parity = items[2].text.str();
  const char letter =
      parity.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(parity[0])));
  if (letter == 'E' || letter == 'N' || letter == 'O') p.Parity = letter;
  p.StopBits = Rounded<std::uint8_t>(items[3]);
  p.DataBits = Rounded<std::uint8_t>(items[4]);
  p.Handshake = Rounded<std::uint8_t>(items[5]);
  p.CharDelay = Rounded<std::uint8_t>(items[6]);
  Store(p);
}

bool PortatecOptionsForm() {
  ParPlotter p = Stored();
  InputFormItems items{};
  YesNo(items[0], 921, p.OptionA);
  YesNo(items[1], 922, p.OptionB);
  Choice(items[2], 2016, p.NeedleChoice, 1, 11,
         {GetMessageText(2017, -20), GetMessageText(2018, -20), "      #1", "      #2", "      #3",
          "      #4", "      #5", "      #6", "      #7", "      #8", GetMessageText(2019, -20)});
  Choice(items[3], 2020, p.ToolChangeMode, 1, 3,
         {GetMessageText(2021, -20), GetMessageText(2022, -20)});
  if (!RunOptionForm(items, 4)) return false;
  if (FormChanged(items)) {
    p.OptionA = Letter(items[0]);
    p.OptionB = Letter(items[1]);
    p.NeedleChoice = Rounded<std::int16_t>(items[2]);
    p.ToolChangeMode = Rounded<std::uint8_t>(items[3]);
    Store(p);
  }
  return true;
}

bool MultiCamOptionsForm() {
  ParPlotter p = Stored();
  InputFormItems items{};
  YesNo(items[0], 945, p.MultiCamOption);
  if (!RunOptionForm(items, 1)) return false;
  p.MultiCamOption = Letter(items[0]);
  Store(p);
  return true;
}

bool ZuendMLineOptionsForm() {
  ParPlotter p = Stored();
  InputFormItems items{};
  YesNo(items[0], 925, p.ZuendMLineOption);
  if (!RunOptionForm(items, 1)) return false;
  p.ZuendMLineOption = Letter(items[0]);
  Store(p);
  return true;
}

bool Zuend2DOptionsForm() {
  ParPlotter p = Stored();
  InputFormItems items{};
  YesNo(items[0], 3437, p.OptionC);
  YesNo(items[1], 921, p.OptionA);
  Integer(items[2], 3438, p.ValueD, 8, 0, 1000);
  Integer(items[3], 3439, p.ValueE, 8, 11, 44);
  if (!RunOptionForm(items, 4)) return false;
  p.OptionC = Letter(items[0]);
  p.OptionA = Letter(items[1]);
  p.ValueD = Rounded<std::int16_t>(items[2]);
  p.ValueE = Rounded<std::int16_t>(items[3]);
  Store(p);
  return true;
}

bool VhfOptionsForm() {
  ParPlotter p = Stored();
  InputFormItems items{};
  YesNo(items[0], 921, p.OptionA);
  YesNo(items[1], 922, p.OptionB);
  if (!RunOptionForm(items, 2)) return false;
  p.OptionA = Letter(items[0]);
  p.OptionB = Letter(items[1]);
  Store(p);
  return true;
}

bool HpglDeviceOptionForm(std::int16_t device) {
  switch (device) {
    case 4:
      return PortatecOptionsForm();
    case 6:
      return ZuendMLineOptionsForm();
    case 9:
      return MultiCamOptionsForm();
    case 10:
      return VhfOptionsForm();
    case 15:
      return Zuend2DOptionsForm();
    default:
      return true;
  }
}

}  // namespace pelo
