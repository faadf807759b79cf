/*
 * Builds a selection list, shows it and acts on the chosen row, over and over until the user
 * leaves or opens the information link. The list is built afresh in each pass, so its texts follow
 * settings that the last choice changed. Selection mode is one bit of the stored general options,
 * which are read, altered and written back as a whole record. Help pages and the link both end in
 * OpenDocument once a file check has passed.
 */
#include "shell/program_help_menu.h"

#include "dialogs/help_texts.h"
#include "dialogs/selection_list.h"
#include "dialogs/text_editor.h"
#include "platform/disk_helpers.h"
#include "platform/error_state.h"
#include "platform/event_log.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/general_options.h"
#include "platform/main_window.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/os_services.h"
#include "platform/program_folder.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "shell/language_selection.h"
#include "vector/drawing_view.h"

namespace pelo {
namespace {

constexpr const char* kSettingsFile = "PELO.PAR";
constexpr const char* kHelpFolder = "help/";

std::string Msg(int n, int length) {
  return GetMessageText(n, -length);
}

// Tests the same bit that row 2 of the menu flips with ToggleSelectionMode(2).
bool SelectionModeSet() {
  return (ParGetRecord<ParGeneralOptions>(kParGeneralSection).SelectionFlags & 2) != 0;
}

// The first line of the information link file; empty when it is missing.
std::string ReadInfoLink() {
  if (!FileExistsPlain(kInfoLinkFile)) return {};
  // The link file is optional, so the caller's ErrorState is put back after the read and a failed
  // open leaves no trace in it.
  const std::int32_t callerError = ErrorState;
  TextFile in;
  FileAssign(in, kInfoLinkFile);
  std::string line;
  if (FileResetText(in)) {
    FileReadLn(in, line);
    FileClose(in);
  }
  ErrorState = callerError;
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

}  // namespace

void ToggleSelectionMode(std::uint8_t bit) {
  auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  // The exclusive or leaves the other bits alone: 3 with bit 2 becomes 1, and a second call brings
  // back 3.
  general.SelectionFlags = static_cast<std::uint8_t>(general.SelectionFlags ^ bit);
  ParPutRecord(kParGeneralSection, general);
}

std::string SelectionModeText(bool set) {
  return Msg(set ? 363 : 364, 8) + ".";
}

bool ResetSettingsToDefaults() {
  if (!AskYesNo(Msg(2635, 39) + "\n" + Msg(1019, 39))) return false;
  CreateEmptyFile(ProgramFolder + kSettingsFile);
  CreateEmptyFile(kResetScratchFile);
  // The empty file fails the size check, so the image is rebuilt from the
  // defaults and applied.
  ParCheck();
  RedrawMode(2);
  return true;
}

void ShowEventLog() {
  LogLineTimed("Edit: ");
  EditProgramTextFile(5);
  WaitMouseUp();
  ViewState = 0;
}

void OpenHelpPage(const std::string& page) {
  const std::string folder = ProgramFolder + kHelpFolder;
  const std::string file = folder + page;
  // With an empty page name the path would be the help folder itself, hence the separate test.
  if (!page.empty() && FileExistsPlain(file)) {
    OpenDocument(file);
    return;
  }
  ShowMessageBox(Msg(3900, 39) + "\n" + Msg(3901, 39) + "\n" + Msg(3902, 39) + "\n" + folder);
}

void OpenHelpPageLang(const std::string& germanPage, const std::string& otherPage) {
  OpenHelpPage(LanguageCode == 0 || LanguageCode == 1 ? germanPage : otherPage);
}

void OpenInternetLink() {
  const std::string link = ReadInfoLink();
  if (!link.empty()) OpenDocument(link);
}

bool ShowProgramHelpMenu() {
  bool rebuild = false;
  for (;;) {
    const bool selectionSet = SelectionModeSet();
    SelectionList list;
    InitSelectionList(list);
    list.x = CrossX;
    list.y = static_cast<std::int16_t>(CrossY - 32);
    list.title = Msg(2188, 20) + " " + Msg(2189, 20);
    // Rows are chosen by numbers from 1, so the first entry, which has no case below, leaves the
    // menu by the default branch.
    SetSelectionEntries(list, {{Msg(1251, 29), ""},
                               {Msg(1155, 29) + " " + SelectionModeText(selectionSet),
                                selectionSet ? "AUSWAHL" : "NOTAUSW"},
                               {Msg(2636, 20), "Parameter"},
                               {Msg(2837, 20), "HILFE_W"},
                               {Msg(1008, 20), "MenueRec"},
                               {Msg(1716, 20), "FlaggeDeut"},
                               {Msg(3530, 39), "FlaggeDeut"}});
    SetSelectionListColours(list, 1);
    if (FileExistsPlain(kInfoLinkFile)) {
      // Index 7 counts from 0 and is the row that comes back as choice 8.
      list.captions[7] = Msg(4024, 39);
      list.iconNames[7] = "_INTERNET";
    }
    ShowSelectionList(list);
    switch (list.chosen) {
      case 2:
        ToggleSelectionMode(2);
        break;
      case 3:
        // A declined reset leaves the flag as it was, and an earlier language change still counts.
        if (ResetSettingsToDefaults()) rebuild = true;
        break;
      case 4:
        ShowHelpTopic(7905);
        break;
      case 5:
        ShowEventLog();
        break;
      case 6:
        ChooseLanguage();
        rebuild = true;
        break;
      case 7:
        ChooseMenuTextVariant();
        break;
      case 8:
        OpenInternetLink();
        return rebuild;
      default:
        return rebuild;
    }
  }
}

}  // namespace pelo
