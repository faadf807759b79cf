/*
 * Lets the user pick the device that stands behind a COM port and stores the pick in the device
 * map. The choices are built as plain paths, then turned into list captions in the same order, so
 * the list's 1-based answer can index the path vector directly. Only the raw paths are compared
 * and stored; the marks in the captions are for display. The entry for a typed path is told apart
 * by its text and leads to an input panel, and nothing is written until a path is settled.
 */
#include "machine/ui/serial_device_choice.h"

#include <algorithm>

#include "dialogs/buttons.h"
#include "dialogs/message_area.h"
#include "dialogs/panels.h"
#include "dialogs/selection_list.h"
#include "host/serial_device.h"
#include "machine/serial_device_map.h"
#include "machine/serial_port.h"
#include "platform/drawing.h"
#include "platform/message_boxes.h"
#include "platform/progress_bar.h"
#include "platform/view_cursor.h"
#include "platform/view_state.h"
#include "platform/view_tracking.h"
#include "platform/window_state.h"

namespace pelo {
namespace {

// Serves both as caption and as the value ChooseSerialDevice compares with; it does not begin with
// '/', so it cannot equal a path accepted by EnterDevicePath.
constexpr const char* kTypedEntry = "Pfad eingeben ...";

// A path typed in a panel in the middle of the screen; empty when the
// entry was left with Esc.
std::string EnterDevicePath(std::uint8_t port, const std::string& current) {
  Panel panel = OpenCentredPanel(560, 69, "Ger\xE4t f\xFCr COM" + std::to_string(port));
  const int col = panel.x1 / 8 + 2, row = panel.y1 / 16 + 2;
  TextCellWrite(col, row, "Pfad:", kColorFace, 1);
  std::string text = current;
  std::uint8_t code = 0;
  std::string chosen;
  for (;;) {
    // EditLine works on text itself, so a refused entry is still there to be corrected. Code 3
    // leaves without a path, 2 and 8 hand the entry over to the check.
    EditLine(col + 6, row, 60, 0, text, kColorWhite, 1, code);
    if (code == 3) break;
    if (code != 2 && code != 8) continue;
    // Only a device path is taken: the map file names devices, nothing else.
    if (text.size() < 2 || text.front() != '/') {
      Beep();
      continue;
    }
    chosen = text;
    break;
  }
  PanelClose(panel);
  return chosen;
}

}  // namespace

std::vector<std::string> SerialDeviceChoices(std::uint8_t port,
                                             const std::vector<std::string>& present) {
  std::vector<std::string> out{StandardSerialDevice(port)};
  for (const std::string& device : present) {
    // Keeps one place free for the typed entry: with a limit of 10, devices stop at 9 entries and
    // the typed one becomes the tenth.
    if (out.size() + 1 >= static_cast<std::size_t>(kSelectionEntries)) break;
    if (std::find(out.begin(), out.end(), device) == out.end()) out.push_back(device);
  }
  out.push_back(kTypedEntry);
  return out;
}

void FillSerialDeviceList(std::uint8_t port, const std::vector<std::string>& choices,
                          const std::string& current, SelectionList& list) {
  InitSelectionList(list);
  list.x = CrossX;
  list.y = static_cast<std::int16_t>(CrossY - 32);
  list.title = "Ger\xE4t f\xFCr COM" + std::to_string(port);
  for (std::size_t i = 0; i < choices.size() && i < list.captions.size(); ++i) {
    std::string caption = choices[i];
    if (i == 0) caption += " (Standard)";
    // Compares the bare path, not the caption, so a standard device in use gets both marks: "*
    // path (Standard)".
    if (choices[i] == current) caption = "* " + caption;
    list.captions[i] = caption;
  }
}

bool ChooseSerialDevice(std::uint8_t port) {
  if (port == 0) return false;
  const std::vector<std::string> choices = SerialDeviceChoices(port, host::ListSerialDevices());
  const std::string current = SerialDevicePath(port);
  SelectionList list;
  FillSerialDeviceList(port, choices, current, list);
  ShowSelectionList(list);
  // The list counts from 1, so choice 1 is choices[0]; a number outside the vector ends without
  // storing.
  if (list.chosen < 1 || list.chosen > static_cast<int>(choices.size())) return false;
  std::string path = choices[static_cast<std::size_t>(list.chosen - 1)];
  if (path == kTypedEntry) {
    // A path typed before is offered for editing; the standard one is not.
    path = EnterDevicePath(port, current == StandardSerialDevice(port) ? std::string() : current);
    if (path.empty()) return false;
  }
  if (!MapSerialDevice(port, path)) {
    ShowErrorBox(std::string("Die Datei ") + kSerialDeviceMapFile +
                 " konnte nicht geschrieben werden.");
    return false;
  }
  return true;
}

}  // namespace pelo
