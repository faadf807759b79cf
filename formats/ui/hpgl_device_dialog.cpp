#include "formats/ui/hpgl_device_dialog.h"

#include <cmath>

#include "dialogs/help_texts.h"
#include "formats/hpgl_job.h"
#include "formats/hpgl_writer.h"
#include "formats/ui/import_export_dispatch.h"
#include "formats/ui/plotter_settings_dialogs.h"
#include "platform/drawing.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"

namespace pelo {
namespace {

constexpr int kDeviceEntries = 18;
constexpr int kHelpTopic = 3109;
constexpr std::int16_t kNoDevice = -999;

struct ListEntry {
  const char* caption;  // nullptr: the caption is message `message`
  int message;          // with a caption: a message appended to it (0 none)
  const char* bitmap;
  std::int16_t device;  // entries 19 to 21 carry no device
};

constexpr ListEntry kEntries[] = {
    {"HPGL (2D)", 0, "FILTERHP", -1},
    {"PERITEC (2,5D)", 0, "ExportFr", 2},
    {"PERITEC (3D)", 0, "ExportFr", 0},
    {"SEI ", 2352, "FilterSEI", 1},
    {"SEI ", 2353, "FilterSEI", 3},
    {"PORTATEC", 0, "FILTERPORTATEC", 4},
    {"MORVA Mimaki", 0, "FilterMorva", 11},
    {"MORVA 3D", 0, "FilterMorva", 5},
    {"Z\x81nd 2D", 0, "FilterZuend", 15},
    {"Z\x81nd M-Line 3D", 0, "FilterZuend", 6},
    {"Mimaki 3D", 0, "FilterMimaki", 7},
    {"MultiCam", 0, "MULTICAM", 9},
    {"Gravograph 2D", 0, "GravographIco", 12},
    {"Gravograph 3D", 0, "GravographIco", 13},
    {"VISION", 0, "_VISION", 14},
    {"vhf CNC 950", 0, "LOGO_VHF", 10},
    {"Roland 2D", 0, "_ROLANDDG", 16},
    {"Roland 3D", 0, "_ROLANDDG", 8},
    {nullptr, 1935, "Parameter", 0},
    {nullptr, 150, "Schnittstelle", 0},
    {nullptr, 1154, "HILFE_W", 0},
};

std::string EntryCaption(const ListEntry& e) {
  if (!e.caption) return GetMessageText(e.message, -39);
  std::string caption = e.caption;
  if (e.message != 0) caption += GetMessageText(e.message, -20);
  return caption;
}

void ShowStatusLine(const std::string& text) {
  ImportExportServices& ui = ImportExportUi();
  if (ui.showMessageLine) ui.showMessageLine(1, text, kColorWhite, 12);
}

std::string StatusPrefix() {
  return GetMessageText(193, -8) + " HPGL";
}

void WarnAboutSettings() {
  ShowMessageBox(GetMessageText(3641, -39) + "\r\n" + GetMessageText(3642, -39));
}

}  // namespace

std::int16_t HpglStoredDevice() {
  return ParGetRecord<ParPlotter>(kParPlotterSection).Device;
}

std::string HpglDeviceName(std::int16_t device) {
  if (device < -1 || device > 16) return "unbekannt";
  for (int i = 0; i < kDeviceEntries; ++i)
    if (kEntries[i].device == device) return EntryCaption(kEntries[i]);
  return "unbekannt";
}

bool SerialSettingsDiffer(const ParPlotter& p, std::int32_t baud, char parity,
                          std::uint8_t dataBits, std::uint8_t handshake) {
  return p.BaudRate != baud || p.Parity != parity || p.DataBits != dataBits ||
         p.Handshake != handshake;
}

void HpglCheckDeviceSettings(std::int16_t device) {
  const ParPlotter p = ParGetRecord<ParPlotter>(kParPlotterSection);
  bool layoutMet = true;
  switch (device) {
    case 8:
    case 16:
      layoutMet = p.Separator == ',';
      break;
    case 10:
      // The device counts in thousandths of a millimetre.
      layoutMet = p.Separator == ',' && std::nearbyint(double(p.Resolution) * 1000.0) == 1.0;
      break;
    case 12:
    case 13:
      layoutMet = p.Separator == ' ';
      break;
    default:
      break;
  }
  if (!layoutMet) {
    WarnAboutSettings();
    PlotterSettingsDialog();
  }
  if (p.Channel == 'J') return;
  bool serialMet = true;
  switch (device) {
    case 8:
    case 11:
    case 16:
      serialMet = !SerialSettingsDiffer(p, 9600, 'N', 8, 1);
      break;
    case 12:
    case 13:
      serialMet = !SerialSettingsDiffer(p, 19200, 'O', 8, 1);
      break;
    default:
      break;
  }
  if (!serialMet) {
    WarnAboutSettings();
    SerialSettingsDialog();
  }
}

void HpglCheckAndWrite(std::int16_t device, const std::string& pathFileName) {
  HpglCheckDeviceSettings(device);
  WriteHpglFamily(pathFileName, "", device);
}

std::int16_t HpglListDevice(int entry) {
  return entry >= 1 && entry <= kDeviceEntries ? kEntries[entry - 1].device : kNoDevice;
}

void BuildHpglDeviceList(SelectionList& list, SelectionSideTexts& texts) {
  InitSelectionList(list);
  list.x = CrossX;
  list.y = static_cast<std::int16_t>(CrossY - 32);
  list.title = GetMessageText(1107, -39) + " 3D";
  list.pictureName = "MASCHINEHPGL";
  list.pictureWidth = 170;
  list.pictureHeight = 100;
  texts = {};
  for (int i = 0; i < 4; ++i) texts[i] = GetMessageText(2210 + i, -20);
  list.sideTexts = &texts;
  int n = 0;
  for (const ListEntry& e : kEntries) {
    list.captions[n] = EntryCaption(e).substr(0, 49);
    list.iconNames[n] = e.bitmap;
    ++n;
  }
  list.chosen = 1;
}

void HpglDeviceDialog(const std::string& pathFileName) {
  PlotterSpoolModeReset();
  ShowStatusLine(StatusPrefix());
  SelectionList list;
  SelectionSideTexts texts;
  BuildHpglDeviceList(list, texts);
  for (;;) {
    ShowSelectionList(list);
    const int chosen = list.chosen;
    if (chosen >= 1 && chosen <= kDeviceEntries) {
      HpglCheckAndWrite(HpglListDevice(chosen), pathFileName);
      return;
    }
    if (chosen == 19)
      PlotterSettingsDialog();
    else if (chosen == 20)
      SerialSettingsDialog();
    else if (chosen == 21)
      ShowHelpTopic(kHelpTopic);
    else
      return;
  }
}

void ExportHpgl(const std::string& pathFileName) {
  PlotterSpoolModeReset();
  const std::int16_t device = HpglStoredDevice();
  // Numbers above the last device would open the output and write no
  // command at all: they get the list, as the default -999 does.
  if (device < kHpglPlain || device > kHpglLastDevice) {
    HpglDeviceDialog(pathFileName);
    return;
  }
  ShowStatusLine(StatusPrefix() + " " + HpglDeviceName(device));
  WriteHpglFamily(pathFileName, "", device);
}

}  // namespace pelo
