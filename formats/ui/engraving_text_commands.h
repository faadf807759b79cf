#pragma once
// The commands of the engraving text programs, as the dispatcher calls
// them: each asks for its file first.
#include <string>

namespace pelo {

// Reads a LOG file into the current layer (the dispatcher's name is not
// used); message 8 when the layer file could not be written.
void ImportNillRitzLog(const std::string& fileName);
// Writes the path file as a LOG file; message 8 when the output could not be
// created or written.
void ExportNillRitzLog(const std::string& sourceFile);
// Nothing for an empty source; after the output file, asks whether tool
// numbers are written (the byte the MultiCam plotter option shares); a
// cancel there writes nothing. Message 8 when the output could not be
// written.
void ExportDatronMcr(const std::string& sourceFile);

}  // namespace pelo
