/*
 * Leads the user from a menu command to the DIN/ISO or APT reader. The DIN/ISO path first shows
 * its options as a form and packs the answers back into one settings byte; cancelling that form
 * stops the import before a file is asked for. Both paths share the import folder kept in settings
 * and do nothing more when no file is chosen.
 */
#include "formats/ui/nc_program_import.h"

#include "dialogs/file_dialog.h"
#include "dialogs/form_lines.h"
#include "formats/apt_cl_import.h"
#include "formats/din_iso_import.h"
#include "platform/general_options.h"
#include "platform/message_texts.h"
#include "platform/path_sections.h"
#include "platform/settings_image.h"

namespace pelo {

namespace {

bool Yes(const InputFormItem& item) {
  return item.value == 1.0f;
}

// The choice entries stand right-aligned in 8 characters.
std::string RightAligned(int message) {
  std::string text = GetMessageText(message, -8);
  if (text.size() < 8) text.insert(0, 8 - text.size(), ' ');
  return text;
}

// Asks for a file in the last import folder and stores its folder back.
std::string ChooseImportFile(const std::string& extension, std::int16_t fileType) {
  auto folder = ParGetRecord<ParPathSection>(kParImportFolderSection);
  std::string name;
  NcImportSelectFileName(folder.Path.str(), extension, fileType, 0, name);
  if (name.empty()) return {};
  const std::size_t slash = name.find_last_of("\\/:");
  if (slash != std::string::npos) {
    folder.Path.set(name.substr(0, slash + 1));
    ParPutRecord(kParImportFolderSection, folder);
  }
  return name;
}

}  // namespace

bool EditDinIsoImportOptions() {
  ParGeneralOptions options = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  const std::uint8_t flags = options.DinIsoImportFlags;
  InputFormItems items{};
  const int reading = flags & kDinIsoIjMask;
  SetFormLine(items[0], 674, ChoiceRow(3),
              static_cast<float>(reading == 0 ? kDinIsoIjAbsolute : reading));
  SetFormChoices(items[0], {RightAligned(2671), RightAligned(337), RightAligned(336)});
  SetFormLine(items[1], 675, kYesNoRow, FormYesNo(flags & kDinIso3D));
  SetFormLine(items[2], 2034, kYesNoRow, FormYesNo(flags & kDinIsoKeepTools));
  // This line is the inverse of its flag: yes means the inch bit is clear. The same turn is made
  // when the answer is packed below.
  SetFormLine(items[3], 2698, kYesNoRow, FormYesNo(!(flags & kDinIsoInch)));
  NcImportRunOptionsForm(GetMessageText(676, -39), items, 4);
  if (FormResult(items) == kFormCancelled) return false;
  const int chosen = static_cast<int>(items[0].value);
  // The byte is built anew from the answers, so a bit without a form line is not carried over; a
  // new flag needs its own line here. For example, choice 2 with yes, no, yes gives 2 | kDinIso3D.
  // A choice outside 1 to 3 becomes 3.
  std::uint8_t byte = static_cast<std::uint8_t>(chosen >= 1 && chosen <= 3 ? chosen : 3);
  if (Yes(items[1])) byte |= kDinIso3D;
  if (Yes(items[2])) byte |= kDinIsoKeepTools;
  if (!Yes(items[3])) byte |= kDinIsoInch;
  options.DinIsoImportFlags = byte;
  // The whole record was read at the start, so the other general options go back unchanged. This
  // happens before a file is chosen, so the options persist even if that choice is then cancelled.
  ParPutRecord(kParGeneralSection, options);
  return true;
}

void ImportDinIsoProgram(const std::string& targetFile) {
  if (!EditDinIsoImportOptions()) return;
  const std::string chosen = ChooseImportFile(".*", 10);
  if (!chosen.empty()) ReadDinIsoProgram(chosen, targetFile);
}

void ImportAptCl(const std::string& targetFile) {
  const std::string chosen = ChooseImportFile(".APT", 0);
  if (!chosen.empty()) ReadAptFile(chosen, targetFile);
}

}  // namespace pelo
