#pragma once
// The export help (command 3193): the tools that prepare or inspect a path
// file just before it is written out, and its two smoothing steps.
#include <string>

#include "dialogs/selection_list.h"

namespace pelo {

inline constexpr int kExportHelpEntries = 14;

// The dialog's list as every round shows it, entry 1 preset.
void BuildExportHelpList(SelectionList& list, SelectionSideTexts& info);

// Runs the dialog on the dispatcher's path file until the user leaves it.
void ExportHelpDialog(const std::string& fileName);

// Asks the minimum vector length and filters "VekAR1.TMP" with it; the
// value is kept in settings section 23.
void PathFilterShortVectorsDialog();
// Asks the corner radius and keeps it in section 23; false when cancelled.
bool PathRoundCornersDialog(float& radius);

// The layer contents list of fileName, written to "LAYERINH.TXT" and opened
// in the text editor.
void WriteLayerContentsList(const std::string& fileName);

}  // namespace pelo
