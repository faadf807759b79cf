/*
 * Lets the user choose how NC programs are handed to WinPC-NC or Mach3 and edits the paths and
 * positions that go with it. The routines each load their own copy of the NC output record, change
 * it and store it whole, so a copy held across another routine's store would overwrite that
 * routine's changes. The menu therefore stores the new mode before it opens a panel, and the panel
 * loads a record that already carries it. File names are picked through the selectFileName slot of
 * NcUi().
 */
#include "nc/ui/nc_hand_over_menu.h"

#include <string>

#include "dialogs/form_lines.h"
#include "dialogs/input_form.h"
#include "dialogs/selection_list.h"
#include "nc/nc_hand_over.h"
#include "nc/nc_ui_hooks.h"
#include "platform/disk_helpers.h"
#include "platform/file_slots.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/nc_output_record.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"

namespace pelo {

namespace {

// SetEntry cuts captions to this length, so a long path loses its end in the list but not in the
// record.
constexpr std::size_t kCaptionMax = 49;
constexpr const char* kWinPcNcDataFile = "WINPCNC.TMP";
// Entry colours: the current choice, a file that is there, one that is not.
constexpr std::uint8_t kCurrentEntry = 2, kPresentEntry = 17, kMissingEntry = 19;

ParNcOutput LoadRecord() {
  ParNcOutput rec{};
  ParGet(kNcOutputSection, &rec, sizeof rec);
  return rec;
}

void StoreRecord(const ParNcOutput& rec) {
  ParPut(kNcOutputSection, &rec, sizeof rec);
}

// AdoptWinPcNc appends a file name directly to this result, so it relies on the folder ending in
// its separator.
std::string Folder(const std::string& name) {
  std::string folder;
  SplitPath(name, 'D', folder);
  return folder;
}

void OpenAtCursor(SelectionList& list, const std::string& title) {
  InitSelectionList(list);
  list.x = CrossX;
  list.y = static_cast<std::int16_t>(CrossY - 32);
  list.title = title;
}

void SetEntry(SelectionList& list, int index, const std::string& caption, std::uint8_t colours) {
  list.captions[index] = caption.substr(0, kCaptionMax);
  list.colours[index] = colours;
}

// Takes the WinPC-NC program, when it is there, with the data file beside it.
bool AdoptWinPcNc(ParNcOutput& rec, const std::string& program) {
  // On false the record is untouched and the caller can go on with its old paths. On true the data
  // path is rebuilt beside the program and replaces one that was chosen earlier.
  if (program.empty() || !FileExistsEx(program)) return false;
  rec.WinPcNcPath.set(program);
  rec.LastNcFile.set(Folder(program) + kWinPcNcDataFile);
  return true;
}

}  // namespace

void ChooseControllerHandOver() {
  ParNcOutput rec = LoadRecord();
  SelectionList list;
  OpenAtCursor(list, GetMessageText(3116, -49));
  SetEntry(list, 0, "WinPC-NC + DIN/ISO", 1);
  SetEntry(list, 1, "WinPC-NC + HPGL", 1);
  SetEntry(list, 2, "Mach3", 1);
  SetEntry(list, 3, GetMessageText(1864, -49), 1);
  // Marks the entry of the stored mode; any other mode leaves the entries in their plain colour.
  switch (rec.OutputMode) {
    case kOutputWinPcNcDin:
      list.colours[0] = kCurrentEntry;
      break;
    case kOutputWinPcNcHpgl:
      list.colours[1] = kCurrentEntry;
      break;
    case kOutputMach3:
      list.colours[2] = kCurrentEntry;
      break;
    default:
      break;
  }
  list.chosen = 1;
  ShowSelectionList(list);
  // The entries in their order: the two PC-NC hand-overs, Mach3, the settings.
  enum Entry { kWinPcNcDinEntry = 1, kWinPcNcHpglEntry, kMach3Entry, kSettingsEntry };
  // Captions count from 0 but chosen counts from 1: Mach3 is filled in as entry 2 and comes back
  // as 3. Leaving the list without a pick falls to the default and stores nothing.
  switch (list.chosen) {
    case kWinPcNcDinEntry:
    case kWinPcNcHpglEntry:
      rec.OutputMode = list.chosen == kWinPcNcDinEntry ? kOutputWinPcNcDin : kOutputWinPcNcHpgl;
      StoreRecord(rec);
      WinPcNcExportPanel();
      break;
    case kMach3Entry:
      rec.OutputMode = kOutputMach3;
      StoreRecord(rec);
      Mach3ExportPanel();
      break;
    case kSettingsEntry:
      EditHandOverSettings();
      break;
    default:
      break;
  }
}

void WinPcNcExportPanel() {
  ParNcOutput rec = LoadRecord();
  NcUiHooks& ui = NcUi();
  // The stored program is tried first. Only when it is missing and the user agrees is a path
  // looked up, and an empty or missing result changes nothing.
  if (!AdoptWinPcNc(rec, rec.WinPcNcPath.str()) && AskYesNo("WinPC-NC - Pfad suchen J/N?")) {
    std::string found;
    GetWinPcNcPath(found);
    AdoptWinPcNc(rec, found);
  }
  for (;;) {
    const std::string program = rec.WinPcNcPath.str();
    const std::string data = rec.LastNcFile.str();
    SelectionList list;
    OpenAtCursor(list, "WinPC-NC - Export");
    if (FileExistsEx(program))
      SetEntry(list, 0, kSelectionNoSplit + program, kPresentEntry);
    else
      SetEntry(list, 0, "Program: " + program, kMissingEntry);
    // Only the folder is tested, so a data file that has not been written yet still shows as
    // present.
    if (FileDirExists(Folder(data)))
      SetEntry(list, 1, kSelectionNoSplit + data, kPresentEntry);
    else
      SetEntry(list, 1, "Data: " + data, kMissingEntry);
    SetEntry(list, 2, "Pfad l\x94schen", 1);
    ShowSelectionList(list);
    if (list.chosen <= 0) break;
    if (list.chosen == 1) {
      std::string chosen;
      ui.selectFileName(Folder(program), ".EXE", 0, 0, chosen);
      // A program must exist to be taken, while the data file below accepts any name that is not
      // empty.
      if (!chosen.empty() && FileExistsEx(chosen)) {
        rec.WinPcNcPath.set(chosen);
        StoreRecord(rec);
      }
    } else if (list.chosen == 2) {
      std::string chosen = data;
      ui.selectFileName(Folder(data), ".TMP", 0, 1, chosen);
      if (!chosen.empty()) {
        rec.LastNcFile.set(chosen);
        StoreRecord(rec);
      }
    } else if (list.chosen == 3) {
      // This clears the working copy only; the paths reach the settings with the next store, at
      // the latest the one after the loop.
      rec.WinPcNcPath.clear();
      rec.LastNcFile.clear();
    }
  }
  StoreRecord(rec);
}

void Mach3ExportPanel() {
  ParNcOutput rec = LoadRecord();
  NcUiHooks& ui = NcUi();
  for (;;) {
    // LastNcFile is the working field here. It takes the Mach3 file at the start of a pass and is
    // copied back after a pick, so the stored record names the same file in both. Leaving the list
    // at once stores nothing, and the LastNcFile in the settings stays as it was.
    rec.LastNcFile = rec.Mach3DataFile;
    const std::string data = rec.LastNcFile.str();
    SelectionList list;
    OpenAtCursor(list, "Mach3 - Export");
    SetEntry(list, 0, "Data: " + data, kPresentEntry);
    ShowSelectionList(list);
    if (list.chosen <= 0) break;
    if (list.chosen == 1) {
      std::string chosen = data;
      ui.selectFileName(Folder(data), ".TAP", 0, 1, chosen);
      // A cancelled file dialog keeps the data file the user had.
      if (!chosen.empty()) rec.LastNcFile.set(chosen);
    }
    rec.Mach3DataFile = rec.LastNcFile;
    StoreRecord(rec);
  }
}

void EditHandOverSettings() {
  ParNcOutput rec = LoadRecord();
  // The form edits these items and not the record, so a cancelled form changes nothing. The index
  // is the only link between a line and its field: a line moved here must also move in the
  // read-back below.
  InputFormItems items{};
  const auto real = [&](int i, int label, float value) {
    SetFormLine(items[i], label, RealRow(-9999.999f, 9999.999f), value);
  };
  real(0, 228, rec.ToolChangeX);
  real(1, 229, rec.ToolChangeY);
  real(2, 222, rec.WrapDiameter);
  SetFormLine(items[3], 573, kYesNoRow, FormYesNo(rec.CoolantOn != 0));
  real(4, 220, rec.ParkX);
  real(5, 221, rec.ParkY);
  real(6, 227, rec.SafeZ);
  RunInputFormSimple(GetMessageText(1864, -39), items, 7);
  const int result = FormResult(items);
  if (result != kFormOk && result != kFormAccepted) return;
  rec.ToolChangeX = items[0].value;
  rec.ToolChangeY = items[1].value;
  rec.WrapDiameter = items[2].value;
  rec.CoolantOn = items[3].value > 0.5f ? 1 : 0;
  rec.ParkX = items[4].value;
  rec.ParkY = items[5].value;
  rec.SafeZ = items[6].value;
  StoreRecord(rec);
}

}  // namespace pelo
