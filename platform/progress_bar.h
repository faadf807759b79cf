#pragma once
// The progress bar at the top of the side panel, and the old text-screen
// grid of 8 by 16 pixel cells in which status texts and tables are written.
#include <cstdint>
#include <string>

#include "host/color.h"
#include "platform/main_window.h"
#include "platform/session_state.h"

namespace pelo {

// total is the count that means 100 %; 0 or less counts as 1.
void ProgressStart(std::int32_t total);
void ProgressStartStage(std::int32_t total);
// Lengthens the bar without the percentage.
void ProgressUpdate(std::int32_t position);
// Redraws the bar and writes the percentage, only when the bar grew.
void ProgressStep(std::int32_t position);
// An activity marker for work of unknown length: every total-th call moves
// an XOR line one pixel on.
void ProgressTick();
void ProgressClear();

// Column c and row r cover x = 8c..8c+7, y = 16r+4..16r+15.
void TextCellOut(int col, int row, const std::string& s, ColorCode backColor, ColorCode textColor,
                 bool inverse);
void TextCellWrite(int col, int row, const std::string& s, ColorCode backColor,
                   ColorCode textColor);
void TextCellOutNoBack(int col, int row, const std::string& s, ColorCode colorA, ColorCode colorB,
                       bool inverse);
void TextCellOutNoBackRGB(int col, int row, const std::string& s, ColorRef rgbA, ColorRef rgbB,
                          bool inverse);
void TextCellFill(int col, int row, int count, ColorRef rgb);
// Draws s from pixel (x, y), character i in the cell from x + 8(i - 1);
// some control characters are small pixel glyphs.
void DrawCellString(int x, int y, const std::string& s);
void TrimRight(std::string& s);

}  // namespace pelo
