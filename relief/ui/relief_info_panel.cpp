/*
 * Shows a panel with figures computed from the header of a relief file. OpenReliefInfo owns the
 * one open panel and is what painting, closing and the mouse loop work on. ShowReliefInfoPanel
 * fills it and paints it, PaintReliefInfoPanel reads the file header anew each time, and
 * CloseReliefInfoPanel takes the panel off the screen and then frees it. ReliefInfoCommand keeps
 * it open until the user closes it.
 */
#include "relief/ui/relief_info_panel.h"

#include "dialogs/buttons.h"
#include "dialogs/dialog_loop.h"
#include "platform/bitmap_library.h"
#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/number_format.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "relief/relief_services.h"
#include "relief/relief_view_state.h"
#include "relief/relief_work_files.h"
#include "relief/ui/relief_ui_state.h"

namespace pelo {

namespace {

constexpr int kWidth = 472, kHeight = 159;

// The close box relative to the panel's right and top edges.
ClickArea CloseBoxArea(const Panel& p) {
  return {1, static_cast<std::int16_t>(p.x2 - 26), static_cast<std::int16_t>(p.y1 + 4),
          static_cast<std::int16_t>(p.x2 - 3), static_cast<std::int16_t>(p.y1 + 26)};
}

bool InCloseBox(const Panel& p, int x, int y) {
  const ClickArea a = CloseBoxArea(p);
  // The edges count as inside: with x2 = 472 and y1 = 0 the box reaches from 446 to 469 across and
  // from 4 to 26 down.
  return x >= a.x1 && x <= a.x2 && y >= a.y1 && y <= a.y2;
}

}  // namespace

ReliefInfoText BuildReliefInfoText(const ReliefHeader& h, bool withZOrigin) {
  ReliefInfoText t;
  t.title =
      ReliefMessageText(1803, 29) + "  [Z=" + ReliefMessageText(withZOrigin ? 336 : 337, 8) + "]";
  const double columns = h.columns, rows = h.rows;
  // Goes into the lowest and highest height, not into the height difference, where an origin would
  // cancel out.
  const double zAdd = withZOrigin ? h.zOrigin : 0.0;
  // Three decimals drop their trailing zeros; every value is 8 wide.
  auto n = [](double v, int decimals) {
    if (decimals != 3) return RealToStr(8, decimals, static_cast<float>(v));
    std::string text = RealToStr(0, 3, static_cast<float>(v));
    if (text.size() < 8) text.insert(0, 8 - text.size(), ' ');
    return text;
  };
  // The product is formed in doubles, so large grids do not overflow an integer. 1000 by 1000
  // cells give 2000128 / 1024, shown as 1953.
  t.cells[0][0] = n((columns * rows * 2.0 + 128.0) / 1024.0, 0);
  t.cells[1][0] = n(columns, 0);
  t.cells[1][1] = n(rows, 0);
  t.cells[1][2] = n(static_cast<double>(h.rawMax) - h.rawMin, 0);
  t.cells[2][0] = n(columns * h.xStep, 3);
  t.cells[2][1] = n(rows * h.yStep, 3);
  t.cells[2][2] = n((static_cast<double>(h.rawMax) - h.rawMin) * h.zStep, 3);
  t.cells[3][0] = n(h.xOrigin, 3);
  t.cells[3][1] = n(h.yOrigin, 3);
  t.cells[3][2] = n(static_cast<double>(h.rawMin) * h.zStep + zAdd, 3);
  // The last of n columns lies n - 1 steps from the first: 100 columns at step 0.5 from origin 10
  // end at 59.5.
  t.cells[4][0] = n((columns - 1) * h.xStep + h.xOrigin, 3);
  t.cells[4][1] = n((rows - 1) * h.yStep + h.yOrigin, 3);
  t.cells[4][2] = n(static_cast<double>(h.rawMax) * h.zStep + zAdd, 3);
  t.cells[5][0] = n(h.xStep, 3);
  t.cells[5][1] = n(h.yStep, 3);
  t.cells[5][2] = n(h.zStep, 4);
  return t;
}

void PaintReliefInfoPanel() {
  if (!OpenReliefInfo) return;
  const Panel& p = OpenReliefInfo->panel;
  const int x = p.x1, y = p.y1;
  ReliefHeader header{};
  ReadReliefHeader(OpenReliefInfo->fileName.str(), header);
  const ReliefInfoText t = BuildReliefInfoText(header, ReliefHeightsWithZOrigin());
  DrawButton(p.x1, p.y1, p.x2, p.y2, t.title);
  if (OpenReliefInfo->closeBox) {
    ClickArea box = CloseBoxArea(p);
    DrawIconButton("", "Abbruch", box, 260, 274, false);
  }
  static const char* const kIcons[] = {"SPEICHE",      "ReliefRaster", "AbmessungXY",
                                       "ABLinksUnten", "ABRechtsOben", "VerzerrenXYZ",
                                       "AKTNAVIG"};
  // Seven icons for six rows of figures; the last stands beside the file name.
  for (int k = 0; k < 7; ++k)
    DrawResourceBitmap(x + 8, y + 32 + 16 * k, 16, 16, kIcons[k], kSrcCopy);
  static const int kLabels[] = {1222, 1223, 1224, 1804, 1805, 1226};
  SetColor(274);
  for (int k = 0; k < 6; ++k) {
    const int row = y + 36 + 16 * k;
    TextOutSmall(x + 32, row, ReliefMessageText(kLabels[k], 22));
    // The first row has a single figure without an axis label.
    if (k == 0) {
      TextOutSmall(x + 232, row, t.cells[0][0]);
      continue;
    }
    static const char* const kAxes[] = {"x=", "y=", "z="};
    for (int c = 0; c < 3; ++c) TextOutSmall(x + 216 + 88 * c, row, kAxes[c] + t.cells[k][c]);
  }
  SetColor(1);
  // Letters 6 wide and 12 high, as the rulers' small text: a 4 high font
  // leaves the name unreadable.
  TextOutSmallSized(x + 32, y + 135, OpenReliefInfo->fileName.str(), 6, 12);
}

void ShowReliefInfoPanel(bool closeBox) {
  HideCursor();
  if (OpenReliefInfo) CloseReliefInfoPanel();
  // Has to exist before the panel is opened, since the paint function passed along returns at once
  // without it.
  OpenReliefInfo = std::make_unique<ReliefInfoPanel>();
  ReliefInfoPanel& info = *OpenReliefInfo;
  info.panel.x1 = 0;
  info.panel.y1 = 0;
  info.panel.x2 = kWidth;
  info.panel.y2 = kHeight;
  info.panel.rows = static_cast<std::uint16_t>(LinesForHeight(kHeight + 1));
  info.fileName.set(GetReliefWorkFileName());
  info.closeBox = closeBox ? 1 : 0;
  PanelOpenWithRepaint(PaintReliefInfoPanel, info.panel);
  PaintReliefInfoPanel();
}

void CloseReliefInfoPanel() {
  if (!OpenReliefInfo) return;
  // The panel data is still needed here, so the object is freed afterwards.
  PanelCloseWithRepaint(OpenReliefInfo->panel);
  OpenReliefInfo.reset();
}

void ReliefInfoCommand() {
  if (!ReliefFileHasData(GetReliefWorkFileName())) {
    ReliefShowErrorNo(42);
    return;
  }
  ShowReliefInfoPanel(true);
  for (;;) {
    DialogWait();
    TrackCursor();
    std::int16_t mx = 0, my = 0;
    ReadMouse(mx, my);
    const std::uint8_t buttons = GetMouseButtons();
    // Button value 4 closes the panel from any position, 2 does so inside the close box.
    if (buttons == 4) break;
    if (buttons == 2 && InCloseBox(OpenReliefInfo->panel, mx, my)) break;
  }
  CloseReliefInfoPanel();
}

}  // namespace pelo
