/*
 * Runs the modal layer panel. LayerDialog copies the caller's flags and gathers tool names and
 * counts into a LayerPanelState, publishes it through OpenPanel so that PaintPanel can draw it
 * again, then polls mouse and keyboard until something ends the loop. Painting and hit testing
 * share the rectangles from LayOutLayerPanel, so a change of geometry belongs there. The choice
 * travels through the global CurrentLayer, which ChooseLayerForField borrows for the call and puts
 * back.
 */
#include "vector/ui/layer_dialog.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "dialogs/buttons.h"
#include "dialogs/dialog_loop.h"
#include "platform/bitmap_library.h"
#include "platform/drawing.h"
#include "platform/file_slots.h"
#include "platform/input.h"
#include "platform/layer_files.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/pen_colors.h"
#include "platform/settings_image.h"
#include "platform/tool_record.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "vector/font_list.h"
#include "vector/hze_font.h"
#include "vector/sld_header.h"
#include "vector/text_objects.h"

namespace pelo {
namespace {

constexpr int kCellWidth = 280;
constexpr int kRowHeight = 20;
constexpr std::uint8_t kViewKeyF1 = 59;

ClickArea Area(int x1, int y1, int x2, int y2) {
  return ClickArea{1, static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                   static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2)};
}

// The right and bottom edges are excluded, so the pixel row where two cells meet belongs to just
// the lower one.
bool Inside(const ClickArea& a, int x, int y) {
  return a.enabled && x >= a.x1 && x < a.x2 && y >= a.y1 && y < a.y2;
}

// The state of the one panel that is open; a repaint of the window draws
// it again.
struct LayerPanelState {
  LayerPanelLayout layout;
  int mode = 0;
  std::uint8_t flags[51] = {};
  std::unique_ptr<ToolTable> tools;
  TextLayerCounts texts{};
  std::int32_t auxRecords = 0;
};
// Null while no panel is open. It points at a local variable of LayerDialog, which must put the
// outer value back before returning.
LayerPanelState* OpenPanel = nullptr;

// Pads on the left to 12 characters: 37 records and 2 text objects give six spaces and "37 / 2".
// Longer texts stay whole.
std::string CountText(const LayerPanelState& s, int layer) {
  std::int32_t records = LayerRecordCount[layer];
  if (layer == CurrentLayer) records += s.auxRecords;
  std::string text = s.mode == kLayerChooseForField
                         ? "  " + std::to_string(records)
                         : std::to_string(records) + " / " + std::to_string(s.texts.objects[layer]);
  if (text.size() < 12) text.insert(0, 12 - text.size(), ' ');
  return text;
}

void DrawCell(const LayerPanelState& s, int layer) {
  const ClickArea& a = s.layout.cells[layer];
  const bool shown = s.flags[layer] != 0;
  SetFillStyle(1, shown ? PenColorIndex(layer) : 15);
  SetColor(shown ? PenColorIndex(layer) : 15);
  DrawBox(a.x1, a.y1, a.x2 - 1, a.y2 - 1);
  SetColor(shown ? PenTextColor(layer) : 7);
  const std::string number = (layer < 10 ? "0" : "") + std::to_string(layer) + " ";
  const std::string count = CountText(s, layer);
  std::string name = s.tools ? s.tools->tools[layer].Name.str() : std::string{};
  // The name loses characters from its end until number, name and count fit with 8 pixels to
  // spare; the empty test ends the loop when the count is too wide by itself.
  while (!name.empty() && TextWidthTahoma(number + name) + TextWidthTahoma(count) + 8 > kCellWidth)
    name.pop_back();
  TextOutTahoma(a.x1 + 3, a.y1 + 3, number + name);
  TextOutTahoma(a.x2 - 3 - TextWidthTahoma(count), a.y1 + 3, count);
  if (s.mode == kLayerChooseAndSwitch) {
    ClickArea toggle = s.layout.toggles[layer];
    DrawIconOnlyButton("Eingabe", toggle, 7, !shown);
  }
}

// The repaint callback has no argument, so the state comes from OpenPanel.
void PaintPanel() {
  if (!OpenPanel) return;
  const LayerPanelState& s = *OpenPanel;
  const Panel& p = s.layout.panel;
  DrawButtonStyled(p.x1, p.y1, p.x2, p.y2, "", 2);
  SetColor(0);
  TextOutTahomaBold(p.x1 + 8, p.y1 + 8,
                    GetMessageText(s.mode == kLayerChooseForField ? 190 : 189, -40));
  for (int layer = 0; layer <= PenMaxIndex; ++layer) DrawCell(s, layer);
  ClickArea cancel = s.layout.cancel;
  DrawIconButton("Esc", "Abbruch", cancel, 7, 0, false);
  ClickArea current = s.layout.current;
  DrawIconButton(std::to_string(CurrentLayer), "", current, PenColorIndex(CurrentLayer),
                 PenTextColor(CurrentLayer), false);
}

// Shows the area pressed until the button is released.
void PressArea(const ClickArea& a) {
  SetColor(0);
  DrawRectOutline(a.x1, a.y1, a.x2 - 1, a.y2 - 1);
  WaitMouseUp();
}

}  // namespace

LayerPanelLayout LayOutLayerPanel(int mode) {
  LayerPanelLayout l;
  const int layers = PenMaxIndex + 1;
  // Rounded up, so an odd count puts the extra layer in the left column: 17 layers give 9 rows,
  // with 0 to 8 on the left and 9 to 16 on the right.
  l.rows = (layers + 1) / 2;
  const int width = mode == kLayerChooseAndSwitch ? 648 : 592;
  const int right = ScreenMaxX + 1;
  Panel& p = l.panel;
  p.x1 = static_cast<std::int16_t>(right - width);
  p.x2 = static_cast<std::int16_t>(right);
  p.y1 = 0;
  p.y2 = static_cast<std::int16_t>(l.rows * kRowHeight + 63);
  p.rows = static_cast<std::uint16_t>(p.y2 / 16 + 1);
  const int c = mode == kLayerChooseAndSwitch ? 4 : 0;
  for (int n = 0; n < 51; ++n) {
    l.cells[n] = {};
    l.toggles[n] = {};
    if (n >= layers) continue;
    const int column = n / l.rows, row = n % l.rows;
    // Columns are 280 pixels apart, or 312 in mode 1, where the 24 pixel toggle and an 8 pixel gap
    // follow the cell. The right column thus starts 296 or 328 pixels into the panel.
    const int x = p.x1 + ((35 + c) * column + 2) * 8;
    const int y = p.y1 + 48 + kRowHeight * row;
    l.cells[n] = Area(x, y, x + kCellWidth, y + kRowHeight);
    if (mode == kLayerChooseAndSwitch)
      l.toggles[n] = Area(x + kCellWidth, y, x + kCellWidth + 24, y + kRowHeight);
  }
  l.cancel = Area(p.x2 - 144, p.y1 + 8, p.x2 - 16, p.y1 + 44);
  l.current = Area(p.x2 - 144 - 128, p.y1 + 8, p.x2 - 16 - 128, p.y1 + 44);
  const int stripTop = p.y1 + 52 + l.rows * kRowHeight;
  l.cancelStrip = Area(p.x1 + 320, stripTop, p.x1 + 576, stripTop + 20);
  return l;
}

// The flags are edited in a copy that goes back on every way out, so layers toggled before a
// cancel stay toggled. The caller's array must hold 51 bytes.
bool LayerDialog(int mode, std::uint8_t* flags) {
  LayerPanelState s;
  s.mode = mode;
  s.layout = LayOutLayerPanel(mode);
  std::memcpy(s.flags, flags, sizeof s.flags);
  s.tools = std::make_unique<ToolTable>();
  ParGet(kParToolTableSection, s.tools.get(), sizeof(ToolTable));
  CountTextPerLayer(s.texts);
  // The selection buffer's records belong to the current layer until they
  // are flushed into it.
  s.auxRecords = static_cast<std::int32_t>(std::max<std::int64_t>(FileSizeByName("VekAR1.TMP"), 0) /
                                           sizeof(PathRecord));
  const std::uint8_t savedCursor = CursorType;
  CursorType = 4;

  // Kept so that a panel opened on top of another hands repainting back to it.
  LayerPanelState* outer = OpenPanel;
  OpenPanel = &s;
  Panel& p = s.layout.panel;
  PanelOpenWithRepaint(PaintPanel, p);
  PaintPanel();
  // The click or key that opened the panel must be gone before the loop starts, or it would act on
  // the panel at once.
  WaitMouseUp();
  ViewKey = 0;

  bool chosen = false, switched = false, done = false;
  while (!done) {
    TrackCursor();
    std::int16_t x = 0, y = 0;
    ReadMouse(x, y);
    const std::uint8_t buttons = GetMouseButtons();
    if (buttons == 1 || buttons == 2) {
      const LayerPanelLayout& l = s.layout;
      // The button showing the current layer ends the dialog without a choice, just as cancelling
      // does.
      if (Inside(l.cancelStrip, x, y) || Inside(l.cancel, x, y) || Inside(l.current, x, y)) {
        PressArea(Inside(l.cancelStrip, x, y) ? l.cancelStrip
                  : Inside(l.cancel, x, y)    ? l.cancel
                                              : l.current);
        done = true;
      } else {
        bool hit = false;
        for (int layer = 0; layer <= PenMaxIndex && !hit; ++layer) {
          if (Inside(l.cells[layer], x, y)) {
            hit = true;
            PressArea(l.cells[layer]);
            // Clicking the layer that is already current closes the panel without counting as a
            // choice, except for a field: a field holding -1 leaves CurrentLayer as it was, and a
            // click on that very cell must still fill the field.
            if (mode == kLayerChooseForField || layer != CurrentLayer) {
              CurrentLayer = static_cast<std::uint8_t>(layer);
              chosen = true;
            }
            done = true;
          } else if (mode == kLayerChooseAndSwitch && Inside(l.toggles[layer], x, y)) {
            hit = true;
            // A toggle keeps the panel open. Waiting for the release below stops one click from
            // flipping the flag back on the next pass.
            s.flags[layer] = s.flags[layer] ? 0 : 1;
            switched = true;
            DrawCell(s, layer);
            WaitMouseUp();
          }
        }
      }
    } else if (buttons == 4 || buttons == 6) {
      WaitMouseUp();
      done = true;
    }
    // This key accepts the layer that is already current: chosen becomes true while CurrentLayer
    // stays the same.
    if (ViewKey == kViewKeyF1 && ViewExtKey) {
      ViewKey = 0;
      chosen = true;
      done = true;
    }
    if (ViewState == 1) ViewState = 0;
    if (!done) DialogWait();
  }

  std::memcpy(flags, s.flags, sizeof s.flags);
  s.tools.reset();
  PanelCloseWithRepaint(p);
  OpenPanel = outer;
  CursorType = savedCursor;
  return mode == kLayerChooseAndSwitch ? chosen || switched : chosen;
}

// CurrentLayer serves as both preselection and return value of the dialog, so it is restored
// whether or not a layer was chosen. A field outside 0 to PenMaxIndex opens the panel on the real
// current layer.
bool ChooseLayerForField(std::int16_t& layer) {
  const std::uint8_t saved = CurrentLayer;
  if (layer >= 0 && layer <= PenMaxIndex) CurrentLayer = static_cast<std::uint8_t>(layer);
  const bool chosen = LayerDialog(kLayerChooseForField, LayerVisible);
  if (chosen) layer = CurrentLayer;
  CurrentLayer = saved;
  return chosen;
}

}  // namespace pelo
