#include "reliefmill/ui/relief_layer_dialog.h"

#include <algorithm>
#include <cmath>

#include "dialogs/choice_list.h"
#include "dialogs/input_form.h"
#include "platform/general_options.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "reliefmill/relief_milling_jobs.h"
#include "toolpath/tool_table.h"

namespace pelo {

namespace {

void NumberLine(InputFormItem& item, int label, char kind, float value, float min, float max,
                std::uint8_t decimals) {
  item.label.set(GetMessageText(label, -39));
  item.kind = kind;
  item.width = 8;
  item.decimals = decimals;
  item.value = value;
  item.min = min;
  item.max = max;
}

void YesNoLine(InputFormItem& item, int label, char letter) {
  NumberLine(item, label, 'B', letter == 'J' ? 1.0f : 0.0f, 0, 1, 0);
  item.width = 5;
}

char Letter(const InputFormItem& item) {
  return item.value == 1.0f ? 'J' : 'N';
}

}  // namespace

void ReliefLayerParameterForm() {
  auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  InputFormItems items{};
  NumberLine(items[0], 1881, 'S', general.MillingRampAngle, 10, 90, 3);
  NumberLine(items[1], 3093, 'A', general.ReliefLayerResolution, 1, 6, 0);
  NewChoiceList(items[1].choices);
  for (int i = 0; i < 6; ++i) items[1].choices->entries[i].set(GetMessageText(3095 + i, 20));
  RunInputFormSimple(GetMessageText(2373, -39), items, 2);
  if (FormResult(items) == kFormCancelled) return;
  general.MillingRampAngle = items[0].value;
  general.ReliefLayerResolution = static_cast<std::int16_t>(std::lround(items[1].value));
  ParPutRecord(kParGeneralSection, general);
}

std::uint8_t ReliefLayerFormDialog(ReliefMillingToolBlock& block, ToolRecord& tool,
                                   const ReliefHeader&) {
  InputFormItems items{};
  NumberLine(items[0], 1793, 'I', std::max<std::int16_t>(block.ToolNumber, 0), 0, 199, 0);
  NumberLine(items[1], 1794, 'I', block.Layers, 1, 1000, 0);
  NumberLine(items[2], 1795, 'I', block.Stepover, 1, 999, 0);
  YesNoLine(items[3], 2612, block.Option2);
  NumberLine(items[4], 1796, 'S', block.LineAngle, -360, 360, 3);
  YesNoLine(items[5], 2613, block.Option3);
  YesNoLine(items[6], 1797, block.Option4 == 'N' ? 'N' : 'J');
  NumberLine(items[7], 1798, 'S', block.Allowance, 0, 1000, 3);
  RunInputFormSimple(GetMessageText(1792, -39), items, 8);
  if (FormResult(items) == kFormCancelled) return kMillingDialogCancelled;
  block.ToolNumber = static_cast<std::int16_t>(std::lround(items[0].value));
  block.Layers = static_cast<std::int16_t>(std::lround(items[1].value));
  block.Stepover = static_cast<std::int16_t>(std::lround(items[2].value));
  block.Option2 = Letter(items[3]);
  block.LineAngle = items[4].value;
  block.Option3 = Letter(items[5]);
  block.Option4 = Letter(items[6]);
  block.Allowance = items[7].value;
  GetToolRecord(tool, block.ToolNumber);
  return kMillingDialogConfirmed;
}

}  // namespace pelo
