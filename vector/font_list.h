#pragma once
// The font list file PELOHZE.PAR: the file names and descriptions of the
// engraving fonts of the program folder, so that the chooser can show them
// without opening every font.
#include <string>
#include <string_view>
#include <vector>

#include "vector/font_state.h"

namespace pelo {

inline constexpr const char* kFontListFileName = "PELOHZE.PAR";
inline constexpr const char* kEmptyFontName = "LEER.HZE";
constexpr int kMaxFonts = 2000;

struct FontList {
  std::vector<std::string> names;         // 8.3 names, at most 12 characters
  std::vector<std::string> descriptions;  // at most 32 characters
};

// Rebuilds PELOHZE.PAR from the *.HZE files of the program folder; without
// any, LEER.HZE is written as an empty font and listed alone.
void BuildFontList();
// Message 289 as an error box when no *.HZE file is in the current folder.
void CheckFontFilesPresent();
// The description at offset 15 of a font file (empty when it cannot be
// read or its length byte is beyond its room).
std::string ReadFontDescription(std::string_view fileName);
// A missing or unreadable list reads as an empty one.
FontList ReadFontListFile();
bool WriteFontListFile(const FontList& list);
// Nothing is held between runs of the chooser and of the rebuild.
void FreeFontList();

std::string ChooseFontDialog(const std::string& current, const std::string& sample = {});

}  // namespace pelo
