#pragma once
// The input forms of the probing settings: each line edits one length of
// the digitising settings in mm with 3 decimals.
#include <span>

#include "dialogs/input_form.h"

namespace pelo {

struct ParDigitise;

struct DigitiseFormLine {
  const char* text;  // the label; nullptr: message number `message`
  int message;
  float ParDigitise::*field;
  float min, max;
};

// The lines of the form into items; the number of lines.
int FillDigitiseForm(const ParDigitise& s, std::span<const DigitiseFormLine> lines,
                     InputFormItems& items);
// After the form: false when it was cancelled or nothing changed; otherwise
// the values go back into s, and the maximum probe travel is kept at least
// 0.01 mm above the minimum.
bool ReadDigitiseForm(ParDigitise& s, std::span<const DigitiseFormLine> lines,
                      const InputFormItems& items);

}  // namespace pelo
