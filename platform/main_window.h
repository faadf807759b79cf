#pragma once
// The one main window, its drawing context and the state that the whole
// program reads about the screen: what the view shows, the screen layout,
// the hook slots of the paint handling.
#include <cstdint>
#include <string>

#include "host/device_context.h"
#include "host/window.h"
#include "platform/window_state.h"

namespace pelo {

using ColorCode = std::int16_t;

// The window style bit that asks for a maximised window.
constexpr std::uint32_t kStyleMaximize = 0x01000000;

void CreateMainWindow(std::uint32_t extraStyle, int showMode);
void OpenDrawingContext();
void CloseDrawingContext();
// Closes the drawing context and frees the main window with whatever its
// queue still holds; MainWindow is null afterwards.
void DiscardMainWindow();
[[noreturn]] void ExitProgram();
void GetClientMax(std::int32_t& maxX, std::int32_t& maxY);
void SetWindowTitle(const std::string& s);
void SetSystemArrowCursor();
bool RectInPaintArea(int x1, int y1, int x2, int y2);
// The paint message: runs the repaint hook on the paint context.
void HandlePaintMessage();

// The main window's own context (not swapped), null while it is not open.
DeviceContext* MainDrawContext();

}  // namespace pelo
