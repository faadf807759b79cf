/*
 * Leads the user from importing a relief to exporting its tool paths, and opens relief sources by
 * file extension. GuidedNavigation loops: FillNavigationList builds the list from WorkflowStep,
 * ShowSelectionList shows it, and WorkflowChoose acts on list.chosen and moves the step. The steps
 * call their routines through WorkflowServices, so these can be replaced. OpenReliefSource does
 * the import, and whether the working relief then holds data decides if the steps up to milling
 * may go on. WorkflowStep outlives the navigation, so a later call resumes where the last one
 * stopped unless it was closed with the end entry.
 */
#include "shell/guided_workflow.h"

#include "dialogs/file_dialog.h"
#include "dialogs/help_texts.h"
#include "dialogs/selection_list.h"
#include "formats/ui/export_menu.h"
#include "platform/disk_helpers.h"
#include "platform/file_slots.h"
#include "platform/general_options.h"
#include "platform/layer_files.h"
#include "platform/main_window.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_record.h"
#include "platform/path_sections.h"
#include "platform/progress_bar.h"
#include "platform/session_state.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "platform/window_title.h"
#include "platform/world_view.h"
#include "relief/dxf_face_import.h"
#include "relief/lang_relief.h"
#include "relief/mesh_import.h"
#include "relief/packed_relief.h"
#include "relief/relief_header.h"
#include "relief/relief_work_files.h"
#include "relief/ui/picture_import.h"
#include "relief/ui/relief_filter_menu.h"
#include "relief/ui/relief_mirror_menu.h"
#include "relief/ui/relief_placement.h"
#include "reliefmill/relief_mill_settings.h"
#include "shell/command_loop.h"
#include "shell/command_loop_state.h"
#include "shell/menu_screen.h"
#include "shell/menu_state.h"
#include "shell/menu_text.h"
#include "shell/relief_milling_step.h"
#include "shell/workflow_state.h"
#include "vector/layer_sets.h"

namespace pelo {

namespace {

constexpr const char* kWorkingRelief = "RELAR0.TMR";

// Binds the file name so that the check fits the argumentless reliefHasData slot.
bool WorkingReliefHasData() {
  return ReliefFileHasData(kWorkingRelief);
}

// The milling step: the job of the shell's routine, then whether the
// relief tool-path layers hold data.
bool MillingStep(bool singleTool) {
  RunReliefMillingStep(singleTool);
  return AnyLayerFileHasData(2);
}

}  // namespace

// WorkflowChoose calls these pointers without a null test, so a replacement set must fill each
// slot that its steps reach.
WorkflowServices WorkflowStartServices() {
  WorkflowServices s;
  s.openReliefSource = OpenReliefSource;
  s.reliefHasData = WorkingReliefHasData;
  s.filterMenu = ReliefFilterMenu;
  s.mirrorMenu = ReliefMirrorRotateMenu;
  s.millingStep = MillingStep;
  s.exportPaths = ExportCurrentPaths;
  return s;
}

namespace {}  // namespace

void FillNavigationList(SelectionList& list) {
  list = SelectionList{};
  list.x = ViewRect.right;
  list.y = static_cast<std::int16_t>(ViewRect.top + 128);
  MenuTextForCommand(6005, list.title);
  std::string mirror;
  MenuTextForCommand(1738, mirror);
  // Captions and icons stand in the order of WorkflowEntry, which starts at 1: index 0 is
  // kEntryImport and index 8 is kEntryEnd. Moving one here without the enum would make a caption
  // run another entry's action.
  const std::string captions[9] = {
      GetMessageText(598, -40),  GetMessageText(1347, -40), mirror,
      GetMessageText(3939, -40), GetMessageText(3899, -40), GetMessageText(1566, -40),
      GetMessageText(1567, -40), GetMessageText(1154, -40), GetMessageText(601, -40)};
  static constexpr const char* kIcons[9] = {"IMPORT",    "RelFiltern", "Spiegeln",
                                            "RelFrKorr", "ExportFr",   "weiterv",
                                            "zurueckv",  "HILFE_W",    "EndNavig"};
  for (int i = 0; i < 9; ++i) {
    list.captions[i] = captions[i];
    list.iconNames[i] = kIcons[i];
    list.colours[i] = 115;
  }
  // The current step stands out in 113, the other steps keep 115 and the last four entries get
  // 114. At step 2, index 2 is 113, indexes 0, 1, 3 and 4 are 115, and 5 to 8 are 114.
  // WorkflowStep indexes the array directly and so must stay within 0 to 4.
  list.colours[WorkflowStep] = 113;
  for (int i = 5; i < 9; ++i) list.colours[i] = 114;
  list.fillStyle = 3;
  list.pictureName = "NAVIGBILD";
  list.pictureWidth = 84;
  list.pictureHeight = 133;
  // Static because the list keeps only a pointer to it, which must stay valid after this function
  // returns.
  static const SelectionSideTexts kNoTexts{};
  list.sideTexts = &kNoTexts;
  list.chosen = 1;
}

namespace {

void RefreshTitle() {
  UpdateWindowTitle(7036);
}

}  // namespace

// Returns a reference, so assigning to the result replaces the services for later calls.
WorkflowServices& WorkflowUi() {
  return WorkflowServiceSlots;
}

// An entry for a step acts only while that step is current. Otherwise it falls through to return
// true, and the list comes up again with nothing changed.
bool WorkflowChoose(std::int16_t entry, bool singleTool, int helpTopic) {
  WorkflowServices& ui = WorkflowUi();
  // A reference, so each change below goes straight into the shared WorkflowStep.
  std::uint8_t& step = WorkflowStep;
  switch (entry) {
    case 0:
      return false;
    case kEntryImport:
      if (step != kStepImport) break;
      CommandNumber = 3306;
      // Both tests must pass: the opening has to succeed and the working relief has to hold data.
      // Otherwise the step stays at import.
      if (ui.openReliefSource(singleTool) && ui.reliefHasData()) step = kStepFilter;
      break;
    case kEntryFilter:
      if (step != kStepFilter) break;
      if (ui.reliefHasData()) {
        CommandNumber = 1741;
        ui.filterMenu();
        // The filter and mirror menus return nothing, so the step moves on whatever the user did
        // in them. When the relief is empty, the workflow goes back to import instead.
        step = kStepMirror;
      } else {
        step = kStepImport;
      }
      break;
    case kEntryMirror:
      if (step != kStepMirror) break;
      if (ui.reliefHasData()) {
        CommandNumber = 1738;
        ui.mirrorMenu();
        step = kStepMilling;
      } else {
        step = kStepImport;
      }
      break;
    case kEntryMilling:
      if (step != kStepMilling) break;
      if (!ui.reliefHasData())
        step = kStepImport;
      else if (ui.millingStep(singleTool))
        step = kStepExport;
      break;
    case kEntryExport:
      if (step != kStepExport) break;
      CommandNumber = 9926;
      // A finished export starts the next round at import; a failed one goes back to milling,
      // where the paths are made.
      step = ui.exportPaths() ? kStepImport : kStepMilling;
      break;
    case kEntryNext:
      // Next moves on without running the step or checking for data; at the last step it only
      // signals.
      if (step < kStepExport)
        ++step;
      else
        SignalEvent();
      break;
    case kEntryBack:
      // The step is unsigned: going back from 0 would wrap to 255 and index far outside the list
      // colours.
      if (step == kStepImport)
        SignalEvent();
      else
        --step;
      break;
    case kEntryHelp:
      HideCursor();
      CursorType = 4;
      ShowHelpTopic(helpTopic);
      break;
    case kEntryEnd:
      // Only the end entry resets the step; entry 0 closes the navigation and keeps it.
      step = kStepImport;
      return false;
    default:
      break;
  }
  return true;
}

void GuidedNavigation(bool singleTool, int helpTopic) {
  CommandNumber = helpTopic;
  auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  // The record is written back only when the flag with value 4 was still clear.
  if ((general.SelectionFlags & 4) == 0) {
    general.SelectionFlags = static_cast<std::uint8_t>(general.SelectionFlags | 4);
    ParPutRecord(kParGeneralSection, general);
  }
  for (;;) {
    // Built anew in each pass, because the last choice may have moved the step and with it the
    // highlighted entry.
    SelectionList list;
    FillNavigationList(list);
    // Set again in each pass, since the steps leave their own numbers in CommandNumber.
    CommandNumber = 6002;
    ShowSelectionList(list);
    if (!WorkflowChoose(list.chosen, singleTool, helpTopic)) break;
  }
  // With the navigation closed the menus are the user's way on.
  SetMenuFlags(static_cast<std::uint8_t>(MenuStateFlags | 1));
}

// The comparison is exact: the extension needs its dot and upper case, and an empty one gives
// Unknown.
ReliefSourceKind ReliefSourceKindOf(const std::string& ext) {
  // The picture dialog also offers .JPEG names; they are pictures too.
  if (ext == ".BMP" || ext == ".GIF" || ext == ".JPG" || ext == ".JPEG" || ext == ".PCX")
    return ReliefSourceKind::Picture;
  if (ext == ".STL") return ReliefSourceKind::Stl;
  if (ext == ".DXF") return ReliefSourceKind::Dxf;
  if (ext == ".HRL") return ReliefSourceKind::Hrl;
  if (ext == ".HRP") return ReliefSourceKind::Hrp;
  if (ext == ".HRS") return ReliefSourceKind::Hrs;
  if (ext == ".RLF") return ReliefSourceKind::Rlf;
  return ReliefSourceKind::Unknown;
}

bool OpenReliefSource(bool singleTool) {
  const std::string folder = ParGetRecord<ParPathSection>(kParPictureFolderSection).Path.str();
  std::string name;
  SelectFileName(folder, "", singleTool ? 27 : 22, 0, name);
  ViewState = 0;
  if (name.empty()) return false;
  // The folder is remembered as soon as a name was chosen, so the next dialog starts there even
  // when the import fails.
  std::string chosenFolder;
  ExtractDir(name, chosenFolder);
  ParPathSection section{};
  section.Path.set(chosenFolder);
  ParPutRecord(kParPictureFolderSection, section);

  // Only the part from the last dot counts: "a.b.stl" gives ".STL". A name without a dot gives an
  // empty string and ends as Unknown.
  const auto dot = name.rfind('.');
  std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
  UpperCaseDE(ext);
  bool result = false;
  bool relief = false;
  switch (ReliefSourceKindOf(ext)) {
    // Returns directly and so skips the work-area fit and the emptying of RELAR1.TMR below.
    case ReliefSourceKind::Picture:
      result = ImportPictureAsRelief(name, 0);
      RefreshTitle();
      return result;
    case ReliefSourceKind::Stl:
      WaitMouseUp();
      result = ImportStlRelief(0, name, 0, 0);
      break;
    case ReliefSourceKind::Dxf:
      WaitMouseUp();
      result = ImportDxf3dFaceRelief(0, name, 0, 0);
      if (!result) ShowMessageBox(GetMessageText(3876, -40));
      break;
    // The file is copied as it is; whether it was usable shows only in the data check after the
    // switch.
    case ReliefSourceKind::Hrl:
      DeleteRoTmrFiles();
      CopyFileBlocks(name, kWorkingRelief);
      relief = true;
      break;
    case ReliefSourceKind::Hrp:
      DeleteRoTmrFiles();
      // A damaged file was reported by the reader; the working relief is
      // the one from before, and the workflow does not go on with it.
      if (!ReadPackedRelief(name, kWorkingRelief)) {
        RefreshTitle();
        return false;
      }
      relief = true;
      break;
    case ReliefSourceKind::Rlf:
      DeleteRoTmrFiles();
      // As for the packed form: a file that is no whole LANG relief was
      // reported, and the workflow does not go on with the relief before.
      if (!ImportLangRelief(name, kWorkingRelief)) {
        RefreshTitle();
        return false;
      }
      relief = true;
      break;
    case ReliefSourceKind::Hrs:
      RefreshTitle();
      return true;
    case ReliefSourceKind::Unknown:
      RefreshTitle();
      return false;
  }
  // Set only for HRL, HRP and RLF, which wrote the working relief directly. For STL and DXF the
  // result is that of the importer.
  if (relief) {
    ReliefFitWorkArea();
    CreateEmptyFile("RELAR1.TMR");
    result = ReliefFileHasData(kWorkingRelief);
  }
  RefreshTitle();
  return result;
}

void SetExamplesFolder() {
  std::string programFolder;
  ExpandPath("", programFolder);
  // The stored folder is compared as text below, so the program folder needs its closing separator
  // first.
  if (!programFolder.empty() && programFolder.back() != '/' && programFolder.back() != '\\')
    programFolder += '/';
  const auto section = ParGetRecord<ParPathSection>(kParPictureFolderSection);
  // Any other folder is taken as the user's choice and kept. Once the examples folder is stored,
  // later calls stop here too.
  if (section.Path.str() != programFolder) return;
  const std::string examples = programFolder + kExamplesFolderName;
  if (!DirExists(examples)) return;
  ParPathSection updated{};
  updated.Path.set(examples + "/");
  ParPutRecord(kParPictureFolderSection, updated);
}

}  // namespace pelo
