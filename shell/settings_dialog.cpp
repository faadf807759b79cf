/*
 * Lets the user edit stored settings in forms and carries the confirmed values into the running
 * program. Each form follows one path: copy whole records out of the settings image, fill numbered
 * lines, run the form, read the same line numbers back, then store the records and set the
 * globals. Fields without a line survive because the whole record is written back. Log and layout
 * functions read the stored records, so they are called after the storing. The tabbed dialog runs
 * one page at a time and rebuilds the screen once at its end.
 */
#include "shell/settings_dialog.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "dialogs/form_lines.h"
#include "dialogs/input_form.h"
#include "dialogs/tab_dialog.h"
#include "platform/ascii_text.h"
#include "platform/file_slots.h"
#include "platform/general_options.h"
#include "platform/layer_files.h"
#include "platform/main_window.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/oem_text.h"
#include "platform/plane_geometry.h"
#include "platform/session_state.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/view_cursor.h"
#include "platform/view_settings.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"
#include "relief/screen_palette.h"
#include "shell/startup.h"
#include "toolpath/ui/clearing_params_page.h"
#include "vector/document_state.h"
#include "vector/element_queries.h"
#include "vector/lg1_options.h"
#include "vector/sld_header.h"
#include "vector/text_objects.h"
#include "vector/vector_loader.h"
#include "vector/view_state.h"

namespace pelo {

namespace {

constexpr int kTitleSettings = 287;

std::string Text(int n, int length = 39) {
  return GetMessageText(n, -length);
}

// A choice text right-aligned in 8 characters.
std::string Right8(const std::string& s) {
  // A text of 5 characters gets 3 blanks in front; one of 8 or more is returned uncut.
  return s.size() >= 8 ? s : std::string(8 - s.size(), ' ') + s;
}

void NumberLine(InputFormItem& item, int label, char kind, int width, int decimals, float value,
                float min, float max) {
  SetFormLine(
      item, Text(label),
      {kind, static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(decimals), min, max},
      value);
}

void CheckLine(InputFormItem& item, int label, bool on) {
  SetFormLine(item, Text(label), kYesNoRow, FormYesNo(on));
}

// A choice line whose field is as wide as its longest entry, 8 at least.
void FittedChoiceLine(InputFormItem& item, int label, int value,
                      std::initializer_list<std::string> choices) {
  // Trailing blanks do not count towards the width. A longest entry of 5 characters gives a field
  // of 8, one of 11 gives 11, and one of 25 is held to 20 below.
  std::size_t width = 8;
  for (const std::string& c : choices) width = std::max(width, TrimRight(c).size());
  SetFormLine(item, Text(label),
              ChoiceRow(static_cast<int>(choices.size()),
                        static_cast<std::uint8_t>(std::min<std::size_t>(width, 20))),
              static_cast<float>(value));
  SetFormChoices(item, choices);
}

// The exact comparison works because a yes/no line holds a whole number and 1 has an exact float
// form.
bool On(const InputFormItem& item) {
  return item.value == 1.0f;
}

// Rounds to the nearest whole number, so a line value of 2.9999 gives 3 where a plain cast would
// give 2.
int Whole(const InputFormItem& item) {
  return static_cast<int>(std::lround(item.value));
}

// Sets or clears the given bit and keeps the rest: 5 with bit 4 off gives 1, and 1 with bit 4 on
// gives 5.
std::uint8_t WithBit(std::uint8_t byte, std::uint8_t bit, bool on) {
  return static_cast<std::uint8_t>(on ? byte | bit : byte & ~bit);
}

// Page 1: drawing, grid and cursor. Returns whether the crosshair pattern
// changed.
bool RunDrawingPage() {
  auto view = ParGetRecord<ParViewSettings>(kParViewSection);
  auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  InputFormItems items{};
  NumberLine(items[0], 201, 'I', 2, 0, view.ArcSmoothness, 3, 80);
  NumberLine(items[1], 202, 'I', 2, 0, view.ArcQualityLevel, 2, 80);
  FittedChoiceLine(
      items[2], 288, view.ColourScheme,
      {"   White", "White-Ln", "   LGray", "   Black", " White t", "Whi-Ln t", " LGray t"});
  NumberLine(items[3], 586, 'S', 8, 3, view.GridStepX, 0, 100);
  NumberLine(items[4], 587, 'S', 8, 3, view.GridStepY, 0, 100);
  NumberLine(items[5], 438, 'S', 8, 3, view.DrawingOption53, 0, 99.99f);
  NumberLine(items[6], 416, 'I', 3, 0, view.DrawingOption57, 0, 50);
  // The lowest entry is -1, one below the first layer number, so the value is stored signed.
  NumberLine(items[7], 427, 'I', 3, 0, view.DrawingLayer58, -1, PenMaxIndex);
  NumberLine(items[8], 314, 'S', 8, 3, general.ExportArcTolerance, 0, 1);
  FittedChoiceLine(items[9], 627, view.CrosshairPattern + 1,
                   {Right8(Text(2940, 20)), Right8(Text(2941, 20)), Right8(Text(3206, 20))});
  FittedChoiceLine(items[10], 2001, view.DrawingOption13,
                   {Text(363, 20), Text(2002, 20), Text(364, 20)});
  CheckLine(items[11], 1013, view.Check3DPoints == 1);
  CheckLine(items[12], 1014, view.CheckToolRecords == 1);
  CheckLine(items[13], 2840, view.DrawingOption84 == 1);
  RunInputFormSimple(Text(kTitleSettings), items, 14);

  // A cancelled form has put every value back, so the globals can be set
  // from the lines either way.
  const std::uint8_t oldCrosshair = view.CrosshairPattern;
  view.ArcSmoothness = static_cast<std::uint8_t>(Whole(items[0]));
  view.ArcQualityLevel = static_cast<std::uint8_t>(Whole(items[1]));
  ArcSmoothness = view.ArcSmoothness;
  SetArcResolution(view.ArcQualityLevel);
  view.ColourScheme = static_cast<std::uint8_t>(Whole(items[2]));
  // The field admits 0, but the step is raised to 0.0001, so neither the record nor the globals
  // receive a zero grid step from this page.
  view.GridStepX = std::max(items[3].value, 0.0001f);
  view.GridStepY = std::max(items[4].value, 0.0001f);
  GridStepX = view.GridStepX;
  GridStepY = view.GridStepY;
  view.DrawingOption53 = items[5].value;
  CursorRadiusWorld = view.DrawingOption53;
  // The radius is entered in world units and drawn in pixels: 2.5 at a ScaleX of 4 gives 10. The
  // circle is built after both radii are set.
  CursorRadiusPx = static_cast<std::int16_t>(std::lround(CursorRadiusWorld * ScaleX));
  BuildCursorCircle();
  view.DrawingOption57 = static_cast<std::uint8_t>(Whole(items[6]));
  BoxCursorHalfSize = view.DrawingOption57;
  view.DrawingLayer58 = static_cast<std::int16_t>(Whole(items[7]));
  general.ExportArcTolerance = items[8].value;
  // Bit 0x20 of the running options is kept and the other bits come from the record: 0x21 running
  // with 2 stored gives 0x22.
  ViewOptions = static_cast<std::uint8_t>((ViewOptions & 0x20) | view.ViewOptions);
  // Display type 5 is tied to bit 2 of the view options; with that bit clear the display falls
  // back to type 2.
  if (DisplayType == 5 && (view.ViewOptions & 2) == 0) DisplayType = 2;
  view.CrosshairPattern = static_cast<std::uint8_t>(Whole(items[9]) - 1);
  view.DrawingOption13 = static_cast<std::uint8_t>(Whole(items[10]));
  SoundMode = view.DrawingOption13;
  view.Check3DPoints = On(items[11]) ? 1 : 0;
  view.CheckToolRecords = On(items[12]) ? 1 : 0;
  view.DrawingOption84 = On(items[13]) ? 1 : 0;
  Check3DPointsOption = view.Check3DPoints;
  CheckToolRecordsOption = view.CheckToolRecords;

  // From here on the work is for a confirmed form: storing, the palette and the log.
  if (!FormTaken(items)) return false;
  ParPutRecord(kParViewSection, view);
  ParPutRecord(kParGeneralSection, general);
  ResetScreenPalette();
  // Reads the stored records, not the local copies, so it has to follow both ParPutRecord calls.
  LogEngravingParameters();
  return view.CrosshairPattern != oldCrosshair;
}

// Page 2: drawing speed and milling flags.
bool RunSpeedPage() {
  auto view = ParGetRecord<ParViewSettings>(kParViewSection);
  auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  InputFormItems items{};
  CheckLine(items[0], 1084, general.ViewDrawFlags & 8);
  CheckLine(items[1], 1099, general.MillingFeatureFlags & 4);
  CheckLine(items[2], 1100, general.MillingFeatureFlags & 8);
  CheckLine(items[3], 1853, general.MillingFeatureFlags & 16);
  CheckLine(items[4], 2329, general.ViewDrawFlags & 4);
  // A float cannot hold 2147483647 and the nearest value it has is 2147483648, so the field ends
  // there and the result is clamped in double before the cast.
  NumberLine(items[5], 2884, 'S', 8, 0, static_cast<float>(general.FastDrawLimit), 1000,
             2147483648.0f);
  FittedChoiceLine(items[6], 3136, PointMarkMode + 1,
                   {Text(269, 20), Text(3137, 20), Text(3138, 20)});
  FittedChoiceLine(items[7], 3212, view.LogoAnimation + 1,
                   {Text(3884, 20), Text(3885, 20), Text(3886, 20)});
  RunInputFormSimple(Text(1086), items, 8);
  // No global has been touched yet, so a cancelled page needs no restoring, unlike the drawing
  // page.
  if (FormResult(items) == kFormCancelled) return false;

  std::uint8_t draw = WithBit(general.ViewDrawFlags, 8, On(items[0]));
  draw = WithBit(draw, 4, On(items[4]));
  // The mask keeps bits 2, 4 and 8 and drops the rest: 0x1F with both lines on becomes 0x0E. The
  // milling flags below keep their other bits.
  general.ViewDrawFlags = draw & (2 | 4 | 8);
  std::uint8_t milling = WithBit(general.MillingFeatureFlags, 4, On(items[1]));
  milling = WithBit(milling, 8, On(items[2]));
  general.MillingFeatureFlags = WithBit(milling, 16, On(items[3]));
  // The top of the field's range is one past what the stored word holds.
  const double limit = std::clamp<double>(std::round(items[5].value), 1000.0, 2147483647.0);
  general.FastDrawLimit = static_cast<std::int32_t>(limit);
  FastDrawLimit = general.FastDrawLimit;
  const std::uint8_t oldMarks = PointMarkMode;
  // Choices 1 to 3 go back to the stored 0 to 2; the old mode is saved first for the return value.
  PointMarkMode = static_cast<std::uint8_t>(Whole(items[6]) - 1);
  view.DrawingOption102 = PointMarkMode;
  view.LogoAnimation = static_cast<std::uint8_t>(Whole(items[7]) - 1);
  LogoAnimation = view.LogoAnimation;
  ParPutRecord(kParGeneralSection, general);
  ParPutRecord(kParViewSection, view);
  LogMillingFlags();
  return PointMarkMode != oldMarks;
}

// Page 3: layers, menus and the screen. Returns whether the screen layout
// or the menus changed.
bool RunScreenPage() {
  auto view = ParGetRecord<ParViewSettings>(kParViewSection);
  auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  auto lg1 = ParGetRecord<ParLg1Options>(kParLg1OptionsSection);
  InputFormItems items{};
  NumberLine(items[0], 624, 'I', 2, 0, view.LayerCount, 16, 51);
  FittedChoiceLine(items[1], 2226, view.MenuMode, {"    Text", "    ICON", "Txt+ICON"});
  CheckLine(items[2], 2577, view.RulersShown == 1);
  CheckLine(items[3], 2578, view.LegendShown == 1);
  CheckLine(items[4], 2792, general.SelectionFlags & 1);
  CheckLine(items[5], 2795, general.WorkResetOptions == 1);
  CheckLine(items[6], 2886, view.NoExitQuestion == 1);
  NumberLine(items[7], 3112, 'I', 3, 0, view.HintDelay, 0, 100);
  CheckLine(items[8], 3158, view.Word103 == 1);
  CheckLine(items[9], 3480, view.VectorFile3DMoves == 1);
  CheckLine(items[10], 377, lg1.Byte5 == 1);
  RunInputFormSimple(Text(625), items, 11);
  if (!FormTaken(items)) return false;

  const auto count = static_cast<std::int16_t>(Whole(items[0]));
  // Comes before any assignment, because ApplyLayerCount compares the new count with the old
  // PenMaxIndex and a refusal must leave the page without storing anything.
  if (!ApplyLayerCount(count)) {
    ShowErrorBox(Text(626, 80));
    return false;
  }
  // Compared before the record's count is overwritten in the next step.
  const bool layersChanged = count != view.LayerCount;
  view.LayerCount = count;
  // Layers count from 0, so 16 layers give a highest index of 15.
  PenMaxIndex = static_cast<std::uint8_t>(count - 1);
  if (CurrentLayer >= PenMaxIndex) CurrentLayer = 0;

  const std::uint8_t oldMenu = view.MenuMode;
  const std::uint8_t oldRulers = view.RulersShown, oldLegend = view.LegendShown;
  view.MenuMode = static_cast<std::uint8_t>(Whole(items[1]));
  view.RulersShown = On(items[2]) ? 1 : 0;
  view.LegendShown = On(items[3]) ? 1 : 0;
  general.SelectionFlags = WithBit(general.SelectionFlags, 1, On(items[4]));
  general.WorkResetOptions = On(items[5]) ? 1 : 0;
  view.NoExitQuestion = On(items[6]) ? 1 : 0;
  view.HintDelay = static_cast<std::int16_t>(Whole(items[7]));
  view.Word103 = On(items[8]) ? 1 : 0;
  OemConvert = view.Word103 == 1 ? 1 : 0;
  view.VectorFile3DMoves = On(items[9]) ? 1 : 0;
  lg1.Byte5 = On(items[10]) ? 1 : 0;
  if (view.MenuMode != oldMenu) MenuMode = view.MenuMode;

  ParPutRecord(kParGeneralSection, general);
  ParPutRecord(kParViewSection, view);
  ParPutRecord(kParLg1OptionsSection, lg1);
  const bool layout = view.RulersShown != oldRulers || view.LegendShown != oldLegend;
  // ApplyScreenLayoutSettings takes rulers and legend from the stored view record, so the record
  // is put back first.
  if (layout) ApplyScreenLayoutSettings();
  return layout || layersChanged || view.MenuMode != oldMenu;
}

// Page 5: the text parameters of the drawing's header.
void RunTextPage() {
  FixTextNumberSetting(SldHeader);
  // A reference to the global header, so the assignments below change the running text parameters
  // directly; until the form is confirmed nothing is assigned through it.
  SldHeaderRecord& h = SldHeader;
  InputFormItems items{};
  NumberLine(items[0], 340, 'S', 8, 3, h.TextGr, 10, 1000);
  NumberLine(items[1], 341, 'S', 8, 3, h.TextKl, 10, 1000);
  NumberLine(items[2], 342, 'S', 8, 3, h.TextHo, -100, 100);
  NumberLine(items[3], 343, 'S', 8, 3, h.TextTi, -100, 100);
  NumberLine(items[4], 344, 'S', 8, 3, h.TextVe, 10, 1000);
  NumberLine(items[5], 345, 'S', 8, 3, h.TextNe, -45, 45);
  NumberLine(items[6], 346, 'S', 8, 3, h.TextSp, 10, 300);
  NumberLine(items[7], 347, 'S', 8, 3, h.TextSv, -45, 45);
  // Shown as a hundredfold and divided again on the way back: a stored 0.25 appears as 25, and an
  // entry of 150 is stored as 1.5.
  NumberLine(items[8], 1512, 'S', 8, 3, h.TextWa * 100, 0, 10000);
  NumberLine(items[9], 1909, 'I', 8, 0, static_cast<float>(h.TextNr), -99999, 99999);
  RunInputFormSimple(Text(339), items, 10);
  if (!FormTaken(items)) return;
  h.TextGr = items[0].value;
  h.TextKl = items[1].value;
  h.TextHo = items[2].value;
  h.TextTi = items[3].value;
  h.TextVe = items[4].value;
  h.TextNe = items[5].value;
  h.TextSp = items[6].value;
  h.TextSv = items[7].value;
  h.TextWa = items[8].value / 100;
  h.TextNr = Whole(items[9]);
  WriteTextObjectHeader(SldHeader, CurrentTextObjectNumber);
  LogTextSettings();
}

}  // namespace

// The count n is compared with the highest index. With layers 0 to 15, n = 16 takes the raising
// branch, while n = 14 concerns layers 14 and 15. The lowering branch leaves PenMaxIndex alone;
// RunScreenPage sets it afterwards.
bool ApplyLayerCount(std::int16_t n) {
  if (n > PenMaxIndex) {
    SetLayerCount(n);
    return true;
  }
  // All dropped layers are checked before the first file is deleted, so a refusal leaves every
  // layer file in place.
  for (int layer = n; layer <= PenMaxIndex; ++layer)
    if (DatRecordCount(LayerFileName(layer)) > 0) return false;
  for (int layer = n; layer <= PenMaxIndex; ++layer) DeleteFileIfExists(LayerFileName(layer));
  return true;
}

// Alternates between the form of the current tab and RunTabDialog, whose result in currentTab
// selects the next page or ends the loop. ViewState at 3 or more ends it too.
void SettingsDialog() {
  HideCursor();
  CursorType = 4;
  TrackViewCursor();
  TabDialog dialog;
  dialog.title = Text(kTitleSettings);
  int k = 0;
  for (int n : {816, 738, 817, 818, 819}) dialog.tabCaptions[k++] = TrimRight(Text(n));
  OpenTabDialog(dialog);
  bool crosshairChanged = false;
  do {
    switch (dialog.currentTab) {
      case 0:
        // The page stands on the left of the or, since the other order would skip it once the flag
        // is true.
        crosshairChanged = RunDrawingPage() || crosshairChanged;
        break;
      case 1:
        RunSpeedPage();
        break;
      case 2:
        // The results of this page and the speed page are not needed here, because the screen is
        // rebuilt after the dialog in any case.
        RunScreenPage();
        break;
      case 3:
        EditClearingParameters(kFormNonModal, 0);
        break;
      case 4:
        RunTextPage();
        break;
      default:
        break;
    }
    RunTabDialog(dialog);
  } while (dialog.currentTab != kTabDialogClosed && ViewState < 3);
  CloseTabDialog();
  // Read from the stored record, which holds the last confirmed pattern even after several visits
  // to the page.
  if (crosshairChanged)
    SetCrosshairPattern(ParGetRecord<ParViewSettings>(kParViewSection).CrosshairPattern);
  RebuildScreenAndRedraw();
  // RebuildScreenAndRedraw leaves early at ViewState 255 without clearing the command, so it is
  // cleared here as well.
  CommandNumber = 0;
}

void DisplayOptionsDialog() {
  auto view = ParGetRecord<ParViewSettings>(kParViewSection);
  auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  InputFormItems items{};
  CheckLine(items[0], 2577, view.RulersShown == 1);
  NumberLine(items[1], 3112, 'I', 3, 0, view.HintDelay, 0, 100);
  NumberLine(items[2], 314, 'S', 8, 3, general.ExportArcTolerance, 0, 1);
  CheckLine(items[3], 2886, view.NoExitQuestion == 1);
  FittedChoiceLine(items[4], 3212, view.LogoAnimation + 1,
                   {Text(3884, 20), Text(3885, 20), Text(3886, 20)});
  RunInputFormSimple(Text(kTitleSettings), items, 5);
  // An unconfirmed form returns before the records or globals are changed.
  if (!FormTaken(items)) return;
  const std::uint8_t oldRulers = view.RulersShown;
  view.RulersShown = On(items[0]) ? 1 : 0;
  view.HintDelay = static_cast<std::int16_t>(Whole(items[1]));
  general.ExportArcTolerance = items[2].value;
  view.NoExitQuestion = On(items[3]) ? 1 : 0;
  view.LogoAnimation = static_cast<std::uint8_t>(Whole(items[4]) - 1);
  LogoAnimation = view.LogoAnimation;
  ParPutRecord(kParGeneralSection, general);
  ParPutRecord(kParViewSection, view);
  // Of the five values the rulers alone alter the screen layout, so the costly rebuild is kept for
  // a change there.
  if (view.RulersShown != oldRulers) {
    ApplyScreenLayoutSettings();
    RebuildScreenAndRedraw();
  }
}

}  // namespace pelo
