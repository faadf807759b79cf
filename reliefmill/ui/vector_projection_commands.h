#pragma once
// The commands of the projection of drawings onto the relief: the menu
// (8760), opening (8769), centring (8768), the reference position (8767),
// shifting (8766), scaling (8765), stretching (8763), projecting (8762 and
// 8728), the 3D path previews (8757, 8758) and the export (8759). Each
// checks its preconditions first: message 3178 without relief data, 3761
// without a drawing, 3762 for the previews and the export while no relief
// tool-path layer holds records.
#include <cstdint>
#include <string>

#include "dialogs/selection_list.h"
#include "platform/tool_record.h"

namespace pelo {

using ProjectionFileDialog = void (*)(const std::string& startFolder, const std::string& extension,
                                      std::int16_t fileType, std::uint8_t mode,
                                      std::string& fileName);

// The entries of the projection menu as the drawing and the tool-path
// layers allow them now; the list's chosen entry is kept.
void BuildProjectionMenu(SelectionList& list);

void ProjectionMenu();
void ProjectionLoadVectors();
void ProjectionCentre();
void ProjectionReferencePosition();
void ProjectionShiftXY();
void ProjectionScale();
void ProjectionDistortXY();
// Projects with a fresh default tool record.
void ProjectionRun();
// Projects with the caller's tool record, which the tool dialog edits.
void ProjectionRunWithTool(ToolRecord& tool);
void ProjectionPreviewNormal();
void ProjectionPreviewZoom();
void ProjectionExport();

}  // namespace pelo
