#pragma once
// The least form of the dialog toolkit routines that start-up, the command
// loop and the shutdown call, until the toolkit is built: the message area,
// the open panels, the toolbar of the view, help and the text editor.
#include <cstdint>
#include <string>
#include <string_view>

namespace pelo {

// The layout of the view toolbar; start-up sets 2.
inline std::uint8_t ToolbarLayoutType = 0;

void ClearMessageAreaIdle();
void ClearMessageArea();
void ShowMessageLine(int line, std::string_view text, int textColor, int backColor);
void RepaintMessageArea(int line);
void RepaintCoordinateField();
void RepaintPanels();
void DrawToolbar();
void ResumePickMode();
// Where the toolbar put the fixed button of that name; false when it is
// not on screen.
bool ToolbarButtonRect(std::string_view name, std::int16_t& x1, std::int16_t& y1, std::int16_t& x2,
                       std::int16_t& y2);
void ShowHelpIfRequested(int commandNumber);
void ShowHelpForCurrentCommand();
void EditTextFileIfExists(const std::string& fileName);
inline bool FileDialogOpen = false;

}  // namespace pelo
