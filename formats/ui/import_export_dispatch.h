#pragma once
// The one place where the command numbers of the import, export and view
// families are bound to their routines. The command is the current
// CommandNumber, set by the caller just before the call.
#include <cstdint>
#include <string>
#include <vector>

namespace pelo {

// A format routine on the dispatcher's copy of the file name; arg is the
// fixed second argument of the command's case (the variant of an export, or
// the preset flag where the routine takes it), 0 for the others.
using DispatchRoutine = void (*)(const std::string& fileName, int arg);

// The routines the dispatcher calls. A format that is not built yet has an
// empty slot: its command then yields false and does nothing else.
struct ImportExportRoutines {
  DispatchRoutine exportZei = nullptr;
  DispatchRoutine exportEps = nullptr;
  DispatchRoutine exportPlainHpgl = nullptr;
  DispatchRoutine exportDxf = nullptr;
  DispatchRoutine exportAsciiPath = nullptr;
  DispatchRoutine exportLg1 = nullptr;
  DispatchRoutine exportDinIsoCurrentMachine = nullptr;
  DispatchRoutine exportDinIsoChooseMachine = nullptr;
  DispatchRoutine exportIselAdi = nullptr;
  DispatchRoutine exportHpgl = nullptr;
  DispatchRoutine hpglDeviceDialog = nullptr;
  DispatchRoutine exportH2r = nullptr;
  DispatchRoutine exportDinIsoAuto = nullptr;
  DispatchRoutine directOutputToControl = nullptr;
  DispatchRoutine exportTrotecLaser = nullptr;
  DispatchRoutine trotecLaserSetupDialog = nullptr;
  DispatchRoutine exportDatronMcr = nullptr;
  DispatchRoutine exportKuhlmannSor = nullptr;
  DispatchRoutine exportRolandPrinter = nullptr;
  DispatchRoutine exportBaublysDig = nullptr;
  DispatchRoutine exportCaddMcr = nullptr;
  DispatchRoutine exportMastercamNci = nullptr;
  DispatchRoutine exportBaublysQz3 = nullptr;
  DispatchRoutine exportZeiPerGroup = nullptr;
  DispatchRoutine exportBaublys3 = nullptr;
  DispatchRoutine exportNillRitzLog = nullptr;
  DispatchRoutine exportLangLdp = nullptr;
  DispatchRoutine exportSld = nullptr;
  DispatchRoutine exportBitmap = nullptr;
  DispatchRoutine printPathsOneToOne = nullptr;
  DispatchRoutine exportHelpDialog = nullptr;
  DispatchRoutine machineSetupScreen = nullptr;

  DispatchRoutine importZei = nullptr;
  DispatchRoutine importZeiProject = nullptr;
  DispatchRoutine importEpsAiPdf = nullptr;
  DispatchRoutine importHpgl = nullptr;
  DispatchRoutine importNcDrill = nullptr;
  DispatchRoutine openDrawingDialog = nullptr;
  DispatchRoutine importAsciiPath = nullptr;
  DispatchRoutine importCaddMcr = nullptr;
  DispatchRoutine importWmf = nullptr;
  DispatchRoutine importMastercamMenu = nullptr;
  DispatchRoutine importBaublysDig = nullptr;
  DispatchRoutine importKuhlmannSor = nullptr;
  DispatchRoutine importExcellonDrill = nullptr;
  DispatchRoutine importBaublysQz3 = nullptr;
  DispatchRoutine importDxf = nullptr;
  DispatchRoutine importDinIsoProgram = nullptr;
  DispatchRoutine importAptCl = nullptr;
  DispatchRoutine importNillRitzLog = nullptr;
  DispatchRoutine importHpglVhf = nullptr;
};

// The slots as the program uses them; each format fills its own when it is
// built.
ImportExportRoutines& ImportExportRoutineTable();
// The routines as the program builds them.
ImportExportRoutines ImportExportBuiltRoutines();

// What the dispatcher and the export menu need of the layers above the
// formats and of the view, the undo store and the message area. The view,
// undo and buffer slots start at the program's routines; the toolkit and
// shell slots are filled at start-up, and while one is empty its step does
// nothing.
struct CommandIconRow {
  std::int16_t command = 0;
  std::string bitmapName;
};
using CommandIconRows = std::vector<CommandIconRow>;

struct ImportExportServices {
  void (*flushAuxBuffer)();
  void (*undoSaveState)(std::uint16_t mask);
  void (*redrawMode)(int mode);
  void (*redrawCurrentView)(const std::string& fileName, int displayType);
  // Filled by the toolkit.
  void (*showMessageLine)(int line, const std::string& text, int background,
                          int foreground) = nullptr;
  void (*resumePickMode)() = nullptr;
  // Filled by the shell.
  void (*settingsDialog)() = nullptr;
  void (*resetViewButton5)() = nullptr;
  void (*resetScreenLayout)() = nullptr;
  void (*setMenuFlags)(std::uint8_t flags) = nullptr;
  void (*menuSwitchTo)(int block) = nullptr;
  void (*buildCommandIconTable)(CommandIconRows& rows) = nullptr;
};

ImportExportServices& ImportExportUi();
// The services as the program starts with them (the toolkit and shell
// slots empty).
ImportExportServices ImportExportStartServices();

// Runs the import, export or view command of CommandNumber on fileName.
// preset 1 carries out an export with its stored choices, without asking
// (only 3107, 3109, 3115 and 3134 look at it). True when the number is one
// of the cases and its routine is built; every call ends with the report of
// the error state the command left.
bool ImportExportDispatch(const std::string& fileName, int preset);

}  // namespace pelo
