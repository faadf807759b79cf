/*
 * Lets the user pick the NC file to write, holds the choice against the naming rule of the
 * controller's table row, and remembers it in the settings. ChooseNcFileName runs the dialog, the
 * length test and the rule check before the two settings writes, so a refused name leaves the
 * settings as they were. Both rule checks look at the name part alone and show their own message.
 */
#include "nc/nc_file_name.h"

#include <algorithm>
#include <cctype>

#include "nc/nc_output_settings.h"
#include "nc/nc_ui_hooks.h"
#include "platform/disk_helpers.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/nc_output_record.h"
#include "platform/path_sections.h"
#include "platform/pstring.h"
#include "platform/settings_image.h"

namespace pelo {

namespace {

constexpr std::int16_t kNcFileType = 10;
constexpr std::uint8_t kSaveMode = 1;
constexpr int kNameRuleText = 382;
constexpr int kWarningText = 1505;
constexpr int kNameTooLongText = 3027;
// What LastNcFile and the writer's file name hold.
constexpr std::size_t kNameCapacity = 255;

// The name part of a name; a name without any point gets one first, so that
// a name typed without extension still has its name part.
std::string NamePart(std::string name) {
  if (name.find('.') == std::string::npos) name += '.';
  std::string part;
  SplitPath(name, 'N', part);
  return part;
}

// True for an empty text as well, so a caller that needs at least one digit tests for that itself.
bool AllDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool CheckDigitsOnlyName(const std::string& name) {
  const std::string part = NamePart(name);
  if (!part.empty() && AllDigits(part)) return true;
  ShowMessageBox(GetMessageText(kNameRuleText, -39) + "\r\n12345678  !");
  return false;
}

bool CheckONumberName(const std::string& name) {
  const std::string part = NamePart(name);
  // The empty test comes first because substr(1) throws on an empty view. "O1234" has five
  // characters and passes, a bare "O" passes too, and "O12345" brings the warning.
  const bool right = !part.empty() && part.size() <= 5 && (part[0] == 'O' || part[0] == 'o') &&
                     AllDigits(std::string_view(part).substr(1));
  if (!right) {
    ShowMessageBox(GetMessageText(kWarningText, -39) + "\r\n" + GetMessageText(kNameRuleText, -39) +
                   "\r\n\"O1234\"");
  }
  return true;
}

void ChooseNcFileName(std::string& name, std::size_t capacity, std::uint8_t dialect) {
  // Cleared first and set only at the very end, so each early return hands back an empty name.
  name.clear();
  PString<255> folder{};
  ParGet(kParExportFolderSection, &folder, sizeof folder);
  std::string extension;
  DefaultNcExtension(dialect, extension);
  std::string chosen;
  NcUi().selectFileName(folder.str(), extension, kNcFileType, kSaveMode, chosen);
  if (chosen.empty()) return;
  // A cut name would be another file: a name too long to keep is refused.
  if (chosen.size() > std::min(capacity, kNameCapacity)) {
    ShowMessageBox(GetMessageText(kNameTooLongText, -39));
    return;
  }
  bool accepted = true;
  // A dialect number beyond the table must not index it; it counts as having no naming rule.
  const NcFileNameRule rule =
      dialect < kNcDialectCount ? kNcDialectTable[dialect].FileName : NcFileNameRule::Any;
  if (rule == NcFileNameRule::DigitsOnly) {
    accepted = CheckDigitsOnlyName(chosen);
  } else if (rule == NcFileNameRule::ONumber) {
    accepted = CheckONumberName(chosen);
  }
  if (!accepted) return;
  std::string dir;
  ExtractDir(chosen, dir);
  folder.set(dir);
  ParPut(kParExportFolderSection, &folder, sizeof folder);
  // The record is read just before it is changed, so the write back alters LastNcFile and keeps
  // the other fields.
  ParNcOutput rec{};
  ParGet(kNcOutputSection, &rec, sizeof rec);
  rec.LastNcFile.set(chosen);
  ParPut(kNcOutputSection, &rec, sizeof rec);
  name = chosen;
}

}  // namespace pelo
