/*
 * Simulates the milling of a tool-path file into the working relief and then offers a menu of
 * views over the result. VolumeViewCommand asks for the limits and the resolution, stores them and
 * runs the simulation; the result menu opens when that reports success. Afterwards the relief from
 * before the command is brought back from the first backup, or the simulated one is deleted if
 * there was none. The nested views use that same backup, which is why the result menu moves it
 * aside while it runs.
 */
#include "reliefmill/ui/volume_view.h"

#include <algorithm>

#include "dialogs/message_area.h"
#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/file_slots.h"
#include "platform/general_options.h"
#include "platform/input.h"
#include "platform/layer_files.h"
#include "platform/message_texts.h"
#include "platform/progress_bar.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"
#include "relief/relief_display.h"
#include "relief/relief_header.h"
#include "relief/relief_io.h"
#include "relief/relief_view_state.h"
#include "relief/relief_work_files.h"
#include "relief/screen_palette.h"
#include "relief/ui/relief_colour_dialog.h"
#include "relief/ui/relief_profile_view.h"
#include "relief/ui/relief_save_as.h"
#include "reliefmill/milling_simulation.h"
#include "reliefmill/ui/relief_view_commands.h"
#include "vector/drawing_view.h"
#include "vector/relief_projection.h"
#include "vector/ui/view_menus.h"

namespace pelo {

namespace {

// The index after the six single resolutions 0 to 5; it stands for running all of them in turn.
constexpr int kSequence = 6;
// Where the user's relief waits while the result menu runs: the nested
// views park the working relief in the first backup themselves.
constexpr const char* kParked = "RELAR00.BAK";

std::string Text(int n, int length) {
  return GetMessageText(n, length);
}

struct ResolutionCaption {
  int message, length;
};
// Indexed by the resolution, so the order here is also the order of the resolution list. The last
// row belongs to kSequence.
constexpr ResolutionCaption kResolutionCaptions[7] = {{1051, 16}, {1043, 16}, {270, 8},  {1052, 16},
                                                      {1053, 16}, {1054, 16}, {3149, 11}};

std::string ResolutionText(int index) {
  const ResolutionCaption& c = kResolutionCaptions[std::clamp(index, 0, 6)];
  return Text(c.message, c.length);
}

int ChooseResolution() {
  SelectionList list;
  BuildResolutionList(list);
  ShowSelectionList(list);
  // The list counts from 1 and the resolutions from 0, so entry 3 gives index 2. Closing the list
  // without a choice gives an index below 0 and selects the full sequence.
  const int index = list.chosen - 1;
  return index < 0 || index > 6 ? 6 : index;
}

// True when the user chose to simulate.
bool VolumeDialog(int& limitsMode, int& resolution) {
  for (;;) {
    SelectionList list;
    SelectionSideTexts texts;
    BuildVolumeDialogList(limitsMode, resolution, list, texts);
    ShowSelectionList(list);
    switch (list.chosen) {
      case 1:
        limitsMode = limitsMode == 0 ? 1 : 0;
        break;
      case 2:
        resolution = ChooseResolution();
        break;
      default:
        return list.chosen == 3;
    }
  }
}

void RedrawRelief() {
  RedrawCurrentView("", 7);
}

void ResultMenu() {
  // The first backup is free for the nested views, which park the working
  // relief there themselves; the user's relief waits in the second.
  const bool parked = ReliefRenameReplacing(GetReliefBackupFileName(), kParked);
  for (;;) {
    SelectionList list;
    BuildVolumeResultList(list);
    ShowSelectionList(list);
    if (list.chosen <= 0) break;
    switch (list.chosen) {
      case 1:
        EditReliefColours(RedrawRelief, 7);
        break;
      case 2:
        RunViewMenu("", 7);
        break;
      case 3:
        ReliefPointCommand();
        break;
      case 4:
        ReliefProfileView();
        break;
      case 5:
        ReliefProjectionView();
        break;
      case 6:
        ReliefSaveAsDialog();
        break;
      case 7:
        // This view makes a backup of the working relief itself and restores from it, here the
        // simulated one. It would overwrite the user's relief if that were still in the first
        // backup.
        ReliefRenderView();
        break;
      default:
        break;
    }
  }
  // Has to happen before VolumeViewCommand restores from the first backup, or the user's relief
  // would not be there.
  if (parked) ReliefRenameReplacing(kParked, GetReliefBackupFileName());
}

}  // namespace

void BuildVolumeDialogList(int limitsMode, int resolution, SelectionList& list,
                           SelectionSideTexts& texts) {
  InitSelectionList(list);
  list.x = MouseX;
  list.y = static_cast<std::int16_t>(MouseY + 32);
  list.pictureName = "VOLUMENANSICHT";
  list.pictureWidth = 160;
  list.pictureHeight = 60;
  texts = {};
  texts[0] = Text(2214, 20);
  texts[1] = Text(2215, 20);
  // The list keeps a pointer to the caller's texts, so they must live at least as long as the list
  // is in use.
  list.sideTexts = &texts;
  list.title = Text(1055, 16);
  SetSelectionEntries(list,
                      {{Text(1056, 16) + " " + Text(limitsMode == 0 ? 1049 : 1050, 16), "GRENZEN"},
                       {Text(298, 20) + " " + ResolutionText(resolution), "RasterCut"},
                       {Text(1950, 20), "OK", 33}});
}

void BuildResolutionList(SelectionList& list) {
  InitSelectionList(list);
  list.x = MouseX;
  list.y = static_cast<std::int16_t>(MouseY + 32);
  list.title = Text(298, 20);
  // The captions stand in index order, which lets ChooseResolution get the resolution by
  // subtracting 1.
  for (int i = 0; i < 7; ++i) list.captions[static_cast<std::size_t>(i)] = ResolutionText(i);
}

void BuildVolumeResultList(SelectionList& list) {
  InitSelectionList(list);
  list.x = MouseX;
  list.y = static_cast<std::int16_t>(MouseY + 32);
  list.title = Text(1055, 16);
  // The order of the entries matches the cases in ResultMenu, from the colours as 1 to the
  // light-rendered view as 7.
  SetSelectionEntries(list, {{Text(1057, 16), "PaletteAusw"},
                             {Text(738, 12), "GrafikZoomP"},
                             {Text(1058, 16), "CursPosZ"},
                             {Text(1059, 16), "RelHoehenLin"},
                             {Text(1671, 20), "ProjNormZoom"},
                             {Text(1042, 26), "SpeichUnter"},
                             {Text(1037, 29), "RenderLicht"}});
}

bool RunVolumeSimulation(const std::string& pathFileName, int limitsMode, int resolution) {
  SimulationState state;
  if (!PrepareSimulation(state, pathFileName, CurrentLayer, limitsMode)) return false;
  // A single resolution is one pass, and an abort in it means that there is no result to show.
  if (resolution < kSequence) {
    SimulateAtFactor(state, pathFileName, SimulationFactor(resolution), true);
    return !state.aborted;
  }
  auto options = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  const std::uint8_t keep = options.ViewDrawFlags;
  // Sets the top bit in the stored options for the length of the sequence and leaves the other
  // bits alone: 0x05 becomes 0x85. The old byte is kept so that it can be put back exactly.
  options.ViewDrawFlags = static_cast<std::uint8_t>(keep | 0x80);
  ParPutRecord(kParGeneralSection, options);
  const std::string counting = Text(3327, 20);
  ShowMessageLine(0, counting, kColorWhite, kColorBlack);
  ShowMessageLine(1, Text(185, 29), kColorWhite, kColorBlack);
  // Goes from index 5 down to 0 and shows the index as a countdown. The last argument is true for
  // the first pass alone.
  for (int n = kSequence - 1; n >= 0; --n) {
    TextCellWrite(1, 1, counting + "   " + std::to_string(n), kColorWhite, kColorBlack);
    SimulateAtFactor(state, pathFileName, SimulationFactor(n), n == kSequence - 1);
    CheckEscAbort();
    if (ErrorState == 1) {
      // Stopping the sequence is not a failure here: the flag is cleared, so the function can
      // still return true and the result menu opens on what has been simulated so far.
      state.aborted = false;
      break;
    }
  }
  // The section is read again so that putting the flag byte back does not undo other options
  // stored during the passes.
  options = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  options.ViewDrawFlags = keep;
  ParPutRecord(kParGeneralSection, options);
  ClearMessageAreaIdle();
  SleepMs(200);
  CheckEscAbort();
  return !state.aborted;
}

void VolumeViewCommand(const std::string& pathFileName) {
  const std::string work = GetReliefWorkFileName();
  // Has to be asked before the simulation, which may create the file; at the end it decides
  // between restoring and deleting.
  const bool hadWork = FileExistsEx(work);
  auto settings = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
  // Brings stored values into range: any limits mode but 1 becomes 0, and a resolution of 9
  // becomes 6, the full sequence.
  int limitsMode = settings.SimulationLimits == 1 ? 1 : 0;
  int resolution = std::clamp<int>(settings.SimulationResolution, 0, kSequence);
  const bool simulate = VolumeDialog(limitsMode, resolution);
  // The choices are stored whether or not the user went on to simulate, so the dialog opens with
  // them next time.
  settings = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
  settings.SimulationLimits = static_cast<std::int16_t>(limitsMode);
  settings.SimulationResolution = static_cast<std::int16_t>(resolution);
  ParPutRecord(kParReliefProjectionSection, settings);
  HideCursor();
  CursorType = 4;

  if (simulate) {
    const std::uint8_t objects = ReliefObjectsShown, clipboard = ClipboardShown;
    ReliefObjectsShown = 0;
    ClipboardShown = 0;
    SelectPaletteByCode(kPaletteBlueWhite);
    // The result menu runs inside the saved flags, so its views also start with objects and
    // clipboard hidden.
    if (RunVolumeSimulation(pathFileName, limitsMode, resolution)) ResultMenu();
    ReliefObjectsShown = objects;
    ClipboardShown = clipboard;
  }
  // Without a relief before the command the simulated one does not stay,
  // and the backup still holds the undo copy of before.
  if (hadWork)
    ReliefRestoreFromBackup();
  else
    ReliefDeleteIfExists(work);
  RedrawMode(2);
}

}  // namespace pelo
