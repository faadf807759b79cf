#pragma once
// The forms of the import and export commands that the formats' dialogs
// fill at start-up.
#include <string>

namespace pelo {

// Asks the user for a file to read, in the file dialog's open mode starting
// in startFolder, with the dialog's file type (0: by the extension given);
// fileName is empty when the user cancelled. While it is empty nothing is
// chosen and the imports read nothing.
using ImportFileChooser = void (*)(const std::string& startFolder, const std::string& extension,
                                   int fileType, std::string& fileName);
inline ImportFileChooser ImportFileChooserSlot = nullptr;

// The DXF export options form: decimals (3 to 8) and element style (1 LINE
// and ARC, 2 POLYLINE) come in as stored and go out as chosen; false when
// the form was cancelled. While it is empty the stored choices are used.
inline bool (*DxfExportOptionsSlot)(int& decimals, int& style) = nullptr;

// The mnemonics the last HP-GL import skipped, as the message area lists
// them ("XY;").
inline std::string HpglImportSkipped;

}  // namespace pelo
