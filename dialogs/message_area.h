#pragma once
// The message area below the menu bar, the one-line editor of every text
// and number field, the message-line editor for typed coordinates, and the
// point and rectangle input built on it.
#include <cstdint>
#include <string>

#include "dialogs/message_area_state.h"
#include "platform/drawing.h"
#include "platform/path_record.h"

namespace pelo {

void ClearMessageArea();
void PaintMessageAreaIdle(int unused);
void ClearMessageAreaIdle();
void RefreshMessageArea();
void ShowMessageLine(int line, const std::string& text, ColorCode backColour, ColorCode textColour);

// Editor modes: 0 free text, 1 capitals, 2 number, 3 number whose Left,
// Right and Del end editing, 4 number whose Del ends editing, 5 number that
// keeps its comma, 6 hidden capitals.
// The code with which an edit or a form line ended: on to the next line,
// cancelled, up, down, page down, page up, confirmed, and the middle mouse
// button or F2.
inline constexpr std::uint8_t kEditNext = 2, kEditCancel = 3, kEditUp = 4, kEditDown = 5,
                              kEditPageDown = 6, kEditPageUp = 7, kEditConfirm = 8, kEditMiddle = 9;

void EditLine(int col, int row, int width, int mode, std::string& text, ColorCode backColour,
              ColorCode textColour, std::uint8_t& code);
void EditLineAt(int col, int row, int width, int mode, std::string& text, int& cursor,
                ColorCode backColour, ColorCode textColour, std::uint8_t& code);
void ReadNavigationKey(std::uint8_t& code);

void MessageAreaPrompt(const std::string& prompt);
void MessageInputStep(std::string& text);
void ParseCoordinateInput(const std::string& text, PathRecord2D (&points)[3], std::uint8_t expected,
                          std::uint8_t& count);
void InputPointInView(const std::string& prompt, PathRecord2D& point);
void PickRectangleInView(PathBounds2D& box, std::uint8_t& ok);

}  // namespace pelo
