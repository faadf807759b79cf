/*
 * Shows the filter menu and runs the chosen filter on the working relief. ReliefFilterMenu checks
 * that there is a relief, calls ReliefBackupSave and dispatches by entry number. The height
 * filters and the ball filter go through FilterFromBackup, which hands them a source and a target
 * file and tells the user when they fail. Growing and correction instead call functions held in
 * ReliefFilterServices, where an empty slot means that nothing is run. The correction filter
 * reports failure through the global ErrorState and puts the backup back itself.
 */
#include "relief/ui/relief_filter_menu.h"

#include <cmath>
#include <functional>

#include "dialogs/form_lines.h"
#include "dialogs/help_texts.h"
#include "dialogs/selection_list.h"
#include "dialogs/stepper.h"
#include "platform/error_state.h"
#include "platform/input.h"
#include "platform/layer_files.h"
#include "platform/number_format.h"
#include "platform/progress_bar.h"
#include "platform/relief_backup.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"
#include "relief/relief_correction_settings.h"
#include "relief/relief_filters.h"
#include "relief/relief_io.h"
#include "relief/relief_services.h"
#include "relief/relief_slot_state.h"
#include "relief/relief_work_files.h"
#include "vector/drawing_view.h"

namespace pelo {

namespace {

constexpr int kReliefDisplay = 7;
// "The filter failed; the previous relief is back."
constexpr int kFilterRestoredMessage = 2463;

void Redraw() {
  RedrawCurrentView(GetReliefWorkFileName(), kReliefDisplay);
}

void ShowNoRelief() {
  ReliefShowMessage(ReliefMessageText(3178, 39));
}

// Runs a filter from the backup into a new working relief. A filter that
// fails or leaves no data would leave the relief only in the backup: the
// backup is renamed back and the user is told.
bool FilterFromBackup(
    const std::function<bool(const std::string& source, const std::string& target)>& filter) {
  if (ReliefEditFromBackup(filter)) return true;
  ReliefShowMessage(ReliefMessageText(kFilterRestoredMessage, 39));
  return false;
}

void SpikeRemoval() {
  float value = 0.1f, unused = 0;
  std::uint8_t result = 0;
  RunFourValueForm(ReliefMessageText(470, 39), ReliefMessageText(472, 29), value, "", unused, "",
                   unused, "", unused, 1, result);
  // The negated range test also turns away a NaN. A threshold of 0.005 ends the filter without a
  // message, 0.01 is still accepted.
  if (result == kFormCancelled || !(value >= kSpikeThresholdMin && value <= kSpikeThresholdMax))
    return;
  std::int32_t count = 0;
  if (!FilterFromBackup([&](const std::string& s, const std::string& t) {
        return ReliefRemoveSpikes(s, t, count, value);
      }))
    return;
  // The filter may have removed the highest or lowest point, so the minimum and maximum are
  // counted again.
  ReliefRecountMinMax(GetReliefWorkFileName());
  ShowChangedHeightCount(count);
  Redraw();
}

void MedianCleaning() {
  std::int32_t count = 0;
  if (!FilterFromBackup([&](const std::string& s, const std::string& t) {
        return ReliefMedianFilter(s, t, count);
      }))
    return;
  ReliefRecountMinMax(GetReliefWorkFileName());
  ShowChangedHeightCount(count);
  Redraw();
}

// The result is not looked at: after a failure the earlier relief is back, and the redraw shows
// that.
void Smoothing(int size) {
  FilterFromBackup([size](const std::string& s, const std::string& t) {
    return ReliefSmoothKeepGrid(s, t, size);
  });
  Redraw();
}

void RefineAndSmooth() {
  FilterFromBackup([](const std::string& s, const std::string& t) {
    DeleteRoTmrFiles();
    return ReliefSmoothFile(s, t, 7);
  });
  Redraw();
}

// The percentage of the stepper; false when the user cancelled.
bool AskPercent(float& value) {
  std::uint8_t code = 0;
  RunStepperDialog3("1%..100%", 6, value, 1, 100, 2, code);
  return code != kFormCancelled;
}

void BallFilterEntry() {
  ReliefHeader header{};
  ReadWorkReliefHeader(header);
  float v = 25;
  if (!AskPercent(v)) return;
  ReliefBallFilterStep(true, ReliefBallFilterParameter(v, header.xStep));
}

void GrowEntry() {
  if (!ReliefFileHasData(GetReliefWorkFileName())) {
    ShowNoRelief();
    return;
  }
  ReliefHeader header{};
  ReadWorkReliefHeader(header);
  float v = 10;
  if (!AskPercent(v)) return;
  if (ReliefFilterServices.growByBall)
    ReliefFilterServices.growByBall(2, ReliefGrowRadius(v, header.xStep));
  Redraw();
}

void ChoiceLine(InputFormItem& item, int label, float value, int first, int second) {
  SetFormLine(item, ReliefMessageText(label, 39), ChoiceRow(2), value);
  SetFormChoices(item, {ReliefMessageText(first, 20), ReliefMessageText(second, 20)});
}

}  // namespace

// Scales with the grid: 25 percent at an xStep of 0.1 gives (250 + 2) * 0.05 = 12.6. The lowest
// stepper value, 1 percent, gives six grid steps.
float ReliefBallFilterParameter(float percent, float xStep) {
  return (percent * 10.0f + 2.0f) * (xStep / 2.0f);
}

// The same scale without the factor ten: 10 percent at an xStep of 0.1 gives 12 * 0.05 = 0.6, and
// 1 percent gives one and a half grid steps.
float ReliefGrowRadius(float percent, float xStep) {
  return (percent + 2.0f) * (xStep / 2.0f);
}

void ShowChangedHeightCount(std::int32_t count) {
  const std::string text =
      RealToStr(0, 3, static_cast<float>(count)) + " " + ReliefMessageText(476, 39);
  TextCellOut(1, 2, text, 274, 261, false);
  // The spike and median filters redraw right afterwards, so the pause gives time to read the
  // count.
  SleepMs(500);
}

void ReliefBallFilterStep(bool redraw, float parameter) {
  if (!FilterFromBackup([parameter](const std::string& s, const std::string& t) {
        return ReliefBallFilter(s, t, parameter);
      }))
    return;
  ReliefRecountMinMax(GetReliefWorkFileName());
  if (redraw) Redraw();
}

// Turns the settings into form values, where choices count from 1. Shape 0 or 1 becomes 1 or 2;
// sweep type 3 becomes 2 and any other type 1. ReliefCorrectionTakeForm must undo exactly this.
void ReliefCorrectionFormItems(float radius, std::int16_t sweepType, std::uint8_t shape,
                               InputFormItems& items) {
  items = {};
  SetFormLine(items[0], ReliefMessageText(2456, 39), RealRow(0.01f, 10.0f), radius);
  ChoiceLine(items[1], 2457, static_cast<float>(shape) + 1.0f, 2458, 2459);
  ChoiceLine(items[2], 2340, sweepType == 3 ? 2.0f : 1.0f, 1741, 1728);
  for (int k = 0; k < 3; ++k) {
    items[k].pictureName.set("RelKorrFilter");
    items[k].pictureWidth = 80;
    items[k].pictureHeight = 180;
  }
}

void ReliefCorrectionTakeForm(const InputFormItems& items, float& radius, std::int16_t& sweepType,
                              std::uint8_t& shape) {
  radius = items[0].value;
  // The form keeps choices as floats, so they are rounded before the compare. Choice 2 gives shape
  // 1 and sweep type 3; anything else gives shape 0 and sweep type 2.
  const long s = std::lrint(items[1].value) - 1;
  shape = static_cast<std::uint8_t>(s == 1 ? 1 : 0);
  sweepType = std::lrint(items[2].value) == 2 ? 3 : 2;
}

bool ReliefCorrectionDialog(float& radius, std::int16_t& sweepType, std::uint8_t& shape) {
  InputFormItems items;
  ReliefCorrectionFormItems(radius, sweepType, shape, items);
  RunInputFormWithHelp(ReliefMessageText(1976, 20) + " 2", items, 3, "RelKorrFilter", 80, 180);
  const bool confirmed = FormResult(items) != kFormCancelled;
  if (confirmed) ReliefCorrectionTakeForm(items, radius, sweepType, shape);
  for (InputFormItem& item : items) FreeChoiceList(item.choices);
  return confirmed;
}

void ReliefCorrectionFilter() {
  if (!ReliefFileHasData(GetReliefWorkFileName())) {
    ShowNoRelief();
    return;
  }
  // Cleared so that the test after the run does not react to an earlier error.
  ErrorState = 0;
  ParReliefCorrection settings = ParGetRecord<ParReliefCorrection>(kParReliefCorrectionSection);
  float radius = settings.radius;
  std::int16_t sweepType = settings.sweepType;
  std::uint8_t shape = settings.cutterShape;
  if (!ReliefCorrectionDialog(radius, sweepType, shape)) return;
  settings.radius = radius;
  settings.sweepType = sweepType;
  settings.cutterShape = shape;
  // Stored before the run, so the entered values are kept even when the run fails.
  ParPutRecord(kParReliefCorrectionSection, settings);
  if (ReliefFilterServices.correctionRun)
    ReliefFilterServices.correctionRun(static_cast<std::uint8_t>(sweepType), shape, true, radius);
  if (ErrorState > 0) {
    // The backup file must hold the relief from before the run. It is copied here, not renamed, so
    // it remains afterwards.
    CopyFileBlocks(GetReliefBackupFileName(), GetReliefWorkFileName());
    Redraw();
  }
}

void BuildReliefFilterList(SelectionList& list, SelectionSideTexts& texts) {
  InitSelectionList(list);
  list.x = static_cast<std::int16_t>(CrossX);
  list.y = static_cast<std::int16_t>(CrossY - 32);
  list.fillStyle = 3;
  list.title = ReliefMessageText(1347, 20);
  texts[0] = ReliefMessageText(2460, 20);
  texts[1] = ReliefMessageText(2461, 20);
  texts[2] = ReliefMessageText(2462, 20);
  // The list keeps a pointer, so texts must live as long as the list is in use; ReliefFilterMenu
  // holds both side by side.
  list.sideTexts = &texts;
  // The places match the cases in ReliefFilterMenu; moving a line here needs the same move there.
  SetSelectionEntries(
      list, {
                {ReliefMessageText(1348, 20), "BAHNGLAE", 18},
                {ReliefMessageText(1349, 20), "BAHNGLAE", 18},
                {ReliefMessageText(1350, 20), "RelFiltern", 18},
                {ReliefMessageText(1350, 20) + " " + ReliefMessageText(1047, 16), "RelFiltern", 18},
                {ReliefMessageText(2435, 20), "RelFiltern", 18},
                {ReliefMessageText(1971, 20), "RelFiltern", 18},
                {ReliefMessageText(1976, 20) + " 1", "RelFiltern", 18},
                {ReliefMessageText(1976, 20) + " 2", "STL3DSystems", 18},
                {ReliefMessageText(1154, 29), "HILFE_W", 34},
            });
  list.chosen = 1;
}

void ReliefFilterMenu() {
  if (!ReliefFileHasData(GetReliefWorkFileName())) {
    ShowNoRelief();
    return;
  }
  SelectionList list;
  SelectionSideTexts texts;
  BuildReliefFilterList(list, texts);
  ShowSelectionList(list);
  const int chosen = list.chosen;
  // Runs before the filter asks for its values, so also when the user then cancels. Help (9) and
  // closing the menu skip it.
  if (chosen >= 1 && chosen <= 8) ReliefBackupSave();
  switch (chosen) {
    case 1:
      SpikeRemoval();
      break;
    case 2:
      MedianCleaning();
      break;
    case 3:
      Smoothing(5);
      break;
    case 4:
      Smoothing(7);
      break;
    case 5:
      RefineAndSmooth();
      break;
    case 6:
      BallFilterEntry();
      break;
    case 7:
      GrowEntry();
      break;
    case 8:
      ReliefCorrectionFilter();
      break;
    case 9:
      HideCursor();
      CursorType = 4;
      ShowHelpTopic(1741);
      break;
    default:
      break;
  }
}

}  // namespace pelo
