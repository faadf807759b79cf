/*
 * Edits the plotter record through forms that follow one pattern: read the stored record into a
 * copy, fill the items, run the form, take the answers into the copy and store it whole. Fields
 * that a form does not show pass through the copy unchanged. Item numbers tie the filling half of
 * a form to the half that takes the answers, so both have to change together. HpglDeviceOptionForm
 * picks an option form by device number and passes its result on.
 */
#include "formats/ui/plotter_settings_dialogs.h"

#include <cctype>
#include <string>

#include "dialogs/form_lines.h"
#include "dialogs/input_form.h"
#include "formats/ui/plotter_form_items.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"

namespace pelo {
namespace {

// The settings keep a yes as the letter 'J'.
void YesNo(InputFormItem& item, int message, char letter) {
  SetFormLine(item, message, kYesNoRow, FormYesNo(letter == 'J'));
}

void Real(InputFormItem& item, int message, float value, std::uint8_t decimals, float min,
          float max) {
  SetFormLine(item, message, RealRow(min, max, decimals, 8), value);
}

char Letter(const InputFormItem& item) {
  return item.value == 1.0f ? 'J' : 'N';
}

bool Cancelled(const InputFormItems& items) {
  return FormResult(items) == kFormCancelled;
}

// Runs a form under the title of message 931; false when cancelled.
bool RunOptionForm(InputFormItems& items, int count) {
  RunInputFormSimple(GetMessageText(931, -39), items, count);
  // A form confirmed without a change also gives true, so the caller can tell a cancelled form
  // from one that was merely left as it stood.
  return !Cancelled(items);
}

}  // namespace

void PlotterSpoolModeReset() {
  ParPlotter p = StoredPlotter();
  if (p.Channel == 'D') p.Channel = 'J';
  StorePlotter(p);
}

void PlotterSettingsDialog() {
  // The reset has to come before the read. In the other order a stored 'D' would show as no and be
  // taken back as 'N' instead of 'J'. Its effect stays even if the form is then cancelled.
  PlotterSpoolModeReset();
  ParPlotter p = StoredPlotter();
  InputFormItems items{};
  YesNo(items[0], 1814, p.Channel);
  SetFormText(items[1], 1112, p.FileExtension.str(), 3);
  SetFormText(items[2], 1113, std::string(1, static_cast<char>(p.Separator)), 1);
  Real(items[3], 220, p.ParkX, 3, -10000, 10000);
  Real(items[4], 221, p.ParkY, 3, -10000, 10000);
  Real(items[5], 227, p.SafeHeight, 3, -10000, 10000);
  Real(items[6], 144, p.Resolution, 5, 0.0001f, 0.1f);
  RunInputFormSimple(GetMessageText(1935, -39), items, 7);
  if (!FormTaken(items)) return;
  p.Channel = Letter(items[0]);
  std::string extension = items[1].text.str().substr(0, 3);
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // characters above 127 have where char is signed.
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  p.FileExtension.set(extension);
  // An emptied field leaves the blank, the separator of plain HP-GL.
  const std::string separator = items[2].text.str();
  p.Separator = static_cast<std::uint8_t>(separator.empty() ? ' ' : separator[0]);
  p.ParkX = items[3].value;
  p.ParkY = items[4].value;
  p.SafeHeight = items[5].value;
  p.Resolution = items[6].value;
  StorePlotter(p);
}

void SerialSettingsDialog() {
  ParPlotter p = StoredPlotter();
  InputFormItems items{};
  // The shared serial group fills items 0 to 5, so the delay follows as item 6 and the form has
  // seven lines.
  SetPlotterSerialItems(items, 0, p, 57600);
  SetFormLine(items[6], 1077, IntegerRow(0, 255, 3), p.CharDelay);
  RunInputFormSimple(GetMessageText(150, -39), items, 7);
  if (!FormTaken(items)) return;
  TakePlotterSerialItems(items, 0, p);
  p.CharDelay = RoundedItem<std::uint8_t>(items[6]);
  StorePlotter(p);
}

bool PortatecOptionsForm() {
  ParPlotter p = StoredPlotter();
  InputFormItems items{};
  YesNo(items[0], 921, p.OptionA);
  YesNo(items[1], 922, p.OptionB);
  // The choice is stored by its place in the list of eleven: 1 and 2 are the first two message
  // texts, 3 is #1, 10 is #8 and 11 is the last text. A new entry in the middle would shift the
  // meaning of numbers already stored.
  SetFormLine(items[2], 2016, FormRow{'A', 8, 0, 1, 11}, p.NeedleChoice);
  SetFormChoices(items[2], {GetMessageText(2017, -20), GetMessageText(2018, -20), "      #1",
                            "      #2", "      #3", "      #4", "      #5", "      #6", "      #7",
                            "      #8", GetMessageText(2019, -20)});
  SetFormLine(items[3], 2020, FormRow{'A', 8, 0, 1, 3}, p.ToolChangeMode);
  SetFormChoices(items[3], {GetMessageText(2021, -20), GetMessageText(2022, -20)});
  if (!RunOptionForm(items, 4)) return false;
  // Without a change the write is skipped, yet the form still returns true because it was not
  // cancelled.
  if (FormChanged(items)) {
    p.OptionA = Letter(items[0]);
    p.OptionB = Letter(items[1]);
    p.NeedleChoice = RoundedItem<std::int16_t>(items[2]);
    p.ToolChangeMode = RoundedItem<std::uint8_t>(items[3]);
    StorePlotter(p);
  }
  return true;
}

bool MultiCamOptionsForm() {
  ParPlotter p = StoredPlotter();
  InputFormItems items{};
  YesNo(items[0], 945, p.MultiCamOption);
  if (!RunOptionForm(items, 1)) return false;
  p.MultiCamOption = Letter(items[0]);
  StorePlotter(p);
  return true;
}

bool ZuendMLineOptionsForm() {
  ParPlotter p = StoredPlotter();
  InputFormItems items{};
  YesNo(items[0], 925, p.ZuendMLineOption);
  if (!RunOptionForm(items, 1)) return false;
  p.ZuendMLineOption = Letter(items[0]);
  StorePlotter(p);
  return true;
}

bool Zuend2DOptionsForm() {
  ParPlotter p = StoredPlotter();
  InputFormItems items{};
  YesNo(items[0], 3437, p.OptionC);
  // OptionA is one field for several devices: the Portatec and VHF forms show it too, so an answer
  // given here appears there as well.
  YesNo(items[1], 921, p.OptionA);
  SetFormLine(items[2], 3438, IntegerRow(0, 1000, 8), p.ValueD);
  SetFormLine(items[3], 3439, IntegerRow(11, 44, 8), p.ValueE);
  if (!RunOptionForm(items, 4)) return false;
  p.OptionC = Letter(items[0]);
  p.OptionA = Letter(items[1]);
  p.ValueD = RoundedItem<std::int16_t>(items[2]);
  p.ValueE = RoundedItem<std::int16_t>(items[3]);
  StorePlotter(p);
  return true;
}

bool VhfOptionsForm() {
  ParPlotter p = StoredPlotter();
  InputFormItems items{};
  YesNo(items[0], 921, p.OptionA);
  YesNo(items[1], 922, p.OptionB);
  if (!RunOptionForm(items, 2)) return false;
  p.OptionA = Letter(items[0]);
  p.OptionB = Letter(items[1]);
  StorePlotter(p);
  return true;
}

bool HpglDeviceOptionForm(std::int16_t device) {
  // A device with a new option form needs its own case. Without one it falls to the default and
  // goes on without asking.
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
