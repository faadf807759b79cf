#pragma once
// The commands that write drawings as ZEI character sets and read ZEI
// projects back as tool blocks.
#include <cstdint>
#include <string>

namespace pelo {

// The file dialog the commands ask through (the toolkit's, replaced in tests).
using ZeiFileDialog = void (*)(const std::string& startFolder, const std::string& extension,
                               std::int16_t fileType, std::uint8_t mode, std::string& fileName);

// Asks for a ".ZEI" file in the last export folder (save) or the last
// import folder (open) and stores the folder back; in save mode an existing
// file of the chosen name is deleted. Empty when nothing was chosen.
std::string ChooseZeiFileName(bool save);

// The short base names of the export series: the chosen name without its
// extension, its name part cut to at most keep characters.
std::string ZeiBaseName(const std::string& chosen, std::size_t keep);
// The letter that names a group's file series.
char ZeiGroupLetter(int group);

void ExportZei(const std::string& sourceFile);
void ExportZeiPerGroup(const std::string& sourceFile);

// Appends one character of a chosen ZEI file, picked on the character page,
// to the target path file.
void ImportZei(const std::string& targetFile);

// Whether a project file name ends in a group letter, a two-digit number and
// ".ZEI".
bool ZeiProjectNameValid(const std::string& name);
void ImportZeiProject(const std::string& targetFile);

}  // namespace pelo
