/*
 * Passes a path file on to the outside controller program chosen by OutputMode in the NC settings.
 * For most targets DirectOutputToControl adapts the settings record, stores it and writes the
 * program under LastNcFile; mode 0 repeats the latest export command instead. In modes 1, 2, 3 and
 * 6 the outside program starts only after a successful write. The smaller public functions answer
 * whether the mode is a hand-over, whether its program is there, and where settings such as the
 * program path come from.
 */
#include "nc/nc_hand_over.h"

#include <vector>

#include "nc/nc_program_writer.h"
#include "nc/nc_ui_hooks.h"
#include "platform/disk_helpers.h"
#include "platform/drawing.h"
#include "platform/file_slots.h"
#include "platform/input.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/nc_output_record.h"
#include "platform/os_services.h"
#include "platform/registry_keys.h"
#include "platform/session_state.h"
#include "platform/settings_image.h"
#include "vector/export_menu_settings.h"

namespace pelo {

namespace {

constexpr float kNoToolChangePosition = -9999.999f;
constexpr const char* kEdiTascDefaultFile = "C:/Programme/EdiTasc/isel.ncp";
constexpr const char* kWinPcNcMarkerFile = "winpcnc.fil";

std::string Folder(const std::string& name) {
  std::string folder;
  SplitPath(name, 'D', folder);
  return folder;
}

std::string NameAndExtension(const std::string& name) {
  std::string part, ext;
  SplitPath(name, 'N', part);
  SplitPath(name, 'E', ext);
  return part + ext;
}

// Starts the program only when it is still there; a program that vanished
// since the check is left alone.
void StartIfPresent(const std::vector<std::string>& argv) {
  // argv[0] is read unchecked, so the list must hold at least the program's path.
  if (FileExistsEx(argv[0])) RunProgramArgs(argv);
}

void StartWinPcNcWhenNeeded(const ParNcOutput& rec) {
  const std::string program = rec.WinPcNcPath.str();
  // A marker file in its folder says that WinPC-NC picks the file up by itself.
  if (!FileExistsEx(Folder(program) + kWinPcNcMarkerFile)) StartIfPresent({program});
}

// True when the program was written; a refused path starts no controller
// program on an older file of the same name.
bool WriteFor(const std::string& pathFile, const ParNcOutput& rec, std::uint8_t dialect) {
  // The output name comes from the record handed in, so a default put into LastNcFile beforehand
  // takes effect here.
  const std::string out = rec.LastNcFile.str();
  return WriteNcProgram(pathFile, out, NcFileTitle(out), 1, dialect);
}

void StoreRecord(const ParNcOutput& rec) {
  // The section is replaced as a whole, so rec must have been filled by ParGet before single
  // fields were changed.
  ParPut(kNcOutputSection, &rec, sizeof rec);
}

void Refuse() {
  ShowMessageBox(GetMessageText(3117, -255));
}

bool Set(const PString<255>& text) {
  return text.len != 0;
}

}  // namespace

bool IsHandOverOutputMode() {
  ParNcOutput rec{};
  ParGet(kNcOutputSection, &rec, sizeof rec);
  const std::int16_t mode = rec.OutputMode;
  return mode == kOutputWinPcNcDin || mode == kOutputWinPcNcHpgl || mode == kOutputMach3;
}

std::uint8_t WarnHandOverProgramMissing() {
  ParNcOutput rec{};
  ParGet(kNcOutputSection, &rec, sizeof rec);
  // Mode 7 starts no outside program, so it passes without a look at the disk; the test below is
  // the one modes 4 and 5 need.
  if (rec.OutputMode == kOutputMach3) return 0;
  if (Set(rec.WinPcNcPath) && Set(rec.LastNcFile) && FileExistsEx(rec.WinPcNcPath.view())) return 0;
  ShowMessageBox(GetMessageText(3117, -255) + "\r\n" + GetMessageText(3908, -255) + "\r\n" +
                 GetMessageText(3909, -255));
  return 1;
}

void GetWinPcNcPath(std::string& path) {
  path.clear();
  // Cleared again on failure, so that the result is empty whatever the read left in it.
  if (!RegistryReadString("Software\\BLSoft\\WinPC-NC", "EXEPath", path)) path.clear();
  if (path.size() > 255) path.resize(255);
}

std::uint16_t GetRecentExportCommand() {
  ParExportMenu menu{};
  ParGet(kParExportMenuSection, &menu, sizeof menu);
  // Entry 0 is the latest command; DirectOutputToControl takes a 0 in it as nothing to repeat.
  return menu.ExportRecentCommands[0];
}

void DirectOutputToControl(const std::string& pathFile) {
  NcUiHooks& ui = NcUi();
  ui.showMessageLine(1, GetMessageText(193, -8), kColorWhite, 12);
  ParNcOutput rec{};
  ParGet(kNcOutputSection, &rec, sizeof rec);
  const std::string last = rec.LastNcFile.str();
  // In this switch a return means the case is finished, while a break means that a program or file
  // name is missing and leads to Refuse at the end. Changes made to rec before a break are lost,
  // because StoreRecord has not run yet.
  switch (rec.OutputMode) {
    case kOutputRepeatExport: {
      const std::uint16_t command = GetRecentExportCommand();
      // Repeating the hand-over itself would come straight back here.
      if (command == 0 || command == kDirectOutputCommand) {
        Refuse();
        return;
      }
      // The command number is not among the arguments of dispatchExport, so it is set beforehand.
      CommandNumber = command;
      ui.dispatchExport("VekAR1.TMP", 1);
      SleepMs(600);
      return;
    }
    case kOutputEdiTasc:
      rec.Dialect = 9;
      rec.ToolChangeX = rec.ToolChangeY = 0;
      // The default is stored with rec and so becomes the last NC file from then on. The copy in
      // last was taken earlier and would still be empty, which is why this case reads the name
      // from rec.
      if (!Set(rec.LastNcFile)) rec.LastNcFile.set(kEdiTascDefaultFile);
      if (!Set(rec.EdiTascPath) || !FileExistsEx(rec.EdiTascPath.view())) break;
      StoreRecord(rec);
      // The program gets the file name without its folder, unlike modes 2 and 3, which pass the
      // whole stored name.
      if (WriteFor(pathFile, rec, 9))
        StartIfPresent({rec.EdiTascPath.str(), NameAndExtension(rec.LastNcFile.str())});
      ui.rebuildScreen();
      return;
    case kOutputProgram2:
      rec.Dialect = 50;
      rec.ToolChangeX = rec.ToolChangeY = kNoToolChangePosition;
      if (!Set(rec.ControlProgram2) || last.empty() || !FileExistsEx(rec.ControlProgram2.view()))
        break;
      StoreRecord(rec);
      if (WriteFor(pathFile, rec, 50)) StartIfPresent({rec.ControlProgram2.str(), last});
      ui.rebuildScreen();
      return;
    case kOutputProgram3:
      rec.Dialect = 9;
      rec.ToolChangeX = rec.ToolChangeY = 0;
      if (!Set(rec.ControlProgram3) || last.empty() || !FileExistsEx(rec.ControlProgram3.view()))
        break;
      StoreRecord(rec);
      if (WriteFor(pathFile, rec, 9)) StartIfPresent({rec.ControlProgram3.str(), last, "/RESTORE"});
      ui.rebuildScreen();
      return;
    case kOutputWinPcNcDin:
      rec.Dialect = 58;
      rec.ToolChangeX = rec.ToolChangeY = 0;
      // The tests run from left to right, so the disk is asked only about a path that is set.
      if (!Set(rec.WinPcNcPath) || last.empty() || !FileExistsEx(rec.WinPcNcPath.view())) break;
      StoreRecord(rec);
      StartWinPcNcWhenNeeded(rec);
      WriteFor(pathFile, rec, 58);
      ui.rebuildScreen();
      return;
    case kOutputWinPcNcHpgl:
      // The HPGL file takes its settings from the plotter device; the NC
      // record stays as it is.
      if (!Set(rec.WinPcNcPath) || last.empty() || !FileExistsEx(rec.WinPcNcPath.view())) break;
      StartWinPcNcWhenNeeded(rec);
      ui.writeHpgl(pathFile, last, -1);
      ui.rebuildScreen();
      return;
    case kOutputProgram6:
      // The tool-change position stays as the settings hold it, whereas modes 1 to 4 overwrite it.
      rec.Dialect = 76;
      if (!Set(rec.ControlProgram6) || last.empty() || !FileExistsEx(rec.ControlProgram6.view()))
        break;
      StoreRecord(rec);
      // The program reads its input file from the option itself: "-u" and
      // the name form one argument.
      if (WriteFor(pathFile, rec, 76))
        StartIfPresent({rec.ControlProgram6.str(), "-q", "-u" + last});
      ui.rebuildScreen();
      return;
    case kOutputMach3:
      rec.Dialect = 86;
      // The data file only has to be named in the settings; unlike the program paths of the other
      // modes, it is not looked for on disk.
      if (!Set(rec.Mach3DataFile) || last.empty()) break;
      StoreRecord(rec);
      WriteFor(pathFile, rec, 86);
      ui.rebuildScreen();
      return;
    default:
      // A mode outside the enumeration ends without a message box; nothing is stored or written
      // for it.
      return;
  }
  // Reached only through a break, when nothing has been stored, written or started yet.
  Refuse();
}

}  // namespace pelo
