#include "formats/ui/export_menu.h"

#include <cstdlib>

#include "dialogs/file_dialog.h"
#include "dialogs/message_area.h"
#include "dialogs/selection_list.h"
#include "dialogs/view_toolbar.h"
#include "formats/export_commands.h"
#include "formats/export_state.h"
#include "formats/hpgl_state.h"
#include "formats/import_commands.h"
#include "formats/printer_state.h"
#include "formats/relief_path_flag.h"
#include "formats/ui/dxf_export_form.h"
#include "formats/ui/foreign_drawing_import.h"
#include "formats/ui/plotter_settings_dialogs.h"
#include "formats/ui/printer_setup_form.h"
#include "platform/bitmap_library.h"
#include "platform/layer_files.h"
#include "platform/main_window.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/session_state.h"
#include "platform/view_cursor.h"
#include "vector/document_state.h"
#include "vector/layer_merge.h"

namespace pelo {

namespace {

constexpr std::size_t kEntryCaptionMax = 49;
constexpr std::size_t kBitmapNameMax = 16;
constexpr int kExportMenuDisplayType = 20;
const char* const kMergedPathFile = "VekAR1.TMP";

// The command icon table of the open menu; empty while no menu is open.
CommandIconRows OpenIconTable;

// The screen state the workflow's export step saves around the menu.
struct SavedExportScreen {
  ScreenRect view, legend;
  std::uint16_t sideMenuBlock = 0;
};
SavedExportScreen SavedScreen;

std::string MessageCaption(int message, const char* command) {
  std::string caption = GetMessageText(message, 20);
  caption.resize(kExportRowCaptionLength, ' ');
  return caption + command;
}

void RunChosen(std::uint16_t command, const std::string& fileName) {
  CommandNumber = command;
  ExportRecentPush(command);
  ImportExportDispatch(fileName, 0);
  ClearMessageAreaIdle();
}

// A screen opened from the list (the machine set-up screen) was left
// through a header command of the menu bar: the list ends too, and the
// command stays for the main loop.
bool LeftByHeader() {
  return CommandNumber >= kFirstHeaderCommandNumber;
}

void BuildIconTable(CommandIconRows& rows) {
  rows.clear();
  if (ImportExportUi().buildCommandIconTable) ImportExportUi().buildCommandIconTable(rows);
}

}  // namespace

void SetExportListEntry(SelectionList& list, int index, const std::string& caption,
                        const std::string& bitmap) {
  list.captions[index] = caption.substr(0, kEntryCaptionMax);
  list.iconNames[index] = bitmap.substr(0, kBitmapNameMax);
}

void SetUpExportList(SelectionList& list, std::int16_t x, const SelectionSideTexts& info) {
  InitSelectionList(list);
  list.x = x;
  list.y = static_cast<std::int16_t>(CrossY - 32);
  list.pictureName = "ExportBild";
  list.pictureWidth = 60;
  list.pictureHeight = 36;
  list.sideTexts = &info;
  list.title = GetMessageText(193, -8).substr(0, kEntryCaptionMax);
}

void FillExportMenuEntries(SelectionList& list, const ExportTableRows& rows,
                           const CommandIconRows& icons) {
  const auto recent = ExportRecentCommands();
  for (int k = 0; k < 3; ++k)
    SetExportListEntry(list, k, ExportRowCaption(rows, recent[k]),
                       CommandBitmapName(icons, recent[k]));
  SetExportListEntry(list, 3, TrimLeft(GetMessageText(383, -8)), "ALLEFUNKT");
}

void FillExportAllEntries(SelectionList& list, const ExportTableRows& rows,
                          const CommandIconRows& icons) {
  for (int r = 0; r < kExportTableRows; ++r)
    SetExportListEntry(list, r, ExportRowCaptionText(rows[r]),
                       CommandBitmapName(icons, ExportRowCommand(rows[r])));
}

ExportTableRows ExportMenuTable() {
  ExportTableRows rows = ExportTable();
  for (ExportTableRow& row : rows) {
    const std::int16_t command = ExportRowCommand(row);
    if (command == 3193) row = MessageCaption(1709, "3193");
    if (command == 3112) row = MessageCaption(2880, "3112");
  }
  return rows;
}

std::string ExportRowCaption(const ExportTableRows& rows, int command) {
  for (const ExportTableRow& row : rows)
    if (ExportRowCommand(row) == command) return ExportRowCaptionText(row);
  return {};
}

std::string CommandBitmapName(const CommandIconRows& table, int command) {
  for (const CommandIconRow& entry : table)
    if (entry.command == command) return entry.bitmapName;
  return {};
}

void ExportMenu(const std::string& fileName) {
  DisplayType = kExportMenuDisplayType;
  const ExportTableRows rows = ExportMenuTable();
  BuildIconTable(OpenIconTable);
  const SelectionSideTexts info{};
  SelectionList list;
  SetUpExportList(list, ScreenMaxX, info);
  for (;;) {
    // The recent list as it stands now: the last choice has moved it.
    const auto recent = ExportRecentCommands();
    FillExportMenuEntries(list, rows, OpenIconTable);
    ShowSelectionList(list);
    const int chosen = list.chosen;
    if (chosen == 0) break;
    if (chosen >= 1 && chosen <= 3) {
      RunChosen(recent[chosen - 1], fileName);
    } else if (chosen == 4) {
      ExportAllFunctions(fileName);
      SetUpExportList(list, ScreenMaxX, info);
    }
    if (LeftByHeader()) break;
  }
  OpenIconTable.clear();
}

void ExportAllFunctions(const std::string& fileName) {
  const ExportTableRows rows = ExportMenuTable();
  // Called on its own, the list builds the icon table for itself.
  CommandIconRows ownTable;
  const bool menuOpen = !OpenIconTable.empty();
  if (!menuOpen) BuildIconTable(ownTable);
  const CommandIconRows& icons = menuOpen ? OpenIconTable : ownTable;

  const SelectionSideTexts info{};
  SelectionList list;
  SetUpExportList(list, CrossX, info);
  FillExportAllEntries(list, rows, icons);
  for (;;) {
    ShowSelectionList(list);
    const int chosen = list.chosen;
    if (chosen == 0) break;
    if (chosen >= 1 && chosen <= kExportTableRows)
      RunChosen(static_cast<std::uint16_t>(ExportRowCommand(rows[chosen - 1])), fileName);
    if (LeftByHeader()) return;
  }
  CommandNumber = 0;
}

bool ExportCurrentPaths() {
  if (!LayerFilesHaveData(2)) {
    ShowErrorNo(42);
    return false;
  }
  if (!SettingsRecord5FlagIs(1)) {
    ShowErrorNo(1254);
    return false;
  }
  ImportExportServices& ui = ImportExportUi();
  SavedScreen.view = ViewRect;
  SavedScreen.legend = LegendRect;
  if (ui.resetScreenLayout) ui.resetScreenLayout();
  IconPanelShown = 0;
  SavedScreen.sideMenuBlock = SideMenuBlock;

  MergeLayerFiles(kMergedPathFile, kMergeFamilyReliefPaths);
  ExportMenu(kMergedPathFile);
  ExportRestoreScreen();
  return true;
}

void ExportRestoreScreen() {
  ImportExportServices& ui = ImportExportUi();
  ViewRect = SavedScreen.view;
  LegendRect = SavedScreen.legend;
  IconPanelShown = 1;
  if (ui.setMenuFlags) ui.setMenuFlags(5);
  if (ui.redrawCurrentView) ui.redrawCurrentView("", 7);
  // Left through a header command, the menus show the block it chose, in
  // the user's mode, and the command stays for the main loop.
  const std::uint16_t command = CommandNumber;
  const bool leftByHeader = LeftByHeader();
  if (ui.menuSwitchTo) ui.menuSwitchTo(leftByHeader ? SideMenuBlock : SavedScreen.sideMenuBlock);
  if (leftByHeader) CommandNumber = command;
}

void InitFormatsUiModule() {
  ForeignDrawingReader = ReadForeignDrawing;
  ImportExportServices& ui = ImportExportUi();
  ui.showMessageLine = [](int line, const std::string& text, int background, int foreground) {
    ShowMessageLine(line, text, static_cast<ColorCode>(background),
                    static_cast<ColorCode>(foreground));
  };
  ui.resumePickMode = ResumePickMode;
  ExportFileChooserSlot = [](const std::string& folder, const std::string& extension,
                             std::string& fileName) {
    fileName.clear();
    SelectFileName(folder, extension, 0, 1, fileName);
  };
  HpglOptionFormSlot = HpglDeviceOptionForm;
  PrinterSetupFormSlot = RunPrinterSetupForm;
  // The device lists' own pictures, asked for with a leading "_", come
  // with the bitmap library under their names without it.
  for (const char* name : {"VISION", "ROLANDDG", "TROTECLASER"}) {
    if (HostBitmap* b = LoadBitmapByName(name)) {
      RegisterOwnBitmap(name, *b);
      delete b;
    }
  }
  ImportFileChooserSlot = [](const std::string& folder, const std::string& extension, int fileType,
                             std::string& fileName) {
    fileName.clear();
    SelectFileName(folder, extension, static_cast<std::int16_t>(fileType), 0, fileName);
  };
  DxfExportOptionsSlot = RunDxfExportOptionsForm;
}

}  // namespace pelo
