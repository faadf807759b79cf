/*
 * Walks the operator through a numbered sequence of set-up steps. ToolProbeWizard calls the
 * function for the current step, which explains itself in a message box, writes its answers
 * straight into the machine record and sets step to the number to run next; 0 ends the loop. Steps
 * 4 and 5 share parkFlag, so a yes to the park question holds for both. The steps build on each
 * other: the reference tool's length and the measuring mode must be in the record before the
 * reference height is determined. After the loop the record is stored, also when the operator
 * cancelled.
 */
#include "machine/ui/tool_probe_wizard.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "dialogs/choice_list.h"
#include "dialogs/form_lines.h"
#include "dialogs/input_form.h"
#include "dialogs/key_menus.h"
#include "machine/clamping_devices.h"
#include "machine/jog_window.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_job.h"
#include "machine/machine_record.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/settings_image.h"

namespace pelo {

namespace {

constexpr int kNextStep = 1, kBack = 2;

std::string Text(int n) {
  return GetMessageText(n, -39);
}

// The break goes in front of every text but the first, so the result neither begins nor ends with
// one unless a text is empty.
std::string Lines(std::initializer_list<int> numbers) {
  std::string text;
  for (int n : numbers) {
    if (!text.empty()) text += "\r\n";
    text += Text(n);
  }
  return text;
}
// Both ends are included: Range(1569, 1572) joins four texts.
std::string Range(int first, int last) {
  std::string text;
  for (int n = first; n <= last; ++n) {
    if (!text.empty()) text += "\r\n";
    text += Text(n);
  }
  return text;
}

// A step box: 1 next, 2 back, 0 or 3 cancelled.
int StepBox(int title, const std::string& text) {
  // The preset 0 counts as cancelled, because callers compare only with kNextStep and kBack.
  int result = 0;
  ShowButtonMessageBox(Text(title), text, Text(1566), "OK", Text(1567), "LOESCHEN", Text(609),
                       "Abbruch", 1, 2, result);
  return result;
}

// The step after a box's answer other than next: back one, or the end.
int StepAfter(int result, int step) {
  // Back from step 1 gives 0, which ends the wizard just as a cancel does.
  if (result == kBack) return step - 1;
  return 0;
}

std::uint8_t ProbeFlag(const ParMachine& machine) {
  return machine.ProbeWhileJogging == 'J' && MachineHasCapability(machine, 1) ? 1 : 0;
}

void ReferenceToolStep(ParMachine& machine, int& step) {
  // A cancelled box ends the wizard, whereas cancelling the form behind it only returns to the
  // step before.
  const int answer = StepBox(1568, Range(1569, 1572));
  if (answer != kNextStep) {
    step = StepAfter(answer, step);
    return;
  }
  InputFormItems items{};
  SetFormLine(items[0], GetMessageText(934, 39), IntegerRow(1, 99, 2), machine.ReferenceTool);
  SetFormLine(items[1], GetMessageText(943, 39), RealRow(0, 9999), 0);
  RunInputFormWithHelp(Text(1568), items, 2, "WerkzeugAntast", 79, 208);
  if (FormResult(items) == kFormCancelled) {
    step = 1;
    return;
  }
  // The clamp keeps tool - 1 a valid index into Stations below, whatever the form returned.
  const int tool = std::clamp(static_cast<int>(std::lround(items[0].value)), 1, 99);
  const float length = items[1].value;
  machine.ReferenceTool = static_cast<std::uint16_t>(tool);
  machine.CurrentTool = static_cast<std::uint16_t>(tool);
  machine.Stations[tool - 1].ToolLength = length;
  // Without a usable length no height can be worked out later. step is left at 2, so the loop runs
  // this step again; the number and the length entered are already in the record by then.
  if (length <= 0.001f) {
    ShowMessageBox(Lines({1238, 1573}));
    return;
  }
  step = 3;
}

void MeasuringModeStep(ParMachine& machine, int& step) {
  const int answer = StepBox(1574, Range(1575, 1578));
  if (answer != kNextStep) {
    step = StepAfter(answer, step);
    return;
  }
  InputFormItems items{};
  // A stored mode outside 1 to 3 is shown as the nearest choice, for example 0 as 1.
  SetFormLine(items[0], GetMessageText(933, 39), ChoiceRow(3),
              std::clamp<int>(machine.ToolMeasuringMode, 1, 3));
  SetFormChoices(items[0],
                 {GetMessageText(1579, 20), GetMessageText(1580, 20), GetMessageText(1581, 20)});
  RunInputFormSimple(Text(1574), items, 1);
  if (FormResult(items) == kFormCancelled) {
    step = 2;
    return;
  }
  machine.ToolMeasuringMode =
      static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(items[0].value)), 1, 3));
  step = 4;
}

void ProbePositionStep(ParMachine& machine, int& step, std::uint8_t& parkFlag) {
  // Mode 3 needs no probe position here, so the step passes straight on without a box.
  if (machine.ToolMeasuringMode >= 3) {
    step = 5;
    return;
  }
  const int answer = StepBox(1582, Range(1583, 1587));
  if (answer != kNextStep) {
    step = StepAfter(answer, step);
    return;
  }
  AskZTravelForProbe(step, machine, parkFlag);
  // A cancel of the park question has set step to 0, and that must not be overwritten by the 5
  // below.
  if (step == 0) return;
  const std::uint8_t probe = ProbeFlag(machine);
  MachineJob job;
  // The Z stored earlier is dropped before the positioning starts, so v begins with Z 0.
  machine.MeasuringPointZ = 0;
  JogValues v{machine.MeasuringPointX, machine.MeasuringPointY, machine.MeasuringPointZ,
              machine.ParkA};
  // 119 leaves the bit of value 128 clear, so adding parkFlag just sets it: 119 + 128 = 247, which
  // still fits the byte.
  MachinePositionInteractive(Text(942), "", static_cast<std::uint8_t>(119 + parkFlag), probe, v,
                             machine, &job, true);
  machine.MeasuringPointX = v.x;
  machine.MeasuringPointY = v.y;
  machine.MeasuringPointZ = v.z;
  step = 5;
}

void ReferenceHeightStep(ParMachine& machine, int& step, std::uint8_t& parkFlag) {
  // In mode 3 the height is typed in; in the other modes it comes from a positioning further down.
  if (machine.ToolMeasuringMode > 2) {
    const int answer = StepBox(1592, Range(1593, 1596));
    if (answer != kNextStep) {
      step = StepAfter(answer, step);
      return;
    }
    InputFormItems items{};
    SetFormLine(items[0], GetMessageText(941, 39), RealRow(0, 999), machine.ReferenceHeight);
    RunInputFormSimple(Text(1592), items, 1);
    if (FormResult(items) == kFormCancelled) {
      step = 4;
      return;
    }
    machine.ReferenceHeight = items[0].value;
    step = 6;
    return;
  }
  std::string text = Range(1588, 1590);
  if (machine.MachineType == kMachineLangMcg) text += "\r\n" + Text(1591);
  const int answer = StepBox(1592, text);
  if (answer != kNextStep) {
    step = StepAfter(answer, step);
    return;
  }
  AskZTravelForProbe(step, machine, parkFlag);
  if (step == 0) return;
  {
    MachineJob job;
    const std::uint8_t option =
        machine.ToolMeasuringMode == 1 && MachineHasCapability(machine, 2) ? 2 : 0;
    JogValues v{machine.MeasuringPointX, machine.MeasuringPointY, 0, machine.ParkA};
    MachinePositionInteractive(Text(932), "", static_cast<std::uint8_t>(116 + parkFlag), option, v,
                               machine, &job, true);
    // v.z started at 0, so a value above 0 means that a height was found. A Z of 40 with a tool
    // length of 60 gives a reference height of 100; otherwise the old height stays.
    if (v.z > 0) machine.ReferenceHeight = v.z + ReferenceToolLengthOf(machine);
  }
  // Set before the closing box, so that OK needs no branch of its own. Back repeats this step and
  // a cancel ends the wizard, but the new height stays in the record either way.
  step = 6;
  const int result =
      StepBox(1592, Text(2152) + "\r\n" + Text(2153) + RealToStr(8, 3, machine.ReferenceHeight) +
                        "mm " + Text(2154));
  if (result == kBack)
    step = 5;
  else if (result != kNextStep)
    step = 0;
}

void ClampOriginStep(ParMachine& machine, int& step) {
  const int answer = StepBox(1597, Range(1598, 1600));
  if (answer != kNextStep) {
    step = StepAfter(answer, step);
    return;
  }
  const std::uint8_t probe = ProbeFlag(machine);
  MachineJob job;
  // The wizard sets up the first device whichever one is active.
  MachineClampDevice& d = machine.ClampDevices[0];
  // Z starts at 0 and not at the stored origin, so that the test below can tell a height that was
  // found from none. X and Y are taken over in any case.
  JogValues v{d.OriginX, d.OriginY, 0, 0};
  MachinePositionInteractive(Text(1597), "", 119, probe, v, machine, &job, false);
  d.OriginX = v.x;
  d.OriginY = v.y;
  if (v.z > 0) d.OriginZ = v.z + ReferenceToolLengthOf(machine);
  step = 7;
}

}  // namespace

void AskZTravelForProbe(int& step, const ParMachine& machine, std::uint8_t& parkFlag) {
  // Exactly 150 mm already counts as enough travel. A flag already set is not asked about again,
  // but after a no it is still 0, so step 5 asks once more.
  if (parkFlag != 0 || !(machine.WorkAreaZ < 150)) return;
  int result = 0;
  ShowButtonMessageBox(Text(1926), Lines({1927, 1928}), GetMessageText(100, -20), "OK",
                       GetMessageText(101, -20), "Abbruch", Text(609), "Abbruch", 1, 2, result);
  if (result == 1)
    parkFlag = 128;
  else if (result != 2)
    step = 0;
}

void ToolProbeWizard(ParMachine& machine) {
  // Cleared first because the loop also stops as soon as this state is no longer 0, for example
  // when a positioning sets it.
  MachineJobState = 0;
  if (machine.MachineType != kMachineMimaki && machine.MachineType != kMachineLangMcg) {
    ShowMessageBox(Lines({1604, 1605}));
    return;
  }
  int step = 1;
  std::uint8_t parkFlag = 0;
  while (step != 0 && MachineJobState == 0) {
    switch (step) {
      case 1: {
        const int answer = StepBox(1559, Range(1560, 1565));
        step = answer == kNextStep ? 2 : StepAfter(answer, step);
        break;
      }
      case 2:
        ReferenceToolStep(machine, step);
        break;
      case 3:
        MeasuringModeStep(machine, step);
        break;
      case 4:
        ProbePositionStep(machine, step, parkFlag);
        break;
      case 5:
        ReferenceHeightStep(machine, step, parkFlag);
        break;
      case 6:
        ClampOriginStep(machine, step);
        break;
      case 7:
        ShowMessageBox(Lines({1601, 1602, 1603}));
        // Step 8 has no case of its own: the default branch turns it into 0 and the loop ends.
        step = 8;
        break;
      default:
        step = 0;
        break;
    }
  }
  // Reached after a cancel too, so whatever the finished steps wrote is kept.
  ParPutRecord(kMachineSection, machine);
  MachineCloseStatusWindow(machine);
  if (MachineJobState != 0) ShowMessageBox(Text(38));
}

}  // namespace pelo
