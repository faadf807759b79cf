/*
 * Takes the program from its first call to its end. ProgramMainIn fixes the work folder,
 * InitProgram loads the settings and builds window, screen and menus, RunSession handles commands
 * until the exit question is answered yes, and the halt reaches ShutdownProgram through the exit
 * hook. The order matters: settings come before the window that uses them, and the shutdown stores
 * them before it closes files and window. The layout functions share a set of screen rectangles,
 * which every rebuild computes anew from the window size and the stored view record.
 */
#include "shell/startup.h"

#include <unistd.h>

#include <cstring>
#include <vector>

#include "dialogs/file_dialog.h"
#include "dialogs/help_texts.h"
#include "dialogs/message_area.h"
#include "dialogs/panels.h"
#include "dialogs/text_editor.h"
#include "dialogs/view_toolbar.h"
#include "formats/din_iso_import.h"
#include "machine/mcg_driver.h"
#include "machine/serial_port.h"
#include "platform/disk_helpers.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/event_log.h"
#include "platform/file_slots.h"
#include "platform/general_options.h"
#include "platform/input.h"
#include "platform/layer_files.h"
#include "platform/main_window.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/os_services.h"
#include "platform/path_record.h"
#include "platform/program_folder.h"
#include "platform/program_halt.h"
#include "platform/program_title.h"
#include "platform/progress_bar.h"
#include "platform/quiet_files.h"
#include "platform/settings_image.h"
#include "platform/sound_output.h"
#include "platform/stored_settings.h"
#include "platform/view_cursor.h"
#include "platform/view_settings.h"
#include "platform/view_tracking.h"
#include "platform/window_title.h"
#include "platform/world_view.h"
#include "relief/relief_slot_state.h"
#include "relief/screen_palette.h"
#include "relief/ui/relief_save_as.h"
#include "shell/command_loop.h"
#include "shell/command_loop_state.h"
#include "shell/menu_logo.h"
#include "shell/menu_screen.h"
#include "shell/menu_state.h"
#include "shell/module_list.h"
#include "shell/startup_state.h"
#include "toolpath/clearing_params.h"
#include "toolpath/path_compute_error.h"
#include "vector/document_state.h"
#include "vector/drawing_view.h"
#include "vector/font_list.h"
#include "vector/glyph_view.h"
#include "vector/hze_font.h"
#include "vector/layer_sets.h"
#include "vector/module_init.h"
#include "vector/scan_raster.h"
#include "vector/selection_grips.h"
#include "vector/sld_header.h"
#include "vector/text_objects.h"
#include "vector/ui/drawing_file_commands.h"
#include "vector/ui/view_menus.h"
#include "vector/undo_store.h"
#include "vector/vector_clipboard.h"

namespace pelo {

namespace {

// The exit hook that was in the slot before start-up put the shutdown
// there, and whether the shutdown is installed or has started.
ExitHookProc PreviousExitHook = nullptr;
bool ShutdownInstalled = false;
bool ShutdownStarted = false;

constexpr std::uint8_t kFolderTestText[35] = {
    'T', 'e', 's', 't', 'S', 't', 'r', 'i', 'n', 'g', 'Q', 'Z', 'S', ':', '0', '1', '2', '3',
    // The section sign is byte 21 in the DOS code page.
    '4', '5', '6', '7', '8', '9', '!', '"', 0x15, '$', '%', '&', '/', '(', ')', '=', '?'};

std::string Real3(double value) {
  std::string s;
  RealToStr(0, 3, s, static_cast<float>(value));
  return s;
}

std::string Message(int n) {
  return GetMessageText(n, -40);
}

std::string Cut(std::string s, std::size_t n) {
  if (s.size() > n) s.resize(n);
  return s;
}

// Gives exactly n characters: at 4, "ab" gets two blanks and "abcdef" becomes "abcd". Cut, by
// contrast, leaves a short text short.
std::string PadCut(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

void SetWorkFolderFromExe(const std::string& exeFolder) {
  char cwd[4096];
  // The slash is added because exeFolder ends in one, and without it the comparison would fail for
  // equal folders.
  std::string current = ::getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" : std::string();
  if (!exeFolder.empty() && current != exeFolder) ChangeDir(exeFolder);
  // The full path of the (now) current folder.
  current = ::getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string();
  // File names are appended straight to these folders, so the closing slash must be there; the
  // root folder already has it and gets no second one.
  if (current.empty() || current.back() != '/') current += '/';
  ProgramFolder = current;
  StartFolder = current;
}

void ApplyStoredViewColours() {
  const auto view = ParGetRecord<ParViewSettings>(kParViewSection);
  SelectPaletteByCode(view.PaletteCode);
  SetCrosshairPattern(view.CrosshairPattern);
}

void OpenTextFiles() {
  OpenMessageTextFile();
  SysAssign(MenuTextFileRec, StartFolder + "PELO.TXT");
  const int mode = FileMode;
  // Mode 0 opens for reading only, as in the Pascal run time. The old mode is put back at once, so
  // later opens are not affected.
  FileMode = 0;
  SysReset(MenuTextFileRec, 1);
  FileMode = mode;
  // Fetching the status clears it, so a missing menu text file does not show up as the failure of
  // a later file call.
  IOResult();
}

}  // namespace

void LogEngravingParameters() {
  const auto view = ParGetRecord<ParViewSettings>(kParViewSection);
  const auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  LogLine(9800, Cut("EPar KA=" + std::to_string(view.ArcSmoothness) + " SA=" +
                        std::to_string(view.ArcQualityLevel) + " EX=" + Real3(view.GridStepX) +
                        " EY=" + Real3(view.GridStepY) + " CK=" + Real3(view.DrawingOption53),
                    80));
  // The last layer is logged unsigned: -1 shows as 65535.
  LogLine(9801, Cut("EPar FR=" + Real3(view.DrawingOption57) +
                        " FL=" + std::to_string(static_cast<std::uint16_t>(view.DrawingLayer58)) +
                        " KT=" + Real3(general.ExportArcTolerance),
                    80));
}

void LogMillingFlags() {
  const auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  // Prints 1 for a set bit whatever its place, so mask 16 gives "1" and not "16".
  auto bit = [](std::uint8_t b, std::uint8_t mask) { return std::string((b & mask) ? "1" : "0"); };
  LogLine(9802, "FPar LF=" + bit(general.ViewDrawFlags, 8) +
                    " FS=" + bit(general.MillingFeatureFlags, 4) +
                    " FK=" + bit(general.MillingFeatureFlags, 8) +
                    " KF=" + bit(general.MillingFeatureFlags, 16));
}

namespace {

// Lines of a text file, as the run time reads them.
std::vector<std::string> ReadLines(const std::string& name) {
  std::vector<std::string> lines;
  TextFile f;
  SysAssign(f, name);
  SysResetText(f);
  // A file that cannot be opened gives an empty list; a read error further down keeps the lines
  // read so far.
  if (IOResult() != 0) return lines;
  while (!SysEof(f)) {
    std::string line;
    SysReadLn(f, line);
    if (IOResult() != 0) break;
    lines.push_back(line);
  }
  SysClose(f);
  IOResult();
  return lines;
}

// What ExitProgram does before its halt: the window is gone afterwards.
void ReleaseWindow() {
  SetSystemArrowCursor();
  CloseDrawingContext();
  delete LogPalette;
  // Set to null after the delete, so a second call finds nothing to free.
  LogPalette = nullptr;
  if (MainWindow) MainWindow->Destroy();
}

}  // namespace

void ProgramMain() {
  std::string exe;
  GetProgramPath(exe, -1);
  const std::size_t slash = exe.rfind('/');
  // The slash stays in the folder: "/a/b/prog" gives "/a/b/". A path without a slash gives an
  // empty folder, and the current one is then kept.
  ProgramMainIn(slash == std::string::npos ? std::string() : exe.substr(0, slash + 1));
}

// The flags outlive a run within one process. Clearing them first lets a second ProgramMainIn shut
// down again, which a leftover ShutdownStarted would prevent.
void ResetShutdownState() {
  PreviousExitHook = nullptr;
  ShutdownInstalled = false;
  ShutdownStarted = false;
}

void ProgramMainIn(const std::string& folder) {
  ResetShutdownState();
  RunModuleInitialisations();
  std::string exeFolder = folder;
  if (!exeFolder.empty() && exeFolder.back() != '/') exeFolder += '/';
  SetWorkFolderFromExe(exeFolder);
  SysAssign(MenuTextFileRec, StartFolder + "PELO.TXT");
  ProgramStart();
  // The run time's halt runs the exit hook, the shutdown.
  ProgramHalt(0);
}

void ProgramStart() {
  InitProgram();
  // Set between the two calls: the ResetScreenForMode at the head of RunSession loads menu bar 44
  // for mode 1 and bar 0 for other modes.
  WorkMode = 1;
  RunSession();
}

void InitProgram() {
  // The 8-bit grey picture header exists from the platform's own start.
  ErrorState = 0;
  DisplayType = 254;
  ToolbarLayout = 2;
  MenuStateFlags = 7;
  // The settings image has to be ready here, since the menu mode, the view colours and the screen
  // layout are read from it further down.
  ParCheck();
  // The relief backups of the last session are not kept, nor what a
  // writer that was killed half-way left beside its target.
  DeleteOldReliefBackups();
  RemoveStaleReplacements("");
  LoadScanSettings();
  LoadGripSettings();
  MenuMode = ParGetRecord<ParViewSettings>(kParViewSection).MenuMode;
  CheckLayerFilesAtStart();
  PaletteMaxIndex = 245;
  GraphicsState = kGraphicsNotOpen;
  // The hooks are filled before the window is created, so its first paint already finds them.
  RepaintHook = RebuildScreenAndRedraw;
  PrePaintHook = ClosePopupsBeforePaint;
  HelpHook = ShowHelpForCurrentCommand;
  CreateMainWindow(kStyleMaximize, 0);
  OpenDrawingContext();
  ApplyStoredViewColours();
  KeyPressed();
  // Opened ahead of the folder test, whose failure box takes its words from the message text file.
  OpenTextFiles();
  InitScreenLayout();
  // The exit hook is not installed yet. A failed test therefore reaches ShutdownProgram as a
  // direct call, which ends the process itself.
  CheckFolderWritable();
  ResetFileAttributes(ProgramFolder);
  ResetFileAttributes(ProgramFolder + "PROJECT/");
  // The hook found in the slot is kept, and the shutdown puts it back.
  PreviousExitHook = ExitHook;
  ExitHook = ShutdownProgram;
  ShutdownInstalled = true;
  CaptureMouse();
  CursorShown = 0;
  SetWorldWindow(WorkArea);
  UpdateWindowTitle(7036);
  DrawPaletteGradientBand(0, ViewRect.left + 1, ViewRect.top + 1, ViewRect.right, ViewRect.bottom);
  PlaySoundId(10);
  GlyphViewStateInit();
  // The list is built when its file is missing; an existing one is used as it is.
  if (!FileExistsPlain(kFontListFileName)) BuildFontList();
  CheckFontFilesPresent();
  FreeDiskSlots();
  ScreenBuilt = 1;
  LoadStartMenus();
  CursorType = 4;
  ClearKeyBuffer();
  ClearAuxVectorBuffer();
  TrackViewCursor();
  WaitMouseUp();
  ReleaseMouse();
  // The log lists stored parameters, so it starts well after ParCheck.
  StartSessionLog();
  CheckColourDepth();
  StartScreenPause();
}

void RunSession() {
  ResetScreenForMode();
  {
    // The menu mode of the next start and the legend of every later layout.
    auto view = ParGetRecord<ParViewSettings>(kParViewSection);
    // The record alone changes; the global MenuMode was read in InitProgram and keeps its value
    // for this session.
    view.MenuMode = 2;
    view.LegendShown = 0;
    ParPutRecord(kParViewSection, view);
  }
  ClearMessageAreaIdle();
  KeyPressed();
  CurrentTextObjectNumber = 1;
  // Loaded before the session state, because LoadSessionState asks the header's object count
  // whether object 1 exists.
  LoadTextObjectHeader();
  LoadSessionState(CurrentTextObjectNumber);
  LayerRecordCountsRefresh();
  HideCursor();
  DisplayType = 255;
  ViewState = 0;
  ErrorState = 0;
  AuxLayerFileName = LayerFileName(ScratchLayerNumber);
  ClearVectorClipboard();
  CursorType = 0;
  CursorTypeShown = 0;
  DefaultCursorType = 0;
  SetMenuFlags(4);
  HzeFontFree();
  FreeImportBuffer();
  MenuSwitchTo(45);
  LegendRect.shown = 0;
  ParResetPathExportMode();
  MainCommandLoop();
  ShowPathComputeError();
  ConfirmExit();
  // Answered no, the user goes on working.
  while (CommandNumber != 9999) {
    // MainCommandLoop is entered once per session; after a refused exit the work goes on through
    // its passes alone.
    MainCommandLoopPasses();
    ShowPathComputeError();
    ConfirmExit();
  }
}

void ConfirmExit() {
  // Waiting for the button and emptying the key buffer keeps a leftover click or key from
  // answering the question.
  WaitMouseUp();
  ClearKeyBuffer();
  HideCursor();
  bool yes = false;
  AskYesNoMsg(10, yes);
  // RunSession ends on 9999, while 0 stands for no pending command.
  CommandNumber = yes ? 9999 : 0;
}

void ShutdownProgram() {
  // Every road (the end of the session, a close of the window, a quit
  // message, a failed write test) ends here; a second request while the
  // shutdown runs is ignored.
  if (ShutdownStarted) return;
  ShutdownStarted = true;
  // Run by the halt (which took the hook out of its slot), the halt's exit
  // code stands and the halt ends the process; called directly, the
  // shutdown ends it with code 0.
  const bool fromHalt = ShutdownInstalled && ExitHook == nullptr;

  PlaySoundId(30);
  SleepMs(600);
  for (const char* name : {"RELAR0.BAK", "RELAR1.TMR", "RELAR1.BAK", "RELAR2.TMR", "RELAR2.BAK"})
    DeleteFileIfExists2(name);
  // Done after fromHalt is worked out, since that test looks at whether the slot is empty.
  ExitHook = PreviousExitHook;
  ShutdownInstalled = false;
  if (LoopStarted == 1 && FileSizeByName2("VekArZw.TMP") > 1) AdoptIntermediateVectors();
  std::string layer;
  CurrentLayerFileName(layer);
  // Buffered vectors go to their layer file before the exit dialog looks for data in the layers.
  FlushAuxVectorBuffer(layer);
  // Without a loaded settings image there is nothing to store, and the exit question is left out
  // as well.
  if (ParImageLoaded()) {
    auto view = ParGetRecord<ParViewSettings>(kParViewSection);
    view.WorkArea = WorkArea;
    ParPutRecord(kParViewSection, view);
    auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
    // Whole seconds move to the running total: 125900 milliseconds add 125, and the remainder goes
    // when the counter is zeroed.
    general.EarlierRunSeconds += general.RunMilliseconds / 1000;
    general.RunMilliseconds = 0;
    ParPutRecord(kParGeneralSection, general);
    if (view.NoExitQuestion == 0) ExitKeepDataDialog();
    CheckStoredTextParams();
    // Last in the block, so that what the exit dialog and the text check put into the image is
    // included.
    ParLoadOrSave(0);
  }
  FreeFontList();
  SerialClose();
  LogLineTimed("Ende: ");
  CreateEmptyFile("RELAR0.BAK");
  CloseOpenFileSlots();
  HzeFontFree();
  FreeImportBuffer();
  DeletePLayerFiles(0);
  CloseMcgTransfer();
  SysClose(MenuTextFileRec);
  // The message texts stay open until after the exit dialog, which reads its wording from them.
  CloseMessageTextFile();
  IOResult();
  FreeMenuTables();
  FreeMenuBarLogo();
  UndoFree();
  ReleaseMouse();
  LastSoundAlias.clear();
  // Under the halt the window is released here and the return lets the halt finish; a direct call
  // has to end the process through ExitProgram.
  if (fromHalt) {
    ReleaseWindow();
    return;
  }
  ExitProgram();
}

// Returns 2 when there is nothing to keep, 1 when the user chose to save and 0 when not. Drawing,
// texts and relief are looked for separately, and the question names those found.
int ExitKeepDataDialog() {
  std::string layer;
  CurrentLayerFileName(layer);
  // Flushed first, or vectors still in the buffer would be missed by the layer check.
  FlushAuxVectorBuffer(layer);
  const bool drawing = AnyLayerFileHasData(0);
  const bool texts = SldHeaderTextObjectCount() > 0;
  const bool relief = FileSizeByName2("RELAR0.TMR") > 64;
  if (!drawing && !texts && !relief) {
    ClearMessageArea();
    return 2;
  }
  WaitMouseUp();
  std::vector<std::string> parts;
  if (drawing) parts.push_back(Message(738));
  if (texts) parts.push_back(Message(2885));
  if (relief) parts.push_back(Message(697));
  // At least one part exists here, because the case without data has returned. Two parts read "A +
  // B" and three read "A, B + C".
  std::string list = parts[0];
  if (parts.size() == 2) list += " + " + parts[1];
  if (parts.size() == 3) list += ", " + parts[1] + " + " + parts[2];
  if (AskYesNo(list + "\r\n" + Message(40))) {
    const bool savedDrawing = SaveDrawingAs(1);
    ShowMessageLine(1, Message(1042), 261, 12);
    const bool savedRelief = ReliefSaveAsDialog();
    // One successful save is enough to clear the work data. When neither went through, the work
    // files stay for the next start.
    if (savedDrawing || savedRelief) ClearWorkData(0xFFFFFFFF);
    ClearMessageArea();
    return 1;
  }
  // The answer no discards the work data without saving.
  ClearWorkData(0xFFFFFFFF);
  ClearMessageArea();
  return 0;
}

void ClearWorkData(std::uint32_t) {
  CurrentLayer = 0;
  DeleteWorkTempFiles(0xFFFFFFFF);
  AnyLayerFileHasData(1);
  AnyLayerFileHasData(2);
  UpdateLayer3DFlag();
}

void SetCrosshairPattern(std::uint8_t bits) {
  // The low two bits decide, so 5 counts as 1. A value of 3 leaves the pattern as it is.
  switch (bits & 3) {
    case 0:
      CrosshairPattern = 0xFFFF;
      break;
    case 1:
      CrosshairPattern = 0x3333;
      break;
    case 2:
      CrosshairPattern = 0x7070;
      break;
    default:
      break;
  }
}

// Writes a small file, closes it, reads it back and compares the bytes, so a folder that accepts
// the open but loses the data fails too. Success is silent; failure shows a box and shuts the
// program down.
void CheckFolderWritable() {
  static constexpr const char* kTestFile = "PL-TestNam.bak";
  bool ok = true;
  // Clears a status left by earlier file work, which would otherwise count against this test.
  IOResult();
  FileRec f;
  SysAssign(f, kTestFile);
  SysRewrite(f, 1);
  ok = IOResult() == 0;
  if (ok) {
    std::int64_t written = 0;
    SysBlockWrite(f, kFolderTestText, sizeof kFolderTestText, written);
    ok = IOResult() == 0 && written == static_cast<std::int64_t>(sizeof kFolderTestText);
    SysClose(f);
    // IOResult stands first so that the close status is fetched, and thereby cleared, even when
    // the write had already failed.
    ok = IOResult() == 0 && ok;
  }
  if (ok) {
    const int mode = FileMode;
    FileMode = 0;
    SysReset(f, 1);
    FileMode = mode;
    ok = IOResult() == 0;
    if (ok) {
      // Larger than the 35 bytes written, so a file that came back longer would show in the count.
      std::uint8_t back[1000];
      std::int64_t got = 0;
      SysBlockRead(f, back, sizeof back, got);
      // A short read sets no status here: only the bytes count.
      IOResult();
      ok = got == static_cast<std::int64_t>(sizeof kFolderTestText) &&
           std::memcmp(back, kFolderTestText, sizeof kFolderTestText) == 0;
      SysClose(f);
      ok = IOResult() == 0 && ok;
    }
  }
  // A step that failed can leave the file open; it is closed before the erase, which is tried on
  // success and failure alike.
  if (f.isOpen()) SysClose(f);
  SysErase(f);
  IOResult();
  if (ok) return;
  ShowMessageBox(Message(4021) + "\r\n" + Message(4022));
  CommandNumber = 9999;
  ShutdownProgram();
}

void ResetFileAttributes(const std::string& folder) {
  SearchRec s;
  for (int rc = FileFindFirst(folder + "*.*", kAttrArchive, s); rc == 0; rc = FileFindNext(s)) {
    // Directories are skipped, and so are files whose attribute is already archive alone. A file
    // marked both read-only and archive is set to plain archive.
    if ((s.attr & kAttrDirectory) == 0 && s.attr != kAttrArchive)
      FileSetAttrChecked(folder + s.name, kAttrArchive);
  }
  FileFindClose(s);
}

void StartSessionLog() {
  // Makes sure the log exists before it is read and added to.
  CreateFileIfMissing(kEventLogName);
  std::vector<std::string> lines = ReadLines(kEventLogName);
  const int count = static_cast<int>(lines.size());
  if (count > kEventLogKeepLines) {
    // The full log is moved aside and its newest lines are written to a fresh file. With 13 lines
    // and 10 to keep, the copy runs from index 3 to 12.
    RenameFileEx(kEventLogName, "MENUREC.BAK");
    TextFile out;
    SysAssign(out, kEventLogName);
    SysRewriteText(out);
    if (IOResult() == 0) {
      for (int i = count - kEventLogKeepLines; i < count; ++i) SysWriteLn(out, lines[i]);
      SysClose(out);
    }
    IOResult();
    DeleteFileIfExists2("MENUREC.BAK");
  }
  // Written after the trimming, so this session's first lines come on top of the number kept.
  LogLineTimed("Start " + GetVersionText() + ": ");
  LogLine(0, "AktVerz=" + ProgramFolder);
  LogEngravingParameters();
  LogMillingFlags();
  LogClearingParameters();
  LogTextSettings();
}

void CheckColourDepth() {
  // A depth of 16 bits passes and 8 brings up the box; the start goes on either way.
  if (ScreenBitsPerPixel > 15) return;
  ShowMessageBox(Message(760) + "\r\n" + Message(761) + "\r\n" + Message(762) + "\r\n" +
                 Message(763));
}

void StartScreenPause() {
  // Emptied first, so an old key press does not cut the pause short.
  ClearKeyBuffer();
  // At most 101 waits of 20 milliseconds, about two seconds, unless a key or mouse button ends the
  // pause. PollMouse runs in each round so that a new click is noticed.
  for (int i = 0; i < 101; ++i) {
    if (KeyBuffer.count > 0 || MouseButtons != 0) break;
    SleepMs(20);
    PollMouse();
  }
  // The key that ended the pause is taken out, so the command loop does not get it as input.
  if (KeyBuffer.count > 0) ReadKey();
}

// Looks for each listed file in the current folder and stays silent when the list is complete.
// Otherwise it signals, shows the missing ones, writes the result of the whole check to a text
// file and opens that in the editor.
void CheckInstallation() {
  struct Required {
    const char* name;
    const char* label;  // DOS code page
  };
  static constexpr Required kRequired[] = {
      {"QZSBiPrg.DAT", "Info"},         {"*.HZE", "Font(s)"},
      {"V4Irad.TXT", "Hilfetexte"},     {"PELO.TX0", "Meldungen"},
      {"PELO.TXT", "Men\x81texte"},     {"Resourc1.DLL", "ICONs"},
      {"VHF.DEV", "Direktausgabe vhf"}, {"ZUORD.ASC", "Type1 Font-Import"},
      {"QZSBild.DAT", "Bilddaten"},
  };
  std::vector<std::string> lines, missingLines;
  for (const Required& r : kRequired) {
    SearchRec s;
    // A file must be longer than 10 bytes to count, so an empty one is reported as missing. For
    // the pattern with a star the first match decides.
    const bool present = FileFindFirst(r.name, 0, s) == 0 && s.size > 10;
    FileFindClose(s);
    // The quoted name fills 20 columns, then come a blank and the label, and the whole is brought
    // to 40 so that the results line up.
    std::string line = PadCut(PadCut("\"" + std::string(r.name) + "\"", 20) + " " + r.label, 40);
    line += " : ";
    line += present ? " 1 = vorhanden" : " 0 = fehlt";
    lines.push_back(Cut(line, 80));
    if (!present) missingLines.push_back(PadCut(r.name, 14) + r.label);
  }
  if (missingLines.empty()) return;
  SignalEvent();
  // The box lists what is missing; FehlerDatei.TXT keeps the whole check
  // for sending.
  std::string list;
  for (const std::string& line : missingLines) list += "\r\n  " + line;
  ShowMessageBox(std::string("Zur korrekten \"Minimal-Installation\"\r\n") +
                 "fehlen Dateien. Die Pr\x81"
                 "fergebnisse\r\n" +
                 "entnehmen Sie bitte der folgenden Liste.\r\n" +
                 "Im Zweifelsfall senden Sie die Datei\r\nFehlerDatei.TXT an " + kSupportContact +
                 "\r\n\r\nEs fehlen:" + list);
  TextFile out;
  SysAssign(out, "FehlerDatei.TXT");
  SysRewriteText(out);
  if (IOResult() == 0) {
    for (const std::string& line : lines) SysWriteLn(out, line);
    SysClose(out);
  }
  IOResult();
  EditTextFileIfExists("FehlerDatei.TXT");
}

void LoadSessionState(std::int16_t& number) {
  FileRec f;
  SysAssign(f, kTextObjectFileName);
  SysReset(f, 1);
  if (IOResult() != 0) {
    // A missing work file is started.
    SysRewrite(f, 1);
    if (IOResult() != 0) return;
  }
  // Object numbers start at 1 and offsets are asked for from 0, hence the minus 1.
  const std::int64_t a = TextObjectOffset(number - 1);
  const std::int64_t size = SysFileSize(f);
  // The file must reach 598 bytes past the offset and the header must count the object; if either
  // fails, a new object is started in its place.
  if (size >= a + 598 && SldHeaderTextObjectCount() >= number) {
    SysSeek(f, a + 379);
    std::int64_t got = 0;
    SysBlockRead(f, CurrentTextObject, sizeof CurrentTextObject, got);
    SysBlockRead(f, CurrentTextFrame, sizeof CurrentTextFrame, got);
  } else {
    NewTextObject();
    ClearTextCompanion();
    // The header in front of the first object is filled with zeros when the
    // file is shorter than it.
    if (size < a + 379) {
      // Zeros fill the gap from the end of the file up to the object. With a at 0 and a file of
      // 100 bytes, 279 are added to reach 379.
      SysSeek(f, size);
      std::vector<std::uint8_t> zeros(static_cast<std::size_t>(a + 379 - size), 0);
      std::int64_t written = 0;
      SysBlockWrite(f, zeros.data(), static_cast<std::int64_t>(zeros.size()), written);
    }
    // The same position that the reading branch uses, so the next start finds the object here.
    SysSeek(f, a + 379);
    std::int64_t written = 0;
    SysBlockWrite(f, CurrentTextObject, sizeof CurrentTextObject, written);
    SysBlockWrite(f, CurrentTextFrame, sizeof CurrentTextFrame, written);
  }
  SysClose(f);
  IOResult();
}

void FreeDiskSlots() {
  DatRamSlotsClear();
  CloseOpenFileSlots();
}

void CloseOpenFileSlots() {
  // Slots count from 1 up to and including kDiskSlotCount; kind 0 marks one with nothing to close.
  for (std::int16_t slot = 1; slot <= kDiskSlotCount; ++slot)
    if (DatSlotKind(slot) != 0) DatClose(slot);
}

void LoadStartMenus() {
  // Comes first, so the loads below start from cleared table pointers.
  ClearMenuTablePointers();
  PanelLayoutInit();
  MenuSwitchTo(-1);
  MenuBarLoad(0);
  MenuSwitchTo(2);
}

// Takes both flags from the stored record, so a caller must put a changed record back before
// calling.
void ApplyScreenLayoutSettings() {
  const auto view = ParGetRecord<ParViewSettings>(kParViewSection);
  SetScreenLayout(view.LegendShown != 0, view.RulersShown != 0);
}

void SetScreenLayout(bool legendShown, bool rulersShown) {
  // The legend takes a strip of 21 pixels at the left. Without it the strip is 0 wide and the
  // legend rectangle has no extent.
  const std::int16_t a = legendShown ? 21 : 0;
  LegendRect = {static_cast<std::uint8_t>(legendShown ? 1 : 0), 0, WorkTop, a,
                legendShown ? ScreenMaxY : WorkTop};
  if (rulersShown) {
    // Rulers take 14 pixels at the left and top. With the legend on, WorkTop 51 and SidePanelX
    // 1743, the view starts at 35 and 65 and ends at 1742. Its shown flag is 1 here and 0 without
    // rulers.
    ViewRect = {1, static_cast<std::int16_t>(a + 14), static_cast<std::int16_t>(WorkTop + 14),
                static_cast<std::int16_t>(SidePanelX - 1), ScreenMaxY};
    TopRulerRect = {1, a, WorkTop, static_cast<std::int16_t>(SidePanelX - 1),
                    static_cast<std::int16_t>(WorkTop + 14)};
    LeftRulerRect = {1, a, static_cast<std::int16_t>(WorkTop + 1),
                     static_cast<std::int16_t>(a + 14), ScreenMaxY};
  } else {
    ViewRect = {0, a, WorkTop, static_cast<std::int16_t>(SidePanelX - 1), ScreenMaxY};
    TopRulerRect.shown = 0;
    LeftRulerRect.shown = 0;
  }
}

void ResetScreenLayout() {
  LegendRect = {0, 0, WorkTop, 0, WorkTop};
  TopRulerRect.shown = 0;
  LeftRulerRect.shown = 0;
  ViewRect = {0, 0, WorkTop, static_cast<std::int16_t>(SidePanelX - 1), ScreenMaxY};
}

void InitScreenLayout() {
  ResetScreenPalette();
  SetLineStyle(0, 0xFFFF, 1);
  SetTextJustify(0, 2);
  // The panel and view positions below are derived from these limits, so they are fetched first.
  GetClientMax(ScreenMaxX, ScreenMaxY);
  const ColorRef background = MakeRgb(220, 220, 255);
  FillBoxRGB(0, 0, ScreenMaxX, ScreenMaxY, background);
  // WorkTop and SidePanelX have to be set before the layout calls, which build their rectangles
  // from both. A ScreenMaxX of 1919 puts the side panel at 1743.
  WorkTop = 51;
  SidePanelX = static_cast<std::int16_t>(ScreenMaxX - 176);
  MessageAreaRight = static_cast<std::int16_t>(ScreenMaxX - 177);
  SetTextDirection(0, 0);
  if (WorkMode == 0 || WorkMode == 1 || WorkMode == 5)
    ApplyScreenLayoutSettings();
  else
    ResetScreenLayout();
  FillBoxRGB(0, 0, ScreenMaxX, WorkTop - 2, background);
  DrawToolbar();
  MenuBarRect = {1, 0, 0, ScreenMaxX, 24};
  SidePanelRect = {1, SidePanelX, WorkTop, ScreenMaxX,
                   static_cast<std::int16_t>(std::min<int>(WorkTop + 478, ScreenMaxY))};
  FillSideMenuBackground();
  // The lower panel is meant to span 672 pixels up from the bottom edge. With ScreenMaxY 1079 it
  // runs from 407 to 1079. At 700 it would start at 28, inside the panel head, and is moved to 68.
  int top = ScreenMaxY - 672;
  if (SidePanelRect.top + 16 >= top) top = SidePanelRect.top + 17;
  int bottom;
  if (SidePanelRect.bottom < top) {
    // On a tall screen the lower part would begin beneath the side panel, so it is pulled up to
    // join it: with ScreenMaxY 1439, 767 becomes 529 and the bottom 1201.
    top = SidePanelRect.bottom;
    bottom = 672 + SidePanelRect.bottom;
  } else {
    bottom = ScreenMaxY;
  }
  // Menu mode 2 overrides both cases and uses the height from 16 below the panel's top to the
  // screen edge.
  if (MenuMode == 2) {
    top = SidePanelRect.top + 16;
    bottom = ScreenMaxY;
  }
  SidePanelLowerRect = {1, SidePanelX, static_cast<std::int16_t>(top), ScreenMaxX,
                        static_cast<std::int16_t>(bottom)};
  SetCopyPen();
  SetColor(274);
  DrawLine(0, WorkTop - 1, ScreenMaxX + 1, WorkTop - 1);
  ProgressEnabled = 1;
}

void ResetScreenForMode() {
  // InitScreenLayout computes the view rectangle anew. Its shown flag, left and top are put back
  // below, while right and bottom follow the present window size.
  const ScreenRect kept = ViewRect;
  InitScreenLayout();
  ViewportFull();
  SetSystemArrowCursor();
  EraseTransformGrips();
  UpdateWindowTitle(7036);
  if (ViewState == 201) {
    LoadStartMenus();
    ViewState = 0;
  }
  LastMenuHintId = -1;
  ViewRect.shown = kept.shown;
  ViewRect.left = kept.left;
  ViewRect.top = kept.top;
  PanelLayoutInit();
  PanelBuild(IconPanel.group, true);
  MenuBarLoad(WorkMode == 1 ? 44 : 0);
  // At ViewState 255 the side menu is neither loaded nor repainted.
  if (ViewState != 255) {
    SideMenuLoad(SideMenu.block);
    MarkMenusDirty();
    MenusRepaintIfDirty();
  }
}

void RebuildScreenAndRedraw() {
  // The file names used for redrawing below carry no folder, so the program folder must be current
  // again, whatever was current before.
  ChangeDir(ProgramFolder);
  // Building the layout selects colours of its own; the caller's colour is restored near the end.
  const ColorCode keptColor = CurrentColor;
  ResetScreenForMode();
  if (ViewState == 255) return;
  // DisplayType tells what was on the screen. The first group has no drawing to repeat, some types
  // redraw from a named work file, and unlisted ones get the ordinary redraw in mode 2.
  switch (DisplayType) {
    case 0:
    case 98:
    case 99:
    case 253:
    case 254:
      break;
    case 3:
      RedrawCurrentView("VekARH0.TMP", 3);
      break;
    case 6:
      GlyphViewRedraw();
      break;
    case 7:
      ApplySavedPalette();
      RedrawCurrentView("", 7);
      break;
    case 10:
    case 11:
      RedrawCurrentView("VekAR2.TMP", DisplayType);
      break;
    case 20:
      LegendRect.shown = 0;
      RedrawCurrentView("VekAR1.TMP", 20);
      break;
    case 21:
    case 22:
      LegendRect.shown = 0;
      RedrawMode(2);
      break;
    case 25:
      // The hook may be empty, and then type 25 draws nothing here.
      if (ZoomRedrawHook) ZoomRedrawHook();
      break;
    case 97:
      LegendRect.shown = 0;
      break;
    default:
      RedrawMode(2);
      break;
  }
  PaintMessageAreaIdle(-1);
  DrawCoordBox(false);
  // The pending command is dropped and ViewState becomes 2, so a caller that wants another command
  // or state must set it after this call.
  CommandNumber = 0;
  ViewState = 2;
  RepaintPanels();
  // The cursor is taken off and marked as not shown before it is drawn again at the crosshair
  // position on the new picture.
  HideCursor();
  CursorType = 4;
  CursorTypeShown = 0;
  DrawCursorAt(CrossX, CrossY);
  SetCopyPen();
  SetColor(keptColor);
  DrawSelectionGrips();
  if (FileDialogOpen) ClearMessageArea();
}

// InitProgram puts this into PrePaintHook, so the cursor and menu hints are gone before a paint
// begins.
void ClosePopupsBeforePaint(std::int16_t) {
  HideCursor();
  CloseMenuHints();
  HintTimerReset();
  FreeImportBuffer();
}

}  // namespace pelo
