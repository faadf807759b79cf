/*
 * Shows a choice list that loads the machine record from a file, saves it to one, resets it, or
 * runs an extra for two of the machine types. Loading and saving first ask for a file name, and an
 * empty name ends the action with nothing changed. The record travels as one raw block of
 * sizeof(ParMachine) bytes in both directions. Both also store the record in the settings at the
 * end, whatever became of the file, so that settings and memory agree.
 */
#include "machine/ui/machine_files_dialog.h"

#include <cstring>

#include "dialogs/selection_list.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/ui/input_value_dialog.h"
#include "machine/ui/machine_files_state.h"
#include "machine/vhf_driver.h"
#include "platform/disk_helpers.h"
#include "platform/file_io.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_sections.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/window_state.h"

namespace pelo {
namespace {

constexpr std::int64_t kMachineFileBytes = sizeof(ParMachine);

std::string Msg(int n) {
  return GetMessageText(n, -39);
}

void StoreRecord(const ParMachine& machine) {
  ParPut(kMachineSection, &machine, sizeof machine);
}

// Asks for a .PAM file in the folder of the last export and keeps the
// chosen file's folder there; empty when the user cancelled.
std::string ChooseMachineFile(std::uint8_t mode) {
  auto folder = ParGetRecord<ParPathSection>(kParExportFolderSection);
  std::string name;
  // The chooser is a replaceable pointer; when it is null, name stays empty and the caller sees
  // the same result as a cancel.
  if (MachineFilesSelectFileName)
    MachineFilesSelectFileName(folder.Path.str(), ".PAM", 0, mode, name);
  if (name.empty()) return {};
  std::string dir;
  SplitPath(name, 'D', dir);
  folder.Path.set(dir);
  ParPutRecord(kParExportFolderSection, folder);
  return name;
}

void EditKuhlmannParameters(ParMachine& machine) {
  std::string value = machine.KuhlmannParams.str();
  InputValueDialog(Msg(2525), Msg(2528), value, 15, 15);
  machine.KuhlmannParams.set(value);
  // A length other than 15 is reported, but the typed value stays in the record.
  if (value.size() != 15) ShowMessageBox(Msg(1610));
}

}  // namespace

void LoadMachineFile(ParMachine& machine, const std::string& fileName) {
  FileRec f;
  FileAssign(f, fileName);
  FileReset(f, 1, 0);
  if (f.isOpen()) {
    if (FileSizeChecked(f) == kMachineFileBytes) {
      // The file is read into a record of its own, so a short read leaves the caller's record
      // untouched. It is copied over only after every byte has arrived and the values have been
      // sanitised.
      ParMachine loaded;
      std::int32_t got = 0;
      FileBlockReadL(f, &loaded, static_cast<std::int32_t>(kMachineFileBytes), got);
      if (got == kMachineFileBytes) {
        SanitiseLoadedMachineRecord(loaded);
        machine = loaded;
      }
    } else {
      ShowMessageBox(Msg(2955) + "\r\n" + Msg(1256) + "\r\n" + Msg(2463));
    }
    FileClose(f);
  }
  StoreRecord(machine);
}

bool SaveMachineFile(const ParMachine& machine, const std::string& fileName) {
  FileRec f;
  FileAssign(f, fileName);
  FileRewriteReplacing(f, 1);
  bool ok = f.isOpen();
  if (ok) {
    std::int32_t written = 0;
    FileBlockWriteL(f, &machine, static_cast<std::int32_t>(kMachineFileBytes), written);
    if (written != kMachineFileBytes) {
      // A short write abandons the file instead of closing it. True therefore means that both the
      // full write and the close succeeded.
      SysAbandon(f);
      ok = false;
    } else {
      ok = FileCloseSucceeded(f);
    }
  }
  StoreRecord(machine);
  return ok;
}

void BuildMachineFilesList(SelectionList& list, std::uint8_t screenType) {
  InitSelectionList(list);
  list.x = static_cast<std::int16_t>(ScreenMaxX / 2 - 60);
  list.y = static_cast<std::int16_t>(ScreenMaxY / 2 - 64);
  list.title = Msg(1681) + "/" + Msg(739);
  SetSelectionEntries(list, {{Msg(1456) + " " + Msg(1681), "OEFFNEN"},
                             {Msg(1456) + " " + Msg(739), "SpeichUnter"},
                             {Msg(1456) + " " + Msg(134), "LOESCHEN"}});
  // Index 3 comes back as choice 4, because chosen counts from 1. The case for 4 tests the same
  // two types again.
  if (screenType == kMachineVhf) {
    list.captions[3] = "vhf-" + Msg(1456) + " INI";
    list.iconNames[3] = "AnwendungsDaten";
  } else if (screenType == kMachineKuhlmann) {
    list.captions[3] = Msg(2528);
    list.iconNames[3] = "Parameter";
  }
}

void MachineFilesDialog(ParMachine& machine, std::uint8_t screenType) {
  SelectionList list;
  BuildMachineFilesList(list, screenType);
  ShowSelectionList(list);

  switch (list.chosen) {
    case 1: {
      const std::string name = ChooseMachineFile(0);
      if (!name.empty()) LoadMachineFile(machine, name);
      break;
    }
    case 2: {
      const std::string name = ChooseMachineFile(1);
      if (!name.empty()) SaveMachineFile(machine, name);
      break;
    }
    case 3:
      if (AskYesNo(Msg(1256) + "\r\n" + Msg(1019))) {
        // The reset works on the settings, not on the caller's record, so the record has to be
        // read back or it would keep the old values.
        ParResetMachine();
        ParGet(kMachineSection, &machine, sizeof machine);
      }
      break;
    case 4:
      if (screenType == kMachineVhf) VhfRequestInit();
      if (screenType == kMachineKuhlmann) EditKuhlmannParameters(machine);
      break;
    default:
      break;
  }
}

}  // namespace pelo
