#pragma once
// The commands of the drill imports and of the Generic CADD macro import
// and export, as the dispatcher calls them: each asks for its file first.
#include <string>

namespace pelo {

// A file to read with the extension (".NCD"), asked in the last import
// folder (settings section 50), whose folder is stored back. Empty when
// nothing was chosen.
std::string ChooseImportFile(const std::string& extension);

void ImportExcellonDrill(const std::string& targetFile);
// The target is not used: the hits go to the layer files.
void ImportNcDrill(const std::string& targetFile);
// Message 58 for a number that could not be read, 8 for a short write.
void ImportCaddMcr(const std::string& targetFile);
// Nothing for a source of fewer than 2 records; message 8 after a write
// error.
void ExportCaddMcr(const std::string& sourceFile);

}  // namespace pelo
