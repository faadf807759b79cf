#include "shell/module_list.h"

#include "dialogs/file_dialog.h"
#include "dialogs/module_init.h"
#include "formats/module_init.h"
#include "formats/sor_program.h"
#include "formats/ui/export_help_state.h"
#include "formats/ui/export_menu.h"
#include "formats/ui/import_export_dispatch.h"
#include "machine/module_init.h"
#include "machine/ui/serial_messages.h"
#include "machine/ui/setup_screen_state.h"
#include "nc/module_init.h"
#include "nc/nc_ui_hooks.h"
#include "nc/ui/module_init.h"
#include "platform/bitmap_library.h"
#include "platform/input.h"
#include "platform/layer_files.h"
#include "platform/sound_output.h"
#include "relief/file_preview_state.h"
#include "relief/mesh_import_state.h"
#include "relief/module_init.h"
#include "relief/relief_slot_state.h"
#include "relief/ui/module_init.h"
#include "relief/ui/picture_import.h"
#include "reliefmill/module_init.h"
#include "reliefmill/relief_render.h"
#include "reliefmill/ui/module_init.h"
#include "reliefmill/vector_projection_state.h"
#include "shell/command_icons.h"
#include "shell/command_loop.h"
#include "shell/command_table.h"
#include "shell/menu_screen.h"
#include "shell/settings_dialog.h"
#include "shell/startup.h"
#include "toolpath/module_init.h"
#include "toolpath/path_compute_error.h"
#include "toolpath/path_error_state.h"
#include "toolpath/ui/module_init.h"
#include "vector/module_init.h"
#include "vector/ui/module_init.h"

namespace pelo {

void InitShellModule() {
  RegisterMainLoopCommands();
  PathErrorCommandNumber = [] { return static_cast<std::int32_t>(CommandNumber); };
  PictureImportReportError = ShowPathComputeError;
  MenuModuleInit();
  // What the export menu and the import and export dispatcher use of the
  // shell.
  ImportExportServices& io = ImportExportUi();
  io.settingsDialog = SettingsDialog;
  io.resetViewButton5 = ResetViewButton5;
  io.resetScreenLayout = ResetScreenLayout;
  io.setMenuFlags = SetMenuFlags;
  io.menuSwitchTo = MenuSwitchTo;
  // The machine set-up screen's side menu and command chooser.
  SetupScreenMenuSlots& machine = MachineSetupMenus;
  machine.menuSwitchTo = MenuSwitchTo;
  machine.runMenuUntilCommand = RunMenuUntilCommand;
  machine.setSideMenuItemValue = SetSideMenuItemValue;
  machine.setSideMenuItemEnabled = SetSideMenuItemEnabled;
  machine.fillSideMenuBackground = FillSideMenuBackground;
  machine.redrawMenus = [] {
    // The command that left the screen stays for the main loop.
    const std::uint16_t command = CommandNumber;
    MenuSwitchTo(SideMenuBlock);
    CommandNumber = command;
  };
  ExportHelpUi.fillSideMenuBackground = FillSideMenuBackground;
  // The projection's export entry opens the export menu on the merged
  // layers and goes back to the relief side menu.
  ProjectionExportHooks.exportMenu = ExportMenu;
  ProjectionExportHooks.menuSwitchTo = MenuSwitchTo;
  // The NC hand-over redraws the screen and repeats export commands.
  NcUiHooks& nc = NcUi();
  nc.rebuildScreen = RebuildScreenAndRedraw;
  nc.dispatchExport = [](const std::string& fileName, int preset) {
    ImportExportDispatch(fileName, preset);
  };
  // The drawing imports of the file menus of both work modes: through the
  // dispatcher (it saves the undo generation), into the current layer.
  for (const std::uint16_t n : {std::uint16_t{3008}, std::uint16_t{3026}}) {
    RegisterCommand(n, [] {
      std::string layer;
      CurrentLayerFileName(layer);
      ImportExportDispatch(layer, 0);
    });
  }
  io.buildCommandIconTable = [](CommandIconRows& rows) {
    CommandIconEntry table[kCommandIconTableSize];
    BuildCommandIconTable(table);
    rows.clear();
    for (const CommandIconEntry& e : table) rows.push_back({e.command, e.bitmapName.str()});
  };
}

void RunModuleInitialisations() {
  // The platform: the bitmap library beside the program, the wheel.
  LoadBitmapLibrary();
  WheelDelta = 0;
  // The toolkit's Esc check for every long operation below it.
  InitDialogsModule();
  // The defaults of the settings sections owned above the platform, lowest
  // subsystem first; the vector module also sets the drawing view's redraw
  // after zoom and pan.
  InitVectorModule();
  // The font chooser and the orientation panel of the 3D views.
  InitVectorUiModule();
  InitReliefModule();
  // The relief dialogs in the file dialog, the picture services, the mesh
  // import's dialogs and STL preview, and the view drawing of the relief
  // cutting commands.
  InitReliefUiModule();
  InitToolpathModule();
  // The tool library dialog as the input form's tool chooser.
  InitToolpathUiModule();
  InitReliefmillModule();
  // The light render of the mesh import's previews.
  // The file dialog's SOR preview runs the interpreter.
  SorPreviewHook = SorPreviewToPathFile;
  MeshImportHooks.refreshRender = RefreshReliefRender;
  // The dialogs of the relief milling jobs.
  InitReliefmillUiModule();
  InitNcModule();
  // The NC file dialog and the header-line editor.
  InitNcUiModule();
  InitMachineModule();
  InitMachineUiModule();
  InitFormatsModule();
  InitFormatsUiModule();
  // The shell and its menus.
  InitShellModule();
  // The sound module.
  LastSoundAlias.clear();
}

}  // namespace pelo
