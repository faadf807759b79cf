/*
 * Runs the LANG LDP export from a selection menu that comes back until an export is picked or the
 * menu is left. Both export paths end in the same writer, which turns its result code into a
 * message for the user. The export folder and the filter file name live in settings sections and
 * are read afresh when needed, so a filter chosen from the menu shows up in the next round. File
 * names come through the replaceable dialog pointer in LangLdpUi.
 */
#include "formats/ui/lang_ldp_commands.h"

#include "dialogs/file_dialog.h"
#include "formats/lang_ldp.h"
#include "formats/ui/lang_ldp_state.h"
#include "platform/disk_helpers.h"
#include "platform/file_slots.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_sections.h"
#include "platform/settings_image.h"
#include "platform/view_state.h"

namespace pelo {

LangLdpDialogs LangLdpToolkitDialogs() {
  return {SelectFileName};
}

namespace {

constexpr std::uint8_t kEntryEnabled = 17;
constexpr std::uint8_t kEntryDisabled = 19;
constexpr std::uint8_t kEntryFilterName = 33;

// The dialog edits name in place, starting from the proposed one. With no dialog set, the answer
// is empty, and both callers then leave without storing or writing anything.
std::string Ask(const std::string& folder, std::uint8_t mode, const std::string& proposed) {
  std::string name = proposed;
  if (LangLdpUi.selectFileName)
    LangLdpUi.selectFileName(folder, ".LDP", 0, mode, name);
  else
    name.clear();
  return name;
}

// The two file failures share error 8, while too many tools has its own text. Every other result,
// success included, ends silently.
void Write(const std::string& pathFile, const std::string& ldpFile) {
  switch (WriteLangLdp(pathFile, ldpFile)) {
    case LdpResult::kTooManyTools:
      ShowMessageBox(GetMessageText(1290, -39));
      break;
    case LdpResult::kCannotCreate:
    case LdpResult::kWriteFailed:
      ShowErrorNo(8);
      break;
    default:
      break;
  }
}

}  // namespace

std::string LdpFilterName() {
  return ParGetRecord<ParPathSection>(kParLdpFilterSection).Path.str();
}

void BuildLangLdpMenu(SelectionList& list, const std::string& filterName,
                      SelectionSideTexts& side) {
  InitSelectionList(list);
  list.x = CrossX;
  list.y = static_cast<std::int16_t>(CrossY - 32);
  // Validity decides two entries at once: how the write-to-filter entry is marked, and whether the
  // third shows the stored name or a general "LDP" text.
  const bool valid = LdpFilterIsValid(filterName);
  list.title = GetMessageText(2381, -39);
  SetSelectionEntries(
      list,
      {{GetMessageText(2383, -39), "LANGIcon", 1},
       {GetMessageText(2384, -39), "FilterLANG", valid ? kEntryEnabled : kEntryDisabled},
       {valid ? filterName : "LDP " + GetMessageText(1706, -39), "FilterLANG", kEntryFilterName}});
  list.pictureName = "LANG";
  list.pictureWidth = 142;
  list.pictureHeight = 50;
  side = {};
  side[0] = GetMessageText(2381, -39);
  side[1] = GetMessageText(2383, -39);
  // The list keeps only a pointer to side, so the caller's object has to outlive it.
  list.sideTexts = &side;
}

void ExportLangLdp(const std::string& pathFile) {
  SelectionList list;
  SelectionSideTexts side;
  // This first build only supplies the starting x and y. The loop saves them around each rebuild,
  // because building sets the place from CrossX and CrossY again.
  BuildLangLdpMenu(list, LdpFilterName(), side);
  for (;;) {
    // Shown again where it was, with the filter name of now.
    const std::int16_t x = list.x, y = list.y;
    BuildLangLdpMenu(list, LdpFilterName(), side);
    list.x = x;
    list.y = y;
    ShowSelectionList(list);
    switch (list.chosen) {
      case 1:
        ExportLdpToFile(pathFile);
        return;
      case 2:
        ExportLdpToFilter(pathFile);
        return;
      case 3:
        ChooseLdpFilter();
        // Leaves the switch but not the loop, so the menu is rebuilt with the filter name just
        // stored.
        break;
      default:
        return;
    }
  }
}

void ExportLdpToFile(const std::string& pathFile) {
  auto folder = ParGetRecord<ParPathSection>(kParExportFolderSection);
  const std::string name = Ask(folder.Path.str(), 1, "");
  if (name.empty()) return;
  std::string chosen;
  ExtractDir(name, chosen);
  // The folder is remembered before writing, so it stays stored even if the write then fails. A
  // name without a folder part leaves the section alone.
  if (!chosen.empty()) {
    folder.Path.set(chosen);
    ParPutRecord(kParExportFolderSection, folder);
  }
  Write(pathFile, name);
}

void ExportLdpToFilter(const std::string& pathFile) {
  if (!LdpFilterIsValid(LdpFilterName())) {
    ShowMessageBox(GetMessageText(2387, -39));
    ChooseLdpFilter();
  }
  // Read again because the dialog above may have stored a new name. If the name is still not
  // valid, the export ends here without a further message.
  const std::string filter = LdpFilterName();
  if (!LdpFilterIsValid(filter)) return;
  if (FileExistsEx(filter)) {
    const std::string question = GetMessageText(120, -19) + "\r\n" + GetMessageText(121, -19) +
                                 "\r\n" + GetMessageText(122, -19);
    if (!AskYesNo(question)) return;
  }
  Write(pathFile, filter);
}

void ChooseLdpFilter() {
  const std::string current = LdpFilterName();
  std::string folder;
  ExtractDir(current, folder);
  const std::string name = Ask(folder, 1, current);
  if (!LdpFilterIsValid(name)) return;
  ParPathSection section{};
  section.Path.set(name);
  ParPutRecord(kParLdpFilterSection, section);
}

}  // namespace pelo
