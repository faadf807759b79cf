#include "machine/ui/digitise_form.h"

#include <cstddef>
#include <string>

#include "machine/digitise_settings.h"
#include "platform/message_texts.h"

namespace pelo {

int FillDigitiseForm(const ParDigitise& s, std::span<const DigitiseFormLine> lines,
                     InputFormItems& items) {
  int n = 0;
  for (const DigitiseFormLine& line : lines) {
    InputFormItem& item = items[static_cast<std::size_t>(n++)];
    item.kind = 'S';
    item.width = 8;
    item.decimals = 3;
    item.label.set(line.text ? std::string(line.text) : GetMessageText(line.message, -39));
    item.value = s.*line.field;
    item.min = line.min;
    item.max = line.max;
  }
  return n;
}

bool ReadDigitiseForm(ParDigitise& s, std::span<const DigitiseFormLine> lines,
                      const InputFormItems& items) {
  if (FormResult(items) == kFormCancelled || !FormChanged(items)) return false;
  int n = 0;
  for (const DigitiseFormLine& line : lines)
    s.*line.field = items[static_cast<std::size_t>(n++)].value;
  if (s.MinProbeTravelZ + 0.01f >= s.MaxProbeTravelZ) s.MaxProbeTravelZ = s.MinProbeTravelZ + 0.01f;
  return true;
}

}  // namespace pelo
