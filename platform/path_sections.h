#pragma once

#include <cstddef>

#include "platform/pstring.h"

namespace pelo {

// Settings sections that hold one path each: a length byte and up to 255
// characters.
constexpr int kParDrawingFolderSection = 9;
constexpr int kParPictureFolderSection = 10;
constexpr int kParExportFolderSection = 11;
constexpr int kParFolderSection12 = 12;
constexpr int kParReliefFolderSection = 13;
constexpr int kParFolderSection20 = 20;
constexpr int kParDrawingFileSection = 26;
constexpr int kParTextEditorSection = 34;
constexpr int kParFolderSection39 = 39;
constexpr int kParFolderSection49 = 49;
constexpr int kParImportFolderSection = 50;
constexpr int kParLdpFilterSection = 51;  // the LDP filter file, not a folder
constexpr int kParFolderSection67 = 67;
constexpr int kParFolderSection73 = 73;

#pragma pack(push, 1)
struct ParPathSection {
  PString<255> Path;
};
#pragma pack(pop)
static_assert(sizeof(ParPathSection) == 256);
static_assert(offsetof(ParPathSection, Path) == 0);

}  // namespace pelo
