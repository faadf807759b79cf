#pragma once
// Languages and menu variants as sets of text files beside the program:
// choosing one copies its files over the working menu, message and help
// files and rebuilds the menus.
#include <cstdint>
#include <string>

namespace pelo {

// The word that begins the names of all menu text files.
inline constexpr const char* kMenuFilePrefix = "PELO";

// A language file counts as present above this size.
inline constexpr std::int64_t kLanguageFileMinBytes = 10;

bool LanguageAvailable(const std::string& code);
void ChooseLanguage();
void SwitchLanguageFiles(const std::string& code);
void ChooseMenuTextVariant();
void SwitchMenuTextVariant(const std::string& code);
// Section 3 byte 108, shown in the window caption.
void SetJobKind(std::int16_t kind);
// Section 0 byte 150 and LanguageCode.
void SetLanguageCode(std::int16_t number);
// Copies source over target in blocks through the logging file wrappers.
void CopyFileChunked(const std::string& source, const std::string& target);

}  // namespace pelo
