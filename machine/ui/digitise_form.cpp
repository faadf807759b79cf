/*
 * Copies probing settings into the items of an input form and back; both directions walk a table
 * of lines in order, so item k belongs to line k and both calls need the same table.
 */
#include "machine/ui/digitise_form.h"

#include <cstddef>
#include <string>

#include "dialogs/form_lines.h"
#include "machine/digitise_settings.h"
#include "platform/message_texts.h"

namespace pelo {

int FillDigitiseForm(const ParDigitise& s, std::span<const DigitiseFormLine> lines,
                     InputFormItems& items) {
  int n = 0;
  for (const DigitiseFormLine& line : lines) {
    SetFormLine(items[static_cast<std::size_t>(n++)],
                line.text ? std::string(line.text) : FormLineLabel(line.message),
                RealRow(line.min, line.max), s.*line.field);
  }
  return n;
}

bool ReadDigitiseForm(ParDigitise& s, std::span<const DigitiseFormLine> lines,
                      const InputFormItems& items) {
  if (FormResult(items) == kFormCancelled || !FormChanged(items)) return false;
  int n = 0;
  for (const DigitiseFormLine& line : lines)
    s.*line.field = items[static_cast<std::size_t>(n++)].value;
  // A minimum of 5 with a maximum of 3 gives a maximum of 5.01; the minimum stays as entered.
  if (s.MinProbeTravelZ + 0.01f >= s.MaxProbeTravelZ) s.MaxProbeTravelZ = s.MinProbeTravelZ + 0.01f;
  return true;
}

}  // namespace pelo
