// The status window "MCG-Übertragung": one row per controller state bit,
// with a lamp and its text, and the potentiometer selection below.
#include <array>

#include "machine/machine_dispatcher.h"
#include "machine/mcg_commands.h"
#include "platform/bitmap_library.h"
#include "platform/drawing.h"
#include "platform/progress_bar.h"

namespace pelo {
namespace {

constexpr int kPanelWidth = 176, kPanelHeight = 194;
constexpr ColorCode kTextBack = kColorFace, kTextColour = kColorBlack;
constexpr ColorCode kPotSelected = 12, kPotOther = 10;
// The grey that text cells on the face colour are filled with.
constexpr ColorRef kCellFaceRGB = MakeRgb(192, 192, 200);

struct RowTexts {
  const char* on;
  const char* off;
};
// Rows 0 to 8 show bits 2 to 10 of Outputs.
constexpr std::array<RowTexts, 9> kRows = {{
    {"\xDC"
     "bertrag. ein",
     "\xDC"
     "bertrag. aus"},
    {"Spindel ein", "Spindel aus"},
    {"Entspann. ein", "Entspann. aus"},
    {"WW-Klappe auf", "WW-Klappe zu "},
    {"Joy-Stick ein", "Joy-Stick aus"},
    {"Spr\xFC"
     "hen ein",
     "Spr\xFC"
     "hen aus"},
    {"Absaugung ein", "Absaugung aus"},
    {"Messfahrt akt", "Messfahrt aus"},
    {"Warte auf MCG", "MCG bereit   "},
}};
constexpr std::array<const char*, 4> kPotTexts = {"Poti Z ", "Poti A ", "Poti E1", "Poti E2"};

// Text cells of the rows: the first row's cell and the text column.
int FirstRow(const McgContext& c) {
  return c.StatusY / 16 + 2;
}
int TextColumn(const McgContext& c) {
  return c.StatusX / 8 + 4;
}

// The lamp stands left of the text; the 25-pixel picture is cut to its
// row's 16 pixels so that it never covers the lamp of the row below.
void DrawLamp(const McgContext& c, int row, bool on) {
  DrawResourceBitmap(c.StatusX + 5, row * 16 + 2, 25, 16, on ? "AktionEin" : "AktionAus", kSrcCopy);
}

void DrawPotRow(const McgContext& c, int row) {
  const int selection = c.Outputs & kMcgPotMask;
  FillBoxRGB(c.StatusX + 5, row * 16 + 2, c.StatusX + 29, row * 16 + 17, kCellFaceRGB);
  for (int i = 0; i < 4; ++i) {
    const int x = c.StatusX + 10 + (i % 2) * 8, y = row * 16 + 3 + (i / 2) * 8;
    SetFillStyle(1, i == selection ? kPotSelected : kPotOther);
    DrawBox(x, y, x + 5, y + 5);
  }
  TextCellWrite(TextColumn(c), row, kPotTexts[static_cast<std::size_t>(selection)], kTextBack,
                kTextColour);
}

}  // namespace

void McgOpenStatusWindow() {
  McgContext& c = McgGetContext();
  if (c.StatusOpen) return;
  c.StatusX = static_cast<std::int16_t>(ScreenMaxX - kPanelWidth);
  c.StatusY = static_cast<std::int16_t>(ScreenMaxY / 16 * 16 - 200);
  c.Outputs = 0;
  c.OutputsShown = kMcgRedrawAll;
  // Without the toolkit's panel there is no window to draw into.
  if (!McgStatusWindow.open) return;
  McgStatusWindow.open(c.StatusX, c.StatusY, c.StatusX + kPanelWidth, c.StatusY + kPanelHeight);
  c.StatusOpen = true;
}

void McgDrawStatus() {
  McgContext& c = McgGetContext();
  if (!c.StatusOpen) return;
  const bool all = c.OutputsShown == kMcgRedrawAll;
  const std::uint16_t changed = static_cast<std::uint16_t>(c.Outputs ^ c.OutputsShown);
  const int first = FirstRow(c);
  for (std::size_t r = 0; r < kRows.size(); ++r) {
    const std::uint16_t bit = static_cast<std::uint16_t>(1u << (r + 2));
    if (!all && !(changed & bit)) continue;
    const bool on = (c.Outputs & bit) != 0;
    const int row = first + static_cast<int>(r);
    DrawLamp(c, row, on);
    TextCellWrite(TextColumn(c), row, on ? kRows[r].on : kRows[r].off, kTextBack, kTextColour);
  }
  if (all || (changed & kMcgPotMask)) DrawPotRow(c, first + static_cast<int>(kRows.size()));
  c.OutputsShown = c.Outputs;
}

void McgCloseStatusWindowNow() {
  McgContext* c = MachineDriverContext.find<McgContext>();
  if (!c || !c->StatusOpen) return;
  if (McgStatusWindow.close) McgStatusWindow.close();
  c->StatusOpen = false;
}

}  // namespace pelo
