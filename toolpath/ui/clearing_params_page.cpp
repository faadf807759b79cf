#include "toolpath/ui/clearing_params_page.h"

#include <cmath>

#include "dialogs/form_lines.h"
#include "dialogs/input_form.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "toolpath/clearing_params.h"

namespace pelo {

namespace {

std::string Text(int n, int length = 39) {
  return GetMessageText(n, -length);
}

void NumberLine(InputFormItem& item, int label, int width, float value, float min, float max) {
  SetFormLine(item, label, RealRow(min, max, 0, static_cast<std::uint8_t>(width)), value);
}

void YesNoLine(InputFormItem& item, int label, std::uint8_t value) {
  SetFormLine(item, label, kYesNoRow, FormYesNo(value == 1));
}

void ChoiceLine(InputFormItem& item, int label, std::uint8_t value,
                std::initializer_list<std::string> choices) {
  SetFormLine(item, label, ChoiceRow(static_cast<int>(choices.size())), value);
  SetFormChoices(item, choices);
}

void FillPage(InputFormItems& items, const ClearingParameters& p) {
  items = {};
  NumberLine(items[0], 515, 3, p.A2, 5, 180);
  NumberLine(items[1], 516, 3, p.A3, 5, 180);
  YesNoLine(items[2], 517, p.GL);
  NumberLine(items[3], 518, 2, p.AngleUeZ, 0, 90);
  NumberLine(items[4], 519, 2, p.AngleUeO, 0, 90);
  ChoiceLine(items[5], 2839, p.PN,
             {"      50", "     100", "     200", "     500", Text(269, 20), "  999999"});
  YesNoLine(items[6], 1521, p.DC);
  ChoiceLine(items[7], 2225, p.BL, {"   " + Text(101, 20), Text(2482, 20), Text(2483, 20)});
  ChoiceLine(items[8], 2484, p.SI, {Text(2783, 20), Text(2784, 20), Text(2785, 20)});
  YesNoLine(items[9], 1522, p.AZ);
  YesNoLine(items[10], 1929, p.AV);
  YesNoLine(items[11], 1866, p.AN);
  YesNoLine(items[12], 2449, p.Switch28);
  YesNoLine(items[13], 2618, p.Switch29);
}

std::uint8_t YesNoByte(const InputFormItem& item) {
  return item.value == 1.0f ? 1 : 0;
}

std::uint8_t ChoiceByte(const InputFormItem& item) {
  return static_cast<std::uint8_t>(std::lround(item.value));
}

void TakeBack(const InputFormItems& items, ClearingParameters& p) {
  p.A2 = items[0].value;
  p.A3 = items[1].value;
  p.GL = YesNoByte(items[2]);
  p.AngleUeZ = items[3].value;
  p.AngleUeO = items[4].value;
  p.PN = ChoiceByte(items[5]);
  p.DC = YesNoByte(items[6]);
  p.BL = ChoiceByte(items[7]);
  p.SI = ChoiceByte(items[8]);
  p.AZ = YesNoByte(items[9]);
  p.AV = YesNoByte(items[10]);
  p.AN = YesNoByte(items[11]);
  p.Switch28 = YesNoByte(items[12]);
  p.Switch29 = YesNoByte(items[13]);
}

}  // namespace

void EditClearingParameters(std::uint8_t flags, std::int16_t /*helpNumber*/) {
  ClearingParameters p;
  ParGet(kParClearingSection, &p, sizeof p);
  int result = 0;
  for (;;) {
    InputFormItems items;
    FillPage(items, p);
    RunInputFormSimple(Text(514), items, 14 | (flags & kFormNonModal));
    result = FormResult(items);
    TakeBack(items, p);
    if (p.AN != 1 || p.Switch28 != 1) break;
    // The two switches exclude each other: Yes drops AN, No edits again.
    if (AskYesNo(Text(1505) + "\r\n" + Text(2450) + "\r\n" + Text(2451) + "\r\n" + Text(2452) +
                 "\r\n" + Text(2453))) {
      p.AN = 0;
      break;
    }
  }
  if (p.Switch28 == 1 && p.Switch29 == 1) {
    ShowMessageBox(Text(3877) + "\r\n" + Text(3878) + "\r\n" + Text(2452));
    p.Switch29 = 0;
  }
  if (result == kFormCancelled) return;
  ParPut(kParClearingSection, &p, sizeof p);
  LogClearingParameters();
}

}  // namespace pelo
