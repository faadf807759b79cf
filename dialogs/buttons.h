#pragma once
// The toolkit's look: 3D frames, fills and gradients, caption bars, styled
// and icon buttons, the 22-pixel OK and cancel buttons, dialog frames with
// their buttons, the scroll bar and the white input-field boxes.
#include <cstdint>
#include <string>

#include "dialogs/panels.h"
#include "platform/bitmap_library.h"

namespace pelo {

constexpr ColorRef kFrameShadowRGB = MakeRgb(107, 61, 4);
constexpr ColorRef kFrameLightRGB = MakeRgb(230, 230, 210);
constexpr ColorRef kButtonGreyRGB = MakeRgb(192, 192, 200);

void DrawSunkenFrame(int x1, int y1, int x2, int y2);
void DrawRaisedFrame(int x1, int y1, int x2, int y2);
void DrawEtchedFrame(int x1, int y1, int x2, int y2);
void DrawTooltipBox(int x1, int y1, int x2, int y2);
void DrawEtchedBox(int x1, int y1, int x2, int y2);
void DrawEtchedBoxColor(int x1, int y1, int x2, int y2, ColorRef rgb);
void DrawSeparatorH(int x1, int y, int x2);
void DrawSeparatorV(int x, int y1, int y2);
void DrawInputFieldBox(int x1, int y1, int x2, int y2, int margin);
void DrawTextCellField(int col, int row, int width);

void DrawCaptionGradient(int x1, int y1, int x2, int y2);
void DrawCaptionGradientRed(int x1, int y1, int x2, int y2);
void DrawGradientBlueToWhite(int xFrom, int y1, int xTo, int y2);
void DrawGradientIntensity(int xFrom, int y1, int xTo, int y2, double extent, double k);

void DrawCaptionBar(int x1, int y1, int x2, int y2, int style, const std::string& caption);
void DrawCaptionBarBlue(int x1, int y1, int x2, int y2, const std::string& caption);
void DrawCaptionBarRed(int x1, int y1, int x2, int y2, const std::string& caption);

void DrawButtonStyled(int x1, int y1, int x2, int y2, const std::string& caption, int style);
void DrawButton(int x1, int y1, int x2, int y2, const std::string& caption);
// A panel of the size in the middle of the screen, opened (the cursor
// hidden first) and framed as a button with its title.
Panel OpenCentredPanel(int width, int height, const std::string& title);
void DrawButtonGradient(int x1, int y1, int x2, int y2, const std::string& caption);

// A caption whose first character is one of the codes 1..16 (not 5) shows
// that built-in icon instead of text.
void DrawIconButton(const std::string& caption, const std::string& iconName, ClickArea& area,
                    ColorCode background, ColorCode textColour, bool sunken);
void IconButton(const std::string& caption, ClickArea& area, ColorCode background,
                ColorCode textColour, bool sunken);
void DrawIconOnlyButton(const std::string& iconName, ClickArea& area, ColorCode background,
                        bool sunken);
void DrawColourIconButton(const std::string& iconName, ClickArea& area, ColorRef rgb, bool sunken);
void DrawButtonMarker(int x);

void DrawBitmapButton22(ClickArea& area, int x, int y, const std::string& bitmapName);
void DrawCancelButton(int x, int y, ClickArea& area);
void DrawOkButton(int x, int y, ClickArea& area);

void PanelOpenWithOkCancel(Panel& panel, int row, int rightCol, int rows, const std::string& title,
                           ClickArea& cancelArea, ClickArea& okArea);
void DrawPanelWithOkCancel(int x1, int y1, int x2, int y2, const std::string& title,
                           ClickArea& okArea, ClickArea& cancelArea);
void DrawDialogFrame(Panel& panel, const std::string& title, bool whiteField, ClickArea& cancelArea,
                     ClickArea& okArea);
// The title as DrawDialogFrame shortens it for a panel of that width.
std::string FitDialogTitle(const std::string& title, int panelWidth);
void DrawPanelWithFileButtons(int x1, int y1, int x2, int y2, const std::string& title, int style,
                              ClickArea& helpArea, ClickArea& openArea, ClickArea& saveAsArea,
                              ClickArea& okArea, ClickArea& cancelArea);
void PollPanelClick(int x1, int y1, int x2, int y2, int firstLine, int lastLine,
                    const ClickArea& okArea, const ClickArea& cancelArea, int& line,
                    std::uint8_t& code);

void DrawScrollBar(int xRight, int y1, int y2, int size, ClickArea& lineUpArea,
                   ClickArea& pageUpArea, ClickArea& pageDownArea, ClickArea& lineDownArea);

}  // namespace pelo
