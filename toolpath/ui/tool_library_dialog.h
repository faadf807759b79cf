#pragma once
// The tool library dialog, the one editor of tool records: a list of five
// tools of a table of 200, the current tool's values on a page chosen by
// the mode with its cutter drawn beside them, presets and value copying.
// It edits the whole tool table, chooses a tool for other dialogs and
// edits the tools of a path file.
#include <cstdint>
#include <string>

#include "platform/tool_record.h"
#include "toolpath/tool_table.h"

namespace pelo {

// mode: the low seven bits choose the detail page (0 basic, 1 pass depths,
// 2 step values, 3 step and plunge angle, anything else basic); bit 7
// starts the cursor on the plunge depth. Changes the table in place; true
// when the user confirmed. index is brought into 0..199 and, on cancel,
// set back to that start value. Without editFlag the help, open and save
// buttons are shown but do nothing.
bool ToolLibraryDialog(const std::string& title, ToolTable& tools, std::int16_t& index, int highest,
                       int mode, bool editFlag);

// The tool table of the settings: stored back only on OK; the window title
// is updated afterwards. Returns whether the table was stored.
bool EditToolLibrary(std::int16_t& index, int highest, int mode);
bool EditToolLibraryAt(int index, int mode);

// Fills the input form's tool chooser slot.
void ToolChooserHook();

// The dialog as a chooser on the caller's table.
bool SelectToolDialog(const std::string& title, ToolTable& tools, std::int16_t& index, int highest,
                      int mode);

// Edits the tools of the tool blocks of a path file and writes them back
// into their blocks on OK; message 42 when the file has no tool block.
void EditPathFileTools(const std::string& name);

// Edits one tool record; true on OK.
bool EditToolRecordDialog(ToolRecord& tool);

}  // namespace pelo
