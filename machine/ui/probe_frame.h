#pragma once
// The window that the probing dialogs share: a panel of 20 text rows and
// 384 pixels centred on the screen, with a picture, three buttons (input,
// probe, accept), eight value rows, a direction line and a prompt line, and
// the click areas the dialogs act on. Also the pieces of their main loops:
// the click poll, the cancel question, the result report, the probe check
// and manual positioning.
#include <array>
#include <cstdint>
#include <string>

#include "dialogs/panels.h"
#include "platform/drawing.h"

namespace pelo {

struct ParMachine;

// Entry numbers of the click areas; they are the dialogs' action numbers.
enum ProbeEntry : int {
  kProbeOk = 1,
  kProbeCancel = 2,
  kProbeFirstRow = 3,  // the value boxes of rows 0 to 7 are entries 3 to 10
  kProbeInput = 11,
  kProbeRun = 12,
  kProbeAccept = 13,
  kProbeFirstSquare = 14,  // the direction squares, 14 to 17
};
constexpr int kProbeEntries = 17;

struct ProbeButtonTable {
  std::array<ClickArea, kProbeEntries> areas{};
  ClickArea& operator[](int entry) { return areas[static_cast<std::size_t>(entry - 1)]; }
  const ClickArea& operator[](int entry) const {
    return areas[static_cast<std::size_t>(entry - 1)];
  }
};

struct ProbeWindow {
  Panel panel;
  int labelCol = 0, valueCol = 0;
  int firstRow = 0;  // text row of value row 0
  int pictureX = 0, pictureY = 0;
};

// Colours of the dialogs.
constexpr ColorCode kProbeMarked = 12, kProbeGreyed = 7;

// Where the window stands on a screen of that size (left, top, right,
// bottom in pixels), as OpenProbeWindow places it.
ScreenRect ProbeWindowRect(int screenWidth, int screenHeight);

// Hides the cursor, opens the panel with its frame and title (entries 1 and
// 2), and lays out the buttons 11 to 13 and the boxes of rows 0 to 7. The
// squares 14 to 17 are the dialog's own.
void OpenProbeWindow(const std::string& title, ProbeWindow& window, ProbeButtonTable& buttons);
// The three buttons; pressed is the entry drawn pressed (0 none).
void DrawProbeButtons(ProbeButtonTable& buttons, int pressed);
// A text padded with blanks to 39 characters at the label column of a row
// counted from value row 0.
void DrawProbeLabel(const ProbeWindow& window, const std::string& text, int row);
// A value with 3 decimals, right-aligned in the 8 cells of the row's box.
void DrawProbeValue(const ProbeWindow& window, int row, ColorCode textColour, ColorCode background,
                    float value);
void DrawFilledBox(const ClickArea& box, ColorCode colour);

// With the left button down: the first active entry 1..count under the
// cursor becomes the current one, and in any case the code becomes 0; the
// button is then waited for. Without it nothing changes.
void PollButtonClick(const ProbeButtonTable& buttons, int count, int& entry, std::uint8_t& code);
// Message 29: yes gives code 3, no code 0.
void ConfirmCancel(std::uint8_t& code);
// Reports which centres the dialog found and hands them out: code 8 with at
// least one, code 3 (no results) with neither.
void ReportProbeResult(ProbeButtonTable& buttons, float& outX, float& outY, float centreX,
                       float centreY, std::uint8_t& code);

// True for a LANG MCG machine with the automatic probe on; otherwise it
// says that the edge is positioned by hand.
bool CheckProbeAvailable(const ParMachine& machine);

// Manual positioning from x, y, z with the prompt as title. True when the
// user accepted a reached position, which is then in x, y, z; a cancelled
// or failed positioning leaves them and returns false.
bool ProbeMoveToPosition(float& x, float& y, float& z, const std::string& prompt,
                         ParMachine& machine);

// ' "' + the caption message + '"'.
std::string ProbeQuotedCaption(int message);
// The quoted caption of rectangle direction 1 to 4 (+X, +Y, -X, -Y).
std::string ProbeDirectionCaption(int direction);

}  // namespace pelo
