/*
 * Builds two short input forms from numbered message texts and copies the entries to the caller's
 * variables once the form is accepted; on other results the variables keep their values.
 */
#include "vector/ui/lg1_forms.h"

#include "dialogs/form_lines.h"
#include "dialogs/input_form.h"
#include "platform/message_texts.h"

namespace pelo {

namespace {

bool Accepted(const InputFormItems& items) {
  const int result = FormResult(items);
  return result == kFormOk || result == kFormAccepted;
}

}  // namespace

bool AskLg1PenRemoval(std::uint8_t& answer) {
  InputFormItems items{};
  SetFormLine(items[0], 2025, kYesNoRow, FormYesNo(answer != 0));
  RunInputFormWithHelp(GetMessageText(2026, -39), items, 1, "", 0, 0);
  if (!Accepted(items)) return false;
  // The row holds its answer as a float, so a value above 0.5 counts as yes.
  answer = items[0].value > 0.5f ? 1 : 0;
  return true;
}

bool AskLg1ExportOptions(std::uint8_t& withMoves, float& distance) {
  InputFormItems items{};
  SetFormLine(items[0], 3301, kYesNoRow, FormYesNo(withMoves != 0));
  SetFormLine(items[1], 3302, RealRow(0, 100), distance);
  RunInputFormSimple(GetMessageText(3303, -39), items, 2);
  if (!Accepted(items)) return false;
  withMoves = items[0].value > 0.5f ? 1 : 0;
  distance = items[1].value;
  return true;
}

}  // namespace pelo
