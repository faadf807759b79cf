#include "relief/ui/relief_limits_menu.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/dialog_loop.h"
#include "dialogs/key_menus.h"
#include "dialogs/message_area.h"
#include "dialogs/number_fields.h"
#include "dialogs/panels.h"
#include "dialogs/stepper.h"
#include "platform/bitmap_library.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/event_log.h"
#include "platform/input.h"
#include "platform/layer_files.h"
#include "platform/main_window.h"
#include "platform/number_format.h"
#include "platform/os_services.h"
#include "platform/progress_bar.h"
#include "platform/session_state.h"
#include "platform/stored_settings.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"
#include "relief/relief_display.h"
#include "relief/relief_header.h"
#include "relief/relief_limits.h"
#include "relief/relief_services.h"
#include "relief/relief_work_files.h"
#include "relief/screen_palette.h"
#include "relief/ui/relief_info_panel.h"
#include "relief/ui/relief_point_pick.h"
#include "vector/drawing_view.h"
#include "vector/ui/rubber_band.h"

namespace pelo {

namespace {

void RedrawReliefView() {
  RedrawView("", WorkArea, 7);
}

double ZBase(const ReliefHeader& header) {
  return ReliefHeightsWithZOrigin() ? header.zOrigin : 0.0;
}

float Round3(float v) {
  return static_cast<float>(std::nearbyint(v * 1000.0) / 1000.0);
}

}  // namespace

void BuildReliefLimitsList(SelectionList& list, SelectionSideTexts& texts) {
  InitSelectionList(list);
  list.x = static_cast<std::int16_t>(CrossX);
  list.y = static_cast<std::int16_t>(CrossY - 32);
  list.title = ReliefMessageText(959, 10);
  list.pictureName = "ReliefGrenzen";
  list.pictureWidth = 40;
  list.pictureHeight = 40;
  texts = {};
  texts[0] = ReliefMessageText(2186, 20);
  texts[1] = ReliefMessageText(2187, 20);
  list.sideTexts = &texts;
  SetSelectionEntries(list, {
                                {ReliefMessageText(1211, 20), "Auszug", 1},
                                {ReliefMessageText(1212, 20), "RandAdd", 1},
                                {ReliefMessageText(1213, 20), "GrenzeOben", 1},
                                {ReliefMessageText(1214, 20), "GrenzeUnten", 1},
                            });
  list.chosen = 1;
}

void ReliefLimitsMenu(int) {
  if (!ReliefFileHasData(GetReliefWorkFileName())) {
    ReliefShowErrorNo(42);
    return;
  }
  SelectionList list;
  SelectionSideTexts texts;
  BuildReliefLimitsList(list, texts);
  ShowSelectionList(list);
  static const char* const kLogTexts[] = {"Auszug XY", "Rand addieren", "Grenze Oben",
                                          "Grenze Unten"};
  switch (list.chosen) {
    case 1:
      ReliefExcerptByRectangle();
      break;
    case 2:
      ReliefAddBorderDialog();
      break;
    case 3:
      ReliefPickZLimit(2);
      break;
    case 4:
      ReliefPickZLimit(3);
      break;
    default:
      return;
  }
  std::string time;
  TimeString(time);
  ReliefLogLine(CommandNumber, time + " " + kLogTexts[list.chosen - 1]);
}

void ReliefExcerptByRectangle() {
  PathBounds2D box{};
  std::uint8_t ok = 0;
  RubberBandRectangle(box, ok);
  if (!ok) return;
  DrawWorldRect(box);
  DeleteRoTmrFiles();
  if (ReliefCropWorkToBox(box, true)) RedrawReliefView();
}

// The border panel -----------------------------------------------------------

namespace {

struct BorderPanel {
  Panel panel;
  ClickArea okArea, cancelArea;
  ClickArea fields[3];
  int labelCol() const { return panel.x1 / 8 + 2; }
  int fieldCol() const { return panel.x1 / 8 + 33; }
  int row(int i) const { return panel.y1 / 16 + 7 + i; }

  void Draw(const ReliefBorderValues& v) {
    DrawDialogFrame(panel, ReliefMessageText(1750, 20), false, cancelArea, okArea);
    DrawResourceBitmap((panel.x1 + panel.x2) / 2 - 96, panel.y1 + 28, 192, 63, "RelRandBild",
                       kSrcCopy);
    DrawSeparatorH(panel.x1 + 4, panel.y1 + 96, panel.x2 - 4);
    static const int kLabels[] = {1751, 1752, 1753};
    for (int i = 0; i < 3; ++i) {
      TextCellOut(labelCol(), row(i), ReliefMessageText(kLabels[i], 29), kColorFace, kColorBlack,
                  false);
      fields[i] = {1, static_cast<std::int16_t>(8 * fieldCol() - 2),
                   static_cast<std::int16_t>(16 * row(i) + 2),
                   static_cast<std::int16_t>(8 * fieldCol() + 66),
                   static_cast<std::int16_t>(16 * row(i) + 17)};
    }
    DrawValues(v);
  }
  void DrawValues(const ReliefBorderValues& v) {
    TextCellOut(fieldCol(), row(0), RealToStr(8, 3, v.width), kColorWhite, kColorBlack, false);
    std::string yesNo;
    YesNoText(v.mode, yesNo);
    TextCellOut(fieldCol(), row(1), yesNo, kColorWhite, kColorBlack, false);
    // While the edges are repeated the height does not count.
    TextCellOut(fieldCol(), row(2), RealToStr(8, 3, v.height), v.mode == 'J' ? 7 : kColorWhite,
                kColorBlack, false);
  }
};

bool Inside(int x, int y, const ClickArea& a) {
  return x > a.x1 && x < a.x2 && y > a.y1 && y < a.y2;
}

}  // namespace

bool RunReliefBorderPanel(ReliefBorderValues& v) {
  v.width = Round3(v.width);
  v.height = Round3(v.height);
  BorderPanel d;
  d.panel.x1 = 0;
  d.panel.x2 = 448;
  d.panel.y1 = 160;
  d.panel.y2 = 160 + 168;
  d.panel.rows = static_cast<std::uint16_t>(168 / 16 + 1);
  PanelOpen(d.panel);
  d.Draw(v);
  SetArrowCursor();
  const LetterChoices modes = {{{'J', ""}, {'N', ""}}};
  int field = 0;
  std::uint8_t code = 0;
  bool confirmed = false, done = false;
  while (!done) {
    code = 0;
    switch (field) {
      case 0:
        EditRealField3(v.width, d.fieldCol(), d.row(0), 10000, 0, code);
        break;
      case 1:
        EditLetterChoiceField(v.mode, modes, d.fieldCol(), d.row(1), code);
        break;
      default:
        EditRealField3(v.height, d.fieldCol(), d.row(2), v.high, v.low, code);
        break;
    }
    d.DrawValues(v);
    std::int16_t mx = 0, my = 0;
    ReadMouse(mx, my);
    const std::uint8_t buttons = GetMouseButtons();
    const int lastField = v.mode == 'J' ? 1 : 2;
    if (buttons == 2) {
      if (Inside(mx, my, d.okArea)) {
        confirmed = done = true;
      } else if (Inside(mx, my, d.cancelArea)) {
        done = true;
      } else {
        for (int i = 0; i <= lastField; ++i)
          if (Inside(mx, my, d.fields[i])) field = i;
      }
      WaitMouseUp();
      continue;
    }
    if (buttons != 0 && buttons != 2) {
      WaitMouseUp();
      done = true;
      continue;
    }
    switch (code) {
      case 2:
      case 5:
        field = std::min(field + 1, lastField);
        break;
      case 4:
        field = std::max(field - 1, 0);
        break;
      case 3:
        done = true;
        break;
      case 8:
        confirmed = done = true;
        break;
      default:
        break;
    }
    if (field > lastField) field = lastField;
  }
  PanelClose(d.panel);
  return confirmed && v.width > 0;
}

void ReliefAddBorderDialog() {
  ReliefHeader header{};
  ReadWorkReliefHeader(header);
  const double z0 = ZBase(header);
  ReliefBorderValues v;
  v.low = static_cast<float>(header.rawMin * header.zStep + z0);
  v.high = static_cast<float>(header.rawMax * header.zStep + z0);
  v.height = v.low;
  HideCursor();
  ShowReliefInfoPanel(false);
  const bool confirmed = RunReliefBorderPanel(v);
  CloseReliefInfoPanel();
  if (!confirmed) return;
  DeleteRoTmrFiles();
  ErrorState = 0;
  ReliefBorderWork(v.mode, v.width, v.height);
  RedrawReliefView();
}

// The height picker ------------------------------------------------------------

namespace {

// A limit in the colour of its height, with black or white text, whichever
// reads better on it.
void ShowLimitLine(int col, int row, const char* label, float value, int raw,
                   const ReliefHeader& header) {
  std::vector<std::uint8_t> colours(65536);
  BuildHeightColourTableScaled(header.rawMax, header.rawMin, colours.data(), 1.0);
  const ColorCode back = colours[static_cast<std::uint16_t>(raw - header.rawMin)];
  const ColorRef rgb = ColorCodeToRGB(back);
  const int r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
  const ColorCode text = r * 3 + g * 6 + b < 1280 ? kColorWhite : kColorBlack;
  TextCellOut(col, row, std::string(label) + RealToStr(8, 3, value), back, text, false);
}

int RawOf(double height, double z0, const ReliefHeader& header) {
  if (!(header.zStep > 0)) return header.rawMin;
  return static_cast<int>(std::clamp<double>(std::nearbyint((height - z0) / header.zStep),
                                             header.rawMin, header.rawMax));
}

}  // namespace

void HeightPickerDialog(float& height, int kind, const std::string&, std::uint8_t& code,
                        float minimum, float maximum) {
  ReliefHeader header{};
  ReadWorkReliefHeader(header);
  const double z0 = ZBase(header);
  Panel panel;
  panel.x1 = static_cast<std::int16_t>(ScreenMaxX - 176);
  panel.x2 = ScreenMaxX;
  panel.y1 = 80;
  panel.y2 = 255;
  panel.rows = static_cast<std::uint16_t>((255 - 80) / 16 + 1);
  PanelOpen(panel);
  ClickArea cancelArea, okArea;
  DrawDialogFrame(panel, ReliefMessageText(1736, 20), false, cancelArea, okArea);
  const int col = panel.x1 / 8 + 1;
  ShowLimitLine(col, 7, "Max=", maximum, header.rawMax, header);
  ShowLimitLine(col, 8, "Min=", minimum, header.rawMin, header);
  Stepper s;
  s.value = std::clamp(height, minimum, maximum);
  s.min = minimum;
  s.max = maximum;
  s.step = (maximum - minimum) / 50;
  s.decimals = 3;
  PlaceStepperInline(panel.x1 / 8, 9, ReliefMessageText(1736, 20), s);
  // The field waits for a click; the buttons step at once.
  s.fieldActive = 0;
  float shown = s.value;
  if (kind == 0 || kind == 1) DrawReliefCutPreview(RawOf(shown, z0, header), kind == 1);
  SetArrowCursor();
  WaitMouseUp();
  code = 0;
  while (code == 0) {
    StepperPoll(s, true);
    if (s.value != shown) {
      shown = s.value;
      if (kind == 0 || kind == 1) DrawReliefCutPreview(RawOf(shown, z0, header), kind == 1);
    }
    if (MouseInRectClicked(okArea) || s.result == 2) {
      code = 2;
    } else if (MouseInRectClicked(cancelArea) || s.result == 3 || GetMouseButtons() == 4) {
      code = 3;
    } else {
      DialogWait();
    }
  }
  WaitMouseUp();
  PanelClose(panel);
  if (code == 2) height = s.value;
}

bool ReliefPickZLimit(int flags) {
  int raw = 0, colour = 0;
  if (!PickReliefPoint(raw, colour, ReliefHeightsWithZOrigin())) return false;
  ReliefHeader header{};
  ReadWorkReliefHeader(header);
  const double z0 = ZBase(header);
  float height = static_cast<float>((raw + 1) * header.zStep + z0);
  std::uint8_t code = 0;
  HeightPickerDialog(height, flags & 1, "", code,
                     static_cast<float>(header.rawMin * header.zStep + z0),
                     static_cast<float>(header.rawMax * header.zStep + z0));
  if (code != 2) {
    RedrawRelief();
    return false;
  }
  HideCursor();
  const int limit =
      header.zStep > 0 ? static_cast<int>(std::lround((height - z0) / header.zStep)) : raw;
  ReliefApplyZLimit(flags, limit);
  RedrawReliefView();
  ClearMessageAreaIdle();
  return true;
}

void BuildReliefLimitChoiceList(SelectionList& list) {
  InitSelectionList(list);
  list.x = static_cast<std::int16_t>(CrossX);
  list.y = static_cast<std::int16_t>(CrossY);
  list.title = ReliefMessageText(1972, 20);
  SetSelectionEntries(list, {
                                {ReliefMessageText(1213, 20), "GrenzeOben", 1},
                                {ReliefMessageText(1214, 20), "GrenzeUnten", 1},
                                {ReliefMessageText(193, 8), "EXPGRAFI", 1},
                            });
  list.chosen = 1;
}

int ReliefLimitChoice() {
  SelectionList list;
  BuildReliefLimitChoiceList(list);
  ShowSelectionList(list);
  switch (list.chosen) {
    case 1:
      ReliefPickZLimit(0);
      return 0;
    case 2:
      ReliefPickZLimit(1);
      return 0;
    case 3:
      return 2;
    default:
      return 3;
  }
}

}  // namespace pelo
