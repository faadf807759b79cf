#pragma once
// The relief colour dialogs: the list of palette presets, the panel of the
// eight user palettes and the five-stepper curve dialog that edits one.
#include <cstdint>
#include <string>

#include "dialogs/panels.h"
#include "dialogs/selection_list.h"
#include "relief/relief_display_settings.h"

namespace pelo {

using ReliefRedrawRoutine = void (*)();

// The palette list at the cursor; entries 1 to 8 apply and store a preset,
// entry 9 opens the user palettes. redraw (may be null) shows the relief in
// the new colours.
void EditReliefColours(ReliefRedrawRoutine redraw, int displayType);
// The palette list as EditReliefColours shows it; hints must outlive it.
void BuildReliefColourList(SelectionList& list, SelectionSideTexts& hints);
// True when the user confirmed; the records and the chosen code are then
// stored.
bool EditUserPalettes(ReliefRedrawRoutine redraw);
// True when confirmed: the five controls are copied into the palette and
// its spare bytes and inversion flag cleared.
bool EditPaletteCurve(UserPalette& palette, ReliefRedrawRoutine redraw);

// A panel of up to five number steppers in the 8 by 16 text grid.
struct StepperGroupItem {
  std::string label;
  float value = 0, min = 0, max = 0, step = 1;
  ClickArea minus, plus, field;
  int fieldCol = 0, fieldRow = 0;
};
struct StepperGroup {
  Panel panel;
  ClickArea ok, cancel;
  StepperGroupItem items[5];
  int count = 0;
};
constexpr int kStepperGroupOk = 2, kStepperGroupCancel = 3;
// Places count items from text column left to right + 22 and text row row
// to row + 3 count + 2, opens the panel and draws it.
void LayoutStepperGroup(StepperGroup& group, int left, int right, int row,
                        const std::string& title);
void DrawStepperGroup(StepperGroup& group, const std::string& title);
// Waits until a stepper changed its value (the result is 10 + its index),
// the cancel area was hit (3) or OK clicked (2).
int PollStepperGroup(StepperGroup& group);

}  // namespace pelo
