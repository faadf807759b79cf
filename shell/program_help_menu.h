#pragma once
// The program help menu: selection mode, reset of all settings, help,
// event log, language and menu variant, and the information link; beside
// it the opening of help pages from the help folder.
#include <cstdint>
#include <string>

namespace pelo {

// The file whose first line is the information link (current folder).
inline constexpr const char* kInfoLinkFile = "InfoRegister.txt";
// Emptied with the settings file when all settings are reset.
inline constexpr const char* kResetScratchFile = "HS07.TMP";

// Runs the menu until the user leaves it; true when the caller must rebuild
// its menus and screen.
bool ShowProgramHelpMenu();

// Flips the bit in byte 102 of settings section 0.
void ToggleSelectionMode(std::uint8_t bit);
// "ein." or "aus." (messages 363 and 364) for a set or clear flag.
std::string SelectionModeText(bool set);
// Asks, then rebuilds the settings from their defaults; true when it did.
bool ResetSettingsToDefaults();
void ShowEventLog();
// Opens a page of the help folder with the desktop; tells where the pages
// belong when it is missing.
void OpenHelpPage(const std::string& page);
// The German page for language numbers 0 and 1, the other page otherwise.
void OpenHelpPageLang(const std::string& germanPage, const std::string& otherPage);
// Opens the first line of the information link file, when there is one.
void OpenInternetLink();

}  // namespace pelo
