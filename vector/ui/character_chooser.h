#pragma once
// The character chooser: a panel across the top of the screen with the 224
// characters of an engraving font or of a loaded ZEI character set in three
// rows, the current one marked and shown large beside them.
#include <cstdint>
#include <string>

namespace pelo {

enum CharacterChooserType : int {
  kChooseFontCharacter = 1,  // the current engraving font, codes 32 to 255
  kChooseZeiCharacter = 2,   // the loaded ZEI image, codes 32 to 131
};

// Results: 1 the middle button, 2 accepted (left button, Enter), 3
// cancelled (right button, Esc, a pending redraw).
inline constexpr int kChooserMiddle = 1, kChooserAccepted = 2, kChooserCancelled = 3;

// code is the start character on entry and the chosen one on return, 0 when
// cancelled.
int CharacterChooserPage(int type, const std::string& fontName, int& code);

// The code after a cursor key (its scan code); other keys leave it.
int CharacterChooserStep(int code, std::uint8_t scan);

// The text cell of a code in the rows 1 to 3: column and row.
void CharacterChooserCell(int code, int& col, int& row);

}  // namespace pelo
