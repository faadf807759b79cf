#pragma once
// The two helpers of the export help that cut the path file before it is
// written out: the start at a chosen position, and one tool's block.
#include <string>

#include "dialogs/selection_list.h"
#include "formats/path_start.h"

namespace pelo {

// The position menu on a path file; on confirmation the file starts at the
// chosen place.
// The position menu as it stands for a start (the list and its info lines).
void BuildPositionMenuList(SelectionList& list, SelectionSideTexts& info, const PathStats& stats,
                           const PathStart& start);
void ExportFromPosition(const std::string& fileName);
// Keeps only the block of one tool the user picks; message 42 when the file
// has no tool header block.
void ExportToolObjects(const std::string& fileName);

}  // namespace pelo
