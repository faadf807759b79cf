#pragma once
// The commands of the Kuhlmann SOR exchange: the export (command 3118) of a
// path file in the 2D or 3D form, and the import (command 3022) of a SOR
// program into the drawing layers, one layer per tool statement.
#include <cstdint>
#include <string>

namespace pelo {

// Asks for the SOR file (nothing for an empty source), then the values
// form, and writes the program.
void ExportKuhlmannSor(const std::string& pathFile);

// Asks for a SOR file in the last import folder and imports it.
void ImportKuhlmannSor();
// Runs the interpreter on sorFile into VekAR2.TMP and appends the result to
// the layers, starting with the current one; unknown keywords and errors
// are shown. The error code is returned (0 imported).
std::int16_t ImportSorIntoLayers(const std::string& sorFile);
// Appends the records of resultFile to layerFile; a tool record (128)
// switches to the layer of its number. error becomes 5 when a write came
// short.
void AppendSorResultToLayers(const std::string& resultFile, const std::string& layerFile,
                             std::int16_t& error);

// The German text of an interpreter error, empty for 0 and 1.
std::string SorErrorText(std::int16_t error);

}  // namespace pelo
