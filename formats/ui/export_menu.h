#pragma once
// The export menu: the three export formats used last and a fourth entry
// with the full list; a chosen format runs through the dispatcher on the
// path file the menu was given. And the workflow's export step, which merges
// the relief tool-path layers into VekAR1.TMP and opens that menu.
#include <string>

#include "dialogs/selection_list.h"
#include "formats/export_table.h"
#include "formats/ui/import_export_dispatch.h"

namespace pelo {

// The menu's copy of the export table: the rows of the export help (3193)
// and of the automatic DIN/ISO export (3112) take their captions from
// messages 1709 and 2880.
ExportTableRows ExportMenuTable();
// Characters 1 to 19 of the first row of rows whose command is command;
// empty when no row carries it.
std::string ExportRowCaption(const ExportTableRows& rows, int command);
// The bitmap name of the first entry of the command icon table with that
// command, or an empty name.
std::string CommandBitmapName(const CommandIconRows& table, int command);

// The list of the menu and of the full list: placed at x and CrossY - 32,
// with the picture beside the entries and the title of message 193.
void SetUpExportList(SelectionList& list, std::int16_t x, const SelectionSideTexts& info);
void SetExportListEntry(SelectionList& list, int index, const std::string& caption,
                        const std::string& bitmap);
// The menu's entries: the three recent exports as section 21 holds them now
// and the entry of the full list.
void FillExportMenuEntries(SelectionList& list, const ExportTableRows& rows,
                           const CommandIconRows& icons);
// The 25 rows of the full list.
void FillExportAllEntries(SelectionList& list, const ExportTableRows& rows,
                          const CommandIconRows& icons);

// Runs the menu until the user leaves it.
void ExportMenu(const std::string& fileName);
// The full list of the 25 formats; CommandNumber is 0 afterwards.
void ExportAllFunctions(const std::string& fileName);

// False, with message 42, when no relief tool-path layer holds records, and
// with message 1254 when no relief machining job has stored its settings;
// true once the export menu ran.
bool ExportCurrentPaths();
// Puts back the screen that ExportCurrentPaths saved.
void ExportRestoreScreen();

// Fills the slots of the dispatcher and of the exports that the toolkit
// serves: the status line, pick mode, the export file dialog, the option
// forms of the HP-GL devices and the device list's own pictures.
void InitFormatsUiModule();

}  // namespace pelo
