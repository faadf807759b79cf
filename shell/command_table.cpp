/*
 * Maps command numbers to handlers and fills the map with the rows of the main loop.
 * RegisterCommand is how RegisterMainLoopCommands writes its rows, and DispatchCommand looks a
 * number up through FindCommand and runs what it finds. They share CommandTable, so a number must
 * be registered before it can be dispatched, and the last registration of a number wins. Handlers
 * take no arguments and return nothing; whatever a command needs is fixed in its row or read from
 * shared state.
 */
#include "shell/command_table.h"

#include <unordered_map>

#include "formats/relief_path_flag.h"
#include "formats/ui/export_menu.h"
#include "nc/ui/nc_hand_over_menu.h"
#include "platform/message_boxes.h"
#include "platform/stored_settings.h"
#include "relief/relief_work_files.h"
#include "relief/ui/relief_display_dialog.h"
#include "relief/ui/relief_excerpt_dialog.h"
#include "relief/ui/relief_filter_menu.h"
#include "relief/ui/relief_info_panel.h"
#include "relief/ui/relief_interpolate_command.h"
#include "relief/ui/relief_limits_menu.h"
#include "relief/ui/relief_measure.h"
#include "relief/ui/relief_mirror_menu.h"
#include "relief/ui/relief_placement.h"
#include "relief/ui/relief_point_tools.h"
#include "relief/ui/relief_profile_view.h"
#include "relief/ui/relief_save_as.h"
#include "relief/ui/relief_scale.h"
#include "relief/ui/relief_zzero_menu.h"
#include "reliefmill/relief_layer_job.h"
#include "reliefmill/ui/relief_view_commands.h"
#include "reliefmill/ui/vector_projection_commands.h"
#include "shell/about_box.h"
#include "shell/command_table_state.h"
#include "shell/guided_workflow.h"
#include "shell/menu_screen.h"
#include "shell/program_help_menu.h"
#include "shell/relief_milling_step.h"
#include "shell/settings_dialog.h"
#include "toolpath/clearing_params.h"
#include "toolpath/ui/tool_library_commands.h"
#include "toolpath/ui/tool_library_dialog.h"
#include "vector/drawing_view.h"
#include "vector/font_list.h"
#include "vector/hze_font.h"
#include "vector/layer_sets.h"
#include "vector/module_init.h"
#include "vector/sld_header.h"
#include "vector/text_objects.h"
#include "vector/ui/drawing_file_commands.h"
#include "vector/ui/path_preview.h"
#include "vector/ui/view_menus.h"
#include "vector/undo_store.h"

namespace pelo {

namespace {

// Shared by 1102, which redraws at once, and 1115, which redraws only after its dialog returned
// true.
void RedrawReliefView() {
  RedrawCurrentView("", 7);
}

}  // namespace

// A null handler takes the row out instead of storing null, so a row written here can be called
// without a further test. Erasing a number that has no row does nothing.
void RegisterCommand(std::uint16_t number, CommandHandler handler) {
  if (handler)
    CommandTable[number] = handler;
  else
    CommandTable.erase(number);
}

CommandHandler FindCommand(std::uint16_t number) {
  // Uses find rather than operator[], which would insert a null row for each unknown number asked
  // for.
  auto it = CommandTable.find(number);
  return it == CommandTable.end() ? nullptr : it->second;
}

bool DispatchCommand(std::uint16_t number) {
  // The pointer is copied out of the table before the call, so a handler may itself register or
  // remove rows while it runs.
  CommandHandler handler = FindCommand(number);
  if (!handler) return false;
  handler();
  // True means that a row was found and ran, not that the command succeeded.
  return true;
}

// The lambdas must stay without captures, since only such a lambda converts to the plain function
// pointer of CommandHandler. They serve to fix arguments, to drop results or to join several
// calls. Running this again just rewrites the same rows.
void RegisterMainLoopCommands() {
  // The handler is not told which of the three numbers started it, so numbers that share a row
  // must mean the same action.
  for (std::uint16_t n : {944, 945, 946}) RegisterCommand(n, [] { EditToolLibraryAt(0, 0); });
  // 632 and 636 redraw only when something was restored.
  RegisterCommand(632, [] {
    if (UndoRestore()) RedrawMode(2);
  });
  RegisterCommand(636, [] {
    if (RedoRestore()) RedrawMode(2);
  });
  RegisterCommand(1091, ShowAboutBox);
  RegisterCommand(1092, SettingsDialog);
  RegisterCommand(1093, DisplayOptionsDialog);
  RegisterCommand(1102, RedrawReliefView);
  RegisterCommand(1105, [] { RedrawView("", WorkArea, 7); });
  RegisterCommand(1106, [] { ZoomOut("", 7); });
  RegisterCommand(1107, [] { ZoomWindow("", 7); });
  RegisterCommand(1111, [] { ZoomToDisplayExtents("", 7); });
  RegisterCommand(1114, [] { ZoomPresetMenu("", 7, 255); });
  RegisterCommand(1115, [] {
    if (ReliefDisplayDialog()) RedrawReliefView();
  });
  // 1201 and 1202 differ only in the argument 2 or 3; both show message 1254 instead when the
  // settings flag is not 1.
  RegisterCommand(1201, [] {
    if (SettingsRecord5FlagIs(1))
      Show3DPathPreview(2);
    else
      ShowErrorNo(1254);
  });
  RegisterCommand(1202, [] {
    if (SettingsRecord5FlagIs(1))
      Show3DPathPreview(3);
    else
      ShowErrorNo(1254);
  });
  RegisterCommand(1702, ReliefUndoCommand);
  RegisterCommand(1710, ReliefProfileView);
  RegisterCommand(1711, ReliefPointToolsMenu);
  RegisterCommand(1712, ReliefTwoPointLine);
  RegisterCommand(1713, ReliefFourPointCommand);
  RegisterCommand(1714, ReliefPointCommand);
  RegisterCommand(1718, ReliefInterpolateRectangle);
  RegisterCommand(1738, ReliefMirrorRotateMenu);
  RegisterCommand(1739, ReliefPlacementMenu);
  RegisterCommand(1740, [] { ReliefScaleMenu(0); });
  RegisterCommand(1741, ReliefFilterMenu);
  RegisterCommand(1747, ReliefProjectionView);
  RegisterCommand(1749, ReliefZZeroMenu);
  RegisterCommand(1750, ReliefInfoCommand);
  // 3306 is also the number that WorkflowChoose puts into CommandNumber for its import step.
  for (std::uint16_t n : {1751, 3306}) RegisterCommand(n, [] { OpenReliefSource(false); });
  RegisterCommand(1752, [] { ReliefSaveAsDialog(); });
  // 1757 and 1787 run the same step and differ only in the singleTool argument.
  RegisterCommand(1757, [] { RunReliefMillingStep(false); });
  RegisterCommand(1787, [] { RunReliefMillingStep(true); });
  RegisterCommand(1760, [] {
    ReliefLayerJob();
    AnyLayerFileHasData(2);
  });
  // The work area is fitted after the menu closes, so that it follows the limits as the menu left
  // them.
  RegisterCommand(1762, [] {
    ReliefLimitsMenu(0);
    ReliefFitWorkArea();
  });
  RegisterCommand(1767, ReliefExcerptCommand);
  RegisterCommand(1776, [] { MeasureDistance(); });
  RegisterCommand(1781, ReliefRenderView);
  RegisterCommand(1786, ReliefAddBorderDialog);
  RegisterCommand(3095, SaveToolLibraryAs);
  RegisterCommand(3096, LoadToolLibraryFile);
  RegisterCommand(3191, ChooseControllerHandOver);
  RegisterCommand(3014, [] { OpenDrawingDialog(1); });
  // The second 6002 is the help topic that the help entry of the navigation shows.
  RegisterCommand(6002, [] { GuidedNavigation(false, 6002); });
  RegisterCommand(7901, [] {
    if (ShowProgramHelpMenu()) {
      MenuBarLoad(0);
      MenuSwitchTo(2);
    }
  });
  for (std::uint16_t n : {8728, 8762}) RegisterCommand(n, ProjectionRun);
  RegisterCommand(8757, ProjectionPreviewNormal);
  RegisterCommand(8758, ProjectionPreviewZoom);
  RegisterCommand(8759, ProjectionExport);
  RegisterCommand(8760, ProjectionMenu);
  RegisterCommand(8763, ProjectionDistortXY);
  RegisterCommand(8765, ProjectionScale);
  RegisterCommand(8766, ProjectionShiftXY);
  RegisterCommand(8767, ProjectionReferencePosition);
  RegisterCommand(8768, ProjectionCentre);
  RegisterCommand(8769, ProjectionLoadVectors);
  // 9926 is the export step of the guided workflow, 9927 the export command.
  for (std::uint16_t n : {9926, 9927}) RegisterCommand(n, [] { ExportCurrentPaths(); });
}

}  // namespace pelo
