/*
 * Turns a command number into one call of a format or view routine. ImportExportDispatch sends
 * 3100 to 3249 to the export table and other numbers first to the import table, then to the view
 * switch. The tables hold pointers to members of ImportExportRoutines, so a replaced slot takes
 * effect on the next command. The slots live in shared state that the two builder functions here
 * fill at start-up. Around the routine call the export path adds a source check, a status line and
 * the removal of the progress bar, while the import path first flushes the buffer and saves the
 * undo state.
 */
#include "formats/ui/import_export_dispatch.h"

#include "formats/export_source_check.h"

#include "formats/dxf_import.h"
#include "formats/export_commands.h"
#include "formats/h2r_export.h"
#include "formats/hpgl_import.h"
#include "formats/hpgl_vhf_import.h"
#include "formats/import_commands.h"
#include "formats/isel_adi.h"
#include "formats/plain_hpgl.h"
#include "formats/ui/baublys_commands.h"
#include "formats/ui/bitmap_export.h"
#include "formats/ui/drill_cadd_commands.h"
#include "formats/ui/engraving_text_commands.h"
#include "formats/ui/export_help_dialog.h"
#include "formats/ui/hpgl_device_dialog.h"
#include "formats/ui/import_export_dispatch_state.h"
#include "formats/ui/kuhlmann_sor_commands.h"
#include "formats/ui/lang_ldp_commands.h"
#include "formats/ui/mastercam_commands.h"
#include "formats/ui/nc_program_import.h"
#include "formats/ui/path_print.h"
#include "formats/ui/postscript_commands.h"
#include "formats/ui/roland_printer_export.h"
#include "formats/ui/trotec_laser_dialogs.h"
#include "formats/ui/zei_commands.h"
#include "machine/ui/setup_screen.h"
#include "nc/nc_hand_over.h"
#include "nc/nc_program_writer.h"
#include "platform/drawing.h"
#include "platform/layer_files.h"
#include "platform/main_window.h"
#include "platform/message_area_slots.h"
#include "platform/message_texts.h"
#include "platform/progress_bar.h"
#include "platform/session_state.h"
#include "platform/stored_settings.h"
#include "toolpath/path_compute_error.h"
#include "vector/drawing_view.h"
#include "vector/font_list.h"
#include "vector/hze_font.h"
#include "vector/sld_header.h"
#include "vector/text_objects.h"
#include "vector/ui/drawing_file_commands.h"
#include "vector/ui/view_menus.h"
#include "vector/undo_store.h"
#include "vector/vector_clipboard.h"

namespace pelo {

namespace {

using Slot = DispatchRoutine ImportExportRoutines::*;

// The second argument passed is the caller's preset flag.
constexpr int kPresetArg = -1000;

// A row names slots and not functions, so the table can be constexpr while the functions behind it
// are exchanged at run time.
struct ExportCase {
  std::uint16_t command;
  const char* caption;  // behind message 193; nullptr: no status line
  Slot routine;         // the interactive form
  Slot presetRoutine;   // with preset 1, where the command has a stored-choice form
  // Handed to the routine as its second argument, unless it equals kPresetArg: then the caller's
  // preset takes its place.
  int arg;
};

using R = ImportExportRoutines;

// Numbers may share a routine and differ only in arg: 3131 and 3132 both run exportSld, with 1 and
// 2. The lookup goes by command alone, so a number must not appear twice.
constexpr ExportCase kExportCases[] = {
    {3101, " ZEI", &R::exportZei, nullptr, 0},
    {3102, " EPS", &R::exportEps, nullptr, 0},
    {3103, " HP-GL", &R::exportPlainHpgl, nullptr, 1},
    {3104, " DXF", &R::exportDxf, nullptr, 0},
    {3105, " ASCII", &R::exportAsciiPath, nullptr, 0},
    {3106, " LG1", &R::exportLg1, nullptr, 0},
    {3107, nullptr, &R::exportDinIsoChooseMachine, &R::exportDinIsoCurrentMachine, 0},
    {3108, " isel-ADI", &R::exportIselAdi, nullptr, 0},
    {3109, nullptr, &R::hpglDeviceDialog, &R::exportHpgl, 0},
    {3110, " H2R", &R::exportH2r, nullptr, 0},
    {3111, " H2R", &R::exportH2r, nullptr, 0},
    {3112, " DIN/ISO auto", &R::exportDinIsoAuto, nullptr, 0},
    {3113, nullptr, &R::directOutputToControl, nullptr, 0},
    {3115, nullptr, &R::trotecLaserSetupDialog, &R::exportTrotecLaser, 0},
    {3117, " DATRON", &R::exportDatronMcr, nullptr, 0},
    {3118, " Kuhlmann SOR", &R::exportKuhlmannSor, nullptr, 0},
    {3119, " Roland Printer", &R::exportRolandPrinter, nullptr, 0},
    {3122, " Baublys DIG", &R::exportBaublysDig, nullptr, 0},
    {3124, " Generic CADD MCR", &R::exportCaddMcr, nullptr, 0},
    {3125, " Mastercam NCI", &R::exportMastercamNci, nullptr, 0},
    {3126, " Baublys QZ3", &R::exportBaublysQz3, nullptr, 2},
    {3127, " ZEI", &R::exportZeiPerGroup, nullptr, 0},
    {3128, " Baublys .3", &R::exportBaublys3, nullptr, 0},
    {3129, " Nill & Ritz LOG", &R::exportNillRitzLog, nullptr, 0},
    {3130, " LANG LDP", &R::exportLangLdp, nullptr, 0},
    {3131, " Tarvex SLD", &R::exportSld, nullptr, 1},
    {3132, " Tarvex SLD", &R::exportSld, nullptr, 2},
    {3133, " Bitmap BMP/GIF/JPG", &R::exportBitmap, nullptr, 0},
    {3134, " via printer", &R::printPathsOneToOne, nullptr, kPresetArg},
    {3193, "", &R::exportHelpDialog, nullptr, 0},
    {3200, nullptr, &R::machineSetupScreen, nullptr, -1},
};

// Undo flags: 1 the current layer file, 4 all layer files, 8 the text-object
// work file.
struct ImportCase {
  std::uint16_t command;
  // The flags add up: 12 is 4 + 8, all layer files and the text-object work file.
  std::uint16_t undoFlags;
  Slot routine;
};

// The flags have to cover the files a routine can change, or undo could not bring them back. The
// Kuhlmann import switches layers at tool records, so 3022 carries 4 and not 1.
constexpr ImportCase kImportCases[] = {
    {3002, 1, &R::importZei},           {3003, 1, &R::importZeiProject},
    {3006, 1, &R::importEpsAiPdf},      {3008, 4, &R::importHpgl},
    {3009, 1, &R::importNcDrill},       {3014, 12, &R::openDrawingDialog},
    {3016, 1, &R::importAsciiPath},     {3017, 1, &R::importCaddMcr},
    {3018, 1, &R::importWmf},           {3019, 1, &R::importMastercamMenu},
    {3021, 4, &R::importBaublysDig},    {3022, 4, &R::importKuhlmannSor},
    {3023, 1, &R::importExcellonDrill}, {3024, 4, &R::importBaublysQz3},
    {3026, 12, &R::importDxf},          {3027, 4, &R::importDinIsoProgram},
    {3028, 1, &R::importAptCl},         {3029, 1, &R::importNillRitzLog},
    {3030, 1, &R::importHpglVhf},
};

}  // namespace

// Wraps the format functions in lambdas so that their differing signatures fit DispatchRoutine.
// The lambdas must stay without captures, since only such a lambda converts to a plain function
// pointer. Where a wrapper ignores the name, as for importDxf, the function behind it takes no
// file argument.
ImportExportRoutines ImportExportBuiltRoutines() {
  ImportExportRoutines r;
  r.exportDxf = [](const std::string& f, int) { ExportDxf(f); };
  r.exportAsciiPath = [](const std::string& f, int) { ExportAsciiPath(f); };
  r.exportPlainHpgl = [](const std::string& f, int mode) { ExportPlainHpgl(f, mode); };
  r.exportIselAdi = [](const std::string& f, int) { ExportIselAdi(f); };
  r.exportHpgl = [](const std::string& f, int) { ExportHpgl(f); };
  r.hpglDeviceDialog = [](const std::string& f, int) { HpglDeviceDialog(f); };
  r.exportLg1 = [](const std::string& f, int) { ExportLg1(f); };
  r.exportH2r = [](const std::string& f, int) { ExportH2r(f); };
  r.importDxf = [](const std::string&, int) { ImportDxf(); };
  r.importAsciiPath = [](const std::string& f, int) { ImportAsciiPath(f); };
  r.importHpgl = [](const std::string& f, int) { ImportHpgl(f); };
  r.importHpglVhf = [](const std::string& f, int) { ImportHpglVhf(f, f); };
  r.exportDinIsoCurrentMachine = [](const std::string& f, int) { ExportDinIsoCurrentMachine(f); };
  r.exportDinIsoChooseMachine = [](const std::string& f, int) { ExportDinIsoChooseMachine(f); };
  r.exportDinIsoAuto = [](const std::string& f, int) { ExportDinIsoAuto(f); };
  r.directOutputToControl = [](const std::string& f, int) { DirectOutputToControl(f); };
  r.exportSld = [](const std::string& f, int mode) {
    ExportSld(f, static_cast<std::uint8_t>(mode));
  };
  r.exportZei = [](const std::string& f, int) { ExportZei(f); };
  r.exportZeiPerGroup = [](const std::string& f, int) { ExportZeiPerGroup(f); };
  r.importZei = [](const std::string& f, int) { ImportZei(f); };
  r.importZeiProject = [](const std::string& f, int) { ImportZeiProject(f); };
  r.importExcellonDrill = [](const std::string& f, int) { ImportExcellonDrill(f); };
  r.importNcDrill = [](const std::string& f, int) { ImportNcDrill(f); };
  r.importCaddMcr = [](const std::string& f, int) { ImportCaddMcr(f); };
  r.exportCaddMcr = [](const std::string& f, int) { ExportCaddMcr(f); };
  r.importDinIsoProgram = [](const std::string& f, int) { ImportDinIsoProgram(f); };
  r.importAptCl = [](const std::string& f, int) { ImportAptCl(f); };
  r.importMastercamMenu = [](const std::string&, int) { ImportMastercamMenu(); };
  r.exportMastercamNci = [](const std::string& f, int) { ExportMastercamNci(f); };
  r.exportRolandPrinter = [](const std::string& f, int) { ExportRolandPrinter(f); };
  r.exportTrotecLaser = [](const std::string& f, int) { ExportTrotecLaser(f); };
  r.trotecLaserSetupDialog = [](const std::string& f, int) { TrotecLaserSetupDialog(f); };
  r.exportKuhlmannSor = [](const std::string& f, int) { ExportKuhlmannSor(f); };
  r.importKuhlmannSor = [](const std::string&, int) { ImportKuhlmannSor(); };
  r.importNillRitzLog = [](const std::string& f, int) { ImportNillRitzLog(f); };
  r.exportNillRitzLog = [](const std::string& f, int) { ExportNillRitzLog(f); };
  r.exportDatronMcr = [](const std::string& f, int) { ExportDatronMcr(f); };
  r.exportBaublysQz3 = [](const std::string& f, int form) { ExportBaublysQz3(f, form); };
  r.importBaublysQz3 = [](const std::string& f, int) { ImportBaublysQz3(f); };
  r.exportBaublysDig = [](const std::string& f, int) { ExportBaublysDig(f); };
  r.importBaublysDig = [](const std::string& f, int) { ImportBaublysDig(f); };
  r.exportBaublys3 = [](const std::string& f, int) { ExportBaublys3(f); };
  r.exportLangLdp = [](const std::string& f, int) { ExportLangLdp(f); };
  r.exportEps = [](const std::string& f, int) { ExportEps(f); };
  r.importEpsAiPdf = [](const std::string& f, int) { ImportEpsAiPdf(f); };
  r.importWmf = [](const std::string& f, int) { ImportWmf(f); };
  r.exportBitmap = [](const std::string& f, int) { ExportBitmap(f); };
  r.exportHelpDialog = [](const std::string& f, int) { ExportHelpDialog(f); };
  r.printPathsOneToOne = [](const std::string& f, int preset) {
    PrintPathsOneToOne(f, static_cast<std::uint8_t>(preset));
  };
  r.machineSetupScreen = [](const std::string& f, int forcedType) {
    MachineSetupScreen(f, static_cast<std::int16_t>(forcedType));
  };
  return r;
}

// The four slots set here have no default in the struct, so they hold indeterminate values until
// assigned. The null tests at the call sites work only because this function fills each of them;
// the remaining slots start as nullptr.
ImportExportServices ImportExportStartServices() {
  ImportExportServices s;
  s.flushAuxBuffer = FlushAuxVectorBufferToLayer;
  s.undoSaveState = UndoSaveState;
  s.redrawMode = RedrawMode;
  s.redrawCurrentView = RedrawCurrentView;
  return s;
}

namespace {

void ShowStatusLine(std::string text) {
  ImportExportServices& ui = ImportExportUi();
  if (ui.showMessageLine) ui.showMessageLine(1, text, kColorWhite, 12);
}

// The result says whether the command has a routine, not whether the export succeeded: a refused
// source also yields true.
bool RunExportCase(int command, const std::string& fileName, int preset) {
  const ExportCase* c = nullptr;
  for (const ExportCase& e : kExportCases)
    if (e.command == command) c = &e;
  if (!c) return command == 3123;  // 3123 is a case that does nothing

  const ImportExportRoutines& table = ImportExportRoutineTable();
  // Only preset 1 selects the stored-choice form, and only where the row has one. For 3109, preset
  // 1 runs exportHpgl and preset 0 runs hpglDeviceDialog; for 3101 both run exportZei.
  const Slot slot = (preset == 1 && c->presetRoutine) ? c->presetRoutine : c->routine;
  const DispatchRoutine routine = table.*slot;
  // Tested before the source check, so an empty slot shows neither a status line nor a complaint
  // about the path.
  if (!routine) return false;

  // A path with a value that is no number is refused before any writer
  // or its dialog: the file it would replace stays as it is.
  const bool writes = command != 3193 && command != 3200;
  if (writes && !ExportSourceSound(fileName)) return true;
  // The help dialog has its own message. Its caption in the table is an empty string and not
  // nullptr, so without this branch it would get the general text of message 193.
  if (command == 3193)
    ShowStatusLine(GetMessageText(1709, -20));
  else if (c->caption)
    ShowStatusLine(GetMessageText(193, -8) + c->caption);
  // 3126 passes its fixed 2 whatever the preset is, while 3134 carries kPresetArg and passes the
  // preset itself.
  routine(fileName, c->arg == kPresetArg ? preset : c->arg);
  // The writers leave their bar full; the export is over, so it goes.
  ProgressClear();
  return true;
}

// isCase is only ever set to true here, so the caller has to start it at false. It separates a
// number that is no import from an import whose slot is empty; both return false, but only the
// first goes on to the view commands.
bool RunImportCase(int command, const std::string& fileName, bool& isCase) {
  for (const ImportCase& c : kImportCases) {
    if (c.command != command) continue;
    isCase = true;
    const DispatchRoutine routine = ImportExportRoutineTable().*(c.routine);
    if (!routine) return false;
    ImportExportServices& ui = ImportExportUi();
    // The flush comes before the undo state is saved, so that what it writes to the layer belongs
    // to the state undo returns to. Both come before the routine, which may change the drawing at
    // once.
    if (ui.flushAuxBuffer) ui.flushAuxBuffer();
    if (ui.undoSaveState) ui.undoSaveState(c.undoFlags);
    routine(fileName, 0);
    return true;
  }
  return false;
}

void ResumePick() {
  if (ImportExportUi().resumePickMode) ImportExportUi().resumePickMode();
}

// The view commands act on the drawing when fileName is the current layer
// file, otherwise on fileName alone with display type 1.
bool RunViewCase(int command, const std::string& fileName) {
  ImportExportServices& ui = ImportExportUi();
  std::string layerFile;
  CurrentLayerFileName(layerFile);
  // A plain string comparison: the same file under another spelling of its path counts as a
  // separate file and is shown with display type 1.
  const bool drawing = fileName == layerFile;
  switch (command) {
    case 1092:
      if (ui.settingsDialog) ui.settingsDialog();
      return true;
    // Returns directly and therefore resumes the pick mode itself, whatever fileName is; the zoom
    // and redraw cases leave that to the shared end of the function.
    case 7926:
      ChooseActiveLayer(false);
      ResumePick();
      if (ui.resetViewButton5) ui.resetViewButton5();
      return true;
    case 1102:
      if (!drawing) {
        if (ui.redrawCurrentView) ui.redrawCurrentView(fileName, 1);
      } else if (ui.redrawMode) {
        ui.redrawMode(2);
      }
      break;
    case 1105:
      if (!drawing) {
        RedrawView(fileName, WorkArea, 1);
      } else {
        // Set before the redraw, and only for the drawing: a view of a separate file leaves
        // ViewRect.shown as it was.
        ViewRect.shown = 1;
        RedrawForDisplayFlags(WorkArea, 2);
      }
      break;
    case 1106:
      if (!drawing) {
        ZoomOut(fileName, 1);
      } else {
        ViewRect.shown = 1;
        ZoomOutCommand(2);
      }
      break;
    case 1107:
      if (!drawing) {
        ZoomWindow(fileName, 1);
      } else {
        ViewRect.shown = 1;
        ZoomWindowCommand(2);
      }
      break;
    case 1111:
      if (!drawing)
        ZoomToDisplayExtents(fileName, 1);
      else
        ZoomExtentsCommand(2);
      break;
    case 1114:
      if (!drawing)
        ZoomPresetMenu(fileName, 1, 255);
      else
        ZoomPresetMenu("", 2, 255);
      break;
    default:
      return false;
  }
  // Reached by the cases that break. A view of a separate file does not touch the pick mode, and
  // an unknown number has already returned false.
  if (drawing) ResumePick();
  return true;
}

}  // namespace

// Returns the live slots by reference, so an assignment through it changes what the next command
// runs.
ImportExportRoutines& ImportExportRoutineTable() {
  return ImportExportRoutineSlots;
}

ImportExportServices& ImportExportUi() {
  return ImportExportServiceSlots;
}

bool ImportExportDispatch(const std::string& fileName, int preset) {
  // The name and the command number are copied once, because a routine may change the string
  // behind fileName or CommandNumber while it runs.
  const std::string name = fileName;
  const int command = CommandNumber;
  bool result = false;
  // The whole range belongs to the exports: a number in it without a row, such as 3114, clears the
  // message area and yields false without trying the other families. A number outside it, such as
  // 1105, fails the import search with isCase still false and then reaches the view switch.
  if (command >= 3100 && command <= 3249) {
    MessageAreaClear();
    result = RunExportCase(command, name, preset);
  } else {
    bool isCase = false;
    result = RunImportCase(command, name, isCase);
    if (!isCase) result = RunViewCase(command, name);
  }
  // Runs on each path, also for a refused export or an unknown number, so an error state is
  // reported with the command that left it.
  ShowPathComputeError();
  return result;
}

}  // namespace pelo
