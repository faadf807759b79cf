#pragma once
// The DXF import into the drawing: the reader's work files become layer
// paths (arcs as draws, line types as dashes, pieces joined on request, one
// layer per pen) and text objects.
#include <cstdint>
#include <string>

namespace pelo {

// The work files of the import in the program folder.
inline constexpr const char* kDxfPathWork = "VekAR3.TMP";
inline constexpr const char* kDxfTextWork = "VekAR2.TMP";
inline constexpr const char* kDxfLineTypeWork = "Linetype.TMP";
inline constexpr const char* kDxfResultWork = "VekAR1.TMP";

// Command 3026: asks the file in the import folder and imports it.
void ImportDxf();
// Imports a DXF file into the drawing; askJoin offers the joining of open
// pieces (message 3721).
void DxfImportFile(const std::string& dxfName, bool askJoin);

// The steps of the import on the work files.
void DxfApplyLineTypes();
void DxfJoinContours();
void DxfAppendTexts();

// The most dash elements a line type keeps, and the pattern size below
// which a line type is drawn solid.
inline constexpr int kDxfMaxDashes = 12;
inline constexpr float kDxfSolidPattern = 0.0001f;

}  // namespace pelo
