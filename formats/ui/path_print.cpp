/*
 * Prints a path file on a single page in two ways. PrintPaths runs the print form and the printer
 * dialog, reads the stored settings back, points the view rectangle at the page inside its margins
 * and lets the path renderer draw into it. PrintPathsOneToOne needs neither form nor renderer and
 * converts the records to device dots itself. Both borrow the program-wide view state (ViewRect
 * and the screen limits), so they change it only between SaveViewSetup and RestoreViewSetup. They
 * do so after PrinterOpenPage, because page size and resolution come from there.
 */
#include "formats/ui/path_print.h"

#include <algorithm>
#include <cmath>

#include "dialogs/form_lines.h"
#include "dialogs/message_area.h"
#include "dialogs/panels.h"
#include "formats/path_render.h"
#include "formats/printer_device.h"
#include "platform/drawing.h"
#include "platform/file_slots.h"
#include "platform/file_state.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/path_sections.h"
#include "platform/path_slot_walk.h"
#include "platform/pen_colors.h"
#include "platform/settings_image.h"
#include "platform/settings_state.h"
#include "platform/window_state.h"
#include "platform/world_view.h"
#include "relief/screen_palette.h"

namespace pelo {
namespace {

constexpr const char* kPrintFile = "VekAR1.TMP";

// The print form's labels are 29 characters wide.
std::string Label(int message) {
  return GetMessageText(message, -29);
}

// The settings hold a yes as 'J'. Any other letter shows as no, and YesNo then writes it back as
// 'N'.
void YesNoItem(InputFormItem& item, int label, char value) {
  SetFormLine(item, Label(label), kYesNoRow, FormYesNo(value == 'J'));
}

char YesNo(const InputFormItem& item) {
  return item.value == 1.0f ? 'J' : 'N';
}

void WhitePage(int width, int height) {
  ResetScreenPalette();
  FillBoxRGB(0, 0, width, height, MakeRgb(255, 255, 255));
}

// px and py are dots per millimetre and ViewRect must already hold the page. At 600 dpi px is
// about 23.62, so x = 100 mm lands 2362 dots right of ViewRect.left.
void DrawPenRecordsOneToOne(const std::string& fileName, float px, float py) {
  DatBuffers(kDatPathOpen, true);
  std::int16_t slot = 0;
  DatOpen(fileName, kDatPathOpen, slot);
  // A slot still at 0 counts as not opened. The DatBuffers call above needs its counterpart on
  // this way out as well.
  if (slot == 0) {
    DatBuffers(kDatPathOpen, false);
    return;
  }
  SetLineStyle(0, 0, 1);
  SetCopyPen();
  SetColor(0);
  auto device = [&](const PathRecord& r, int& x, int& y) {
    x = ViewRect.left + static_cast<int>(std::lround(r.x * px));
    // Device rows count downwards while path y grows upwards, so y is measured up from the bottom
    // edge.
    y = ViewRect.bottom - static_cast<int>(std::lround(r.y * py));
  };
  ForEachSlotRecord(slot, [&](const PathRecord& r) {
    int x = 0, y = 0;
    if (r.type == kPathDraw || r.type == kPathDraw3D) {
      device(r, x, y);
      ScreenLineTo(x, y);
    } else if (r.type == kPathMove) {
      device(r, x, y);
      ScreenMoveTo(x, y);
    } else if (r.type == kPathPen && r.x >= 0 && r.x <= 50) {
      // A pen number up to 50 is accepted, but one above PenMaxIndex takes the colour of
      // PenMaxIndex.
      SetColor(PenColorIndex(std::min(static_cast<int>(r.x), static_cast<int>(PenMaxIndex))));
    } else if (r.type == kPathTool151) {
      SetColor(RecordColorIndex(r));
    }
    return true;
  });
  DatClose(slot);
  DatBuffers(kDatPathOpen, false);
}

}  // namespace

// The item numbers are shared with PrintFormStore, and PrintFormDialog passes their count of 7. A
// line added or moved here has to change in all three.
void PrintFormItems(const ParPrint& settings, InputFormItems& items) {
  items = InputFormItems{};
  YesNoItem(items[0], 755, settings.FitToPage);
  SetFormLine(items[1], Label(3348), ChoiceRow(3),
              static_cast<float>(settings.Mode == 'J'   ? 2
                                 : settings.Mode == 'B' ? 3
                                                        : 1));
  SetFormChoices(items[1],
                 {GetMessageText(3349, -8), GetMessageText(3350, -8), GetMessageText(3351, -8)});
  SetFormLine(items[2], Label(1910), RealRow(-100, 100), settings.PageMargin);
  YesNoItem(items[3], 1911, settings.WorkFrame);
  YesNoItem(items[4], 1912, settings.Caption);
  SetFormLine(items[5], Label(3352), IntegerRow(1, 100), settings.LineWidth);
  YesNoItem(items[6], 2115, settings.ColourPrint);
}

void PrintFormStore(const InputFormItems& items, ParPrint& settings) {
  static constexpr char kModes[] = {'N', 'J', 'B'};
  settings.FitToPage = YesNo(items[0]);
  // The answer is rounded and held to 1 to 3 before it picks a letter: 2 gives 'J', 3 gives 'B',
  // and a stray 0 becomes 1 and gives 'N'.
  settings.Mode = kModes[std::clamp(static_cast<int>(std::lround(items[1].value)), 1, 3) - 1];
  settings.PageMargin = items[2].value;
  settings.WorkFrame = YesNo(items[3]);
  settings.Caption = YesNo(items[4]);
  settings.LineWidth = static_cast<std::int16_t>(std::lround(items[5].value));
  settings.ColourPrint = YesNo(items[6]);
}

bool PrintFormDialog() {
  ParViewSettings view = ParGetRecord<ParViewSettings>(kParViewSection);
  InputFormItems items{};
  PrintFormItems(view.Print, items);
  RunInputFormWithHelp(GetMessageText(756, -29), items, 7, "PRINTER", 32, 32);
  // Only a cancelled form stops the print. One confirmed without a change goes on, with the same
  // settings stored again.
  if (FormResult(items) == kFormCancelled) return false;
  PrintFormStore(items, view.Print);
  ParPutRecord(kParViewSection, view);
  return true;
}

// The measures are the size of the area wherever it lies: x from 10 to 130 gives a width of 120
// mm.
std::string PrintCaption(const std::string& drawingName, const PathBounds2D& area) {
  return "[" + drawingName + "]  {" + RealToStr(0, 3, area.max.x - area.min.x) + "mm x " +
         RealToStr(0, 3, area.max.y - area.min.y) + "mm}";
}

void PrintPaths() {
  // Fewer than two records count as nothing to print, and then neither the form nor the printer
  // dialog appears.
  if (DatRecordCount(kPrintFile) < 2) return;
  if (!PrintFormDialog() || !PrinterSetupDialogDefault()) return;
  // PrintFormDialog hands back only a yes or no, so its answers are fetched from the settings,
  // where it has just stored them.
  const ParPrint settings = ParGetRecord<ParViewSettings>(kParViewSection).Print;
  ShowMessageLine(-1, GetMessageText(756, -29), kColorWhite, 12);
  std::int32_t width = 0, height = 0, dpiX = 0, dpiY = 0;
  if (PrinterOpenPage(width, height, dpiX, dpiY)) {
    WhitePage(width, height);
    // An inch has 25.4 mm. The two directions are kept apart because a printer may resolve them
    // differently.
    const float px = dpiX / 25.4f, py = dpiY / 25.4f;
    const int mx = static_cast<int>(std::lround(settings.PageMargin * px));
    const int my = static_cast<int>(std::lround(settings.PageMargin * py));
    // The margin comes off both sides: 10 mm at 600 dpi gives mx = 236, and the width loses 472
    // dots. A negative margin makes the area larger than the page size reported.
    width -= 2 * mx;
    height -= 2 * my;
    PathBounds2D box = WorkArea;
    // box is enlarged below, while frame keeps the real work area for the rectangle and the
    // caption.
    const PathBounds2D frame = WorkArea;
    // For 1:1 the box gets the size of the print area in millimetres, half of the difference on
    // each side, so the work stays centred. A print area of 190 mm and a work area of 100 mm give
    // fx = 45. If the work area is the larger one, fx is negative and the box shrinks to its
    // middle.
    if (settings.FitToPage == 'N') {
      const float fx = (width / px - (box.max.x - box.min.x)) / 2;
      const float fy = (height / py - (box.max.y - box.min.y)) / 2;
      box.min.x -= fx;
      box.max.x += fx;
      box.min.y -= fy;
      box.max.y += fy;
    }
    ViewSetup setup;
    SaveViewSetup(setup);
    ViewRect.left = mx;
    ViewRect.top = my;
    ViewRect.right = mx + width;
    ViewRect.bottom = my + height;
    ScreenMaxX = ViewRect.right;
    ScreenMaxY = ViewRect.bottom;
    // A hundredth of the size is added on each side, which keeps lines on the border of the work
    // area off the edge of the print area: 200 mm becomes 204 mm.
    if (settings.FitToPage == 'J') {
      const float wx = (box.max.x - box.min.x) / 100, wy = (box.max.y - box.min.y) / 100;
      box.min.x -= wx;
      box.max.x += wx;
      box.min.y -= wy;
      box.max.y += wy;
    }
    FitWorldToDevice(box);
    RenderPathsByMode(kPrintFile, settings);
    // Drawn after the paths, so the frame lies on top of them. The line width then goes back to 1.
    if (settings.WorkFrame == 'J') {
      SetLineStyle(0, 0, settings.LineWidth);
      SetCopyPen();
      SetColor(0);
      DrawWorldRect(frame);
      SetLineStyle(0, 0, 1);
    }
    if (settings.Caption != 'N') {
      const std::string name = ParGetRecord<ParPathSection>(kParDrawingFileSection).Path.str();
      SetColor(0);
      // The offsets are device dots, not millimetres: 60 dots are 2.54 mm at 600 dpi and twice
      // that at 300 dpi.
      TextOutSmallSized(ViewRect.left + 60, ViewRect.bottom - 120, PrintCaption(name, frame), 60,
                        36);
    }
    RestoreViewSetup(setup);
  }
  PrinterClosePage();
  ClearMessageArea();
}

void PrintPathsOneToOne(const std::string& fileName, std::uint8_t preset) {
  if (DatRecordCount(kPrintFile) <= 1) return;
  if (preset == 0 && !PrinterSetupDialogDefault()) return;
  std::int32_t width = 0, height = 0, dpiX = 0, dpiY = 0;
  if (PrinterOpenPage(width, height, dpiX, dpiY)) {
    const float px = dpiX / 25.4f, py = dpiY / 25.4f;
    WhitePage(width, height);
    ViewSetup setup;
    SaveViewSetup(setup);
    // The last row and column are height - 1 and width - 1: a line at
    // y = 0 lies on the page's last row, not one past it.
    ViewRect.left = 0;
    ViewRect.top = 0;
    ViewRect.right = width - 1;
    ViewRect.bottom = height - 1;
    ScreenMaxY = height - 1;
    DrawPenRecordsOneToOne(fileName, px, py);
    RestoreViewSetup(setup);
  }
  PrinterClosePage();
}

}  // namespace pelo
