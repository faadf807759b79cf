#pragma once
// The small dialog pieces: yes/no texts and questions, the one-letter
// choice field, a message box with up to three buttons of its own, the
// information panel of label and value pairs, and a few services passed on
// under names of their own.
#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace pelo {

// Three blanks and message 100 (yes) for J, O and Y; message 101 otherwise.
void YesNoText(char letter, std::string& text);
float YesNoToReal(char letter);
// A two-entry selection list at (x, y); answer becomes J or N, unchanged on
// cancel.
void AskYesNoList(int x, int y, const std::string& title, char& answer);
void DateTimeText(std::string& text);

using LetterChoices = std::array<std::pair<char, std::string>, 6>;
// A field at a text cell that shows the text of the current letter; typing
// one of the six letters (or a blank) chooses it. Codes: Tab 5, Enter 2,
// Esc 3, the extended keys as the line editor, left button 2, middle 9,
// right 3.
void EditLetterChoiceField(char& letter, const LetterChoices& choices, int col, int row,
                           std::uint8_t& code);

// Up to 6 lines of text split at CR and LF, three buttons (areas 1..3) and
// the cancel button (0); right button, Esc and N give 0, F1 and F2 the
// given results. Without any line nothing is shown and result is kept.
void ShowButtonMessageBox(const std::string& title, const std::string& text,
                          const std::string& caption1, const std::string& icon1,
                          const std::string& caption2, const std::string& icon2,
                          const std::string& caption3, const std::string& icon3, int resultF1,
                          int resultF2, int& result);

using InfoPairs = std::array<std::pair<std::string, std::string>, 7>;
// Drawn over the top left of the view without saving it; the caller
// redraws the view to remove it.
void ShowInfoPairsPanel(const InfoPairs& pairs);

void SetDrawMode2(int op, int colour);
void ScreenMoveTo2(int x, int y);
void ScreenLineTo2(int x, int y);
void DrawPicture8Twin(int x, int y, const std::uint8_t* picture);
void ProgressStart2(std::int32_t total);
void ProgressStartStage2(std::int32_t total);
void ProgressStep2(std::int32_t position);
void WorldMoveTo2(float x, float y);
void WorldLineTo2(float x, float y);
void DrawSquareMarker2(int size, float x, float y);
// The screen row of a world y in the view.
int WorldYToScreenY(float y);
// A line in colour code 7 at screenY between the screen x of two raster
// columns of a relief whose grid starts at originX with steps of stepX (the
// relief header's values; the relief itself lies above the toolkit).
void DrawReliefRowSpan(float originX, float stepX, int colFrom, int colTo, int screenY);

}  // namespace pelo
