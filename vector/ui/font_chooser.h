#pragma once
// The font chooser: a panel at the right edge with the list of engraving
// fonts and a live preview of the selected one.
#include <string>

#include "dialogs/panels.h"

namespace pelo {

// The chosen font file name, or the empty name when the user cancels or no
// font is listed. The preview shows the sample (at most 30 characters) or,
// without one, letters, German letters, digits and signs.
std::string RunFontChooser(const std::string& current, const std::string& sample);

// Two clicks at these hundredths of their seconds make a double click.
bool IsDoubleClick(int firstHundredths, int secondHundredths);

struct FontChooserLayout {
  Panel panel;
  ClickArea list;  // the nine rows of 16 pixels
  ClickArea lineUp, pageUp, pageDown, lineDown;
  ClickArea ok;
  ClickArea preview;
};
FontChooserLayout LayOutFontChooser();

}  // namespace pelo
