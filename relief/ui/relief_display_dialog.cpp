/*
 * Runs a menu in a loop in which a choice takes effect at once. Each pass loads the stored
 * settings, builds the list from them and from the global display flags, shows it and acts on the
 * choice, so the next pass already shows the new state. Image styles go through StoreStyle into
 * the settings record, while the object and clipboard entries flip globals that are not written to
 * that record.
 */
#include "relief/ui/relief_display_dialog.h"

#include <cmath>
#include <string>

#include "dialogs/selection_list.h"
#include "dialogs/stepper.h"
#include "platform/event_log.h"
#include "platform/layer_files.h"
#include "platform/main_window.h"
#include "platform/os_services.h"
#include "platform/session_state.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"
#include "relief/relief_display.h"
#include "relief/relief_display_settings.h"
#include "relief/relief_services.h"
#include "relief/relief_view_state.h"
#include "relief/ui/relief_colour_dialog.h"
#include "vector/drawing_view.h"

namespace pelo {

namespace {

// The values are the 1-based places of the entries in BuildReliefDisplayList, so both must change
// together. The list has a seventh entry, OK, without a name here.
enum Entry { kHeightImage = 1, kSlopeImage, kLightShaded, kReliefObjects, kClipboard, kColours };

// The journal line of a choice: the time, a blank and its name.
void LogChoice(const char* name) {
  std::string time;
  TimeString(time);
  LogLine(CommandNumber, time + " " + name);
}

// Writes the whole record, so a field the caller changed in s beforehand, such as slopeContrast,
// is stored by the same call.
void StoreStyle(ReliefDisplaySettings& s, std::uint8_t style) {
  s.displayStyle = style;
  ParPutRecord(kParReliefDisplaySection, s);
}

}  // namespace

void BuildReliefDisplayList(SelectionList& list) {
  const ReliefDisplaySettings s = LoadReliefDisplaySettings();
  InitSelectionList(list);
  list.x = CrossX;
  list.y = static_cast<std::int16_t>(CrossY - 32);
  list.title = ReliefMessageText(2915, 29);
  auto onOff = [](std::uint8_t flag) { return flag ? "Eingabe" : "Abbruch"; };
  const std::string contrast = std::to_string(s.slopeContrast);
  const std::pair<std::string, std::string> entries[] = {
      {ReliefMessageText(2916, 39), "Relief"},
      {ReliefMessageText(2918, 39) + " = " + contrast, "RelDZGraf"},
      {ReliefMessageText(1037, 39), "RenderLicht"},
      {ReliefMessageText(2360, 39), onOff(ReliefObjectsShown)},
      {ReliefMessageText(1919, 39), onOff(ClipboardShown)},
      {ReliefMessageText(1087, 39), "PaletteAusw"},
      {ReliefMessageText(787, 39), "OK"},
  };
  int k = 0;
  for (const auto& [caption, icon] : entries) {
    list.captions[k] = caption;
    list.iconNames[k] = icon;
    ++k;
  }
}

bool ReliefDisplayDialog() {
  bool chosen = false;
  for (;;) {
    ReliefDisplaySettings s = LoadReliefDisplaySettings();
    SelectionList list;
    BuildReliefDisplayList(list);
    ShowSelectionList(list);
    // Anything outside 1 to 6 closes the menu: OK arrives as 7.
    if (list.chosen < kHeightImage || list.chosen > kColours) return chosen;
    chosen = true;
    switch (list.chosen) {
      case kHeightImage:
        StoreStyle(s, kReliefStyleGrey);
        LogChoice("Standard Graubild");
        break;
      case kSlopeImage: {
        float value = s.slopeContrast;
        std::uint8_t code = 0;
        RunStepperDialog(ReliefMessageText(1041, 39), ScreenMaxX / 8, 6, true, value, 1, 5, 1, 0,
                         code);
        if (code == 3) break;  // cancelled
        // The stepper works in float and the record holds a byte; lrint takes 2.9999 to 3, where a
        // plain cast would cut it to 2.
        s.slopeContrast = static_cast<std::uint8_t>(std::lrint(value));
        StoreStyle(s, kReliefStyleSlope);
        LogChoice("Kontrast dz-Grafik");
        break;
      }
      case kLightShaded:
        StoreStyle(s, kReliefStyleRendered);
        LogChoice("Rendern");
        break;
      case kReliefObjects:
        LayerVisible[CurrentLayer] = LayerVisible[CurrentLayer] ? 0 : 1;
        // Copied from the layer rather than flipped itself, so the two agree afterwards even if
        // they differed before.
        ReliefObjectsShown = LayerVisible[CurrentLayer];
        LogChoice("Relief Objekte");
        break;
      case kClipboard:
        ClipboardShown = ClipboardShown ? 0 : 1;
        LogChoice("Zwischenablage");
        break;
      case kColours:
        EditReliefColours([] { RedrawCurrentView("", 7); }, 7);
        LogChoice("Farben");
        break;
    }
  }
}

}  // namespace pelo
